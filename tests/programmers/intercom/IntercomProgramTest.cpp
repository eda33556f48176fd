// Programming an intercom station: the Program checks and the run against
// the simulator over a pseudo-terminal.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <stdexcept>

#include "core/ShowMessage.h"
#include "data/ChannelTable.h"
#include "programmers/framework/jobs/ProgramRun.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/intercom/IntercomFixture.h"
#include "serial/AcceptedDevices.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/clsSerialCommAPI.h"

namespace {

// The set commands and brackets among the lines a station received.
std::vector<std::string> WritesOf(const std::vector<std::string>& lines) {
    // Keeps every line that is not empty and does not begin with '?', so the empty wake lines and
    // the queries drop out and only the bracket lines and "P" set commands remain in their order;
    // for example {"", "?CM", "!FS", "PS00001234"} gives {"!FS", "PS00001234"}.
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (!line.empty() && line[0] != '?') out.push_back(line);
    return out;
}

// Matches a whole line exactly, so "PFSF4" is not found in a list that holds only "PFSF44521250".
bool Sent(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// rfind(prefix, 0) == 0 is a starts-with test, so "PFSF14511250" counts for both "PFSF" and
// "PFSF1" but not for "PFS1", whose fourth character differs.
int CountPrefix(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<int>(std::count_if(
        lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// Every text the status label shows while it is watched.
class CaptionWatch {
  public:
    // Samples the label every millisecond, but only while the event loop turns, so it sees the
    // captions a run shows while it processes events; the isEmpty guard keeps back() off an empty
    // list, and a caption repeated on consecutive samples is stored once.
    explicit CaptionWatch(QLabel* label) : label_(label) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const QString text = label_->text();
            if (seen.isEmpty() || seen.back() != text) seen.push_back(text);
        });
        timer_.start(1);
    }
    // The captions in the order they were first seen; the tests look for entries with contains()
    // and join().
    QStringList seen;

  private:
    // Not owned, so the label must outlive the watch; the timer is a member, so its timeouts end
    // when the watch goes out of scope.
    QLabel* label_;
    QTimer timer_;
};

}  // namespace

// Each helper acts on the window that Open creates, so Open must run before any of them.
class IntercomProgramTest : public IntercomTest {
  public:
    // Open to the cases' set-up routines.
    using IntercomTest::Box;
    using IntercomTest::Model;
    using IntercomTest::Option;
    using ProgramFolderTest::Answer;

