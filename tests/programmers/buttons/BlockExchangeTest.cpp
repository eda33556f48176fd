// Reading and writing data blocks over a pseudo-terminal against the
// simulator's HB-8XX map.
#include <gtest/gtest.h>

#include "devsim/devices/Hb8xx.h"
#include "programmers/buttons/Hb8xxBlocks.h"
#include "programmers/framework/jobs/BlockExchange.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkTiming.h"
#include "serial/TickCounter.h"
#include "serial/clsSerialCommAPI.h"
#include "support/LinkTest.h"

using devsim::ScriptedReply;

namespace {

// Shares the receive poll across every test; TearDown removes the poll handler before the base
// fixture tears the link down.
class BlockExchangeTest : public LinkTest {
  protected:
    void SetUp() override {
        LinkTest::SetUp();
        InstallReceivePoll();
    }
    void TearDown() override {
        LinkTiming::Instance().SetPollHandler(nullptr);
        LinkTest::TearDown();
    }

    // An HB-8XX of a firmware on COM 1, the port open on it and the reply
    // state clear.
    void Start(double firmware) {
        // Start runs more than once in some tests, so the reply globals from the previous device
        // are cleared first.
        gReplyLine.clear();
        gReplyComplete = gPingReply = false;
        gReceiverIdle = true;
        sim = &AddDevice("HB-8XX", 1);
        device = devsim::MakeHb8xx(firmware);
        device->Install(*sim);
        // The test stops here if COM 1 cannot be opened at 38400 baud, 8 data bits, no parity, 1
        // stop bit.
        ASSERT_TRUE(OpenCommPort(*gCommPort, 1, "38400,N,8,1"));
    }
    // Waits for at least one received line, with 500 as the wait's limit, before taking the whole
    // transcript.
    std::vector<std::string> Lines() {
        sim->WaitForLines(1, 500);
        return sim->TranscriptLines();
    }

    devsim::DeviceSimulator* sim = nullptr;
    std::unique_ptr<devsim::RegisterDevice> device;
};

// Block 01 is given only serial and model code. Its other fields go out as X keep forms, as the
// write lines below show.
const QHash<QString, QString> kBlockOne{{"txtSerialNumber", "00012399"}, {"txtDevice", "06"}};
// Values shorter than their field width are zero-padded on the wire: "60" becomes 00060 and "3600"
// becomes 03600.
const QHash<QString, QString> kBlockFour{
    {"cmbSupervision", "60"},       {"cmbDelayedActivation", "0"}, {"cmbElevatedAlert", "3600"},
    {"chkLowBattery", "0"},         {"chkMalfunction", "1"},       {"cmbAlertRepeatCount", "3"},
    {"cmbAlertRepeatInterval", "2"}};

}  // namespace

// At 1.03 the reply lacks the Tx operation mode and frequency alignment fields; at 1.05 it has
// both. ReadBlock and ReadBlockFields each send one request, hence two RDC02 lines. The device
// list is cleared so the next Start sets up a new simulator.
TEST_F(BlockExchangeTest, ReadsBlockTwoByTheFirmwareLayout) {
    struct Case {
        double firmware;
        QString value;
        bool txMode;
        bool alignment;
    } cases[] = {{1.03, "!DC02-4627500-G-8-5-2-1-0-0", false, false},
                 {1.05, "!DC02-4627500-G-8-5-2-1-0-0-0-00", true, true}};
    for (const Case& c : cases) {
        Start(c.firmware);
        DeviceSession session;
        const BlockFields fields = ReadBlockFields(hb8xx::Block(2), c.firmware);
        EXPECT_EQ(ReadBlock(hb8xx::Block(2), c.firmware), c.value);
        EXPECT_EQ(fields.Value("txtFrequency"), "4627500");
        EXPECT_EQ(fields.Value("cmbFrequencyRange"), "G");
        EXPECT_EQ(fields.Value("cmbPower"), "8");
        EXPECT_EQ(fields.Value("cmbTXPolarity"), "0");
        EXPECT_EQ(fields.Has("cmbTxOperationMode"), c.txMode);
        EXPECT_EQ(fields.Has("updFrequencyAlignment"), c.alignment);
        EXPECT_EQ(Lines(), (std::vector<std::string>{"RDC02", "RDC02"}));
        devices.clear();
    }
}

