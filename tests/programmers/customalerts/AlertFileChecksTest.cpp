// The checks of one checked alert row and the search for a WAV file's audio
// data, without a device.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "programmers/customalerts/AlertFileChecks.h"
#include "programmers/customalerts/AlertsFixture.h"

using namespace alerts;
using Kind = CheckStep::Kind;

namespace {

// Builds the 44-byte-or-so WAV start that AlertsTest::WavBytes gives for no audio data; the
// defaults of 8000 Hz, one channel, 8 bits and format 1 pass every header check in
// WavHeaderTableInOrder, so each case changes only the one value it tests.
QByteArray Header(int rate = 8000, int channels = 1, int bits = 8, int format = 1) {
    return AlertsTest::WavBytes(0, rate, channels, bits, format);
}

// A row that passes every check on kSpeaker4 for IDs up to 14: the file exists, is 1000 bytes long
// and has a valid header. Its caption, "Alert N (Custom)", appears in the no-name and memory
// messages.
AlertRowFacts Row(int id, const QByteArray& header = Header(), qint64 length = 1000,
                  const QString& path = "/x/a.wav") {
    AlertRowFacts row;
    row.alertId = id;
    row.caption = QStringLiteral("Alert %1 (Custom)").arg(id);
    row.path = path;
    row.fileExists = true;
    row.fileLength = length;
    row.firstBytes = header;
    return row;
}

// The steps as "Q:" / "R:" + text.
QStringList Steps(const AlertRowFacts& row, const AlertDeviceFacts& device, double kb = 0) {
    QStringList out;
    // kb is this function's own copy, so each call checks the memory total from zero;
    // TheUndividedMemoryCountsTheRunningTotal passes one variable across calls instead.
    for (const CheckStep& s : CheckAlertRow(row, device, kb))
        out << (s.kind == Kind::Question ? "Q:" : "R:") + s.text;
    return out;
}

// 4096 KB in 4 partitions, so a slot holds 1024 KB (1048576 bytes) and the ID limit is 10 + 4 =
// 14.
const AlertDeviceFacts kSpeaker4{"LQT30xx", 4096, 4};
// 2^40 bytes, far past any file written here, so the limit never ends a walk in
// AudioDataIsFoundByWalkingTheChunks.
constexpr qint64 kAnyLimit = qint64(1) << 40;

// The 32-bit little-endian size field that follows each RIFF chunk tag.
QByteArray Le32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// A file read through a count of the bytes taken from it.
class CountingFile : public QIODevice {
  public:
    explicit CountingFile(const QString& path) : file_(path) {}
    // The inner file and this device are both opened unbuffered, so each read the search makes
    // reaches readData and is counted, rather than a read-ahead fill of the device's buffer.
    bool open(OpenMode mode) override {
        return file_.open(mode | Unbuffered) && QIODevice::open(mode | Unbuffered);
    }
    // Reports the real file length, so the search sees the full 64 MB or 2 GB even though it reads
    // only a part.
    qint64 size() const override { return file_.size(); }
    // Moves this device's position and the file's together; if the base seek fails, the file is
    // not moved.
    bool seek(qint64 pos) override { return QIODevice::seek(pos) && file_.seek(pos); }
    qint64 bytesRead = 0;

  protected:
    // Only bytes actually returned are counted; 0 at the end of the file and -1 on error add
    // nothing.
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = file_.read(data, maxSize);
        if (n > 0) bytesRead += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    QFile file_;
};

}  // namespace

// Expected limits: with 4 partitions, 10 + 4 = 14; the KR6285 row allows only its 8 slots; with 0
// partitions, the LQT3355 row allows 10. At or below the limit there are no steps; above it, one
// refusal.
TEST(AlertFileChecksTest, IdLimitIsTheSlotCountOrTenMore) {
    for (int id : {11, 14}) EXPECT_TRUE(Steps(Row(id), kSpeaker4).isEmpty()) << id;
    EXPECT_EQ(Steps(Row(15), kSpeaker4), QStringList{"R:Alert Access ID can not exceed 14."});
    EXPECT_EQ(Steps(Row(9), {"KR6285", 4096, 8}),
              QStringList{"R:Alert Access ID can not exceed 8."});
    EXPECT_TRUE(Steps(Row(8), {"KR6285", 4096, 8}).isEmpty());
    EXPECT_EQ(Steps(Row(11), {"LQT3355", 4096, 0}),
              QStringList{"R:Alert Access ID can not exceed 10."});
}