    // A 1.04 station; both box groups programmed only when asked.
    void Open(const std::string& firmware = "1.04",
              const std::map<std::string, std::string>& cells = {}) {
        // With no cells, the station keeps its factory memory, so the tests see only what the run
        // writes.
        OpenWithIntercom(firmware, cells);
        // The serial step sends "PS" followed by this text, which is "PS00001234" in the tests'
        // expected writes.
        intercom->txtSerialNumber->setText("00001234");
        // The boxes and the radio lists are on the advanced panel; the
        // configuration rules follow the boxes while they are programmed.
        intercom->ShowAdvancedSettings(true);
        intercom->chkProgramDeviceConfiguration->setChecked(true);
    }
    void Tick(int list, std::initializer_list<int> rows) {
        // Only ticks the rows; values are set separately with Value. Rows are numbered from 1, as
        // Reset's loop shows.
        for (int r : rows) Model(list)->SetChecked(r, true);
    }
    void Value(int list, int row, const QString& value) { Model(list)->SetValue(row, value); }
    // The tests read messages, the caption and the transcript right after the click, so the whole
    // run finishes inside it.
    void Program() { intercom->cmdProgram->click(); }
    // Every row and box cleared, the transcript and the messages emptied.
    void Reset() {
        // Walks rows 1 through RowCount inclusive. The master boxes chkProgramDeviceOptions and
        // chkProgramDeviceConfiguration are left as they are, so a test that sets them once keeps
        // them across Reset.
        for (OptionListModel* model : intercom->models) {
            model->ClearReadCells();
            for (int r = 1; r <= model->RowCount(); ++r) model->SetChecked(r, false);
        }
        for (QCheckBox* box : intercom->chkDeviceOptions) box->setChecked(false);
        for (QCheckBox* box : intercom->chkDeviceConfiguration) box->setChecked(false);
        // Without this, Writes would still hold the previous run's lines.
        sim->ClearTranscript();
        messages.clear();
    }
    std::vector<std::string> Writes() const { return WritesOf(ExchangeLines()); }
};

// With no list ticked and the configuration box cleared, the run still opens the "!FS" ... "!FD"
// bracket around the serial number, then closes the port and enables the window again.
TEST_F(IntercomProgramTest, NothingCheckedWritesTheSerialNumberInsideItsBracket) {
    Open();
    intercom->chkProgramDeviceConfiguration->setChecked(false);
    Program();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(intercom->lblInfo->text(), "Done !");
    EXPECT_EQ(Writes(), (std::vector<std::string>{"!FS", "PS00001234", "!FD"}));
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_TRUE(intercom->isEnabled());
}

TEST_F(IntercomProgramTest, ChecksRefuseOrAskBeforeAnythingIsWritten) {
    // The refusal text is this header followed by one CRLF-ended line for each clashing option;
    // each case appends its second option's line. Option(i) is listed as number i + 1, so
    // Option(7) shows as "08" and Option(12) as "13".
    const QString combination = QStringLiteral(
        "The selected Operation Preferences combination is not supported by the current device "
        "configuration:\r\n08 - Enable Station to Station 2-Way Communication\r\n");
    // focus is called only when message is not empty, and calling an empty std::function throws,
    // so every refusing case must supply one.
    struct Case {
        const char* name;
        std::function<void(IntercomProgramTest&)> set;
        QString message;  // empty: no refusal, the run goes on
        std::function<QWidget*(KX_GEN_LQT36xxProgrammer*)> focus = {};
    };
    const Case cases[] = {
        {"LCD off, boxes 7 and 8",
         [](IntercomProgramTest& t) {
             // With the display off, options 08 and 09 together fail the combination rule, and
             // focus goes to chkDeviceOptions[7].
             t.Option(7)->setChecked(true);
             t.Option(8)->setChecked(true);
         },
         combination + "09 - Enable Station to PA Speaker Announcement Mode\r\n",
         [](KX_GEN_LQT36xxProgrammer* w) { return w->chkDeviceOptions[7]; }},
        {"LCD off, boxes 7 and 12",
         [](IntercomProgramTest& t) {
             // Box 12 is offered with the display; a station read without
             // it may still carry the bit, and Yes to the question lets it
             // through to the combination rule.
             t.Answer(msg::kResultYes);
             // Box 0 is ticked first so option 12 can be ticked. It is then cleared with its
             // signals blocked, so the window's reaction to the box does not run and option 12
             // stays ticked with the display off.
             t.Box(0)->setChecked(true);
             t.Option(7)->setChecked(true);
             t.Option(12)->setChecked(true);
             const QSignalBlocker quiet(t.Box(0));
             t.Box(0)->setChecked(false);
         },
         combination + "13 - Enable Intercom Communication with Base Station\r\n",
         [](KX_GEN_LQT36xxProgrammer* w) { return w->chkDeviceOptions[7]; }},
        {"LCD on, boxes 7 and 8",
         [](IntercomProgramTest& t) {
             // Unlike the first case, the same two options pass when box 0 is on.
             t.Box(0)->setChecked(true);
             t.Option(7)->setChecked(true);
             t.Option(8)->setChecked(true);
         },
         {}},
        {"LCD greyed, boxes 7 and 8",
         [](IntercomProgramTest& t) {
             // A partly checked box 0 is accepted in the same way as a ticked one.
             t.Box(0)->setCheckState(Qt::PartiallyChecked);
             t.Option(7)->setChecked(true);
             t.Option(8)->setChecked(true);
         },
         {}},
        {"Station ID 99 that auto increments",
         [](IntercomProgramTest& t) {
             // 99 with auto increment is refused because its next value would pass the limit,
             // while the next case shows that 99 alone is accepted; 99 is therefore the largest
             // value the check lets through.
             t.Tick(kIcmGeneral, {1});
             t.Value(kIcmGeneral, 1, "99");
             t.Model(kIcmGeneral)->SetAutoIncrement(1, "Yes", QString());
         },
         "Incremented Station ID will exceed allowed value range.",
         [](KX_GEN_LQT36xxProgrammer* w) { return w->lvwGeneralOptions; }},
        {"Station ID 99 without auto increment",
         [](IntercomProgramTest& t) {
             t.Tick(kIcmGeneral, {1});
             t.Value(kIcmGeneral, 1, "99");
             t.Model(kIcmGeneral)->SetAutoIncrement(1, "No", QString());
         },
         {}},
        {"empty general row", [](IntercomProgramTest& t) { t.Tick(kIcmGeneral, {4}); },
         "Please select applicable value.",
         [](KX_GEN_LQT36xxProgrammer* w) { return w->lvwGeneralOptions; }},
        {"capcode 0000007",
         [](IntercomProgramTest& t) {
             // 0000007 is one below the lower bound in the message, and the next two cases show
             // that both bounds, 0000008 and 2097151, are accepted.
             t.Tick(kIcmCapcodes, {2});
             t.Value(kIcmCapcodes, 2, "0000007");
         },
         "Capcode must be in the range of 0000008 to 2097151.",
         [](KX_GEN_LQT36xxProgrammer* w) { return w->lvwCapcodesOptions; }},
        {"capcode 0000008",
         [](IntercomProgramTest& t) {
             t.Tick(kIcmCapcodes, {2});
             t.Value(kIcmCapcodes, 2, "0000008");
         },
         {}},
        {"capcode 2097151",
         [](IntercomProgramTest& t) {
             t.Tick(kIcmCapcodes, {2});
             t.Value(kIcmCapcodes, 2, "2097151");
         },
         {}},
        {"empty capcode", [](IntercomProgramTest& t) { t.Tick(kIcmCapcodes, {2}); },
         "Please enter applicable capcode.",
         [](KX_GEN_LQT36xxProgrammer* w) { return w->lvwCapcodesOptions; }},
        {"empty directory row with box 7",
         [](IntercomProgramTest& t) {
             // Option 7 makes the directory list count, so an empty ticked row in it is refused; a
             // later test shows that without option 7 the directory is not written at all.
             t.Option(7)->setChecked(true);
             t.Tick(kIcmDirectory, {3});
         },
         "Please select applicable value.",
         [](KX_GEN_LQT36xxProgrammer* w) { return w->lvwStationsDirectoryOptions; }},
        {"zone 0000007 with box 8",
         [](IntercomProgramTest& t) {
             // Zone rows are checked only with box 0 and option 8, and they share the capcode
             // range and message.
             t.Box(0)->setChecked(true);
             t.Option(8)->setChecked(true);
             t.Tick(kIcmZones, {1});
             t.Value(kIcmZones, 1, "0000007");
         },
         "Capcode must be in the range of 0000008 to 2097151.",
         [](KX_GEN_LQT36xxProgrammer* w) { return w->lvwZoneCapcodesOptions; }},
        {"empty FM row with the receiver",
         [](IntercomProgramTest& t) {
             // Box 1 brings the FM radio list into the checks; its row 2 is ticked but empty.
             t.Box(1)->setChecked(true);
             t.Tick(kIcmFmRadio, {2});
         },
         "Please select applicable value.",
         [](KX_GEN_LQT36xxProgrammer* w) { return w->lvwFMRadioOptions; }},
    };
    // The window opens once, and chkProgramDeviceOptions stays ticked for all cases because Reset
    // leaves the master boxes alone.
    Open();
    intercom->chkProgramDeviceOptions->setChecked(true);
    for (const Case& c : cases) {
        Reset();
        c.set(*this);
        // The transcript and messages are emptied again after set-up, so only what Program does is
        // judged.
        sim->ClearTranscript();
        messages.clear();
        Program();
        if (c.message.isEmpty()) {
            // gtest evaluates the streamed text only on failure, so front() is reached only when
            // messages is not empty.
            EXPECT_TRUE(messages.empty()) << c.name << ": " << messages.front().text.toStdString();
            EXPECT_EQ(intercom->lblInfo->text(), "Done !") << c.name;
        } else {
            // ASSERT stops the whole table at the first refusing case that shows no message.
            ASSERT_FALSE(messages.empty()) << c.name;
            // The last message is compared because a case such as option 12 may first ask a
            // question that is answered Yes before the refusal.
            EXPECT_EQ(messages.back().text.toStdString(), c.message.toStdString()) << c.name;
            EXPECT_EQ(messages.back().icon, msg::kExclamation) << c.name;
            // Refusals come before the bracket opens, so nothing at all reaches the station.
            EXPECT_TRUE(Writes().empty()) << c.name;
            EXPECT_EQ(QApplication::focusWidget(), c.focus(intercom)) << c.name;
        }
    }
}

// Firmware 1.03 does not offer option 12 (Option(11)), so the run asks a Yes/No question that
// defaults to No and, on No, stops with focus on that box and nothing written.
TEST_F(IntercomProgramTest, AnOptionTheFirmwareLacksIsAskedAboutFirst) {
    Open("1.03");
    intercom->chkProgramDeviceOptions->setChecked(true);
    Box(0)->setChecked(true);
    Option(11)->setChecked(true);
    Tick(kIcmGeneral, {4});  // empty: refused after a Yes
    Answer(msg::kResultNo);
    Program();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "The following device options are not supported by the detected version (1.03). "
              "Continue ?\r\n12 - Enable Pre-Programmed Messages PA Speaker ...");
    EXPECT_EQ(messages[0].buttons, msg::kYesNo);
    EXPECT_EQ(messages[0].defaultButton, msg::kResultNo);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(Option(11)));

    EXPECT_TRUE(Writes().empty());
    // Yes: the next refusal stands alone; the rows before it lost their
    // Status, those behind it keep theirs.
    Model(kIcmGeneral)->SetStatus(2, "Passed");
    Model(kIcmGeneral)->SetStatus(6, "Failed");
    messages.clear();
    Answer(msg::kResultYes);
    Program();
    // Two messages: the version question answered Yes, then the empty-row refusal.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "Please select applicable value.");
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(Row(kIcmGeneral, 2).status, "");
    EXPECT_EQ(Row(kIcmGeneral, 6).status, "Failed");
    EXPECT_EQ(Model(kIcmGeneral)->Selected(), 4);
    // Yes with nothing else amiss: the option goes out in the word.
    Model(kIcmGeneral)->SetChecked(4, false);
    messages.clear();
    Answer(msg::kResultYes);
    Program();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(Sent(Writes(), "PO0800"));
    EXPECT_EQ(intercom->lblInfo->text(), "Done !");
}