// Slot 4 goes out as "RDC03-4". The one leading '\n' before '!' is skipped, and the 128-wide
// message field comes back without its padding.
TEST_F(BlockExchangeTest, ReadsASlotAndTakesOneLeadingCharacter) {
    Start(1.14);
    device->SetCell("CAP4", "0004321");
    device->SetCell("MSG4", "Bed 4 - Call");
    device->LeadingCharacter("RDC03", '\n');
    DeviceSession session;
    const BlockFields fields = ReadBlockFields(hb8xx::Block(3), 1.14, 4);
    EXPECT_EQ(fields.Value("txtCapcode"), "0004321");
    EXPECT_EQ(fields.Value("txtMessage"), "Bed 4 - Call");
    EXPECT_EQ(Lines(), std::vector<std::string>{"RDC03-4"});
}

namespace {

struct Fault {
    const char* name;
    std::function<void(devsim::DeviceSimulator&, devsim::RegisterDevice&, const std::string&)>
        apply;
    // Faults whose reply does end in "*" CR set this false, since the read returns before the full
    // wait.
    bool waitsOut = true;  // no line ending "*" CR comes, so the whole wait runs out
};

// A scripted answer for exactly this line, replacing what the device map would reply.
void AnswerWith(devsim::DeviceSimulator& sim, const std::string& line, const std::string& reply) {
    sim.Script(line, ScriptedReply(ScriptedReply::Kind::Answer, reply));
}

// The faults of a device or line that never answers a word with "*" CR.
std::vector<Fault> NoAnswerFaults() {
    // Each fault leaves a word without an acceptable answer: a "?99" refusal, no reply, noise on
    // the line, or a line cut after its first line.
    return {
        {"refused", [](auto&, auto& d, auto& word) { d.Refuse(word); }},
        {"silent", [](auto&, auto& d, auto& word) { d.Silence(word); }},
        {"garbage", [](auto& sim, auto&, auto&) { sim.SetGarbage(true); }},
        {"line dropped", [](auto& sim, auto&, auto&) { sim.DropLineAfter(1); }},
    };
}

}  // namespace

// Every fault, including a reply lacking CR, one field short or with two leading characters,
// yields no block. Each is sent only once, as the single RDC01 line shows. Faults that never end
// in "*" CR take the full 20 ticks.
TEST_F(BlockExchangeTest, AnUnavailableBlockIsEmptyAfterTwentyTicksWithoutASecondRequest) {
    std::vector<Fault> faults = NoAnswerFaults();
    faults.push_back({"no CR", [](auto& sim, auto&, auto& word) {
                          AnswerWith(sim, word, "!DC01-HB-8XX    -01.16-00012345-03-3.05*");
                      }});
    // Without the battery field, block 01 at 1.16 has one field too few for its layout.
    faults.push_back({"one field short",
                      [](auto& sim, auto&, auto& word) {
                          AnswerWith(sim, word, "!DC01-HB-8XX    -01.16-00012345-03*\r");
                      },
                      false});
    // Only one leading character is taken before '!', as the slot read above shows.
    faults.push_back({"two leading characters",
                      [](auto& sim, auto&, auto& word) {
                          AnswerWith(sim, word, "\n\n!DC01-HB-8XX    -01.16-00012345-03-3.05*\r");
                      },
                      false});
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        devices.clear();
        Start(1.16);
        fault.apply(*sim, *device, "RDC01");
        DeviceSession session;
        const int32_t start = CurrentTick();
        const BlockFields fields = ReadBlockFields(hb8xx::Block(1), 1.16);
        EXPECT_FALSE(fields.cut);
        if (fault.waitsOut) {
            EXPECT_GE(gTickCount - start, 20);
        }
        EXPECT_EQ(Lines(), std::vector<std::string>{"RDC01"});
    }
}