TEST(AlertFileChecksTest, WavHeaderTableInOrder) {
    const QString invalid = "R:File has an invalid format";
    QByteArray lowerWave = Header();
    // Bytes 8-11 hold the WAVE tag; lower case must fail, so the tag is compared with its exact
    // case.
    lowerWave.replace(8, 4, "wave");
    QByteArray rate72k = Header(72000);  // bytes 24-25 alone would read 6464
    QByteArray notRiff = Header();
    // Only the first byte changes, so a RIFF tag that differs by case alone is still refused, with
    // the plain message.
    notRiff[0] = 'r';
    struct Case {
        const char* name;
        QByteArray header;
        QStringList steps;
    };
    // Each case lists every step in order. In the last case, a question is followed by the later
    // bit-depth refusal, so answering a question does not end the checks.
    const Case cases[] = {
        {"22050 Hz passes", Header(22050), {}},
        {"22051 Hz", Header(22051), {invalid + " (Sample Rate higher than 22050)."}},
        {"72000 Hz", rate72k, {invalid + " (Sample Rate higher than 22050)."}},
        {"16 bits", Header(8000, 1, 16), {invalid + " (Bit Rate higher than 8)."}},
        {"lower-case wave", lowerWave, {invalid + " (not WAVE format)."}},
        {"not RIFF", notRiff, {invalid + "."}},
        {"30 bytes", Header().left(30), {invalid + "."}},
        {"stereo asks",
         Header(8000, 2),
         {"Q:/x/a.wav seems to be in incorrect format (1 Channel). Continue ?"}},
        {"not PCM asks, then 16 bits",
         Header(8000, 1, 16, 3),
         {"Q:/x/a.wav seems to be in incorrect format (PCM). Continue ?",
          invalid + " (Bit Rate higher than 8)."}},
    };
    // Row 11 on kSpeaker4 is 1000 bytes with an ID within 14, so only the header's own findings
    // remain.
    for (const Case& c : cases) EXPECT_EQ(Steps(Row(11, c.header), kSpeaker4), c.steps) << c.name;
    // A question's No refuses with its own text.
    double kb = 0;
    const std::vector<CheckStep> stereo = CheckAlertRow(Row(11, Header(8000, 2)), kSpeaker4, kb);
    ASSERT_EQ(stereo.size(), 1u);
    // The refusal for No differs from the question's wording: "not a 1 Channel format", not "1
    // Channel".
    EXPECT_EQ(stereo[0].refusal, "File has an invalid format (not a 1 Channel format).");
}

TEST(AlertFileChecksTest, FileNameExistenceSizeAndMp3) {
    AlertRowFacts noName = Row(11);
    noName.path.clear();
    EXPECT_EQ(Steps(noName, kSpeaker4),
              QStringList{"R:Please select file name for alert Alert 11 (Custom)."});
    AlertRowFacts missing = Row(11);
    missing.fileExists = false;
    EXPECT_EQ(Steps(missing, kSpeaker4), QStringList{"R:Selected file not found."});
    // Larger than the 1024-KB slot: the question, and No stops without a message.
    double kb = 0;
    // 1048577 bytes is one byte over the 1024-KB slot of kSpeaker4 (4096 KB / 4). The check at
    // 1048576 bytes passes with no steps, so the slot size itself fits.
    const std::vector<CheckStep> big = CheckAlertRow(Row(11, Header(), 1048577), kSpeaker4, kb);
    ASSERT_EQ(big.size(), 1u);
    EXPECT_EQ(big[0].text,
              "The size of the /x/a.wav file is larger than the slot available space. If you "
              "choose to continue, only a portion of the file will uploaded.\r\nContinue ?");
    EXPECT_TRUE(big[0].refusal.isEmpty());
    EXPECT_TRUE(Steps(Row(11, Header(), 1048576), kSpeaker4).isEmpty());
    // An MP3 goes without the header checks, whatever its bytes.
    EXPECT_TRUE(
        Steps(Row(5, "not a wave at all", 5000, "/x/t.Mp3"), {"KR6235", 9990, 99}).isEmpty());
}

