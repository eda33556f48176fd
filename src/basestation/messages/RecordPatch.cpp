/*
 * Turns numbered records into pieces cut to recordLength at offset (number-1)×recordLength; record
 * 3 of 64 bytes lands at byte 128.
 */
#include "basestation/messages/RecordPatch.h"

data::FileResult PatchRecords(const QString& path, int recordLength,
                              const NumberedRecords& records) {
    data::FilePieces pieces;
    pieces.reserve(records.size());
    for (const auto& [number, bytes] : records)
        pieces.emplace_back((number - 1) * recordLength, bytes.left(recordLength));
    return data::PatchFile(path, pieces);
}
