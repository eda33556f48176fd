#pragma once

// Headerless files of fixed-length records: record n (from 1) starts at byte
// (n - 1) x record length.

#include <QByteArray>
#include <QString>
#include <vector>

#include "data/FileLayer.h"
#include "data/FileMessages.h"
#include "data/RecordCodec.h"

namespace data {

// length / recordLength rounded to the nearest whole number, halves to even.
qint64 RoundedRecordCount(qint64 length, int recordLength);

class RecordFile {
  public:
    RecordFile(QString path, int recordLength);

    const QString& Path() const { return path_; }
    int RecordLength() const { return length_; }
    bool Exists() const { return data::FileExists(path_); }
    // File length in bytes, -1 when missing.
    qint64 Length() const { return FileLength(path_); }
    // Whole records in the file (a partial last record does not count).
    qint64 Count() const;
    // Records counted with rounding, halves to even (a half record or more
    // at the end counts).
    qint64 RoundedCount() const { return RoundedRecordCount(Length(), length_); }

    // Record n; bytes beyond the end of the file read as zero.
    FileResult ReadOne(qint64 n, QByteArray& record) const;
    // Records in order from record 1, at most maxCount, whole records only.
    FileResult ReadAll(std::vector<QByteArray>& records, qint64 maxCount) const;
    // The first count records from record 1 while the file has bytes for
    // them; a partial last record is zero-padded.
    FileResult ReadCounted(std::vector<QByteArray>& records, qint64 count) const;
    // Writes record n in place (the file is created when missing).
    FileResult WriteOne(qint64 n, const QByteArray& record) const;
    // Writes a record after the last whole record.
    FileResult Append(const QByteArray& record) const;
    // Replaces the whole file by these records; the old file is kept under
    // backupPath when that is not empty.
    FileResult WriteAll(const std::vector<QByteArray>& records, const QString& backupPath) const;

  private:
    QString path_;
    int length_;
};

// Backup kept when a whole table file is rewritten in place.
QString BackupPathFor(const QString& path);

// A table file that is missing while its backup (BackupPathFor, or the
// backup named) is there is put back from a copy of the backup, with a
// message. True when restored.
bool RestoreFromBackup(const QString& path);
bool RestoreFromBackup(const QString& path, const QString& backup);

}  // namespace data

// ---- typed helpers: each shows its message and returns false on failure ----

// Reads the file into table (element k = record k + 1) under the whole-file
// rule; elements beyond the last record are left as they are (a missing file
// gives the access message: callers test for it first). The number of
// records read goes to *count.
template <class Table>
bool ReadRecordTable(const QString& path, Table& table, qsizetype* count = nullptr) {
    using R = typename Table::value_type;
    std::vector<QByteArray> records;
    const data::RecordFile file(path, kRecordLength<R>);
    const data::FileResult result = file.ReadAll(records, qint64(std::size(table)));
    if (count) *count = qsizetype(records.size());
    for (std::size_t k = 0; k < records.size(); ++k) table[k] = DecodeRecord<R>(records[k]);
    if (!result.Ok()) {
        data::ShowReadFailure(path, result);
        return false;
    }
    return true;
}

// Encodes a table as the contents of a whole file.
template <class Table>
std::vector<QByteArray> EncodeRecordTable(const Table& table) {
    std::vector<QByteArray> records;
    records.reserve(std::size(table));
    for (const auto& record : table) records.push_back(EncodeRecord(record));
    return records;
}

// A table as the whole contents of its file (record k + 1 = element k).
template <class Table>
QByteArray EncodeTableFile(const Table& table) {
    QByteArray contents;
    contents.reserve(qsizetype(std::size(table)) * kRecordLength<typename Table::value_type>);
    for (const auto& record : table) contents += EncodeRecord(record);
    return contents;
}

// Writes the table as the whole file (record k + 1 = element k), replacing
// the old file, which stays under backupPath when that is not empty.
template <class Table>
bool WriteRecordTable(const QString& path, const Table& table, const QString& backupPath) {
    using R = typename Table::value_type;
    const data::FileResult result =
        data::RecordFile(path, kRecordLength<R>).WriteAll(EncodeRecordTable(table), backupPath);
    if (!result.Ok()) {
        data::ShowWriteFailure(path, result);
        return false;
    }
    return true;
}

template <class R>
bool ReadRecordAt(const QString& path, qint64 n, R& record) {
    QByteArray bytes;
    const data::FileResult result = data::RecordFile(path, kRecordLength<R>).ReadOne(n, bytes);
    if (!result.Ok()) {
        data::ShowReadFailure(path, result);
        return false;
    }
    record = DecodeRecord<R>(bytes);
    return true;
}

template <class R>
bool WriteRecordAt(const QString& path, qint64 n, const R& record) {
    const data::FileResult result =
        data::RecordFile(path, kRecordLength<R>).WriteOne(n, EncodeRecord(record));
    if (!result.Ok()) {
        data::ShowWriteFailure(path, result);
        return false;
    }
    return true;
}

template <class R>
bool AppendRecord(const QString& path, const R& record) {
    const data::FileResult result =
        data::RecordFile(path, kRecordLength<R>).Append(EncodeRecord(record));
    if (!result.Ok()) {
        data::ShowWriteFailure(path, result);
        return false;
    }
    return true;
}