// KR6235 with 99 partitions is checked against its whole 10000 KB rather than a slot, adding each
// row's size to the running total in kb.
TEST(AlertFileChecksTest, TheUndividedMemoryCountsTheRunningTotal) {
    const AlertDeviceFacts station{"KR6235", 10000, 99};
    double kb = 0;
    // kb is passed by reference and now holds the first file's 6000 KB. The second file brings it
    // to 12000 KB, over 10000, and the refusal names that row.
    EXPECT_TRUE(CheckAlertRow(Row(1, Header(), 6000 * 1024), station, kb).empty());
    const QStringList second = [&] {
        QStringList out;
        for (const CheckStep& s : CheckAlertRow(Row(2, Header(), 6000 * 1024), station, kb))
            out << s.text;
        return out;
    }();
    EXPECT_EQ(second, QStringList{"The total size of the selected files exceeds the available "
                                  "memory.\r\nPlease remove Alert 2 (Custom) and any following "
                                  "file/s."});
    // kb is reset so that only the file's own size matters. With 20000 KB of memory, one byte over
    // kLargestUndividedFile is refused by that limit, not by the memory total.
    kb = 0;
    EXPECT_EQ(Steps(Row(1, Header(), kLargestUndividedFile + 1), {"KR6235", 20000, 99}),
              QStringList{"R:The size of the /x/a.wav file is larger than the supported file "
                          "size. \r\nPlease modify the file settings to reduce size or use a "
                          "different file."});
}

