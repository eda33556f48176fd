#pragma once

// Files of one folder replaced together, each keeping its former file as a
// backup, so that a crash or a power cut at any step leaves all of them old
// or all of them new, with their backups to match.
//
// 1. Every new file is written whole and synced under its staged name, the
//    former file and its backup get a second (held) name each, and the
//    folder is synced. A crash here leaves the old files untouched.
// 2. The commit record "<first file>.commit" is written, synced and renamed
//    into place, and the folder synced: from now on the replacement is
//    finished, not undone. It names the files, their backups, and the length
//    and digest of every new, former and former backup file.
// 3. Each staged file takes its file's place, then each former file becomes
//    its backup (an older backup goes only once every new file is in place);
//    the folder is synced; the held names and the record go.
//
// The staged and held names are the program's own (FileLayer.h: hidden,
// with the replacement's random token), created exclusively, so nothing a
// user keeps beside the files is ever written through, replaced or removed.
//
// A failure in step 3 marks the record as going back and puts every file
// and backup back from the held names. Settling a folder (at start-up and
// before a set is opened) finishes what a record says, forward or back, and
// removes what an interrupted replacement left. A record is followed only
// when it is a regular file of this user that names data files of its
// folder and the backup names the program gives them, and only while every
// file is as the record says the replacement left it: a file that the
// replacement cannot show it made (by its digest) is never replaced or
// removed. Anything else is left as it is and named.

#include <QString>
#include <QStringList>
#include <vector>

#include "data/FileLayer.h"

namespace data {

// One file of a replacement.
struct StagedFile {
    QString path;        // the file replaced
    QString backupPath;  // the name its former file is kept under; empty: none
    FileFill fill;       // writes the new contents into the open staged file
};

// Replaces the files, all in one folder, together. Interrupted replacements
// in that folder are settled first. The result of the step that failed;
// after a failure the files and backups are as they were (or, when even the
// way back fails, they are settled the next time the folder is). Something
// at the record's name, or a record left alone that names one of the files,
// is in the way (FileResult::inTheWay).
FileResult CommitFiles(const std::vector<StagedFile>& files);

// What settling left as it was, and why ("it names victim.txt, which is
// not one of the program's data files").
struct LeftAlone {
    QString path;
    QString why;
    bool operator==(const LeftAlone&) const = default;
};

// Finishes or undoes every interrupted replacement in the folder and removes
// its leftovers. Returns the records it left as they are; what fails now is
// tried again the next time.
std::vector<LeftAlone> SettleFolder(const QString& folder);
// Settles the folders of the paths (each folder once), and names what it
// left alone in the error log and in one message, each thing once while the
// program runs.
void SettleFoldersOf(const QStringList& paths);
// The message text naming what settling left alone.
QString LeftAloneText(const std::vector<LeftAlone>& items);

}  // namespace data
