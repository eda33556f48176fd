/*
 * Tests sending pages and tone activations to simulated devices. A page goes out as one line: "P",
 * the three-digit device id and the text. BuildToneCommand turns an activation record into either
 * a command with a parameter string or a page, depending on the model and the type.
 * SendToneActivation sends the result and leaves the port open or closed as it found it. Connected
 * connects with status first and then clears the transcript and the messages, so Commands, Wakes
 * and messages count only what the operation under test caused.
 */
#include <gtest/gtest.h>

#include "serial/DeviceTest.h"
#include "serial/Paging.h"

using devsim::Feature;
using Kind = devsim::ScriptedReply::Kind;
using Lines = std::vector<std::string>;

namespace {
class PagingTest : public DeviceTest {};

// Skip marks a request that SendPage must refuse without sending anything.
PageRequest Page(const QString& id, const QString& text, bool skip = false) {
    PageRequest r;
    r.DeviceID = id;
    r.Text = text;
    r.Skip = skip;
    return r;
}

// The casts narrow each field to its record type: the number fits int16, so 1000 and -5 keep their
// values, while type and parameters are single bytes.
ToneActivationRecord Tone(int type, int number, int p1, int p2, int p3, int p4) {
    ToneActivationRecord a;
    a.Type = static_cast<uint8_t>(type);
    a.Number = static_cast<int16_t>(number);
    a.Parameter1 = static_cast<uint8_t>(p1);
    a.Parameter2 = static_cast<uint8_t>(p2);
    a.Parameter3 = static_cast<uint8_t>(p3);
    a.Parameter4 = static_cast<uint8_t>(p4);
    return a;
}
}  // namespace

// Both CRLF and a lone LF become one space, so the page goes out as a single line. The port ends
// closed because Connected left it closed.
TEST_F(PagingTest, PageSendsTheTextOnOneLine) {
    devsim::DeviceSimulator& sim = Connected("KR6285");
    EXPECT_TRUE(SendPage(Page("007", "Fire drill\r\nat noon\nnow")));
    EXPECT_EQ(Commands(sim), Lines{"P007Fire drill at noon now"});
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_TRUE(messages.empty());
}

// The id must be exactly three digits and not "000". Longer, shorter, empty, padded, signed or
// non-digit ids are refused before any byte is sent and without a message.
TEST_F(PagingTest, SkippedPageOrBadDeviceIdSendsNothing) {
    devsim::DeviceSimulator& sim = Connected("KR6285");
    EXPECT_FALSE(SendPage(Page("007", "skipped", true)));
    for (const char* id : {"000", "1000", "12", "1a2", "", " 12", "-01"})
        EXPECT_FALSE(SendPage(Page(id, "text"))) << id;
    EXPECT_TRUE(sim.TranscriptLines().empty());
    EXPECT_TRUE(messages.empty());
}

// A refusal is still an answer, so there are no reconnection notices. Each of the two tries sends
// the line twice, four lines in all.
TEST_F(PagingTest, UnacknowledgedPageFailsEvenWhenTheDeviceStillAnswers) {
    devsim::DeviceSimulator& sim = Connected("KR6285");
    sim.SetFeatureReply(Feature::Page, Kind::Refuse);
    EXPECT_FALSE(SendPage(Page("005", "hello")));
    EXPECT_EQ(Commands(sim), Lines(4, "P005hello"));  // two tries, each with its retry
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(gCommPort->PortOpen());
}

// A silent device leads to five wakes of two bare CRs each. It gets two reconnection notices
// carrying a 30000 ms timer, then a final notice without a timer.
TEST_F(PagingTest, SilentDeviceGetsTheReconnectionNotices) {
    devsim::DeviceSimulator& sim = Connected("KR6285");
    sim.SetSilent(true);
    EXPECT_FALSE(SendPage(Page("005", "hello")));
    EXPECT_TRUE(Commands(sim).empty());
    // Two page tries, one wake, two reconnection wakes: two bare CRs each.
    EXPECT_EQ(Wakes(sim), 10u);
    ASSERT_EQ(messages.size(), 3u);
    const QString first = "Communication with the KR6285 cannot be established. ";
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(messages[i].text, first + "\r\nOrbek will try to reconnect within 5 seconds.");
        EXPECT_TRUE(messages[i].timerEnabled);
        EXPECT_EQ(messages[i].timerInterval, 30000);
    }
    EXPECT_EQ(messages[2].text, first);
    EXPECT_FALSE(messages[2].timerEnabled);
    EXPECT_FALSE(gCommPort->PortOpen());
}

