// The transmitter data blocks: the write texts the window's fields give,
// what a block read puts into the window, the reply texts assembled from the
// per-parameter answers of older firmware and the set words that write a
// block, and over a pseudo-terminal the same memory read both ways.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "core/ComboHelpers.h"
#include "devsim/devices/Transmitter.h"
#include "programmers/framework/form/FieldRules.h"
#include "programmers/framework/form/FormBinder.h"
#include "programmers/framework/jobs/BlockExchange.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/transmitter/KX_GEN_KR85xProgrammer.h"
#include "programmers/transmitter/ParameterLists.h"
#include "programmers/transmitter/TransmitterBlocks.h"
#include "programmers/transmitter/TransmitterFixture.h"
#include "serial/ConnectedDevice.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkTiming.h"
#include "serial/clsSerialCommAPI.h"

using namespace transmitter;

namespace {

// Answered queries, in list order.
std::vector<SerialCommandEntry> Answered(const QString& block, const QString& model,
                                         const QStringList& answers) {
    std::vector<SerialCommandEntry> list = BuildParameterQueryList(block, model);
    // Answers are filled in list order. Extra answers are ignored, and missing ones leave the
    // later entries unanswered, which models a partial reply.
    for (int i = 0; i < answers.size() && i < static_cast<int>(list.size()); ++i)
        list[static_cast<size_t>(i)].Response = answers.at(i);
    return list;
}

// Collects command texts in list order, skipping entries whose command is empty, so the result
// shows only what would be sent.
QStringList Commands(const std::vector<SerialCommandEntry>& list) {
    QStringList commands;
    for (const SerialCommandEntry& e : list)
        if (!e.Command.isEmpty()) commands << e.Command;
    return commands;
}

}  // namespace

// Wraps the block codec around the open transmitter window's form. Apply decodes a reply into the
// fields and Write encodes the fields into a write text, both under firmware 10.0 rules.
class TransmitterBlocksTest : public TransmitterTest {
  protected:
    FormView& View() { return *tx->Form(); }
    // Applies a reply text of block n ("!DCnn-..." without "*" CR).
    void Apply(int n, const QString& text) {
        // The secondary frequency count goes through a local int16_t that ApplyBlockFields can
        // change. It is written back so a DC04 read updates the window's count.
        int16_t count = tx->mSecFrequencyCount;
        ApplyBlockFields(n, CutFields(Block(n), text, 10.0), View(), count);
        tx->mSecFrequencyCount = count;
    }
    QString Write(int n) {
        // JoinFields is the writing counterpart of CutFields, using the same block layout and
        // firmware.
        return JoinFields(Block(n), 10.0, BlockWriteValues(n, View(), tx->mSecFrequencyCount));
    }
    void Select(const char* combo, int code) {
        // Selects by item data rather than by text, so a code such as 30 seconds picks its entry.
        SelectComboItemByData(Get<QComboBox>(combo), code, -1);
    }
};

TEST_F(TransmitterBlocksTest, WritesTakeTheFieldsAsTheyStand) {
    Open();
    Choose("cmbDevice", "MZKD-xx");
    Choose("cmbTxConfigurationMode", "Data Repeater");
    tx->txtSerialNumber->setText("00012345");
    // Block 1 writes runs of X in its first two fields, then the serial number as typed, then 1.
    // Its write command is PDC01-.
    EXPECT_EQ(Write(1), "XXXXXXXXXX-XX.XX-00012345-1");
    EXPECT_EQ(BlockWriteCommand(Block(1)), "PDC01-");
    EXPECT_EQ(Write(2), "11-4627500-57-0-5-5-1-1-0-0-0000-210-0");
    // With no frequency range selected, the range field is written empty, leaving two dashes in a
    // row.
    Get<QComboBox>("cmbTxFrequencyRange")->setCurrentIndex(-1);
    EXPECT_TRUE(Write(2).startsWith("11-4627500--0-")) << Write(2).toStdString();
    EXPECT_EQ(Write(3), "4627500-62-0-5-1-1-0-0-0-0000000-0000000-0000-4-XXX");
    Get<QCheckBox>("chkIgnoreRepeaters")->setChecked(true);
    Select("cmbDelayedActivation", 30);
    EXPECT_EQ(Write(5), "30-00-1-1");
    // With count 2 and one secondary frequency set, block 4 starts with the two-digit count, then
    // 450.1250 without its point as 4501250, then seven zeros for the unset one. Fifteen dashes
    // separate sixteen fields.
    tx->mSecFrequencyCount = 2;
    gSecondaryFrequencies[0] = "450.1250";
    EXPECT_TRUE(Write(4).startsWith("02-4501250-0000000-")) << Write(4).toStdString();
    EXPECT_EQ(Write(4).count('-'), 15);
}

