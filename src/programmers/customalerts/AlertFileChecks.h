#pragma once

// The checks the programming run makes on one checked alert before anything
// is sent, as a pure function over the row, the device and the file's first
// bytes; and where a WAV file's audio data lies.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

class QIODevice;

namespace alerts {

// One step of a row's checks, in order: a question (Yes goes on with the
// next step, No refuses with `refusal`, or stops the checks without a
// further message when that is empty) or a refusal (the checks stop with
// its text).
struct CheckStep {
    enum class Kind { Question, Refusal };
    Kind kind = Kind::Refusal;
    QString text;
    QString refusal;  // a question's refusal on No
};

// What the checks know of one checked row and its file.
struct AlertRowFacts {
    int alertId = 0;
    QString caption;
    QString path;
    bool fileExists = false;
    qint64 fileLength = 0;
    QByteArray firstBytes;  // up to the first 44 bytes of the file
};

// What the checks know of the device: the connected model, its alert memory
// size (kilobytes) and the slot count of the memory configuration.
struct AlertDeviceFacts {
    QString model;
    double memoryKb = 0;
    int slotCount = 0;
};

// The largest file the undivided memory takes (9990 KB).
constexpr qint64 kLargestUndividedFile = 10229760;

// The steps of a row's checks up to and including the first refusal; empty
// when the row passes. `runningKb` is the total of the rows checked so far
// (kilobytes); the row's own length is added to it.
std::vector<CheckStep> CheckAlertRow(const AlertRowFacts& row, const AlertDeviceFacts& device,
                                     double& runningKb);

// Whether a file name is sent whole, without the WAV checks (".MP3" in any case).
bool IsMp3Name(const QString& path);

// Where a WAV file's audio is sent from: the offset of the "data" chunk's
// 4-byte size field (the first byte sent) and the chunk's length, cut to the
// bytes the file holds. The RIFF chunks are walked from byte 12 (id,
// little-endian size, padded to an even length), reading no further than
// `searchLimit` bytes into the file: a chunk head that does not end by then
// is not looked at. Nothing when no "data" chunk lies there or it is empty.
struct AudioData {
    qint64 offset = 0;
    qint64 length = 0;
};
std::optional<AudioData> LocateAudioData(QIODevice& file, qint64 searchLimit);
std::optional<AudioData> LocateAudioData(const QString& path, qint64 searchLimit);

// How far into a WAV file its audio data may be looked for on the device: a
// slot holds the 44 header bytes and the data, so a data chunk further in
// than one slot and the header is of no use to it. Files with chunks of size
// 0 are then walked over that much at most, whatever their length.
qint64 AudioSearchLimit(const AlertDeviceFacts& device);

}  // namespace alerts