// In the direct forms the parameter string is built from the type, parameters 1, 2, 4 and 3 in
// that order, and for some models the number padded to three digits. For example, type 3, number
// 12 and parameters 1, 2, 3, 4 give "03", "1", "2", "4", "3", "012". In the page forms the number
// becomes the three-digit device id. An empty parameter means the command is sent bare.
TEST_F(PagingTest, ToneCommandsByModel) {
    struct Case {
        QString model;
        ToneActivationRecord activation;
        QString command, parameter;
        QString pageId, pageText;  // the page forms
    } cases[] = {
        {"KR6285", Tone(3, 12, 1, 2, 3, 4), "GM", "031243012", "", ""},
        {"KR6155", Tone(45, 999, 10, 20, 30, 40), "GM", "4510204030999", "", ""},
        {"KR6235", Tone(10, 12, 1, 2, 3, 4), "", "", "012", "CD10243*"},
        {"KR6255", Tone(99, 7, 1, 2, 3, 4), "", "", "007", "CD10243*"},
        {"KR6285", Tone(9, 5, 1, 2, 3, 4), "", "", "005", "91243"},
        {"KR6285", Tone(98, 5, 1, 2, 3, 4), "", "", "005", "91243"},
        {"LQT3355", Tone(5, 0, 1, 2, 1, 1), "GT", "51211", "", ""},
        {"LQT30xx", Tone(12, 0, 1, 2, 3, 4), "GM", "121243", "", ""},
        {"DMX/JG-RUF-537", Tone(9, 0, 1, 2, 3, 4), "GT", "91243", "", ""},
        {"KR8285", Tone(3, 12, 1, 2, 3, 4), "GT", "", "", ""},
        {"HB-8XX", Tone(11, 12, 1, 2, 3, 4), "GM", "", "", ""},
    };
    for (const Case& c : cases) {
        const ToneCommand t = BuildToneCommand(c.model, c.activation);
        EXPECT_TRUE(t.valid);
        EXPECT_EQ(t.asPage, !c.pageId.isEmpty()) << c.model.toStdString();
        if (t.asPage) {
            EXPECT_EQ(t.page.DeviceID, c.pageId);
            EXPECT_EQ(t.page.Text, c.pageText);
            EXPECT_FALSE(t.page.Skip);
        } else {
            EXPECT_EQ(t.command, c.command) << c.model.toStdString();
            EXPECT_EQ(t.parameter, c.parameter) << c.model.toStdString();
        }
    }
}

// Each case runs with the port first closed and then open, and the port must end in the same
// state. devices.clear() removes the simulator so the next Connected can add a fresh one on COM 1.
// The last case is refused, retried once and fails.
TEST_F(PagingTest, ToneActivationOnTheDeviceRestoresThePort) {
    struct Case {
        std::string model;
        ToneActivationRecord activation;
        Lines sent;
        bool result;
    } cases[] = {
        {"KR6285", Tone(3, 12, 1, 2, 3, 4), {"GM031243012"}, true},
        {"KR6235", Tone(10, 12, 1, 2, 3, 4), {"P012CD10243*"}, true},
        {"LQT3355", Tone(5, 0, 1, 2, 1, 1), {"GT51211"}, true},
        {"KR8285", Tone(3, 12, 1, 2, 3, 4), {"GT", "GT"}, false},  // refused, one retry
    };
    for (const Case& c : cases) {
        for (bool open : {false, true}) {
            devsim::DeviceSimulator& sim = Connected(c.model);
            SetPortOpen(open, false);
            EXPECT_EQ(SendToneActivation(c.activation, false), c.result) << c.model;
            EXPECT_EQ(Commands(sim), c.sent) << c.model;
            EXPECT_EQ(gCommPort->PortOpen(), open) << c.model;
            devices.clear();
        }
    }
}

// Numbers 0, 1000 and -5 are rejected both in the direct form (type 3) and in the page form (type
// 10), and nothing reaches the device.
TEST_F(PagingTest, BaseStationZoneOutsideTheRangeIsNeverSent) {
    devsim::DeviceSimulator& sim = Connected("KR6285");
    for (int number : {0, 1000, -5}) {
        EXPECT_FALSE(BuildToneCommand("KR6285", Tone(3, number, 1, 2, 3, 4)).valid);
        EXPECT_FALSE(SendToneActivation(Tone(3, number, 1, 2, 3, 4), false)) << number;
        EXPECT_FALSE(SendToneActivation(Tone(10, number, 1, 2, 3, 4), false)) << number;
    }
    // A type of three digits would shift every field after it.
    for (const char* model : {"KR6285", "LQT3355"})
        EXPECT_FALSE(BuildToneCommand(model, Tone(200, 12, 1, 2, 3, 4)).valid) << model;
    // Type 200 is refused in sending as well as in building.
    EXPECT_FALSE(SendToneActivation(Tone(200, 12, 1, 2, 3, 4), false));
    EXPECT_TRUE(sim.TranscriptLines().empty());
}

// Passing true asks for a schedule check. This model supports neither weekly nor calendar
// schedules, so the call fails before the wake. Passing false skips the check and sends the
// command. A model with schedules passes the check.
TEST_F(PagingTest, ScheduleCheckRefusesADeviceWithoutSchedules) {
    devsim::DeviceSimulator& sim = Connected("LQT36xx");
    ASSERT_FALSE(gWeeklyScheduleSupported || gCalendarScheduleSupported);
    EXPECT_FALSE(SendToneActivation(Tone(5, 0, 1, 2, 1, 1), true));
    EXPECT_TRUE(Commands(sim).empty());
    EXPECT_EQ(Wakes(sim), 0u);  // nothing is sent, not even the wake
    EXPECT_TRUE(SendToneActivation(Tone(5, 0, 1, 2, 1, 1), false));
    EXPECT_EQ(Commands(sim), Lines{"GT51211"});

    devices.clear();
    devsim::DeviceSimulator& pa = Connected("LQT3355");
    EXPECT_TRUE(SendToneActivation(Tone(5, 0, 1, 2, 1, 1), true));
    EXPECT_EQ(Commands(pa), Lines{"GT51211"});
}