TEST_F(TransmitterBlocksTest, ReadsFollowTheirFieldRules) {
    Open();
    Choose("cmbDevice", "KR858-xx");
    // A transmitter in mode 1 leaves baud rate and polarity empty.
    Apply(2, "!DC02-01-4627500-57-0-5-5-2-1-0-1-0670-120-1");
    EXPECT_EQ(tx->Form()->Code("cmbTxConfigurationMode"), 1);
    EXPECT_EQ(Get<QComboBox>("cmbTxBaudRate")->currentIndex(), -1);
    EXPECT_EQ(Get<QComboBox>("cmbTxPolarity")->currentIndex(), -1);
    EXPECT_EQ(Get<QLineEdit>("txtTxPLTone")->text(), "067.0");
    EXPECT_EQ(tx->Form()->Code("cmbTxTimeout"), 120);
    EXPECT_TRUE(Get<QCheckBox>("chkTxListenBeforeTransmit")->isChecked());
    // In mode 3 the polarity is applied, the baud rate still not.
    Apply(2, "!DC02-03-4627500-57-0-5-5-2-1-0-1-1000-120-0");
    EXPECT_EQ(tx->Form()->Code("cmbTxPolarity"), 1);
    EXPECT_EQ(Get<QComboBox>("cmbTxBaudRate")->currentIndex(), -1);
    EXPECT_EQ(Get<QLineEdit>("txtTxPLTone")->text(), "100.0");
    // Absent fields: frequency "N/A", PL "000.0", lists empty; a code the
    // list lacks leaves its first entry.
    Apply(2, "!DC02-03-|||||||-99-|-5-5-2-1-|-1-||||-120-0");
    EXPECT_EQ(Get<QLineEdit>("txtTxFrequency")->text(), "N/A");
    EXPECT_EQ(Get<QComboBox>("cmbTxFrequencyRange")->currentText(), " ***  Select  ***");
    EXPECT_EQ(Get<QComboBox>("cmbTxIFBandwidth")->currentIndex(), -1);
    EXPECT_EQ(Get<QComboBox>("cmbTxMode")->currentIndex(), -1);
    EXPECT_EQ(Get<QLineEdit>("txtTxPLTone")->text(), "000.0");
    // A PL tone of 0000 also shows as 000.0.
    Apply(2, "!DC02-03-4627500-57-0-5-5-2-1-0-1-0000-120-0");
    EXPECT_EQ(Get<QLineEdit>("txtTxPLTone")->text(), "000.0");

    // The device type whatever the serial number; a type that is no number
    // shows none.
    Apply(1, "!DC01-KR858-xx  -10.00-00000000-0");
    EXPECT_EQ(Get<QLineEdit>("txtDevice")->text(), "KR858-xx");
    FollowDeviceBox(View());
    EXPECT_EQ(Get<QComboBox>("cmbDevice")->currentText(), "KR858-xx");
    Apply(1, "!DC01-KR858-xx  -10.00-00000000-|");
    EXPECT_EQ(Get<QLineEdit>("txtDevice")->text(), "N/A");
    FollowDeviceBox(View());
    EXPECT_EQ(Get<QComboBox>("cmbDevice")->currentIndex(), 0);
    // The version in the form of the identification.
    Apply(1, "!DC01-MZKD-xx   -10.00-00012345-1");
    // Version 10.00 in the reply is shown with three decimals, as 10.000.
    EXPECT_EQ(tx->txtVersion->text(), "10.000");
    EXPECT_EQ(tx->txtSerialNumber->text(), "00012345");
    EXPECT_EQ(Get<QLineEdit>("txtDevice")->text(), "MZKD-xx");
    FollowDeviceBox(View());
    EXPECT_EQ(Get<QComboBox>("cmbDevice")->currentText(), "MZKD-xx");

    // DC04: the count as given, every frequency stored; an absent one as zeros.
    QString dc04 = "!DC04-03";
    for (int i = 0; i < 15; ++i)
        dc04 += i == 14 ? "-|||||||" : QStringLiteral("-%1").arg(4500000 + i);
    Apply(4, dc04);
    EXPECT_EQ(tx->mSecFrequencyCount, 3);
    EXPECT_EQ(gSecondaryFrequencies[0], "450.0000");
    EXPECT_EQ(gSecondaryFrequencies[13], "450.0013");
    EXPECT_EQ(gSecondaryFrequencies[14], "000.0000");

    // DC03: capcodes padded, RSSI as a whole number.
    Apply(3, "!DC03-4627500-62-0-5-1-2-3-0-1-0000012-0000099-0000-4-085");
    // The lower capcode 0000012 keeps its seven digits, and RSSI 085 drops its leading zero to
    // show 85.
    EXPECT_EQ(Get<QLineEdit>("txtCapcode_0")->text(), "0000012");
    EXPECT_TRUE(Get<QCheckBox>("chkRxCapcodeRange")->isChecked());
    EXPECT_EQ(Get<QComboBox>("cmbRxMode")->currentText(), "3");
    EXPECT_EQ(Get<QLineEdit>("txtRx1RSSI")->text(), "85");
    // An empty value applies nothing.
    Apply(3, QString());
    EXPECT_EQ(Get<QLineEdit>("txtRx1RSSI")->text(), "85");
}

