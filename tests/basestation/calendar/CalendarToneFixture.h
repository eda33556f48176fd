#pragma once

#include <QApplication>
#include <QDateTime>
#include <QLocale>
#include <QTreeWidget>
#include <memory>

#include "basestation/calendar/CalendarToneDays.h"
#include "basestation/calendar/CalendarWindows.h"
#include "basestation/calendar/KX_GEN_ToneScheduleCalendar.h"
#include "basestation/eventschedule/TwelveMonthView.h"
#include "core/AdminPassword.h"
#include "core/DatabaseFileDialog.h"
#include "data/DataFolders.h"
#include "data/FileLayer.h"
#include "data/RecordFile.h"
#include "devsim/CalendarSchedule.h"
#include "devsim/WeeklySchedule.h"
#include "platform/PumpEvents.h"
#include "platform/TaskWindow.h"
#include "serial/DeviceClock.h"
#include "serial/DeviceTest.h"

inline QByteArray ToneFileBytes(const QString& path) {
    QByteArray bytes;
    data::ReadWholeFile(path, bytes);
    return bytes;
}

// The calendar tone schedule window against a simulated device on COM 1:
// the data folder tree in the test's program folder, the PC clock in 2028
// (a leap year), the administrator logged in and the base stations, PA
// controllers, speakers and message boards accepted.
class CalendarToneTest : public DeviceTest {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        SetDefaultSettings();
        EnsureDataFolders();
        gSettings.ComPort = 1;
        gSettings.ComSettings.Set(QStringLiteral("38400,N,8,1"));
        SetYear(2028);
        gAdminLoggedIn = true;
        gDetectedModel = QStringLiteral("N/A");
        gCalendarScheduleSupported = false;
        gCalendarEventsPerDay = 0;
        gSupportedDevices = {AcceptedDevice("KR6285", 1.00),  AcceptedDevice("KR6235", 1.00),
                             AcceptedDevice("LQT3385", 4.00), AcceptedDevice("LQT3355", 3.18),
                             AcceptedDevice("LQT30xx", 1.00), AcceptedDevice("LQT805x", 1.00)};
        dlgDBPath() = DatabaseFileDialog{};
        RegisterCalendarWindows();
        messages.clear();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        opener.reset();
        SetDatabaseFileDialogResponder(nullptr);
        dlgDBPath() = DatabaseFileDialog{};
        data::SetFileFaultForTests({});
        SetClockForTests(QDateTime());
        gSupportedDevices.clear();
        DeviceTest::TearDown();
    }

    static void SetYear(int year) {
        SetClockForTests(QDateTime(QDate(year, 3, 15), QTime(9, 5, 7)).toUTC());
    }

    // A connected device of the model with its calendar schedule (and the
    // weekly family's clock words).
    devsim::DeviceSimulator& Station(const std::string& model) {
        devsim::DeviceSimulator& sim = Connected(model);
        calendar = devsim::CalendarSchedule::Install(sim);
        weekly = devsim::WeeklySchedule::Install(sim);
        return sim;
    }

    // Opens the window for an opener, as the menus do.
    KX_GEN_ToneScheduleCalendar* Open() {
        if (!opener) {
            opener = std::make_unique<QWidget>();
            opener->setObjectName(QStringLiteral("opener"));
            opener->show();
        }
        auto* window = new KX_GEN_ToneScheduleCalendar(opener.get());
        window->setAttribute(Qt::WA_DeleteOnClose);
        platform::ShowTaskWindow(window, opener.get());
        return window;
    }

    static QString ToneFile() { return gSettings.CalendarToneFile.Trimmed(); }
    static QString DefaultTone() { return DefaultFilePath(TableKind::CalendarTone); }

    // A schedule from a start: every day of its period dated, the events
    // blank; `edit` changes records before they are written.
    static cal::CalendarToneTable Schedule(const QDate& start) {
        const evs::CalendarPeriod p = evs::PeriodFrom(start);
        cal::CalendarToneTable table;
        for (int d = 0; d < kCalendarDaySlots; ++d)
            for (int e = 1; e <= cal::kEventsPerDay; ++e)
                table.push_back(cal::BlankCalendarEvent(
                    e, d < p.days ? evs::DateToRecordDate(p.DateOf(d)) : kNoDate));
        return table;
    }
    static void Activate(cal::CalendarToneTable& table, const evs::CalendarPeriod& p,
                         const QDate& day, int eventNo, int zone = 5) {
        CalendarToneRecord& r = table[cal::EventIndex(p.SlotOf(day), eventNo)];
        r.Active = true;
        r.Zone = int16_t(zone);
    }
    static void WriteTone(const cal::CalendarToneTable& table, const QString& path = ToneFile()) {
        ASSERT_TRUE(WriteRecordTable(path, table, QString()));
    }

    static QStringList Column(QTreeWidget* list, int column) {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(column);
        return texts;
    }
    // The record of event e of a day in a file.
    static CalendarToneRecord Record(const QString& path, int slot, int eventNo) {
        CalendarToneRecord r;
        EXPECT_TRUE(ReadRecordAt(path, slot * cal::kEventsPerDay + eventNo, r));
        return r;
    }

    std::unique_ptr<QWidget> opener;
    std::shared_ptr<devsim::CalendarSchedule> calendar;
    std::shared_ptr<devsim::WeeklySchedule> weekly;
};