TEST_F(IntercomProgramTest, RowsGoOutInTheStationsForms) {
    // The station starts with the FMP cell set, so the FM record below is built with it in place.
    Open("1.04", {{"FMP", "3109855"}});
    intercom->chkProgramDeviceConfiguration->setChecked(true);
    Box(0)->setChecked(true);
    Box(1)->setChecked(true);
    Option(7)->setChecked(true);
    // The frequencies are marked as confirmed so the channel step runs without asking for the
    // assignment to be confirmed.
    intercom->SetChannelFrequencyConfirmed(true);
    // gChannelTable is indexed from 0 for channels 1 to 9, so channel n is set to "45n.1250" and
    // sent as "PFSF" + n + the digits without the point, for example "PFSF14511250". Channel 4
    // gets a non-number.
    for (int n = 1; n <= 9; ++n)
        gChannelTable[static_cast<size_t>(n - 1)].Frequency.Set(
            n == 4 ? QStringLiteral("---.----") : QStringLiteral("45%1.1250").arg(n));
    Tick(kIcmGeneral, {2, 3, 7});
    // These values go out as their leading digits or as a flag: "0 - Default" becomes "PVT0", "4 -
    // High" becomes "PVH4", "On" becomes "PSM1", and directory row 5 becomes "PISN05Lobby".
    Value(kIcmGeneral, 2, "0 - Default");
    Value(kIcmGeneral, 3, "4 - High");
    Value(kIcmGeneral, 7, "On");
    Tick(kIcmDirectory, {5});
    Value(kIcmDirectory, 5, "Lobby");
    Tick(kIcmWireless, {1, 3, 4, 8, 11, 14});
    Value(kIcmWireless, 1, "3");
    Value(kIcmWireless, 3, "512");
    Value(kIcmWireless, 4, "± 2.5 kHz");
    Value(kIcmWireless, 8, "2400");
    Value(kIcmWireless, 11, "25.00 kHz");
    Value(kIcmWireless, 14, "-85");
    Tick(kIcmFmRadio, {1, 3});
    Value(kIcmFmRadio, 1, "101.5");
    // Row 2 gets a value but is not ticked; it ends with status "N/P" further down.
    Value(kIcmFmRadio, 2, "2");
    Value(kIcmFmRadio, 3, "7");
    // Created before the click so it records every caption shown during the run.
    CaptionWatch watch(intercom->lblInfo);
    Program();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    EXPECT_EQ(intercom->lblInfo->text(), "Done !");
    const std::vector<std::string> writes = Writes();
    for (const char* line : {"PCM0003", "PVT0", "PVH4", "PSM1", "PISN05Lobby", "PFSF14511250",
                             "PFRS3", "PFBR0", "PFX5", "PFBT1", "PFI2", "PFMP3110157*"})
        EXPECT_TRUE(Sent(writes, line)) << line;
    // The channel entry that is not a number is skipped without a mark.
    EXPECT_EQ(CountPrefix(writes, "PFSF"), 8);
    EXPECT_FALSE(Sent(writes, "PFSF4"));
    EXPECT_FALSE(watch.seen.join('|').contains(" - Failed."));
    // The FM record carries its own "*" CR; the write adds the CR.
    const std::vector<std::string> all = sim->TranscriptLines();
    const auto fm = std::find(all.begin(), all.end(), "PFMP3110157*");
    ASSERT_NE(fm, all.end());
    ASSERT_NE(fm + 1, all.end());
    EXPECT_EQ(*(fm + 1), "");
    // The station stores the record without its trailing "*".
    EXPECT_EQ(registers->Cell("FMP"), "3110157");
    EXPECT_EQ(Row(kIcmFmRadio, 2).status, "N/P");
    EXPECT_EQ(Row(kIcmFmRadio, 1).status, "Passed");
    // RSSI is never written.
    EXPECT_EQ(Row(kIcmWireless, 14).status, "N/P");
    // Wireless row 14 is ticked yet gets "N/P" and no "PFS1" line, while unticked rows in a list
    // that is programmed, such as wireless row 2 and directory row 6, are also marked "N/P".
    EXPECT_EQ(CountPrefix(writes, "PFS1"), 0);
    EXPECT_EQ(Row(kIcmWireless, 8).status, "Passed");
    EXPECT_EQ(Row(kIcmWireless, 2).status, "N/P");
    EXPECT_EQ(Row(kIcmDirectory, 5).status, "Passed");
    EXPECT_EQ(Row(kIcmDirectory, 6).status, "N/P");
    // Groups in order, each with its caption.
    std::vector<std::string> order;
    for (const std::string& line : writes)
        for (const char* w : {"PS0", "PCM", "PVT", "PISN", "PFSF", "PFRS", "PFMP"})
            if (line.rfind(w, 0) == 0 && (order.empty() || order.back() != w)) order.push_back(w);
    EXPECT_EQ(order,
              (std::vector<std::string>{"PS0", "PCM", "PVT", "PISN", "PFSF", "PFRS", "PFMP"}));
    // The captions are compared exactly, trailing spaces included; the device configuration
    // caption has none.
    for (const char* caption :
         {"Programming Serial Number... ", "Programming Device Configuration...",
          "Programming Settings... ", "Programming Stations Directory... ",
          "Programming Channel Frequencies... ", "Programming Wireless Settings... ",
          "Programming FM Radio Settings... "})
        EXPECT_TRUE(watch.seen.contains(caption)) << caption;
    // No capcode row is ticked, so that step shows no caption.
    EXPECT_FALSE(watch.seen.contains("Programming Capcodes..."));
    // The run ends by closing the bracket.
    EXPECT_EQ(WritesOf(ExchangeLines()).back(), "!FD");
}

