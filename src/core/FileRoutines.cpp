/*
 * Wraps Qt file information and std::filesystem for file-name parts, existence and extension
 * checks, path comparison, and the copy, rename and delete of single files. Name parts are given
 * only for an existing file that is not a folder, found through ExistingFile. Copy, rename and
 * delete convert paths with the local file-name encoding and take failures as error codes rather
 * than exceptions. They go through Fail, which shows the critical access message when asked and
 * returns false.
 */
#include "core/FileRoutines.h"

#include <sys/stat.h>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "core/ShowMessage.h"

namespace {

std::filesystem::path FsPath(const QString& path) {
    // QFile::encodeName gives the local 8-bit file-name bytes, so std::filesystem sees the same
    // name Qt would open.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// The file at Path, when one exists there (not a folder).
std::optional<QFileInfo> ExistingFile(const QString& path) {
    if (path.isEmpty()) return std::nullopt;
    QFileInfo info(path);
    if (!info.exists() || info.isDir()) return std::nullopt;
    return info;
}

bool Fail(const QString& path, bool showError) {
    if (showError) ShowMessage(FileAccessMessage(path), msg::kOk, msg::kResultOk, msg::kCritical);
    return false;
}

}  // namespace

QString GetFileBaseName(const QString& path) {
    const auto file = ExistingFile(path);
    // completeBaseName drops only the last suffix: "a.b.dev" gives "a.b", and GetFileExtension
    // gives "dev".
    return file ? file->completeBaseName() : QString();
}

QString GetFileExtension(const QString& path) {
    const auto file = ExistingFile(path);
    return file ? file->suffix() : QString();
}

QString GetParentFolder(const QString& path) {
    if (!ExistingFile(path)) return QString();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // Only "/" is taken as a separator: a bare "a.dev" gives "", and "/a.dev" gives "/".
    if (slash < 0) return QString();
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

QString FolderWithSeparator(const QString& path) {
    // With no slash, lastIndexOf gives -1 and left(0) gives ""; "/x/y.dev" gives "/x/".
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

namespace {
// The path as the file system resolves it: links, "." and ".." followed;
// for a file that does not exist yet, its folder resolved.
QString ResolvedPath(const QString& path) {
    const QFileInfo info(path);
    if (info.exists()) return info.canonicalFilePath();
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? QFileInfo(path).absoluteFilePath() : folder + "/" + info.fileName();
}
}  // namespace

bool SameFile(const QString& a, const QString& b) {
    if (a == b) return true;
    struct stat sa {
    }, sb{};
    // Device and inode numbers identify one file across links and spellings when both paths exist.
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
        ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return ResolvedPath(a) == ResolvedPath(b);
}

bool CheckFileExtension(const QString& path, const QString& allowedExtension, bool showError) {
    const QString known = GetFileExtension(path);
    QString ext;
    if (!known.isEmpty()) {
        ext = QLatin1Char('.') + known;
    } else {
        const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
        ext = dot < 0 ? path : path.mid(dot);
    }
    if (ext == allowedExtension) return true;
    if (showError) {
        ShowMessage(QStringLiteral("Selected file extension (") + ext +
                        QStringLiteral(") is not allowed.\r\nPlease enter a file name with an "
                                       "allowed extension (") +
                        allowedExtension + QStringLiteral(")."),
                    msg::kOk, msg::kResultOk, msg::kExclamation);
    }
    return false;
}

bool FolderExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

bool FileExists(const QString& path) { return ExistingFile(path).has_value(); }

QString FileAccessMessage(const QString& path) {
    return QStringLiteral("Please confirm the file ") + path +
           QStringLiteral(" exists and that you have the appropriate access permissions.");
}

bool CopyFileTo(const QString& source, const QString& target, bool overwrite, bool showError) {
    if (!FileExists(source)) return Fail(source, showError);
    std::error_code error;
    const auto options = overwrite ? std::filesystem::copy_options::overwrite_existing
                                   : std::filesystem::copy_options::none;
    // Without Overwrite, an existing target makes copy_file report an error, so the copy fails and
    // the message names the target.
    if (!std::filesystem::copy_file(FsPath(source), FsPath(target), options, error) || error)
        return Fail(target, showError);
    return true;
}

bool RenameFileTo(const QString& source, const QString& target, bool overwrite, bool showError) {
    if (!FileExists(source)) return Fail(source, showError);
    // Checked first because std::filesystem::rename can replace an existing target.
    if (!overwrite && QFileInfo::exists(target)) return Fail(target, showError);
    std::error_code error;
    std::filesystem::rename(FsPath(source), FsPath(target), error);
    return error ? Fail(target, showError) : true;
}

bool DeleteFileIfExists(const QString& path, bool showError) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(FsPath(path), error);
    // Tested before the error code, since a missing path may set it too. Using symlink_status
    // means a link itself is deleted, not its target.
    if (status.type() == std::filesystem::file_type::not_found) return true;
    if (error) return Fail(path, showError);
    // Folders are refused, so remove never deletes an empty directory.
    if (std::filesystem::is_directory(status)) return Fail(path, showError);
    std::filesystem::remove(FsPath(path), error);
    return error ? Fail(path, showError) : true;
}
