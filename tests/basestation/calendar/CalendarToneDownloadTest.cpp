// The calendar download from a simulated device: one "?CD" per day of the
// year into a blank year, which replaces the default file only once the
// download completed; silent days, refused and malformed days, a device that
// does not answer and a file that cannot be written.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "CalendarToneFixture.h"

using Reply = devsim::CalendarSchedule::DayReply;

namespace {

class CalendarToneDownloadTest : public CalendarToneTest {
  protected:
    // Opens the window on a schedule of its own (so a download has an old
    // default file to keep) and answers Yes to the download question.
    KX_GEN_ToneScheduleCalendar* OpenOnOwnFile() {
        // The period starts on 1 June 2027 and event 1 of that day is switched on, so the saved
        // default file differs from any downloaded year and from a blank one; `before` keeps its
        // bytes for later comparisons.
        const evs::CalendarPeriod p = evs::PeriodFrom(QDate(2027, 6, 1));
        cal::CalendarToneTable t = Schedule(p.start);
        Activate(t, p, QDate(2027, 6, 1), 1);
        WriteTone(t, DefaultTone());
        before = ToneFileBytes(DefaultTone());
        return Open();
    }
    void Download(KX_GEN_ToneScheduleCalendar* w) {
        // The answer is queued before the click because the overwrite question is asked during the
        // click itself.
        Answer(msg::kResultYes);
        w->cmdDownload->click();
    }
    // Nothing of the old state changed.
    void ExpectUnchanged(KX_GEN_ToneScheduleCalendar* w) {
        EXPECT_EQ(ToneFileBytes(DefaultTone()), before);
        // A replacement that failed at its last step may have made the
        // backup already: of the file as it still is.
        if (data::FileExists(DefaultTone() + ".bak")) {
            EXPECT_EQ(ToneFileBytes(DefaultTone() + ".bak"), before);
        }
        EXPECT_EQ(ToneFile(), DefaultTone());
        EXPECT_EQ(w->Period().start, QDate(2027, 6, 1));
        EXPECT_TRUE(w->isEnabled());
        EXPECT_FALSE(gCommPort->PortOpen());
    }
    // Bytes of the default file as OpenOnOwnFile wrote it; the file and any backup must still
    // equal these after a download that failed or was refused.
    QByteArray before;
};

}  // namespace

TEST_F(CalendarToneDownloadTest, AYearIsAskedDayByDayAndReplacesTheDefaultFile) {
    // 2028 is a leap year and 2027 is not, so the day count, the progress maximum and the last
    // dated slot are checked for both lengths; `devices.clear()` gives each pass a fresh simulated
    // station.
    for (const int year : {2028, 2027}) {
        SCOPED_TRACE(year);
        devices.clear();
        SetYear(year);
        Station("KR6285");
        // Day replies are keyed by MMDD: 1 January answers with two events, 31 December with one.
        calendar->SetDay("0101", "1305012032410Y1230002980530N");
        calendar->SetDay("1231", "0800001012410Y");
        KX_GEN_ToneScheduleCalendar* w = OpenOnOwnFile();
        w->mScheduleChanged = true;
        messages.clear();
        Download(w);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text,
                  "Default Calendar Tone  Bell Schedule file (\\Default.tgc) on this computer "
                  "will be overwritten.\r\nAre you sure you want to continue and download the "
                  "schedule from the KR6285 ?");
        // One query per day: 366 in 2028 and 365 in 2027.
        const int days = year == 2028 ? 366 : 365;
        EXPECT_EQ(calendar->Queries(), days);
        EXPECT_EQ(w->prgProgress->maximum(), days);
        EXPECT_TRUE(w->prgProgress->isHidden());
        EXPECT_TRUE(w->txtFileName->isVisible());
        // 372 day slots × 100 events × 100 bytes = 3720000, the same for either year length.
        EXPECT_EQ(data::FileLength(DefaultTone()), 3720000);
        EXPECT_EQ(ToneFileBytes(DefaultTone() + ".bak"), before);
        EXPECT_EQ(ToneFile(), DefaultTone());
        EXPECT_FALSE(w->mScheduleChanged);
        EXPECT_EQ(w->Period().start, QDate(year, 1, 1));
        EXPECT_EQ(w->LoadedDay(), QDate(year, 1, 1));
        // 1 January lists its two events, the rest of the day blank.
        const QTreeWidget* list = w->lvwMessages;
        ASSERT_EQ(list->topLevelItemCount(), 100);
        EXPECT_EQ(list->topLevelItem(0)->text(3), "01:05 PM");
        EXPECT_EQ(list->topLevelItem(0)->text(2), "Yes");
        EXPECT_EQ(list->topLevelItem(1)->text(5), "98 - Start Countdown");
        EXPECT_EQ(list->topLevelItem(1)->text(10), "00:05:30");
        EXPECT_EQ(list->topLevelItem(2)->text(4), "000");
        EXPECT_EQ(w->txtActiveEvetCount->text(), "1");
        // Record reads entry slot × 100 + event, so slot days-1 is 31 December and slot `days` is
        // the first spare slot, which has no date.
        const CalendarToneRecord last = Record(DefaultTone(), days - 1, 1);
        EXPECT_EQ(evs::RecordDateToDate(last.Day), QDate(year, 12, 31));
        EXPECT_TRUE(last.Active);
        EXPECT_EQ(Record(DefaultTone(), days, 1).Day, kNoDate);
        EXPECT_FALSE(w->pbxIndicator.At(QDate(year, 1, 1))->isHidden());
        EXPECT_FALSE(w->pbxIndicator.At(QDate(year, 12, 31))->isHidden());
        EXPECT_TRUE(w->isEnabled());
        EXPECT_FALSE(gCommPort->PortOpen());
        w->close();
        QFile::remove(DefaultTone() + ".bak");
    }
}