// The short reply "!DC01-HB-8XX    -01.16-00012345-03" is 34 characters before "*". That matches
// the further length, so the line is parsed as given without a second request, and the battery
// field is absent.
TEST_F(BlockExchangeTest, AFurtherLengthIsTakenFromTheSameLine) {
    Start(1.16);
    DataBlock block = hb8xx::Block(1);
    block.furtherLengths = {34};
    AnswerWith(*sim, "RDC01", "!DC01-HB-8XX    -01.16-00012345-03*\r");
    DeviceSession session;
    const BlockFields fields = ReadBlockFields(block, 1.16);
    EXPECT_EQ(fields.Value("txtDevice"), "03");
    EXPECT_FALSE(fields.Has("lblBatteryLevelValue"));
    EXPECT_EQ(Lines(), std::vector<std::string>{"RDC01"});
}

// At 1.16 block 01 has no Tx mode field. The first send goes unanswered once, so the writer sends
// a bare CR (the empty transcript line) and then the line again, which the device acknowledges. At
// least 20 + 40 ticks pass in all.
TEST_F(BlockExchangeTest, AWriteAnsweredAfterTheBareCrCountsAsWritten) {
    Start(1.16);
    const std::string line = "PDC01-XXXXXXXXXX-XX.XX-00012399-06-X.XX";
    ScriptedReply once(ScriptedReply::Kind::Silent);
    once.times = 1;
    sim->Script(line, once);
    DeviceSession session;
    const int32_t start = CurrentTick();
    EXPECT_TRUE(WriteBlock(hb8xx::Block(1), 1.16, kBlockOne));
    EXPECT_GE(gTickCount - start, 20 + 40);
    EXPECT_EQ(Lines(), (std::vector<std::string>{line, "", line}));
    EXPECT_EQ(device->Cell("SERIAL"), "00012399");
}

// A write leaves the device's own model, version and battery in place, and the read-back shows
// them beside the new serial and model code.
TEST_F(BlockExchangeTest, KeepFormsLeaveModelVersionAndBattery) {
    Start(1.16);
    DeviceSession session;
    EXPECT_TRUE(WriteBlock(hb8xx::Block(1), 1.16, kBlockOne));
    EXPECT_EQ(device->Cell("SERIAL"), "00012399");
    EXPECT_EQ(device->Cell("MODELCODE"), "06");
    EXPECT_EQ(device->Cell("MODEL"), "HB-8XX");
    EXPECT_EQ(device->Cell("VERSION"), "01.16");
    EXPECT_EQ(device->Cell("BATTERY"), "3.05");
    // Reading back shows the device's own model, version and battery.
    EXPECT_EQ(ReadBlock(hb8xx::Block(1), 1.16), "!DC01-HB-8XX    -01.16-00012399-06-3.05");
    EXPECT_EQ(Lines().front(), "PDC01-XXXXXXXXXX-XX.XX-00012399-06-X.XX");
}

TEST_F(BlockExchangeTest, AWriteThatIsNeverAcknowledgedFails) {
    // Each fault is applied to the "PDC01-" prefix, so only the write is disturbed.
    for (const Fault& fault : NoAnswerFaults()) {
        SCOPED_TRACE(fault.name);
        devices.clear();
        Start(1.16);
        fault.apply(*sim, *device, "PDC01-");
        DeviceSession session;
        EXPECT_FALSE(WriteBlock(hb8xx::Block(1), 1.16, kBlockOne));
        // A dropped line may lose the answer of a write the device took.
        if (std::string(fault.name) != "line dropped") {
            EXPECT_EQ(device->Cell("SERIAL"), "00012345");
        }
    }
    // A write the device finds malformed (a field missing) is refused and stores nothing.
    devices.clear();
    Start(1.16);
    DeviceSession session;
    // With only the serial given the line is one field short. The device records two refusals for
    // this single call, and the factory serial stays.
    EXPECT_FALSE(WriteBlock(hb8xx::Block(1), 1.16, {{"txtSerialNumber", "00012399"}}));
    EXPECT_EQ(device->Refusals().size(), 2u);
    EXPECT_EQ(device->Cell("SERIAL"), "00012345");
    // Block 04 with every field is taken.
    EXPECT_TRUE(WriteBlock(hb8xx::Block(4), 1.16, kBlockFour));
    EXPECT_EQ(ReadBlock(hb8xx::Block(4), 1.16), "!DC04-00060-00000-03600-0-1-3-2");
}
