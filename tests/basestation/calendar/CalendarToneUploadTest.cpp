// The calendar upload into a simulated device: one "PCD" day frame a day
// of the period, the end of the run by model, the stops and their status,
// the close question; the device clock and the test tone.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "CalendarToneFixture.h"
#include "basestation/weekly/WeeklyFixture.h"
#include "platform/Cp1252.h"
#include "serial/LinkSession.h"
#include "serial/TickCounter.h"

using Kind = devsim::ScriptedReply::Kind;

namespace {

// A day's entries that come back from the device as they went: tones,
// custom alerts, FM receiver on and off, countdowns and device activations,
// some active, some not; day d holds d % 20 entries (up to 15 active).
std::string RichDay(int d) {
    static const char* const kParameters[] = {"2410", "0530", "1302", "9399",
                                              "0200", "1045", "1000", "0000"};
    std::string entries;
    for (int e = 0; e < d % 20; ++e) {
        const int kind = (d + e) % 8;
        const int type = kind == 2 || kind == 3 ? 95
                         : kind == 4            ? 96
                         : kind == 1            ? 98
                         : kind >= 5            ? 99
                                                : (d + e) % 80 + 11;
        char entry[16];
        std::snprintf(entry, sizeof entry, "%02d%02d%03d%02d%s%c", (d + e) % 24, (e * 7) % 60,
                      (d * 3 + e) % 900 + 1, type, kParameters[kind], (d + e) % 4 ? 'Y' : 'N');
        entries += entry;
    }
    return entries;
}

class CalendarToneUploadTest : public CalendarToneTest {
  protected:
    // A schedule of the current year with events of the given days active.
    void WriteYear(std::initializer_list<int> activeDays) {
        const evs::CalendarPeriod p = evs::PeriodFrom(QDate(2028, 1, 1));
        cal::CalendarToneTable t = Schedule(p.start);
        for (int d : activeDays) Activate(t, p, p.DateOf(d), 4, 9);
        WriteTone(t);
    }
    // 1 January 2028: a countdown of 70 minutes (event 1) and tone 3 at
    // level 2 (event 2), both for zone 12.
    void WriteCountdownAndTone() {
        cal::CalendarToneTable t = Schedule(QDate(2028, 1, 1));
        CalendarToneRecord& countdown = t[cal::EventIndex(0, 1)];
        countdown.Type = 98;
        countdown.Duration = 70 * 60;
        countdown.Zone = 12;
        CalendarToneRecord& tone = t[cal::EventIndex(0, 2)];
        tone.Type = 3;
        tone.Level = 2;
        tone.Zone = 12;
        WriteTone(t);
    }
    static int Frames(const devsim::DeviceSimulator& sim) {
        int n = 0;
        for (const std::string& l : sim.TranscriptLines()) n += l.rfind("PCD", 0) == 0;
        return n;
    }
    // Uploads through the Upload command, answering the replace question
    // and the events-per-day question with Yes.
    void Upload(KX_GEN_ToneScheduleCalendar* w) {
        Answer(msg::kResultYes);
        Answer(msg::kResultYes);
        w->cmdUpload->click();
    }
};

}  // namespace

TEST_F(CalendarToneUploadTest, ARichYearGoesRoundFromOneDeviceToAnother) {
    Station("KR6285");
    const QDate start(2028, 1, 1);
    for (int d = 0; d < 366; ++d)
        calendar->SetDay(start.addDays(d).toString("MMdd").toStdString(), RichDay(d));
    const std::map<std::string, std::string> a = calendar->Days();
    KX_GEN_ToneScheduleCalendar* w = Open();
    Answer(msg::kResultYes);
    w->cmdDownload->click();
    ASSERT_EQ(calendar->Queries(), 366);

    // Device B: the same model from the factory on the same port.
    devices.clear();
    devsim::DeviceSimulator& b = Station("KR6285");
    int yields = 0;
    QObject owner;
    LinkSession::AddYieldHandler(&owner, [&] { ++yields; });
    w->mScheduleChanged = true;
    messages.clear();
    Upload(w);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text,
              "This schedule will replace the existing schedule on the KR6285. \r\nAre you sure "
              "you want to continue ? ");
    EXPECT_EQ(messages[1].text,
              "The KR6285 supports up to 12 events for each day of the year. Only the first 12 "
              "daily events will be programmed in to the KR6285. Continue ? ");
    EXPECT_EQ(Frames(b), 366);
    EXPECT_EQ(calendar->FlashWrites(), 0);
    EXPECT_GE(yields, 365);
    EXPECT_EQ(w->lblInfo->text(), "Done !");
    EXPECT_TRUE(w->lblInfo->isVisible());
    EXPECT_TRUE(w->prgProgress->isHidden());
    EXPECT_FALSE(w->mScheduleChanged);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
    // Every day of B holds A's entries up to its 12th active one, then the
    // blank events the frame carries on.
    const QString blank = cal::EncodeCalendarEntry(cal::BlankCalendarEvent(1, 0));
    for (int d = 0; d < 366; ++d) {
        const std::string mmdd = start.addDays(d).toString("MMdd").toStdString();
        const std::string sent = calendar->Day(mmdd);
        const auto it = a.find(mmdd);
        std::string expected = it == a.end() ? std::string() : it->second;
        int active = 0;
        std::string within;
        for (size_t at = 0; at < expected.size() && active < 12; at += 14) {
            within += expected.substr(at, 14);
            active += expected[at + 13] == 'Y';
        }
        if (active < 12)
            while (within.size() < 1400) within += blank.toStdString();
        ASSERT_EQ(sent, within) << mmdd;
    }
    // After "Done !" the window closes without a question.
    messages.clear();
    w->close();
    EXPECT_TRUE(messages.empty());
}