TEST_F(TransmitterBlocksTest, ReplyLengthsOfEachBlock) {
    struct Case {
        int block;
        std::vector<int> lengths;
    };
    const std::vector<Case> cases = {
        {1, {36, 33}}, {2, {36, 44}}, {3, {52, 57}}, {4, {128}}, {5, {16, 15}}};
    for (const Case& c : cases) {
        // ExpectedLength gives the first accepted length for firmware 10.0, and furtherLengths
        // adds the others; block 4 has only one.
        std::vector<int> accepted{ExpectedLength(Block(c.block), 10.0)};
        for (int n : Block(c.block).furtherLengths) accepted.push_back(n);
        EXPECT_EQ(accepted, c.lengths) << c.block;
        // AcceptBlockLine returns the body of a line ending in * CR when the body has the expected
        // length. One leading extra character is tolerated; two give an empty result.
        const QString body(c.lengths.front(), QLatin1Char('1'));
        EXPECT_EQ(AcceptBlockLine(body + "*\r", c.lengths.front()), body);
        EXPECT_EQ(AcceptBlockLine("x" + body + "*\r", c.lengths.front()), body);
        EXPECT_EQ(AcceptBlockLine("xy" + body + "*\r", c.lengths.front()), "");
    }
}

TEST(TransmitterParameterTest, RepliesAssembledFromOlderFirmware) {
    int mode = 0;
    const QString kr = "KR858-xx";
    const QString mz = "MZKD-xx";
    // BuildBlockReplyText also writes a mode through its last argument. After this call it holds
    // 2, and after the DC01 call with 1 in both last answers it holds 11.
    EXPECT_EQ(
        BuildBlockReplyText("DC01", Answered("DC01", kr, {"", "9.99", "00012345", "5"}), kr, mode),
        "!DC01-KR858-xx  -9.99-00012345-0");
    EXPECT_EQ(mode, 2);
    // The DC02 text built while mode holds 2 starts with 02, followed by bars for the absent
    // frequency and range.
    EXPECT_TRUE(BuildBlockReplyText("DC02", Answered("DC02", kr, {"1", "0", "4"}), kr, mode)
                    ->startsWith("!DC02-02-|||||||-||-"));
    EXPECT_TRUE(BuildBlockReplyText("DC01", Answered("DC01", kr, {"", "9.99", "1", "1"}), kr, mode)
                    ->endsWith("-1"));
    EXPECT_EQ(mode, 11);
    struct Timeout {
        QString reply;
        QString field;
    };
    for (const Timeout& t : {Timeout{"0", "900"}, Timeout{"4", "120"}}) {
        const QString text =
            *BuildBlockReplyText("DC02", Answered("DC02", kr, {"1", "0", t.reply}), kr, mode);
        // Field 12 counts from the !DC02 head at index 0. Timeout answer 0 gives 900 there, and
        // answer 4 gives 120.
        EXPECT_EQ(text.split('-').at(12), t.field);
    }
    // For the MZKD-xx, the six answers fill their DC02 fields, and bars fill every field without
    // an answer. The mode field reads 11, the mode left by the earlier call.
    EXPECT_EQ(*BuildBlockReplyText(
                  "DC02", Answered("DC02", mz, {"4627500", "1", "4", "7", "2", "0"}), mz, mode),
              "!DC02-11-4627500-||-1-4-7-3-|-|-0-||||-|||-|");
    // DC03: a frequency no band holds, an empty RSSI.
    const QString dc03 = *BuildBlockReplyText(
        "DC03",
        Answered("DC03", kr,
                 {"2000000", "0", "5", "1", "6", "0", "6", "0000010", "0000020", "4", ""}),
        kr, mode);
    EXPECT_EQ(dc03, "!DC03-2000000-||-0-5-2-1-|-0-1-0000010-0000020-||||-4-000");
    // Field 2 is the range: 4627500 falls in range 62.
    EXPECT_EQ(
        BuildBlockReplyText(
            "DC03",
            Answered("DC03", kr, {"4627500", "0", "5", "1", "1", "0", "1", "", "", "4", "85"}), kr,
            mode)
            ->split('-')
            .at(2),
        "62");
    // A number the text needs is missing: the assembly stops.
    EXPECT_FALSE(BuildBlockReplyText("DC03", Answered("DC03", kr, {"4627500"}), kr, mode));
    // The DC04 count answer 3 is written with two digits, as 03.
    EXPECT_EQ(BuildBlockReplyText("DC04", Answered("DC04", kr, {"3"}), kr, mode)->split('-').at(1),
              "03");
    struct Delay {
        QStringList answers;
        QString field;
    };
    for (const Delay& d :
         {Delay{{"1", "6", "05", "2"}, "000"}, Delay{{"0", "6", "05", "2"}, "030"}}) {
        const QString text =
            *BuildBlockReplyText("DC05", Answered("DC05", kr, d.answers), kr, mode);
        EXPECT_EQ(text.split('-').at(1), d.field);
        // The repeater ID is absent on older firmware.
        EXPECT_EQ(text.split('-').at(2), "||");
    }
    // The HB-8XX model has no parameter list, so it yields an empty text and an empty query list.
    EXPECT_EQ(BuildBlockReplyText("DC01", {}, "HB-8XX", mode), QString());
    EXPECT_TRUE(BuildParameterQueryList("DC01", "HB-8XX").empty());
    // The MZKD-xx DC03 list holds 11 entries but only 9 commands, with ?M appearing twice.
    // Commands leaves out the two entries that have no command.
    EXPECT_EQ(Commands(BuildParameterQueryList("DC03", mz)).join(' '),
              "?FR1 ?FI ?FX ?FBR ?M ?FP ?M ?Q ?FS");
    EXPECT_EQ(BuildParameterQueryList("DC03", mz).size(), 11u);
}

