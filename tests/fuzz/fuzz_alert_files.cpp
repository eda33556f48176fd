// Custom alert files and frames: the search for a WAV file's audio data
// takes any bytes, reads no further than its limit and finds data only
// inside the file and the limit; the frames made from any bytes have their
// fixed lengths, and no data frame carries the end-of-transfer byte.

#include <QBuffer>

#include "FuzzInput.h"
#include "programmers/customalerts/AlertFileChecks.h"
#include "programmers/customalerts/AlertFrames.h"

namespace {

// A file that counts the bytes read from it.
class CountingBuffer : public QBuffer {
  public:
    using QBuffer::QBuffer;
    qint64 bytesRead = 0;

  protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = QBuffer::readData(data, maxSize);
        if (n > 0) bytesRead += n;
        return n;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const qint64 limit = input.ConsumeIntegralInRange<qint64>(0, 1 << 16);
    const int blockNumber = input.ConsumeIntegralInRange(0, 0xFFFF);
    const int alertNumber = input.ConsumeIntegralInRange(0, 99);
    QByteArray bytes = RestBytes(input);

    CountingBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    if (const std::optional<alerts::AudioData> audio = alerts::LocateAudioData(file, limit)) {
        FUZZ_CHECK(audio->offset >= 12 && audio->length > 0);
        // What is sent starts at the chunk's size field and stays inside the file.
        FUZZ_CHECK(audio->offset + audio->length <= bytes.size());
    }
    FUZZ_CHECK(file.bytesRead <= limit);

    const QByteArray header = alerts::AudioHeaderFrame(
        bytes.left(alerts::kHeaderSourceBytes), alerts::BlockCount(bytes.size()), alertNumber);
    FUZZ_CHECK(header.size() == alerts::kHeaderFrameBytes);
    const QByteArray frame = alerts::AudioDataFrame(bytes.left(alerts::kBlockBytes), blockNumber);
    FUZZ_CHECK(frame.size() == alerts::kDataFrameBytes);
    FUZZ_CHECK(!frame.left(alerts::kBlockBytes).contains('\x04'));
    return 0;
}
