#pragma once

// The messages of the record-file routines. Each shows one message with the
// OK button and the default caption.

#include <QString>

#include "data/FileLayer.h"

namespace data {

inline constexpr const char* kErrorReadingRecord = "Error reading database record.";
inline constexpr const char* kErrorAccessingFile = "Error accessing database file.";
inline constexpr const char* kErrorReadingSettings = "Error reading system settings.";
inline constexpr const char* kErrorWritingSettings = "Error writing system settings.";
QString UnableToCreateText(const QString& path);
QString UnableToConvertText(const QString& path);

// "Please confirm the file ..." (icon 16).
void ShowFileAccessMessage(const QString& path);
// A failed read of a record file: the access message, else
// "Error reading database record." (icon 16).
void ShowReadFailure(const QString& path, const FileResult& result);
// A failed read of a table whose routines name the data folder: "Please
// confirm the folder <data folder> exists ..." when the file or its folder
// cannot be reached, else "Error reading database record." (icon 16).
void ShowFolderReadFailure(const FileResult& result);
// "<path> is in the way: remove or rename it." for a failure caused by
// something at a name the program needs.
QString InTheWayText(const QString& path);
// Shows that message (icon 16) when the failure was something in the way;
// false (nothing shown) for any other result.
bool ShowInTheWay(const FileResult& result);
// A failed file step: what is in the way, the access message for path when
// the file or its folder cannot be reached, else otherText (icon 16).
void ShowFileFailure(const QString& path, const FileResult& result, const QString& otherText);
// A failed write of a record file: what is in the way, the access message,
// else "Error accessing database file." (icon 16).
void ShowWriteFailure(const QString& path, const FileResult& result);
// "Unable to create file ..." (icon 16).
void ShowUnableToCreate(const QString& path);
// A missing file was read from its backup (icon 48).
void ShowRestoredFromBackup(const QString& path, const QString& backupPath);
// "Unable to convert file ..." (icon 16).
void ShowUnableToConvert(const QString& path);

// Whether Save As may write Target in place of Current: not when Target
// names Current by any spelling ("Save As file name can not be the same ...",
// icon 48), nor when Target exists and the user does not answer Yes to the
// overwrite question (default No).
bool ConfirmSaveAsTarget(const QString& target, const QString& current);

}  // namespace data