TEST_F(CalendarToneDownloadTest, SilentDaysAskRefusedAndMalformedDaysStayBlank) {
    Station("KR6285");
    calendar->SetDay("0102", "1305012032410Y");
    calendar->SetDay("0103", "1305012032410Y");
    calendar->SetDayReply("0102", Reply::Refuse);
    calendar->SetDayReply("0103", Reply::NoEnd);
    calendar->SetDayReply("0104", Reply::Silent);
    calendar->SetDayReply("0105", Reply::Silent);
    calendar->SetDayReply("0106", Reply::Silent);
    calendar->SetDay("0107", "0900001012410Y");
    KX_GEN_ToneScheduleCalendar* w = OpenOnOwnFile();

    // Yes goes on; Yes with "Don't ask me again" asks no more.
    messages.clear();
    // The first Yes answers the overwrite question, and the second answers the message for the
    // first silent day. The third Yes, with "Don't ask me again", answers the second silent day,
    // so the third silent day raises no message (3 messages in all).
    Answer(msg::kResultYes);
    Answer(msg::kResultYes);
    Answer(msg::kResultYes, true);
    w->cmdDownload->click();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_TRUE(messages[1].text.startsWith("Connection to KR6285 cannot be established. "));
    EXPECT_EQ(messages[2].text, messages[1].text);
    // All 366 days of 2028 are still asked even though days were refused, malformed or silent.
    EXPECT_EQ(calendar->Queries(), 366);
    // Slot 1 is 2 January (refused) and slot 2 is 3 January (no end); both stay blank, while slot
    // 6, 7 January, holds its event.
    EXPECT_FALSE(Record(DefaultTone(), 1, 1).Active);
    EXPECT_FALSE(Record(DefaultTone(), 2, 1).Active);
    EXPECT_TRUE(Record(DefaultTone(), 6, 1).Active);
    EXPECT_EQ(ToneFileBytes(DefaultTone() + ".bak"), before);
}

TEST_F(CalendarToneDownloadTest, NoToTheQuestionWritesNothing) {
    Station("KR6285");
    calendar->SetDayReply("0110", Reply::Silent);
    KX_GEN_ToneScheduleCalendar* w = OpenOnOwnFile();
    messages.clear();
    Answer(msg::kResultYes);
    Answer(msg::kResultNo);
    w->cmdDownload->click();
    ASSERT_EQ(messages.size(), 2u);
    // Days 1 to 10 January are asked; the silent 10th gets No, and the download stops there.
    EXPECT_EQ(calendar->Queries(), 10);  // no day after the No
    ExpectUnchanged(w);
}

