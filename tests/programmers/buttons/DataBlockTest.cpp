// The data-block codec on the HB-8xx blocks, without a line.
#include <gtest/gtest.h>

#include <QStringList>

#include "core/TextRoutines.h"
#include "programmers/buttons/Hb8xxBlocks.h"
#include "programmers/framework/device/DataBlock.h"

namespace {

const QString kModelText = QStringLiteral("HB-8XX    ");

// A value of every written field filled to its width, so the write line of a
// block is as long as its reply.
QHash<QString, QString> FullValues(const DataBlock& block, double firmware) {
    QHash<QString, QString> values;
    for (const BlockFieldDecl& field : block.fields)
        if (FieldPresent(field, firmware))
            values.insert(QString::fromLatin1(field.control),
                          QString(field.width, QLatin1Char('1')));
    return values;
}

}  // namespace

TEST(DataBlockTest, ExpectedLengthsFollowTheFirmwareAndMatchTheFieldWidths) {
    struct Case {
        int block;
        double firmware;
        int length;
    } cases[] = {{1, 1.03, 41},  {1, 1.04, 39}, {1, 1.16, 39}, {2, 1.00, 27},
                 {2, 1.03, 27},  {2, 1.04, 29}, {2, 1.05, 32}, {3, 1.13, 68},
                 {3, 1.14, 146}, {4, 1.00, 31}, {4, 1.16, 31}};
    for (const Case& c : cases) {
        const DataBlock& block = hb8xx::Block(c.block);
        EXPECT_EQ(ExpectedLength(block, c.firmware), c.length) << c.block << " " << c.firmware;
        // Header, fields and separators of a write add up to the reply's length.
        const QString line =
            BlockWriteCommand(block) + JoinFields(block, c.firmware, FullValues(block, c.firmware));
        EXPECT_EQ(line.size(), c.length) << c.block << " " << c.firmware;
    }
    EXPECT_EQ(BlockRequest(hb8xx::Block(1)), "RDC01");
    EXPECT_EQ(BlockRequest(hb8xx::Block(3)) + SlotParameter(6), "RDC03-6");
    EXPECT_EQ(BlockWriteCommand(hb8xx::Block(4)), "PDC04-");
}

TEST(DataBlockTest, AcceptsTheExpectedLengthAndOneLeadingCharacterOnly) {
    struct Case {
        const char* line;
        const char* value;
    } cases[] = {
        {"!DC04-1*\r", "!DC04-1"},    // L + 2
        {"\n!DC04-1*\r", "!DC04-1"},  // L + 3: the line feed dropped
        {"\n\n!DC04-1*\r", ""},       // L + 4
        {"!DC04-*\r", ""},            // L + 1
        {"!DC04-12\r", ""},           // no "*" CR
        {"!DC04-1*", ""},             // no CR
        {"?99\r", ""},                // refusal
        {"?99-1234*\r", ""},          // refusal, whatever follows
        {"", ""},                     // silence
    };
    for (const Case& c : cases)
        EXPECT_EQ(AcceptBlockLine(QString::fromLatin1(c.line), 7), QString::fromLatin1(c.value))
            << c.line;
}

TEST(DataBlockTest, BlockOneIsSplitBehindTheModelText) {
    const DataBlock& block = hb8xx::Block(1);
    const QString value = "!DC01-" + kModelText + "-01.16-00012345-03-3.05";
    QStringList parts;
    ASSERT_TRUE(SplitText(value, parts, "-", 18));
    EXPECT_EQ(parts.front(), "01.16");

    BlockFields fields = CutFields(block, value, 1.16);
    ASSERT_TRUE(fields.cut);
    EXPECT_EQ(fields.Value("txtVersion"), "01.16");
    EXPECT_EQ(fields.Value("txtSerialNumber"), "00012345");
    EXPECT_EQ(fields.Value("txtDevice"), "03");
    EXPECT_EQ(fields.Value("lblBatteryLevelValue"), "3.05");
    EXPECT_FALSE(fields.Has("cmbTxOperationMode"));
    EXPECT_FALSE(fields.Has(""));  // the model text is not read

    // Below 1.04 the Tx operation mode stands between serial number and model code.
    fields = CutFields(block, "!DC01-" + kModelText + "-01.03-00012345-1-03-3.05", 1.03);
    EXPECT_EQ(fields.Value("cmbTxOperationMode"), "1");
    EXPECT_EQ(fields.Value("txtDevice"), "03");
    EXPECT_EQ(fields.Value("lblBatteryLevelValue"), "3.05");

    // An empty value (no reply) gives nothing at all.
    fields = CutFields(block, QString(), 1.16);
    EXPECT_FALSE(fields.cut);
    EXPECT_TRUE(fields.values.isEmpty());
}