TEST_F(CalendarToneUploadTest, TheEndOfTheRunByModel) {
    struct Case {
        const char* model;
        const char* firmware;
        bool flash;
    } cases[] = {{"LQT3355", "4.90", false},
                 {"LQT3355", "5.00", true},
                 {"LQT30xx", "1.00", true},
                 {"KR6285", "1.00", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.firmware);
        devices.clear();
        devsim::DeviceSimulator& sim = AddDevice(c.model);
        devsim::ModelProfile profile = sim.Profile();
        profile.firmware = c.firmware;
        sim.SetProfile(profile);
        ConfigurePort();
        ASSERT_TRUE(ConnectToDevice(true, false, nullptr));
        calendar = devsim::CalendarSchedule::Install(sim);
        WriteYear({0});
        KX_GEN_ToneScheduleCalendar* w = Open();
        const int32_t before = gTickCount;
        Upload(w);
        EXPECT_EQ(calendar->Frames(), 366);
        EXPECT_EQ(calendar->FlashWrites(), c.flash ? 1 : 0);
        // Without "!FD" the device is given 100 ticks to write its memory.
        if (!c.flash) {
            EXPECT_GE(gTickCount - before, 100);
        }
        EXPECT_EQ(w->lblInfo->text(), "Done !");
        w->close();
    }
}

TEST_F(CalendarToneUploadTest, AStoppedRunIsCanceledAndKeepsTheFlag) {
    struct Case {
        const char* name;
        std::function<void(devsim::DeviceSimulator&)> fault;
        int frames;  // that reached the device's memory
        QString message;
    };
    const Case cases[] = {
        {"silent at the wake", [](devsim::DeviceSimulator& s) { s.SetSilent(true); }, 0,
         "Communication cannot be established. "},
        {"silent at day 7",
         [](devsim::DeviceSimulator& s) {
             std::vector<CalendarToneRecord> day;
             ASSERT_TRUE(cal::ReadCalendarDay(ToneFile(), 6, day));
             s.Script("PCD" + platform::ToCp1252(cal::EncodeCalendarToneDay(day, 12)).toStdString(),
                      devsim::ScriptedReply(Kind::Silent));
         },
         6, "Communication cannot be established. "},
        {"refused from day 7", [this](devsim::DeviceSimulator&) { calendar->RefuseFromFrame(7); },
         6, "Communication cannot be established. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        devices.clear();
        devsim::DeviceSimulator& sim = Station("KR6285");
        WriteYear({0, 1, 2, 3, 4, 5, 6, 7});
        KX_GEN_ToneScheduleCalendar* w = Open();
        w->mScheduleChanged = true;
        c.fault(sim);
        messages.clear();
        Answer(msg::kResultYes);  // the events-per-day question
        EXPECT_FALSE(w->UploadCalendarSchedule());
        ASSERT_FALSE(messages.empty());
        EXPECT_TRUE(messages.back().text.startsWith(c.message));
        EXPECT_EQ(int(calendar->Days().size()), c.frames);
        EXPECT_EQ(w->lblInfo->text(), "Canceled !");
        EXPECT_TRUE(w->mScheduleChanged);
        EXPECT_TRUE(w->isEnabled());
        EXPECT_FALSE(gCommPort->PortOpen());
        EXPECT_EQ(calendar->FlashWrites(), 0);
        w->mScheduleChanged = false;
        w->close();
    }
}

TEST_F(CalendarToneUploadTest, AFileShorterThanThePeriodSendsNothing) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    KX_GEN_ToneScheduleCalendar* w = Open();
    // A file of exactly the period's days (as a day rotation leaves it) passes.
    cal::CalendarToneTable t = Schedule(QDate(2028, 1, 1));
    t.resize(366 * 100);
    WriteTone(t);
    Answer(msg::kResultYes);
    EXPECT_TRUE(w->UploadCalendarSchedule());
    EXPECT_EQ(calendar->Frames(), 366);
    // One record less: refused before anything is sent.
    t.pop_back();
    WriteTone(t);
    sim.ClearTranscript();
    messages.clear();
    Answer(msg::kResultYes);
    EXPECT_FALSE(w->UploadCalendarSchedule());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "Error reading database record.");
    EXPECT_EQ(Frames(sim), 0);
    EXPECT_EQ(w->lblInfo->text(), "Canceled !");
    // A missing file: its message.
    QFile::remove(ToneFile());
    messages.clear();
    Answer(msg::kResultYes);
    EXPECT_FALSE(w->UploadCalendarSchedule());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "File could not be found and could not be uploaded to KR6285. ");
    // No to the events-per-day question sends nothing either.
    WriteTone(Schedule(QDate(2028, 1, 1)));
    sim.ClearTranscript();
    Answer(msg::kResultNo);
    EXPECT_FALSE(w->UploadCalendarSchedule());
    EXPECT_EQ(Frames(sim), 0);
}