TEST_F(CalendarToneDownloadTest, FailuresChangeNoFileNorPath) {
    struct Case {
        const char* name;
        std::function<void(devsim::DeviceSimulator&)> fault;
        QString message;
    };
    const Case cases[] = {
        {"a day that does not decode",
         [this](devsim::DeviceSimulator&) { calendar->SetDay("0201", "13A5012032410Y"); },
         "Error reading database record."},
        {"silent from the wake", [](devsim::DeviceSimulator& s) { s.SetSilent(true); },
         "Communication cannot be established. "},
        {"the file cannot be replaced",
         [](devsim::DeviceSimulator&) {
             // Only the rename of the temporary .tgc file fails, so the new file is fully written
             // but cannot take the default file's place.
             data::SetFileFaultForTests([](data::FileStep step, const QString& p) {
                 return step == data::FileStep::Rename && p.endsWith(".tgc.tmp") ? EIO : 0;
             });
         },
         "Error accessing database file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        devices.clear();
        devsim::DeviceSimulator& sim = Station("KR6285");
        KX_GEN_ToneScheduleCalendar* w = OpenOnOwnFile();
        w->mScheduleChanged = true;
        c.fault(sim);
        messages.clear();
        // Calling the method directly skips the overwrite question, so the failure's message is
        // the only one.
        EXPECT_FALSE(w->DownloadCalendarSchedule());
        // The hook is cleared before the checks so that reading the files in ExpectUnchanged
        // cannot hit the fault.
        data::SetFileFaultForTests({});
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.startsWith(c.message)) << messages[0].text.toStdString();
        ExpectUnchanged(w);
        // A failed download leaves the unsaved-change flag as it was.
        EXPECT_TRUE(w->mScheduleChanged);
        w->close();
    }
}

TEST_F(CalendarToneDownloadTest, TwoDownloadsKeepTheFirstAsBackupAndTheWeeklyBackupAlone) {
    Station("KR6285");
    calendar->SetDay("0301", "0700003012410Y");
    const QString weeklyBackup = DefaultFilePath(TableKind::WeeklyTone) + ".bak";
    // A backup of the weekly file is created in advance to show that the calendar download does
    // not touch it.
    ASSERT_TRUE(data::ReplaceFile(weeklyBackup, "weekly", QString()).Ok());
    KX_GEN_ToneScheduleCalendar* w = OpenOnOwnFile();
    Download(w);
    const QByteArray first = ToneFileBytes(DefaultTone());
    // Switching 1 March off makes the second download differ from the first.
    calendar->SetDay("0301", "0700003012410N");
    Download(w);
    // The backup is now the first download's file, not the original from OpenOnOwnFile.
    EXPECT_EQ(ToneFileBytes(DefaultTone() + ".bak"), first);
    EXPECT_NE(ToneFileBytes(DefaultTone()), first);
    EXPECT_EQ(ToneFileBytes(weeklyBackup), "weekly");
}

TEST_F(CalendarToneDownloadTest, ADeviceWithoutTheCalendarIsToldSo) {
    devsim::DeviceSimulator& sim = AddDevice("KR6285");
    devsim::ModelProfile profile = sim.Profile();
    // Without the "?TC" query, the device does not offer the calendar schedule.
    profile.queries.erase("?TC");
    sim.SetProfile(profile);
    // AddDevice does not configure the port the way Station does, so it is set up here.
    ConfigurePort();
    KX_GEN_ToneScheduleCalendar* w = OpenOnOwnFile();
    messages.clear();
    w->cmdDownload->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Calendar Tone && Bell Schedule was not selected or option is not supported by the "
              "KR6285. \r\nThe KR6285 will not be updated.");
    ExpectUnchanged(w);
    // Without the login nothing is asked of the device.
    gAdminLoggedIn = false;
    ASSERT_TRUE(SaveAdminPassword(QStringLiteral("secret")));
    // The login flag is cleared again after the password is saved, so the click runs with a
    // password stored and no one logged in.
    gAdminLoggedIn = false;
    sim.ClearTranscript();
    messages.clear();
    w->cmdDownload->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Access to this feature requires administrator"));
    EXPECT_TRUE(sim.TranscriptLines().empty());
}
