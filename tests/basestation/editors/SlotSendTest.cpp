/*
 * Tests SendSlotWrite, which sends one SlotWrite line to the station and returns a SlotSendResult.
 * It also tests UploadDueAfter, which says which results leave an upload to do, and the simulated
 * MessageSlots, which accept or refuse slot lines by length, model and firmware. With the second
 * SendSlotWrite argument false the result is NotSupported, whether the third is true or false;
 * with it true, a true third argument gives Offline. A write whose third field is true is sent
 * between !FS and !FD.
 */
#include <gtest/gtest.h>

#include "basestation/editors/SlotWrite.h"
#include "devsim/MessageSlots.h"
#include "serial/DeviceTest.h"

using namespace editors;
using Kind = devsim::ScriptedReply::Kind;

namespace {

class SlotSendTest : public DeviceTest {
  protected:
    // Installs slot handling on the model's simulator without connecting; the send makes its own
    // connection, and the tests check the port is closed afterwards.
    devsim::DeviceSimulator& Station(const std::string& model) {
        devsim::DeviceSimulator& sim = Device(model);
        writes = devsim::InstallMessageSlots(sim, model);
        return sim;
    }
    bool PortOpen() const { return gCommPort->PortOpen(); }
    std::shared_ptr<devsim::MessageSlots> writes;
};

// The line is 68 characters: Z, slot 005, 53 blanks, then 9 and 2 more characters. The simulator
// stores it as slot 5.
const QString kStationLine = "Z005" + QString(53, u' ') + "012N03010" + "2W";

}  // namespace

// The station stores the line without its leading Z under slot 5, and the port is closed again
// with no message shown.
TEST_F(SlotSendTest, StationTakesTheLineAndThePortCloses) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    EXPECT_EQ(SendSlotWrite({kStationLine, 40, false}, true, false), SlotSendResult::Sent);
    EXPECT_EQ(Commands(sim), std::vector<std::string>({kStationLine.toStdString()}));
    EXPECT_EQ(writes->Written("Z", 5), kStationLine.mid(1).toStdString());
    EXPECT_FALSE(PortOpen());
    EXPECT_TRUE(messages.empty());
}

// Offline applies only when the station has the slot kind; unsupported wins over offline. An
// upload stays due after Offline and FileOnly, but not after NotSupported or Sent.
TEST_F(SlotSendTest, OfflineAndUnsupportedSendNothing) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    EXPECT_EQ(SendSlotWrite({kStationLine, 40, false}, true, true), SlotSendResult::Offline);
    EXPECT_EQ(SendSlotWrite({kStationLine, 40, false}, false, false), SlotSendResult::NotSupported);
    EXPECT_EQ(SendSlotWrite({kStationLine, 40, false}, false, true), SlotSendResult::NotSupported);
    EXPECT_TRUE(sim.TranscriptLines().empty());
    EXPECT_TRUE(UploadDueAfter(SlotSendResult::Offline));
    EXPECT_TRUE(UploadDueAfter(SlotSendResult::FileOnly));
    EXPECT_FALSE(UploadDueAfter(SlotSendResult::NotSupported));
    EXPECT_FALSE(UploadDueAfter(SlotSendResult::Sent));
}

// The refused line makes the send show a message starting "Connection to " and ask a question. The
// answer queued with 6 gives FileOnly with the port closed, and 7 or -1 give Cancelled; a silent
// station with 7 also gives Cancelled.
TEST_F(SlotSendTest, AnUnansweredWriteAsksForTheFileOnly) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    sim.Script(kStationLine.toStdString(), devsim::ScriptedReply{Kind::Refuse});
    Answer(6);
    EXPECT_EQ(SendSlotWrite({kStationLine, 40, false}, true, false), SlotSendResult::FileOnly);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Connection to "));
    EXPECT_FALSE(PortOpen());
    Answer(7);
    EXPECT_EQ(SendSlotWrite({kStationLine, 40, false}, true, false), SlotSendResult::Cancelled);
    Answer(-1);  // another message was showing: no consent
    EXPECT_EQ(SendSlotWrite({kStationLine, 40, false}, true, false), SlotSendResult::Cancelled);
    sim.SetSilent(true);
    Answer(7);
    EXPECT_EQ(SendSlotWrite({kStationLine, 40, false}, true, false), SlotSendResult::Cancelled);
    EXPECT_FALSE(PortOpen());
}