TEST_F(TransmitterBlocksTest, SetWordsOfEachBlock) {
    Open();
    Choose("cmbDevice", "MZKD-xx");
    Choose("cmbTxConfigurationMode", "Data Repeater");
    // BuildParameterSetList gives no list when a field it needs has no selection, and the lambda
    // shows that as (none).
    auto words = [this](const char* block, const QString& model) {
        const auto list = BuildParameterSetList(block, View(), {model, tx->mSecFrequencyCount});
        return list ? Commands(*list).join(' ') : QStringLiteral("(none)");
    };
    struct Delay {
        int seconds;
        QString words;
    };
    // In the three nonzero cases, the PRS number times the PRD digit equals the seconds: 6 × 5 =
    // 30, 2 × 29 = 58, 2 × 1 = 2. Zero gives PRD0 PRS00.
    for (const Delay& d : {Delay{30, "PRD6 PRS05"}, Delay{58, "PRD2 PRS29"}, Delay{2, "PRD2 PRS01"},
                           Delay{0, "PRD0 PRS00"}}) {
        Select("cmbDelayedActivation", d.seconds);
        EXPECT_EQ(words("DC05", "MZKD-xx"), d.words) << d.seconds;
    }
    // In Clock Repeater mode, slot 2 is written as PRS02 with PRD0.
    Choose("cmbTxConfigurationMode", "Clock Repeater");
    Select("cmbClockSyncSlot", 2);
    EXPECT_EQ(words("DC05", "MZKD-xx"), "PRD0 PRS02");
    // Type 2, capcode box checked, ignore box cleared.
    Choose("cmbTxConfigurationMode", "Data Repeater");
    Select("cmbRxType", 2);
    Get<QCheckBox>("chkRxCapcodeRange")->setChecked(true);
    Get<QCheckBox>("chkIgnoreRepeaters")->setChecked(false);
    // Type 2 adds PM7. The MZKD-xx list holds no PCS word, while the KR858-xx list writes both
    // capcode limits as seven zeros.
    EXPECT_TRUE(words("DC03", "MZKD-xx").contains("PM7"));
    EXPECT_FALSE(words("DC03", "MZKD-xx").contains("PCS"));
    EXPECT_TRUE(words("DC03", "KR858-xx").contains("PCS0000000 PCL0000000"));
    // Timeouts above 240 seconds and None are all "PTO0".
    for (int seconds : {300, 600, 900, 0}) {
        Select("cmbTxTimeout", seconds);
        EXPECT_TRUE(words("DC02", "KR858-xx").endsWith("PTO0")) << seconds;
    }
    Select("cmbTxTimeout", 30);
    EXPECT_TRUE(words("DC02", "KR858-xx").endsWith("PTO1"));
    // Ten secondary frequencies: the count plus one and six frequencies.
    tx->mSecFrequencyCount = 10;
    const QString dc04 = words("DC04", "MZKD-xx");
    // The PFR words start at PFR2, right after the PFN count word.
    EXPECT_TRUE(dc04.startsWith("PFN11 PFR2")) << dc04.toStdString();
    EXPECT_EQ(dc04.count("PFR"), 6);
    // The repeater's deviation and polarity share "PFD", deviation first.
    gDetectedModel = "MZKD-xx";
    gDetectedVersion = 4.09;
    Choose("cmbTxConfigurationMode", "Intercom Repeater");
    Choose("cmbTxConfigurationMode", "Data Repeater");
    Select("cmbTxDeviation", 4);
    Select("cmbTxPolarity", 1);
    const QString dc02 = words("DC02", "MZKD-xx");
    EXPECT_EQ(dc02, "PFT14627500 PFI0 PFD4 PFP5 PFBT0 PFD1");
    // A list without a selection stops the block.
    Get<QComboBox>("cmbRxSquelchLevel")->setCurrentIndex(-1);
    EXPECT_EQ(words("DC03", "MZKD-xx"), "(none)");
}