TEST_F(IntercomProgramTest, ConfigurationWordsAndZonesFollowTheirBoxes) {
    struct Case {
        std::vector<int> boxes;
        const char* word;
    };
    // One bit for each box: boxes 0 and 1 give "0003", none gives "0000", and boxes 0 and 3 give
    // "0009".
    const Case cases[] = {{{0, 1}, "PCM0003"}, {{}, "PCM0000"}, {{0, 3}, "PCM0009"}};
    Open();
    intercom->chkProgramDeviceConfiguration->setChecked(true);
    for (const Case& c : cases) {
        Reset();
        for (int b : c.boxes) Box(b)->setChecked(true);
        Program();
        EXPECT_TRUE(Sent(Writes(), c.word)) << c.word;
    }
    // Zones with box 8: zone z is row z + 1.
    Reset();
    Box(0)->setChecked(true);
    Option(8)->setChecked(true);
    Tick(kIcmZones, {1, 10});
    Value(kIcmZones, 1, "0001234");
    Value(kIcmZones, 10, "2097151");
    Program();
    // The streamed text is evaluated only on failure, when messages holds at least one entry.
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    EXPECT_TRUE(Sent(Writes(), "PPZC00001234"));
    EXPECT_TRUE(Sent(Writes(), "PPZC92097151"));
    EXPECT_EQ(Row(kIcmZones, 10).status, "Passed");
}

