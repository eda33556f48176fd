#pragma once

#include <QApplication>
#include <QComboBox>
#include <QTreeWidget>
#include <ctime>
#include <memory>

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QLocale>

#include "basestation/settingslist/ApplySettingsRow.h"
#include "basestation/settingslist/KX_SettingsEditorWindow.h"
#include "basestation/weekly/KX_GEN_ToneSchedule.h"
#include "basestation/weekly/WeeklyTable.h"
#include "core/AdminPassword.h"
#include "data/DataFolders.h"
#include "devsim/WeeklySchedule.h"
#include "platform/PumpEvents.h"
#include "platform/TaskWindow.h"
#include "serial/DeviceTest.h"

// A device clock moment.
inline std::tm Moment(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// The weekly schedule window against a simulated device on COM 1: the data
// folder tree in the test's program folder, the administrator logged in.
class WeeklyTest : public DeviceTest {
  protected:
    void SetUp() override {
        DeviceTest::SetUp();
        SetDefaultSettings();
        EnsureDataFolders();
        gSettings.ComPort = 1;
        gSettings.ComSettings.Set(QStringLiteral("38400,N,8,1"));
        gAdminLoggedIn = true;
        gSupportedDevices = {AcceptedDevice("KR6285", 1.00), AcceptedDevice("LQT3385", 4.00),
                             AcceptedDevice("LQT3355", 3.18),
                             AcceptedDevice("DMX/JG-RUF-537", 2.10)};
        gWeeklyToneEvents.fill(WeeklyToneRecord{});
        RegisterWeeklyWindows();
        messages.clear();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        opener.reset();
        gSupportedDevices.clear();
        DeviceTest::TearDown();
    }

    // A connected device of the model with its weekly schedule.
    devsim::DeviceSimulator& Station(const std::string& model) {
        devsim::DeviceSimulator& sim = Connected(model);
        weekly = devsim::WeeklySchedule::Install(sim);
        return sim;
    }

    // Opens the window for an opener, as the menus do.
    KX_GEN_ToneSchedule* Open() {
        if (!opener) {
            opener = std::make_unique<QWidget>();
            opener->setObjectName(QStringLiteral("opener"));
            opener->show();
        }
        auto* window = new KX_GEN_ToneSchedule(opener.get());
        window->setAttribute(Qt::WA_DeleteOnClose);
        platform::ShowTaskWindow(window, opener.get());
        return window;
    }

    // Selects a row of a settings-list window and applies a value through
    // its editor (text, list entry, or a time as the picker's value).
    static void ApplyRow(KX_SettingsEditorWindow* w, const char* key, const QString& value) {
        ApplySettingsRow(w, key, value);
    }

    static QString WeeklyFile() { return gSettings.WeeklyToneFile.Trimmed(); }

    static QStringList Column(QTreeWidget* list, int column) {
        QStringList texts;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            texts << list->topLevelItem(i)->text(column);
        return texts;
    }

    std::unique_ptr<QWidget> opener;
    std::shared_ptr<devsim::WeeklySchedule> weekly;
};