class TransmitterLineTest : public LinkTest {
  protected:
    // The receive poll handler installed here is removed in TearDown before the base teardown
    // runs.
    void SetUp() override {
        LinkTest::SetUp();
        InstallReceivePoll();
    }
    void TearDown() override {
        LinkTiming::Instance().SetPollHandler(nullptr);
        LinkTest::TearDown();
    }
    // The fields of every block, read from a KR858-xx of a firmware holding
    // `memory`: by blocks from 10.0, else by parameters.
    std::vector<BlockFields> ReadAll(double firmware,
                                     const std::map<std::string, std::string>& memory) {
        // Reply state is reset before the device is added, so no line from an earlier read is
        // taken up.
        gReplyLine.clear();
        gReplyComplete = gPingReply = false;
        gReceiverIdle = true;
        devices.clear();
        devsim::DeviceSimulator& sim = AddDevice("KR858-xx", 1);
        devsim::ModelProfile profile = sim.Profile();
        // The serial is set in the simulator profile as well as in the device memory below.
        profile.serial = memory.at("SERIAL");
        sim.SetProfile(profile);
        auto device = devsim::MakeTransmitter("KR858-xx", firmware);
        // Every memory cell is set before Install puts the device on the simulator.
        for (const auto& [cell, value] : memory) device->SetCell(cell, value);
        device->Install(sim);
        EXPECT_TRUE(OpenCommPort(*gCommPort, 1, "38400,N,8,1"));
        std::vector<BlockFields> all;
        int mode = 0;
        // From firmware 10.0 each block is read whole. Below it, each block is rebuilt from
        // parameter queries, with mode carried from block to block, and a failed assembly is cut
        // from an empty text.
        for (int n = 1; n <= kBlockCount; ++n) {
            if (firmware >= 10.0) {
                all.push_back(ReadBlockFields(Block(n), firmware));
                continue;
            }
            const QString name = QStringLiteral("DC0%1").arg(n);
            std::vector<SerialCommandEntry> list = BuildParameterQueryList(name, "KR858-xx");
            ReadParameterList(list);
            const std::optional<QString> text = BuildBlockReplyText(name, list, "KR858-xx", mode);
            all.push_back(CutFields(Block(n), text.value_or(QString()), firmware));
        }
        // The port is closed and the devices dropped so a second ReadAll starts from nothing.
        ClosePort();
        devices.clear();
        return all;
    }
    void ClosePort() { SetPortOpen(false, false); }
};

