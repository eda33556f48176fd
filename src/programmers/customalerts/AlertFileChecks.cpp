/*
 * Checks the alert rows before an upload and finds the audio payload in a WAV file. CheckAlertRow
 * returns ordered steps: questions for the user, each paired with a refusal text, and refusals, of
 * which there is at most one and always last, because every refusal ends the checks. The caller
 * carries the running size in KB across rows, so the memory limit holds for the total.
 * LocateAudioData walks the RIFF chunks from the first one after the header, no further than the
 * limit that AudioSearchLimit derives from the slot capacity.
 */
#include "programmers/customalerts/AlertFileChecks.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>

#include "programmers/customalerts/AlertFrames.h"
#include "programmers/customalerts/AlertList.h"

namespace alerts {
namespace {

constexpr int kMaxSampleRate = 22050;
constexpr int kMaxBitsPerSample = 8;
constexpr qint64 kFirstChunkAt = 12;
// Each chunk starts with a 4-byte id and a 4-byte little-endian size.
constexpr int kChunkHeadBytes = 8;  // id and size
constexpr qint64 kSearchBlockBytes = 64 * 1024;

CheckStep Refusal(const QString& text) { return {CheckStep::Kind::Refusal, text, {}}; }

CheckStep Question(const QString& text, const QString& refusal) {
    return {CheckStep::Kind::Question, text, refusal};
}

// The caller must ensure at + 4 bytes lie inside `bytes`; no bounds check is made here.
quint32 Le32(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar*>(bytes.constData()) + at);
}

quint16 Le16(const QByteArray& bytes, int at) {
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar*>(bytes.constData()) + at);
}

// The WAV header table, in order.
void CheckWavHeader(const AlertRowFacts& row, std::vector<CheckStep>& steps) {
    // Canonical WAV header offsets: 0 "RIFF", 8 "WAVE", 20 format tag, 22 channel count, 24 sample
    // rate, 34 bits per sample.
    const QByteArray& h = row.firstBytes;
    const QString invalid = QStringLiteral("File has an invalid format");
    // A file too short for the header is no WAV file.
    if (h.size() < kHeaderSourceBytes || h.mid(0, 4) != "RIFF") {
        steps.push_back(Refusal(invalid + QStringLiteral(".")));
        return;
    }
    if (h.mid(8, 4) != "WAVE") {
        steps.push_back(Refusal(invalid + QStringLiteral(" (not WAVE format).")));
        return;
    }
    // Only the low bytes of the 16-bit format and channel fields are compared. These mismatches
    // become questions and do not end the checks.
    if (static_cast<uchar>(h[20]) != 1)
        steps.push_back(Question(row.path + QStringLiteral(" seems to be in incorrect format "
                                                           "(PCM). Continue ?"),
                                 invalid + QStringLiteral(" (not a PCM format).")));
    if (static_cast<uchar>(h[22]) != 1)
        steps.push_back(Question(row.path + QStringLiteral(" seems to be in incorrect format (1 "
                                                           "Channel). Continue ?"),
                                 invalid + QStringLiteral(" (not a 1 Channel format).")));
    // The whole 32-bit rate: 72,000 Hz is not 6,464 Hz.
    if (Le32(h, 24) > kMaxSampleRate) {
        steps.push_back(Refusal(invalid + QStringLiteral(" (Sample Rate higher than 22050).")));
        return;
    }
    if (Le16(h, 34) > kMaxBitsPerSample)
        steps.push_back(Refusal(invalid + QStringLiteral(" (Bit Rate higher than 8).")));
}

}  // namespace

bool IsMp3Name(const QString& path) { return path.toUpper().endsWith(QStringLiteral(".MP3")); }