TEST_F(IntercomProgramTest, DirectoryAndZonesWithoutTheirOptionsWriteNothing) {
    Open();
    // Box 7 alone: the zone list may hold checked rows; nothing is written
    // for them and they say so.
    Option(7)->setChecked(true);
    Model(kIcmZones)->SetStatus(1, "Passed");
    Tick(kIcmZones, {1, 2});
    Value(kIcmZones, 1, "0001234");
    Value(kIcmZones, 2, "0005678");
    Program();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    EXPECT_EQ(CountPrefix(Writes(), "PPZC"), 0);
    EXPECT_EQ(Row(kIcmZones, 1).status, "N/P");
    EXPECT_EQ(Row(kIcmZones, 2).status, "N/P");
    // Unticked row 3 keeps its empty status; only ticked zone rows are marked.
    EXPECT_EQ(Row(kIcmZones, 3).status, "");
    EXPECT_EQ(intercom->lblInfo->text(), "Done !");
    // Box 7 off: the directory keeps its values and Status.
    Option(7)->setChecked(false);
    Model(kIcmDirectory)->SetValue(5, "Lobby");
    Model(kIcmDirectory)->SetStatus(5, "Failed");
    Model(kIcmDirectory)->SetChecked(5, true);
    // Only the transcript is emptied; this part of the test checks writes and rows, not messages.
    sim->ClearTranscript();
    Program();
    EXPECT_EQ(CountPrefix(Writes(), "PISN"), 0);
    EXPECT_EQ(Row(kIcmDirectory, 5).status, "Failed");
    EXPECT_EQ(Row(kIcmDirectory, 5).value, "Lobby");
}