TEST_F(TransmitterLineTest, OlderFirmwareReadsTheSameFieldsItHas) {
    const std::map<std::string, std::string> memory{
        {"SERIAL", "00012345"},
        {"TYPE", "0"},
        {"MODE", "01"},
        {"TXBAUD", "2"},
        {"TXPOL", "1"},
        {"TIMEOUT", "120"},
        {"RXFREQ", "4501250"},
        {"RXRANGE", "62"},
        {"RXIF", "1"},
        {"RXDEV", "4"},
        {"RXBAUD", "2"},
        {"RXTYPE", "2"},
        {"RXPOL", "1"},
        {"FILTER", "1"},
        {"CAPLOW", "0000100"},
        {"CAPHIGH", "0000200"},
        {"SQUELCH", "6"},
        {"RSSI", "000"},
        {"COUNT", "02"},
        {"SEC1", "4510000"},
        {"SEC2", "4520000"},
        {"DELAY", "030"},
        {"SLOT", "0"},
        {"IGNORE", "0"},
        // The same settings as the older firmware keeps them.
        {"O", "0"},
        {"FBT", "1"},
        {"FD", "1"},
        {"TO", "4"},
        {"FR1", "4501250"},
        {"FI", "1"},
        {"FX", "4"},
        {"FBR", "1"},
        {"M", "7"},
        {"FP", "1"},
        {"CS", "0000100"},
        {"CL", "0000200"},
        {"Q", "6"},
        {"FS", "000"},
        {"FN", "02"},
        {"FR2", "4510000"},
        {"FR3", "4520000"},
        {"RD", "6"},
        {"RS", "05"}};
    // Reads by blocks at 10.0 and by parameters at 9.99 must give the same fields, except the
    // version, which differs between the two firmwares.
    const std::vector<BlockFields> blocks = ReadAll(10.0, memory);
    const std::vector<BlockFields> parameters = ReadAll(9.99, memory);
    ASSERT_EQ(blocks.size(), parameters.size());
    int compared = 0;
    for (size_t n = 0; n < blocks.size(); ++n) {
        EXPECT_TRUE(blocks[n].cut) << n + 1;
        EXPECT_TRUE(parameters[n].cut) << n + 1;
        for (auto it = parameters[n].values.begin(); it != parameters[n].values.end(); ++it) {
            if (it.key() == QLatin1String("txtVersion")) continue;
            EXPECT_EQ(blocks[n].Value(it.key()), it.value())
                << "DC0" << n + 1 << " " << it.key().toStdString();
            ++compared;
        }
    }
    // Requiring more than 25 compared fields fails the test if both reads come back nearly empty.
    EXPECT_GT(compared, 25);
}

