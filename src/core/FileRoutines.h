#pragma once

#include <QString>

// File-name parts of an existing file. Each answers "" when no file exists at
// Path (a folder is not a file) or on any error.
QString GetFileBaseName(const QString& path);   // name without folder and extension
QString GetFileExtension(const QString& path);  // extension without the dot
QString GetParentFolder(const QString& path);   // folder part, no trailing separator

// The folder part of any path with its last "/" ("" when there is none).
QString FolderWithSeparator(const QString& path);

// True when both paths name the same file by any spelling ("./", "..", a
// symbolic or hard link). For a file that does not exist yet, its folder is
// resolved and the names compared.
bool SameFile(const QString& a, const QString& b);

// True when Path carries AllowedExtension (with its dot; letter case counts).
// Otherwise False, after a message when ShowError is set.
bool CheckFileExtension(const QString& path, const QString& allowedExtension, bool showError);

// True when a folder exists at Path (with or without a trailing separator).
bool FolderExists(const QString& path);
// True when a file (not a folder) exists at Path.
bool FileExists(const QString& path);

// The message for a file that is missing or cannot be accessed.
QString FileAccessMessage(const QString& path);

// Copy, rename and delete of one file. Each returns False on failure, after
// the file access message (critical icon) when ShowError is set. A copy or
// rename never overwrites an existing target unless Overwrite is set.
bool CopyFileTo(const QString& source, const QString& target, bool overwrite, bool showError);
bool RenameFileTo(const QString& source, const QString& target, bool overwrite, bool showError);
// Deleting a file that does not exist succeeds.
bool DeleteFileIfExists(const QString& path, bool showError);