TEST(DataBlockTest, MalformedFieldsAreAbsentAndTheRestIsRead) {
    // Too few parts and a letter where digits are converted: those fields are
    // absent, the others are read.
    BlockFields fields =
        CutFields(hb8xx::Block(1), "!DC01-" + kModelText + "-01.16-0001A345-03", 1.16);
    ASSERT_TRUE(fields.cut);
    EXPECT_EQ(fields.Value("txtVersion"), "01.16");
    EXPECT_FALSE(fields.Has("txtSerialNumber"));
    EXPECT_EQ(fields.Value("txtDevice"), "03");
    EXPECT_FALSE(fields.Has("lblBatteryLevelValue"));

    fields = CutFields(hb8xx::Block(2), "!DC02-4627500-7-x-5--1-0-0-0-33", 1.05);
    EXPECT_EQ(fields.Value("txtFrequency"), "4627500");
    EXPECT_FALSE(fields.Has("cmbFrequencyRange"));  // a digit where a letter is
    EXPECT_FALSE(fields.Has("cmbPower"));           // a letter where a digit is
    EXPECT_EQ(fields.Value("cmbDeviation"), "5");
    EXPECT_FALSE(fields.Has("cmbReceiverBaudRate"));  // empty part
    EXPECT_EQ(fields.Value("updFrequencyAlignment"), "33");

    // A value cut short by position: nothing is taken past its end.
    fields = CutFields(hb8xx::Block(3), "!DC03-1-0001234-HELLO", 1.14);
    ASSERT_TRUE(fields.cut);
    EXPECT_EQ(fields.Value("txtCapcode"), "0001234");
    EXPECT_FALSE(fields.Has("txtMessage"));
    EXPECT_FALSE(fields.Has("chkMessageActive"));
}

TEST(DataBlockTest, BlockThreeIsCutByPositionSoAMessageKeepsItsDashes) {
    const DataBlock& block = hb8xx::Block(3);
    for (const double firmware : {1.13, 1.14}) {
        const int width = firmware >= 1.14 ? 128 : 50;
        QString message = QStringLiteral("A-B");
        message += QChar(0);  // NUL characters sent by the device are removed
        const QString value =
            "!DC03-2-0001234-" + message.leftJustified(width, QLatin1Char(' ')) + "-1";
        ASSERT_EQ(value.size(), ExpectedLength(block, firmware));
        const BlockFields fields = CutFields(block, value, firmware);
        EXPECT_EQ(fields.Value("txtMessage"), "A-B") << firmware;
        EXPECT_EQ(fields.Value("txtCapcode"), "0001234") << firmware;
        EXPECT_EQ(fields.Value("chkMessageActive"), "1") << firmware;
        EXPECT_FALSE(fields.Has("slot"));
    }
}

TEST(DataBlockTest, JoinWritesKeepFormsAndPadsFieldsToTheirWidths) {
    QHash<QString, QString> values{{"txtVersion", "01.16"},
                                   {"txtSerialNumber", "00012345"},
                                   {"cmbTxOperationMode", "0"},
                                   {"txtDevice", "06"},
                                   {"lblBatteryLevelValue", "3.05"}};
    const DataBlock& one = hb8xx::Block(1);
    EXPECT_EQ(BlockWriteCommand(one) + JoinFields(one, 1.16, values),
              "PDC01-XXXXXXXXXX-XX.XX-00012345-06-X.XX");
    EXPECT_EQ(JoinFields(one, 1.03, values), "XXXXXXXXXX-XX.XX-00012345-0-06-X.XX");

    // Messages: trailing blanks dropped, then cut or padded to the firmware's width.
    const DataBlock& three = hb8xx::Block(3);
    values = {
        {"slot", "3"}, {"txtCapcode", "42"}, {"txtMessage", "ABC  "}, {"chkMessageActive", "1"}};
    QString joined = JoinFields(three, 1.14, values);
    EXPECT_EQ(joined, "3-0000042-ABC" + QString(125, QLatin1Char(' ')) + "-1");
    EXPECT_EQ(joined.size() + 6, 146);
    values["txtMessage"] = QString(60, QLatin1Char('m'));
    EXPECT_EQ(JoinFields(three, 1.13, values), "3-0000042-" + QString(50, QLatin1Char('m')) + "-1");

    // Intervals zero-filled to five digits; a field without a value stays empty.
    values = {{"cmbSupervision", "60"}, {"cmbDelayedActivation", "0"}, {"chkLowBattery", "1"}};
    EXPECT_EQ(JoinFields(hb8xx::Block(4), 1.16, values), "00060-00000--1---");
}

TEST(DataBlockTest, KeepFields) {
    for (const KeepForm form :
         {KeepForm::kModel, KeepForm::kVersion, KeepForm::kBattery, KeepForm::kThree})
        EXPECT_TRUE(IsKeepField(KeepText(form))) << KeepText(form).toStdString();
    EXPECT_EQ(KeepText(KeepForm::kVersion), "XX.XX");
    for (const char* text : {"", "..", "X1", "HB-8XX", "xx", "X X"})
        EXPECT_FALSE(IsKeepField(QString::fromLatin1(text))) << text;
}
