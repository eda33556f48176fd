#include "basestation/messages/RecordPatch.h"

#include <cerrno>

data::FileResult PatchRecords(const QString& path, int recordLength,
                              const NumberedRecords& records) {
    data::FileResult result;
    if (!data::FileExists(path)) {
        result.error = ENOENT;
        result.path = path;
        return result;
    }
    QByteArray contents;
    result = data::ReadWholeFile(path, contents);
    if (!result.Ok()) return result;
    for (const auto& [number, bytes] : records) {
        const qsizetype at = qsizetype(number - 1) * recordLength;
        if (contents.size() < at + recordLength)
            contents.append(QByteArray(at + recordLength - contents.size(), '\0'));
        contents.replace(at, recordLength, bytes.left(recordLength));
    }
    return data::ReplaceFile(path, contents, QString());
}