TEST_F(CalendarToneUploadTest, TheCloseQuestionChecksTheDeviceFirst) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    WriteYear({3});
    KX_GEN_ToneScheduleCalendar* w = Open();
    w->mScheduleChanged = true;

    // Another model on the port now: refused, the window stays with its flag.
    devices.clear();
    AddDevice("KR8285");
    ConfigurePort();
    messages.clear();
    Answer(msg::kResultYes);
    EXPECT_FALSE(w->close());
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text,
              "The schedule for the period starting at 1/1/28 has been modified and must be "
              "uploaded for your changes to take effect. Upload now? ");
    EXPECT_TRUE(messages[1].text.startsWith("Detected device (KR8285, version: 1.000)"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->mScheduleChanged);

    // No closes with the changes kept in the file.
    (void)sim;
    Answer(msg::kResultNo);
    EXPECT_TRUE(w->close());
}

TEST_F(CalendarToneUploadTest, YesToTheCloseQuestionUploadsAndStays) {
    Station("KR6285");
    WriteYear({3});
    KX_GEN_ToneScheduleCalendar* w = Open();
    w->mScheduleChanged = true;
    Answer(msg::kResultYes);  // upload now
    Answer(msg::kResultYes);  // events per day
    EXPECT_FALSE(w->close());
    EXPECT_EQ(calendar->Frames(), 366);
    EXPECT_EQ(w->lblInfo->text(), "Done !");
    EXPECT_FALSE(w->mScheduleChanged);
    messages.clear();
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(messages.empty());
}

TEST_F(CalendarToneUploadTest, ClockAndTestTone) {
    // The clock of a PA speaker ("?D", "?T") is shown when the window opens.
    devsim::DeviceSimulator& sim = Station("LQT30xx");
    weekly->SetClock(Moment(2011, 3, 15, 14, 30, 15));
    WriteCountdownAndTone();
    KX_GEN_ToneScheduleCalendar* w = Open();
    EXPECT_EQ(w->txtDateTime->text(), "Tuesday, 03/15/11 02:30:15 PM");

    // The countdown is not tested on a PA speaker; a tone is.
    w->lvwMessages->setCurrentItem(w->lvwMessages->topLevelItem(0));
    emit w->lvwMessages->itemClicked(w->lvwMessages->topLevelItem(0), 0);
    EXPECT_FALSE(w->cmdTest->isEnabled());
    sim.ClearTranscript();
    w->cmdTest->click();  // disabled: nothing
    w->OnTest();
    for (const std::string& l : Commands(sim)) EXPECT_NE(l.rfind("G", 0), 0u) << l;
    w->lvwMessages->setCurrentItem(w->lvwMessages->topLevelItem(1));
    emit w->lvwMessages->itemClicked(w->lvwMessages->topLevelItem(1), 0);
    EXPECT_TRUE(w->cmdTest->isEnabled());
    sim.ClearTranscript();
    w->cmdTest->click();
    EXPECT_EQ(Commands(sim).back(),
              "GT3"
              "0"
              "2"
              "0"
              "0");
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(w->cmdTest->isEnabled());

    // Set Date && Time Now sets the clock and reads it again.
    messages.clear();
    w->cmdSetDateTime->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Date and time updated succesfully.");
    EXPECT_NE(w->txtDateTime->text(), "Tuesday, 03/15/11 02:30:15 PM");
    // Without the login nothing is sent.
    ASSERT_TRUE(SaveAdminPassword(QStringLiteral("secret")));
    gAdminLoggedIn = false;
    sim.ClearTranscript();
    messages.clear();
    w->cmdSetDateTime->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Access to this feature requires administrator"));
    EXPECT_TRUE(sim.TranscriptLines().empty());
    w->close();
}

TEST_F(CalendarToneUploadTest, TestToneOnAStationAndOnOneWithoutSchedules) {
    WriteCountdownAndTone();
    for (const bool schedules : {true, false}) {
        SCOPED_TRACE(schedules);
        devices.clear();
        devsim::DeviceSimulator& sim = AddDevice("KR6285");
        if (!schedules) {
            devsim::ModelProfile profile = sim.Profile();
            profile.queries.erase("?TC");
            profile.queries.erase("?TG");
            sim.SetProfile(profile);
        }
        ConfigurePort();
        ASSERT_TRUE(ConnectToDevice(true, false, nullptr));
        KX_GEN_ToneScheduleCalendar* w = Open();
        sim.ClearTranscript();
        w->cmdTest->click();
        // A countdown goes to a station as a page of its four digits.
        const std::vector<std::string> lines = Commands(sim);
        const bool paged = std::find(lines.begin(), lines.end(), "P01297000") != lines.end();
        EXPECT_EQ(paged, schedules);
        w->close();
    }
}
