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

QByteArray Header(int rate = 8000, int channels = 1, int bits = 8, int format = 1) {
    return AlertsTest::WavBytes(0, rate, channels, bits, format);
}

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
    for (const CheckStep& s : CheckAlertRow(row, device, kb))
        out << (s.kind == Kind::Question ? "Q:" : "R:") + s.text;
    return out;
}

const AlertDeviceFacts kSpeaker4{"LQT30xx", 4096, 4};

}  // namespace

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
    lowerWave.replace(8, 4, "wave");
    QByteArray rate72k = Header(72000);  // bytes 24-25 alone would read 6464
    QByteArray notRiff = Header();
    notRiff[0] = 'r';
    struct Case {
        const char* name;
        QByteArray header;
        QStringList steps;
    };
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
    for (const Case& c : cases) EXPECT_EQ(Steps(Row(11, c.header), kSpeaker4), c.steps) << c.name;
    // A question's No refuses with its own text.
    double kb = 0;
    const std::vector<CheckStep> stereo = CheckAlertRow(Row(11, Header(8000, 2)), kSpeaker4, kb);
    ASSERT_EQ(stereo.size(), 1u);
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

TEST(AlertFileChecksTest, TheUndividedMemoryCountsTheRunningTotal) {
    const AlertDeviceFacts station{"KR6235", 10000, 99};
    double kb = 0;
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
    const auto le32 = [](quint32 v) {
        QByteArray b(4, '\0');
        qToLittleEndian(v, b.data());
        return b;
    };
    const QByteArray fmt = Header().mid(12, 24);  // "fmt " chunk
    // A LIST chunk whose text holds "data", odd-sized (one pad byte), long
    // enough to put the real tag across byte 1024.
    QByteArray listText = QByteArray("INFOdata") + QByteArray(969, 'x');
    QByteArray listed = "RIFF" + le32(0) + "WAVE" + fmt + "LIST" + le32(listText.size()) +
                        listText + '\0' + "data" + le32(100) + QByteArray(100, '\x07');
    ASSERT_LT(listed.indexOf("data", 60), 1024);
    ASSERT_GT(listed.lastIndexOf("data") + 4, 1024);
    struct Case {
        const char* name;
        QByteArray bytes;
        std::optional<qint64> offset;
        qint64 length;
    };
    const Case cases[] = {
        {"canonical", AlertsTest::WavBytes(500), 40, 500},
        {"behind a LIST chunk", listed, listed.lastIndexOf("data") + 4, 100},
        {"longer than the file", Header().left(40) + le32(5000) + QByteArray(10, '\1'), 40, 14},
        {"empty data chunk", AlertsTest::WavBytes(0), std::nullopt, 0},
        {"no data chunk", Header().left(36), std::nullopt, 0},
        {"30 bytes", Header().left(30), std::nullopt, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<AudioData> found =
            LocateAudioData(write(QStringLiteral("f%1.wav").arg(n++), c.bytes));
        ASSERT_EQ(found.has_value(), c.offset.has_value());
        if (!found) continue;
        EXPECT_EQ(found->offset, *c.offset);
        EXPECT_EQ(found->length, c.length);
    }
    EXPECT_FALSE(LocateAudioData(dir.path() + "/none.wav").has_value());
}
