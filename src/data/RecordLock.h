#pragma once

// Reading, changing and writing back one record of a record file while an
// advisory lock on its bytes keeps other programs from writing it meanwhile.

#include <QString>
#include <functional>

#include "data/FileLayer.h"
#include "data/FileMessages.h"
#include "data/RecordCodec.h"

namespace data {

// Locks bytes [offset, offset + length) of the file (waiting for another
// holder) and runs the work; the lock is released when the work returns.
// False when the file cannot be opened or locked.
FileResult WithRecordLock(const QString& path, qint64 offset, qint64 length,
                          const std::function<FileResult()>& work);

}  // namespace data

// Record n (from 1) read, passed to change, and written back when change
// returns true, all under the record's lock. Shows the read or write failure
// and returns false when the file fails.
template <class R>
bool UpdateRecordLocked(const QString& path, qint64 n, const std::function<bool(R&)>& change) {
    const qint64 offset = (n - 1) * kRecordLength<R>;
    const data::FileResult result =
        data::WithRecordLock(path, offset, kRecordLength<R>, [&]() -> data::FileResult {
            QByteArray bytes;
            const data::FileResult read = data::ReadFileAt(path, offset, kRecordLength<R>, bytes);
            if (!read.Ok()) return read;
            R record = DecodeRecord<R>(bytes);
            if (!change(record)) return {};
            return data::WriteFileAt(path, offset, EncodeRecord(record));
        });
    if (!result.Ok()) {
        if (result.step == data::FileStep::Write || result.step == data::FileStep::Flush)
            data::ShowWriteFailure(path, result);
        else
            data::ShowReadFailure(path, result);
        return false;
    }
    return true;
}