// The serial number advances by "05" after a run, so 00001234 becomes 00001239, while the station
// keeps the 00001234 that was written.
TEST_F(IntercomProgramTest, StationIdCapcodesAndSerialAdvance) {
    Open();
    intercom->chkSNAutoIncrement->setChecked(true);
    intercom->txtSNIncrement->setText("05");
    Tick(kIcmGeneral, {1});
    Value(kIcmGeneral, 1, "98");
    Model(kIcmGeneral)->SetAutoIncrement(1, "Yes", QString());
    Select(kIcmGeneral, 1);
    // The editor is opened on the selected row, so the test can check that its combo follows the
    // advanced value.
    intercom->ShowOptionEditor(intercom->lvwGeneralOptions, true);
    ASSERT_EQ(Editor(kIcmGeneral)->combo->currentText(), "98");
    Tick(kIcmCapcodes, {3});
    Value(kIcmCapcodes, 3, "1234567");
    Model(kIcmCapcodes)->SetAlertLevel(3, "0 - Default");
    Model(kIcmCapcodes)->SetAutoIncrement(3, "Yes", "05");
    // Station ID 98 is written as "PISI98" and its row then becomes 99. Capcode 3 is written as
    // "PC3" + value and its alert level as "PV3" + the level's digit, and the capcode then
    // advances by 5, from 1234567 to 1234572.
    Program();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    const std::vector<std::string> writes = Writes();
    EXPECT_TRUE(Sent(writes, "PISI98"));
    EXPECT_EQ(Row(kIcmGeneral, 1).value, "99");
    EXPECT_EQ(Editor(kIcmGeneral)->combo->currentText(), "99");
    EXPECT_TRUE(Sent(writes, "PC31234567"));
    EXPECT_TRUE(Sent(writes, "PV30"));
    EXPECT_EQ(Row(kIcmCapcodes, 3).value, "1234572");
    EXPECT_EQ(Row(kIcmCapcodes, 3).status, "Passed");
    EXPECT_EQ(intercom->txtSerialNumber->text(), "00001239");
    EXPECT_EQ(registers->Cell("S"), "00001234");
    EXPECT_EQ(registers->Cell("ISI"), "98");

    // Refused: the serial number stays and its step is marked; the capcode
    // still advances but gets no alert level.
    registers->Refuse("PS");
    registers->Refuse("PC");
    Model(kIcmGeneral)->SetAutoIncrement(1, "No", QString());
    sim->ClearTranscript();
    CaptionWatch watch(intercom->lblInfo);
    Program();
    EXPECT_EQ(intercom->txtSerialNumber->text(), "00001239");
    EXPECT_TRUE(watch.seen.contains("Programming Serial Number...  - Failed."));
    EXPECT_EQ(Row(kIcmCapcodes, 3).value, "1234577");
    EXPECT_EQ(Row(kIcmCapcodes, 3).status, "Failed");
    EXPECT_EQ(CountPrefix(Writes(), "PV3"), 0);
    EXPECT_EQ(Row(kIcmGeneral, 1).value, "99");  // no auto increment now
    EXPECT_EQ(intercom->lblInfo->text(), "Done !");
}

