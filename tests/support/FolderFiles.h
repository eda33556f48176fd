#pragma once

// What a folder holds, as a test checks it after a replacement: hidden
// entries included, for the program keeps its own files hidden.

#include <QDir>
#include <QString>
#include <QStringList>

#include "data/FileLayer.h"

// Every entry of the folder by name (files, links, FIFOs; hidden ones too).
inline QStringList EntriesOf(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The program's own files in the folder (staged, held, temporary).
inline QStringList OwnFilesIn(const QString& folder) {
    QStringList own;
    for (const QString& name : EntriesOf(folder))
        if (data::ParseOwnName(name)) own << name;
    return own;
}