TEST_F(TransmitterLineTest, TheDeviceKeepsItsKeepFieldsAndRefusesWrongWrites) {
    gReplyLine.clear();
    gReplyComplete = gPingReply = false;
    gReceiverIdle = true;
    devsim::DeviceSimulator& sim = AddDevice("KR858-xx", 1);
    auto device = devsim::MakeTransmitter("KR858-xx", 10.0);
    device->Install(sim);
    ASSERT_TRUE(OpenCommPort(*gCommPort, 1, "38400,N,8,1"));
    QString raw;
    // Read with an expected length of 44, RDC02 returns the device's default block 2.
    EXPECT_EQ(QueryDevice("RDC02", QString(), 44, 20, &raw, true, false, 1),
              "!DC02-01-4627500-57-0-5-5-1-1-0-0-0000-210-0");
    // After the block 1 write with X runs, the device still holds its model and version and takes
    // the new serial.
    EXPECT_TRUE(SendCommand("PDC01-", "XXXXXXXXXX-XX.XX-00012345-0", 20, nullptr, true, 1, false));
    EXPECT_EQ(device->Cell("MODEL"), "KR858-xx");
    EXPECT_EQ(device->Cell("VERSION"), "10.00");
    EXPECT_EQ(device->Cell("SERIAL"), "00012345");
    EXPECT_TRUE(SendCommand("PDC05-", "30-00-1-1", 20, nullptr, true, 1, false));
    EXPECT_EQ(QueryDevice("RDC05", QString(), 16, 20, &raw, true, false, 1), "!DC05-030-00-1-1");
    // A field short or over: refused, nothing stored.
    EXPECT_FALSE(SendCommand("PDC05-", "30-00-1", 20, nullptr, true, 1, false));
    EXPECT_EQ(device->Refusals().back(), "PDC05-30-00-1");
    // Older firmware: the blocks are refused, the parameters answer.
    device->SetFirmware(9.99);
    // At 9.99 the RDC02 block read answers ?99, while the ?TO parameter query answers 7.
    EXPECT_EQ(QueryDevice("RDC02", QString(), 44, 20, &raw, true, true, 1), "?99");
    EXPECT_EQ(QueryDevice("?TO", QString(), 1, 8, &raw, true, false, 1), "7");
    SetPortOpen(false, false);
}