TEST_F(SlotSendTest, SystemEventsStationBracketsTheWrite) {
    devsim::DeviceSimulator& sim = Station("KR6235");
    const SlotWrite write{"PUA5-1-012-000-03-10-2", 20, true};
    EXPECT_EQ(SendSlotWrite(write, true, false), SlotSendResult::Sent);
    EXPECT_EQ(Commands(sim), std::vector<std::string>({"!FS", "PUA5-1-012-000-03-10-2", "!FD"}));
    EXPECT_EQ(writes->Written("PUA", 5), "5-1-012-000-03-10-2");

    // A refused record still closes the bracket.
    sim.ClearTranscript();
    sim.Script("PUA5-1-012-000-03-10-2", devsim::ScriptedReply{Kind::Refuse});
    Answer(7);
    EXPECT_EQ(SendSlotWrite(write, true, false), SlotSendResult::Cancelled);
    EXPECT_EQ(Commands(sim).back(), "!FD");
    EXPECT_EQ(writes->BracketsOpened(), writes->BracketsClosed());

    // A refused "!FS" is followed by nothing.
    sim.ClearTranscript();
    sim.Script("!FS", devsim::ScriptedReply{Kind::Refuse});
    Answer(7);
    EXPECT_EQ(SendSlotWrite(write, true, false), SlotSendResult::Cancelled);
    // The loop lets !FS appear more than once but allows no other line.
    for (const std::string& line : Commands(sim)) EXPECT_EQ(line, "!FS");
    EXPECT_FALSE(PortOpen());
}

// One-slot writes as the editors send them, against the simulator's widths.
devsim::MessageSlots Slots(const std::string& model, const std::string& firmware,
                           bool answerBracket = true) {
    // Builds a standalone MessageSlots from the model's profile with the firmware replaced. With
    // answerBracket false, it counts !FS and !FD without answering them.
    devsim::ModelProfile profile = devsim::ProfileFor(model);
    profile.firmware = firmware;
    return devsim::MessageSlots(profile, answerBracket);
}

// Handle returns "*\r" for an accepted line, "?99\r" for a refused one and nullopt for a line it
// does not answer. The 68-character station line passes and a 69-character copy fails, and a C
// line needs 34 characters. A W line is accepted at 51 characters on 1.17, but at 82 only on 1.18.
// The module model refuses the station line, and the system events model refuses a PUA line
// outside a bracket.
TEST(MessageSlotsWrites, WrongLengthsAreRefused) {
    devsim::MessageSlots station = Slots("KR6285", "1.17");
    EXPECT_EQ(station.Handle(kStationLine.toStdString()), "*\r");
    EXPECT_EQ(station.Handle(kStationLine.mid(1).prepend("Z0").toStdString()), "?99\r");
    EXPECT_EQ(station.Handle("C05" + std::string(30, ' ') + "W"), "*\r");
    EXPECT_EQ(station.Handle("C05" + std::string(29, ' ') + "W"), "?99\r");
    EXPECT_EQ(station.Handle("W001" + std::string(46, ' ') + "W"), "*\r");    // 51
    EXPECT_EQ(station.Handle("W001" + std::string(77, ' ') + "W"), "?99\r");  // 82 needs 1.18
    EXPECT_EQ(station.Handle("PUA5-1-012-000-03-10-2"), std::nullopt);
    devsim::MessageSlots module = Slots("KR8285", "1.00");
    EXPECT_EQ(module.Handle(kStationLine.toStdString()), "?99\r");
    devsim::MessageSlots late = Slots("KR6285", "1.18");
    EXPECT_EQ(late.Handle("W001" + std::string(77, ' ') + "W"), "*\r");
    devsim::MessageSlots events = Slots("KR6235", "1.00");
    EXPECT_EQ(events.Handle("PUA5-1-012-000-03-10-2"), "?99\r");  // outside the bracket
    // Following another family's bracket answers: the bracket still counts.
    devsim::MessageSlots follower = Slots("KR6235", "1.00", false);
    EXPECT_EQ(follower.Handle("!FS"), std::nullopt);
    EXPECT_EQ(follower.Handle("PUA5-1-012-000-03-10-2"), "*\r");
    EXPECT_EQ(follower.Handle("!FD"), std::nullopt);
    // The follower left the bracket unanswered, yet it accepted the PUA line inside and counted
    // the bracket closed.
    EXPECT_EQ(follower.BracketsClosed(), 1);
}