TEST_F(IntercomProgramTest, AStationIdAtTheTopStaysAndSaysSo) {
    Open();
    Tick(kIcmGeneral, {1});
    Value(kIcmGeneral, 1, "99");
    Model(kIcmGeneral)->SetAutoIncrement(1, "Yes", QString());
    // The checks refuse 99; the run itself is asked directly.
    intercom->ProgramDeviceSettings();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Station ID exceeds allowed value range.");
    EXPECT_EQ(Row(kIcmGeneral, 1).value, "99");
    EXPECT_TRUE(Sent(Writes(), "PISI99"));
}

// A refused channel write marks its caption as failed. A silent "?FMP" query fails the ticked FM
// rows 1 and 3 and writes no FM record, while unticked row 2 stays blank instead of "N/P"; the run
// still ends with "Done !".
TEST_F(IntercomProgramTest, FailedChannelAndFmWritesMarkTheirStep) {
    Open();
    Box(1)->setChecked(true);
    intercom->SetChannelFrequencyConfirmed(true);
    for (int n = 1; n <= 9; ++n)
        gChannelTable[static_cast<size_t>(n - 1)].Frequency.Set(QStringLiteral("451.1250"));
    registers->Refuse("PFSF");
    registers->Silence("?FMP");
    Tick(kIcmWireless, {6});
    Value(kIcmWireless, 6, "2");
    Tick(kIcmFmRadio, {1, 3});
    Value(kIcmFmRadio, 1, "101.5");
    Value(kIcmFmRadio, 3, "7");
    CaptionWatch watch(intercom->lblInfo);
    Program();
    EXPECT_TRUE(watch.seen.contains("Programming Channel Frequencies...  - Failed."));
    EXPECT_EQ(Row(kIcmFmRadio, 1).status, "Failed");
    EXPECT_EQ(Row(kIcmFmRadio, 3).status, "Failed");
    EXPECT_EQ(Row(kIcmFmRadio, 2).status, "");
    EXPECT_EQ(CountPrefix(Writes(), "PFMP"), 0);
    EXPECT_EQ(intercom->lblInfo->text(), "Done !");
}

TEST_F(IntercomProgramTest, TheFmRecordIsBuiltOnTheValueNotTheReplyLine) {
    Open("1.04", {{"FMP", "3109855"}});
    Box(1)->setChecked(true);
    // The reply to "?FMP" carries a different first character, yet the record sent and stored
    // matches what the row values give, so it does not depend on the reply line.
    registers->LeadingCharacter("?FMP", '#');
    Tick(kIcmFmRadio, {1});
    Value(kIcmFmRadio, 1, "101.5");
    Program();
    EXPECT_TRUE(Sent(Writes(), "PFMP3110155*"));
    EXPECT_EQ(registers->Cell("FMP"), "3110155");
}

