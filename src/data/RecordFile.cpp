/*
 * Reads and writes headerless files of fixed-length records. A 1-based record number becomes the
 * byte offset (n - 1) times the record length, and that range goes to ReadFileAt, WriteFileAt or
 * ReplaceFile. Counts come from the file length at each call, so Append and ReadAll see the file
 * as it is at that moment.
 */
#include "data/RecordFile.h"

#include <cerrno>

namespace data {

// Example with 100-byte records: 260 bytes gives whole 2, rest 60 and twice 120, which is more
// than 100, so the count is 3. 250 bytes is an exact half and stays 2 because 2 is even. 350 bytes
// is a half on an odd 3 and becomes 4.
qint64 RoundedRecordCount(qint64 length, int recordLength) {
    if (length <= 0 || recordLength <= 0) return 0;
    const qint64 whole = length / recordLength;
    const qint64 rest = length % recordLength;
    const qint64 twice = 2 * rest;
    if (twice > recordLength) return whole + 1;
    if (twice < recordLength) return whole;
    return whole % 2 == 0 ? whole : whole + 1;
}

RecordFile::RecordFile(QString path, int recordLength)
    : path_(std::move(path)), length_(recordLength) {}

qint64 RecordFile::Count() const {
    const qint64 bytes = Length();
    // Length() is -1 for a missing file, and the test turns that into 0.
    return bytes <= 0 ? 0 : bytes / length_;
}

namespace {

// A record number or record length the file cannot take.
FileResult Invalid(const QString& path, FileStep step) { return {EINVAL, step, path}; }

}  // namespace

FileResult RecordFile::ReadOne(qint64 n, QByteArray& record) const {
    // The buffer is filled with zeros first, so a read that ends early leaves the tail zero. The
    // caller also holds this zeroed buffer after any failure.
    record = QByteArray(length_, '\0');
    if (n < 1) return Invalid(path_, FileStep::Read);
    QByteArray part;
    FileResult r = ReadFileAt(path_, (n - 1) * length_, length_, part);
    if (!r.Ok()) return r;
    record.replace(0, part.size(), part);
    return {};
}

FileResult RecordFile::ReadAll(std::vector<QByteArray>& records, qint64 maxCount) const {
    records.clear();
    // Only the records the table takes are read, however long the file.
    QByteArray contents;
    // A negative maxCount reads nothing, and the read length stays a whole multiple of the record
    // length.
    const qint64 wanted = std::min(std::max<qint64>(maxCount, 0), std::max<qint64>(Count(), 0));
    FileResult r = ReadFileAt(path_, 0, wanted * length_, contents);
    if (!r.Ok()) return r;
    const qint64 whole = contents.size() / length_;
    const qint64 count = std::min(whole, wanted);
    records.reserve(std::size_t(count));
    for (qint64 k = 0; k < count; ++k) records.push_back(contents.mid(k * length_, length_));
    return {};
}

FileResult RecordFile::ReadCounted(std::vector<QByteArray>& records, qint64 count) const {
    records.clear();
    QByteArray contents;
    const qint64 available = std::max<qint64>(Length(), 0);
    FileResult r =
        ReadFileAt(path_, 0, std::min(std::max<qint64>(count, 0) * length_, available), contents);
    if (!r.Ok()) return r;
    // Example with 100-byte records, a 250-byte file and count 5: 250 bytes are read and records
    // start at 0, 100 and 200. The last one is padded from 50 bytes to 100.
    for (qint64 k = 0; k < count && k * length_ < contents.size(); ++k) {
        QByteArray record = contents.mid(k * length_, length_);
        if (record.size() < length_) record.append(length_ - record.size(), '\0');
        records.push_back(record);
    }
    return {};
}

FileResult RecordFile::WriteOne(qint64 n, const QByteArray& record) const {
    if (n < 1 || record.size() != length_) return Invalid(path_, FileStep::Write);
    return WriteFileAt(path_, (n - 1) * length_, record);
}

FileResult RecordFile::Append(const QByteArray& record) const {
    // A partial record at the end of the file is overwritten, since Count() ignores it.
    return WriteOne(Count() + 1, record);
}

FileResult RecordFile::WriteAll(const std::vector<QByteArray>& records,
                                const QString& backupPath) const {
    QByteArray contents;
    contents.reserve(qsizetype(records.size()) * length_);
    for (const QByteArray& record : records) {
        // Every length is checked before ReplaceFile runs, so one wrong record leaves the file
        // untouched.
        if (record.size() != length_) return Invalid(path_, FileStep::Write);
        contents.append(record);
    }
    return ReplaceFile(path_, contents, backupPath);
}

QString BackupPathFor(const QString& path) { return path + QStringLiteral(".bak"); }

bool RestoreFromBackup(const QString& path) { return RestoreFromBackup(path, BackupPathFor(path)); }

bool RestoreFromBackup(const QString& path, const QString& backup) {
    // Nothing is copied over an existing file or from a missing backup.
    if (path.isEmpty() || data::FileExists(path) || !data::FileExists(backup)) return false;
    // A copy, not a link: records are later written in place.
    if (!CopyFile(backup, path).Ok()) return false;
    ShowRestoredFromBackup(path, backup);
    return true;
}

}  // namespace data
