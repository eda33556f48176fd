#pragma once

// Files of one folder replaced together, each keeping its former file as a
// backup, so that a crash or a power cut at any step leaves all of them old
// or all of them new, with their backups to match.
//
// 1. Every new file is written whole and synced under its staged name, the
//    former file and its backup get a second name each (".old"), and the
//    folder is synced. A crash here leaves the old files untouched.
// 2. The commit record "<first file>.commit" (the names and the length of
//    every new file) is written, synced and renamed into place, and the
//    folder synced: from now on the replacement is finished, not undone.
// 3. Each staged file takes its file's place, then each former file becomes
//    its backup (an older backup goes only once every new file is in
//    place); the folder is synced; the record and the ".old" names go.
//
// A failure in step 3 marks the record as going back and puts every file
// and backup back from the ".old" names. Settling a folder (at start-up and
// before a set is opened) finishes what a record says, forward or back, and
// removes what an interrupted replacement left (".new", ".old", ".tmp" and
// ".commit" names of the program's data files).

#include <QString>
#include <QStringList>
#include <vector>

#include "data/FileLayer.h"

namespace data {

// One file of a replacement.
struct StagedFile {
    QString path;        // the file replaced
    QString stagedPath;  // where its new contents are written first (same folder)
    QString backupPath;  // the name its former file is kept under; empty: none
    FileFill fill;       // writes the new contents into the open staged file
};

// Replaces the files, all in one folder, together. Interrupted replacements
// in that folder are settled first. The result of the step that failed;
// after a failure the files and backups are as they were (or, when even the
// way back fails, they are settled the next time the folder is).
FileResult CommitFiles(const std::vector<StagedFile>& files);

// Finishes or undoes every interrupted replacement in the folder and removes
// its leftovers. Nothing is reported: what cannot be settled now stays for
// the next time.
void SettleFolder(const QString& folder);
// Settles the folders of the paths (each folder once).
void SettleFoldersOf(const QStringList& paths);

}  // namespace data