TEST(AlertFileChecksTest, AudioDataIsFoundByWalkingTheChunks) {
    QTemporaryDir dir;
    const auto write = [&dir](const QString& name, const QByteArray& bytes) {
        QFile f(dir.path() + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    // Bytes 12 to 35: the chunk's 8-byte head and its 16-byte body.
    const QByteArray fmt = Header().mid(12, 24);  // "fmt " chunk
    // A LIST chunk whose text holds "data", odd-sized (one pad byte), long
    // enough to put the real tag across byte 1024.
    QByteArray listText = QByteArray("INFOdata") + QByteArray(969, 'x');
    // The LIST text is 8 + 969 = 977 bytes, an odd size, hence the '\0' pad. The real "data" tag
    // then starts at 12 + 24 + 8 + 977 + 1 = 1022 and ends at 1026, across byte 1024. The "data"
    // inside INFOdata sits at 48 and must not be taken for a chunk.
    QByteArray listed = "RIFF" + Le32(0) + "WAVE" + fmt + "LIST" + Le32(listText.size()) +
                        listText + '\0' + "data" + Le32(100) + QByteArray(100, '\x07');
    ASSERT_LT(listed.indexOf("data", 60), 1024);
    ASSERT_GT(listed.lastIndexOf("data") + 4, 1024);
    struct Case {
        const char* name;
        QByteArray bytes;
        std::optional<qint64> offset;
        qint64 length;
    };
    // Each expected offset is the position of the data chunk's size field, four bytes after its
    // tag: 36 + 4 = 40 in the canonical file. In "longer than the file", the size field claims
    // 5000, but the file ends at 54, so the length is 54 - 40 = 14. A data chunk of size 0 counts
    // as not found.
    const Case cases[] = {
        {"canonical", AlertsTest::WavBytes(500), 40, 500},
        {"behind a LIST chunk", listed, listed.lastIndexOf("data") + 4, 100},
        {"longer than the file", Header().left(40) + Le32(5000) + QByteArray(10, '\1'), 40, 14},
        {"empty data chunk", AlertsTest::WavBytes(0), std::nullopt, 0},
        {"no data chunk", Header().left(36), std::nullopt, 0},
        {"30 bytes", Header().left(30), std::nullopt, 0},
    };
    // Gives each case's file its own name in the temporary folder.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<AudioData> found =
            LocateAudioData(write(QStringLiteral("f%1.wav").arg(n++), c.bytes), kAnyLimit);
        ASSERT_EQ(found.has_value(), c.offset.has_value());
        if (!found) continue;
        EXPECT_EQ(found->offset, *c.offset);
        EXPECT_EQ(found->length, c.length);
    }
    // A path with no file gives no result rather than an error.
    EXPECT_FALSE(LocateAudioData(dir.path() + "/none.wav", kAnyLimit).has_value());
}

// Chunks of size 0 move the walk on by 8 bytes only: however long the file,
// no more than a slot and the header is read, and a data chunk beyond that
// is not looked for.
TEST(AlertFileChecksTest, TheSearchReadsNoFurtherThanASlotAndTheHeader) {
    const AlertDeviceFacts speaker{"LQT30xx", 4096, 8};  // 512 KB slots
    // The limit is one 512-KB slot plus 44 bytes: 524288 + 44 = 524332. Below, the KR6235 uses its
    // whole 8000 KB, capped at kLargestUndividedFile.
    const qint64 limit = AudioSearchLimit(speaker);
    ASSERT_EQ(limit, 512 * 1024 + 44);
    EXPECT_EQ(AudioSearchLimit({"KR6235", 8000, 99}), 8000 * 1024 + 44);
    EXPECT_EQ(AudioSearchLimit({"KR6235", 99999, 99}), kLargestUndividedFile + 44);
    QTemporaryDir dir;
    const QByteArray start = Header().left(36);  // RIFF, WAVE and the "fmt " chunk
    // An 8-byte head with size 0. Each one moves the walk on by exactly 8 bytes.
    const QByteArray emptyChunk = "junk" + Le32(0);
    // Empty chunks, then the data chunk's head at `dataAt`; or, with a
    // sparse length, zero bytes (chunks of id 0 and size 0) up to it.
    const auto write = [&](const QString& name, qint64 dataAt, qint64 sparseLength) {
        QFile f(dir.path() + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(start);
        if (sparseLength > 0) {
            // Resizing fills the file past the fmt chunk with zero bytes, read as chunks of id 0
            // and size 0.
            EXPECT_TRUE(f.resize(sparseLength));
        } else {
            QByteArray junk;
            // From byte 36 in 8-byte steps. Both limit - 8 - 36 = 524288 and limit - 36 = 524296
            // divide by 8, so the data head lands exactly at dataAt.
            for (qint64 at = start.size(); at < dataAt; at += emptyChunk.size()) junk += emptyChunk;
            f.write(junk);
            f.write("data" + Le32(100) + QByteArray(100, '\x07'));
        }
        return f.fileName();
    };
    struct Case {
        const char* name;
        QString path;
        std::optional<qint64> offset;
    };
    const Case cases[] = {
        {"data head ending at the limit", write("in.wav", limit - 8, 0), limit - 4},
        {"data head one chunk further", write("out.wav", limit, 0), std::nullopt},
        {"64 MB of empty chunks", write("zero64.wav", 0, qint64(64) << 20), std::nullopt},
        {"2 GB sparse", write("sparse2g.wav", 0, qint64(2) << 30), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Handing the search an open QIODevice lets bytesRead measure how much of the file it
        // took.
        CountingFile file(c.path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::optional<AudioData> found = LocateAudioData(file, limit);
        ASSERT_EQ(found.has_value(), c.offset.has_value());
        if (found) {
            EXPECT_EQ(found->offset, *c.offset);
            EXPECT_EQ(found->length, 100);
        }
        // The slot and the header, and the few bytes of a chunk head read
        // again where it crosses the end of a block read ahead.
        EXPECT_LE(file.bytesRead, limit + 1024);
    }
}