// A station that never answers makes the run return false with one message and "Canceled !". No
// bracket line is sent, the ticked row's old status is already blanked, the port is closed and the
// window is enabled again.
TEST_F(IntercomProgramTest, ASilentStationCancelsWithoutTheBracket) {
    Open();
    Tick(kIcmGeneral, {2});
    Value(kIcmGeneral, 2, "3");
    Model(kIcmGeneral)->SetStatus(2, "Passed");
    sim->SetSilent(true);
    EXPECT_FALSE(intercom->ProgramDeviceSettings());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(intercom->lblInfo->text(), "Canceled !");
    EXPECT_FALSE(Sent(ExchangeLines(), "!FS"));
    EXPECT_FALSE(Sent(ExchangeLines(), "!FD"));
    EXPECT_EQ(Row(kIcmGeneral, 2).status, "");  // blanked before the wake
    EXPECT_FALSE(gCommPort->PortOpen());
    EXPECT_TRUE(intercom->isEnabled());
}

TEST_F(IntercomProgramTest, AStationThatFallsSilentAfterTheBracketOpensFailsTheRestAndIsClosed) {
    Open();
    intercom->chkProgramDeviceOptions->setChecked(true);
    Tick(kIcmGeneral, {2, 3});
    Value(kIcmGeneral, 2, "3");
    Value(kIcmGeneral, 3, "2");
    // Everything after "!FS".
    registers->SilenceFromLine(static_cast<int>(registers->Lines().size()) + 2);
    // The run still returns true: the bracket opens and closes, the lines after "!FS" are sent
    // unanswered, the ticked rows end as "Failed", and the caption still reads "Done !".
    EXPECT_TRUE(intercom->ProgramDeviceSettings());
    const std::vector<std::string> writes = Writes();
    EXPECT_EQ(writes.front(), "!FS");
    EXPECT_EQ(writes.back(), "!FD");
    for (const char* line : {"PS00001234", "PVT3", "PVH2", "PO0000"})
        EXPECT_TRUE(Sent(writes, line)) << line;
    EXPECT_EQ(Row(kIcmGeneral, 2).status, "Failed");
    EXPECT_EQ(Row(kIcmGeneral, 3).status, "Failed");
    EXPECT_EQ(intercom->lblInfo->text(), "Done !");
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(IntercomProgramTest, AnUnconfirmedChannelRowOpensTheChannelAssignment) {
    Open();
    intercom->SetChannelFrequencyConfirmed(false);
    // The two-way radio channel, empty: the channel is asked about first.
    Box(2)->setChecked(true);
    Tick(kIcmWireless, {12});
    Program();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Please confirm selected channel frequency assignment.");
    EXPECT_TRUE(Writes().empty());
    QWidget* dialog = ShowingWindow("KX_GEN_ChannelFrequencyAssignment");
    ASSERT_NE(dialog, nullptr);
    // Flushing the deferred deletions makes any deletion the closed window queued happen before
    // the test tears down.
    dialog->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(IntercomProgramTest, ARunTimeFailureAfterTheBracketOpensStillClosesIt) {
    Open();
    // This test drives ProgramRun itself instead of clicking Program, so it sets the
    // accepted-device list, opens the link session and closes the port by hand.
    gSupportedDevices = {AcceptedDevice("LQT36xx", 1.03)};
    // The middle step throws after the first step has written. The third step never runs, yet the
    // run still sends "!FD" and reports Failed, as the expected writes show.
    const std::vector<ProgramStep> steps = {
        SerialNumberStep(*intercom),
        {"Failing", {}, {}, [](ProgramRun&, const char*) { throw std::runtime_error("lost"); }},
        SerialNumberStep(*intercom)};
    RunOutcome outcome = RunOutcome::Done;
    {
        LinkSession link;
        outcome = ProgramRun(*intercom).Go(steps);
        // The port is closed inside the block, before the link session is destroyed.
        SetPortOpen(false, false);
    }
    EXPECT_EQ(outcome, RunOutcome::Failed);
    EXPECT_EQ(Writes(), (std::vector<std::string>{"!FS", "PS00001234", "!FD"}));
}
