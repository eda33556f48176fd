// The main window's timers: scheduled paging each second, the hourly clock
// setting, and the automatic window of the connected model.
#include <QTimer>
#include <limits>

#include "core/ErrorLog.h"
#include "data/Settings.h"
#include "serial/ConnectedDevice.h"
#include "serial/CoverPageLogic.h"
#include "serial/DeviceClock.h"
#include "serial/LinkSession.h"
#include "serial/Paging.h"
#include "shell/KX_MainForm.h"

#include "core/ErrorLog.h"
#include "shell/ScheduledPaging.h"
#include "shell/ShellClock.h"

void KX_MainForm::OnSecondsTick() {
    // A send waits with events running; a tick during it must not start
    // another check.
    if (checkingSchedule_) return;
    checkingSchedule_ = true;
    CheckScheduledPages(ShellNow(), gDetectedModel, SendScheduledEntry);
    TryHourlyClock();
    checkingSchedule_ = false;
}

void KX_MainForm::OnMinutesTick() {
    ++minuteCounter_;
    if (minuteCounter_ % 60 == 0 && gSettings.SyncClockToPc) {
        // Due for the rest of this minute; a busy link only delays it.
        QDateTime minuteStart = ShellNow();
        minuteStart.setTime(QTime(minuteStart.time().hour(), minuteStart.time().minute()));
        clockDueUntil_ = minuteStart.addSecs(60);
        TryHourlyClock();
    }
    if (minuteCounter_ == std::numeric_limits<int>::max()) minuteCounter_ = 0;
}

void KX_MainForm::TryHourlyClock() {
    if (!clockDueUntil_) return;
    if (ShellNow() >= *clockDueUntil_) {
        // The minute passed while the link was busy: the log keeps it.
        WriteErrorLog(QStringLiteral("Hourly clock setting: the setting due at ") +
                          clockDueUntil_->addSecs(-60).toString(QStringLiteral("HH:mm")) +
                          QStringLiteral(" was not sent: the line was busy for the whole minute."),
                      false);
        clockDueUntil_.reset();
        return;
    }
    auto session = LinkSession::TryForTimer();
    if (!session) return;
    clockDueUntil_.reset();
    UpdateTime();
}

bool KX_MainForm::UpdateTime() { return ::UpdateTime(gSettings.ForcePcAdjustedTime); }

void KX_MainForm::ShowDetectedDeviceMenu() {
    if (gSettings.AutoShowDeviceWindow) tmrShowDetectedDeviceMenu->start();
}

void KX_MainForm::OnShowDetectedDeviceMenu() {
    tmrShowDetectedDeviceMenu->stop();
    // Not from inside a device exchange's wait: the exchange would enable
    // the main window again under the new window. Try again once it is over.
    if (LinkSession::Busy()) {
        tmrShowDetectedDeviceMenu->start();
        return;
    }
    if (auto item = AutomaticWindowItem(gDetectedModel)) RunMenuItem(item->menu, item->index);
}

void KX_MainForm::SendCoverPager() {
    // A timer-driven exchange: a busy link skips this page.
    auto session = LinkSession::TryForTimer();
    if (!session) return;
    SendPage(gCoverPageRecord);
}