std::vector<CheckStep> CheckAlertRow(const AlertRowFacts& row, const AlertDeviceFacts& device,
                                     double& runningKb) {
    std::vector<CheckStep> steps;
    // Example: 20 slots give an ID limit of 20 on models numbered from one, and 30 otherwise.
    const int limit = NumbersAlertsFromOne(device.model) ? device.slotCount : device.slotCount + 10;
    if (row.alertId > limit) {
        steps.push_back(Refusal(QStringLiteral("Alert Access ID can not exceed ") +
                                QString::number(limit) + QStringLiteral(".")));
        return steps;
    }
    if (row.path.isEmpty()) {
        steps.push_back(Refusal(QStringLiteral("Please select file name for alert ") + row.caption +
                                QStringLiteral(".")));
        return steps;
    }
    if (!row.fileExists) {
        steps.push_back(Refusal(QStringLiteral("Selected file not found.")));
        return steps;
    }
    // The size is added before the limits are tested, so the running total includes the row being
    // refused: 2048 bytes add 2.0.
    runningKb += static_cast<double>(row.fileLength) / 1024.0;
    if (HasUndividedMemory(device.model)) {
        if (runningKb > device.memoryKb) {
            steps.push_back(
                Refusal(QStringLiteral("The total size of the selected files exceeds the available "
                                       "memory.\r\nPlease remove ") +
                        row.caption + QStringLiteral(" and any following file/s.")));
            return steps;
        }
        if (row.fileLength > kLargestUndividedFile) {
            steps.push_back(
                Refusal(QStringLiteral("The size of the ") + row.path +
                        QStringLiteral(" file is larger than the supported file size. \r\nPlease "
                                       "modify the file settings to reduce size or use a "
                                       "different file.")));
            return steps;
        }
    } else if (device.slotCount > 0 &&
               static_cast<double>(row.fileLength) > device.memoryKb * 1024.0 / device.slotCount) {
        // No stops the checks without a further message.
        steps.push_back(Question(
            QStringLiteral("The size of the ") + row.path +
                QStringLiteral(" file is larger than the slot available space. If you choose to "
                               "continue, only a portion of the file will uploaded.\r\nContinue ?"),
            QString()));
    }
    // Files named .MP3 skip the header checks; the check is not case-sensitive.
    if (!IsMp3Name(row.path)) CheckWavHeader(row, steps);
    return steps;
}

std::optional<AudioData> LocateAudioData(QIODevice& file, qint64 searchLimit) {
    const qint64 size = file.size();
    const qint64 end = std::min(size, searchLimit);
    // The chunk heads are taken from blocks read ahead, so a run of empty
    // chunks costs one read per block, not one per chunk.
    QByteArray block;
    qint64 blockAt = 0;
    qint64 at = kFirstChunkAt;
    // The walk stops once a whole chunk head no longer fits before the end (the file size or the
    // limit, whichever is smaller).
    while (at + kChunkHeadBytes <= end) {
        // A new block is read from `at` when the head lies before the block or runs past its end.
        // A short read of fewer than 8 bytes ends the search.
        if (at < blockAt || at + kChunkHeadBytes > blockAt + block.size()) {
            if (!file.seek(at)) return std::nullopt;
            block = file.read(std::min(kSearchBlockBytes, end - at));
            blockAt = at;
            if (block.size() < kChunkHeadBytes) return std::nullopt;
        }
        const int head = static_cast<int>(at - blockAt);
        const qint64 chunkSize = Le32(block, head + 4);
        if (block.mid(head, 4) == "data") {
            // The size field is the first byte sent, as the devices expect;
            // a chunk that claims more than the file holds is cut to it.
            const qint64 length = std::min(chunkSize, size - (at + 4));
            if (chunkSize == 0 || length <= 0) return std::nullopt;
            return AudioData{at + 4, length};
        }
        // Chunks are padded to an even length: a "fmt " chunk at 12 of size 16 puts the next head
        // at 36, and a size of 17 puts it at 38.
        at += kChunkHeadBytes + chunkSize + (chunkSize & 1);
    }
    return std::nullopt;
}

std::optional<AudioData> LocateAudioData(const QString& path, qint64 searchLimit) {
    QFile file(path);
    // Unbuffered: the walk reads its own blocks, and nothing past the limit.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return std::nullopt;
    return LocateAudioData(file, searchLimit);
}

qint64 AudioSearchLimit(const AlertDeviceFacts& device) {
    // The capacity of slot 0 of the model; the header bytes are added so that the search covers a
    // full slot of data after them.
    qint64 slot = SlotFor(device.model, 0, device.memoryKb, device.slotCount, 0).capacity;
    // The undivided memory takes no file above 9990 KB, however large it is.
    if (HasUndividedMemory(device.model)) slot = std::min(slot, kLargestUndividedFile);
    return slot + kHeaderSourceBytes;
}

}  // namespace alerts
