// The commands of the system window that open other windows, the station
// clock and help.

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "basestation/system/KX_PPM_MainSystem.h"
#include "core/AdminPassword.h"
#include "core/Help.h"
#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "data/StationTables.h"
#include "platform/PumpEvents.h"
#include "platform/TaskWindow.h"
#include "platform/Twips.h"
#include "serial/AcceptedDevices.h"
#include "serial/DeviceClock.h"
#include "serial/DeviceConnection.h"
#include "serial/KX_GEN_CoverPage.h"
#include "serial/SerialToolWindow.h"
#include "shell/TaskWindowFactory.h"

// Opens the system window's companion windows, the coverage test and help, and sets the station
// clock. Most commands go through this method. It builds a task-window context that names the
// tool's main window and, when asked, this window as loading form. It then creates the window by
// name and shows it owned by this window, returning null when creation fails. Add and Edit set
// mMode before the mode's editor opens, and the commands that talk to the station first pass
// ConnectAccepted.
QWidget* KX_PPM_MainSystem::OpenOwned(const QString& windowName, bool withLoadingForm) {
    TaskWindowContext context;
    context.mainWindow = ToolMainWindow();
    context.loadingForm = withLoadingForm ? this : nullptr;
    QWidget* window = CreateTaskWindow(windowName, context);
    if (!window) return nullptr;
    platform::ShowTaskWindow(window, this);
    return window;
}

void KX_PPM_MainSystem::OpenEditor() {
    // Editors reach this window through the context (SystemWindowFrom).
    OpenOwned(QString::fromLatin1(ModeSpec(mode_).editorWindow), true);
}

void KX_PPM_MainSystem::AddClicked() {
    if (!RequireAdmin()) return;
    // mMode is set before OpenEditor, so it already holds the add mode when the editor window is
    // created.
    mMode = kModeAdd;
    OpenEditor();
    SetFocusSafe(lvwMembers);
}

void KX_PPM_MainSystem::EditClicked() {
    // An empty list ends the command before the admin password is asked for.
    if (lvwMembers->topLevelItemCount() == 0) return;
    if (!RequireAdmin()) return;
    mMode = kModeEdit;
    OpenEditor();
    // Pending events are processed after the editor is shown and before the member list takes the
    // focus back.
    platform::PumpPendingEvents();
    SetFocusSafe(lvwMembers);
}

void KX_PPM_MainSystem::ActivationClicked() {
    OpenOwned(QStringLiteral("KX_PPM_MainMessages"), false);
}

void KX_PPM_MainSystem::CustomAlertsClicked() {
    // Does nothing while the alerts button is disabled.
    if (!cmdCustomAlerts->isEnabled()) return;
    QWidget* alerts = OpenOwned(QStringLiteral("KX_GEN_CustomAlertsProgrammer"), true);
    // The member list takes the focus back when the alerts window is gone.
    if (alerts) connect(alerts, &QObject::destroyed, this, [this] { SetFocusSafe(lvwMembers); });
    platform::PumpPendingEvents();
}

void KX_PPM_MainSystem::ToneScheduleClicked() {
    // In events mode there is no menu, and the weekly schedule opens at once.
    if (EventsMode()) {
        ScheduleOption(0);
        return;
    }
    QAction* action = tlbMenu->findChild<QAction*>(QStringLiteral("cmdToneSchedule"));
    QWidget* button = action ? tlbMenu->widgetForAction(action) : nullptr;
    // The menu drops just below the toolbar button, 75 twips further down. Without the button it
    // opens at this window's top-left corner.
    const QPoint at =
        button ? button->mapToGlobal(QPoint(0, button->height() + platform::TwipsToPixels(75)))
               : mapToGlobal(QPoint(0, 0));
    mnuSchedule->popup(at);
}

void KX_PPM_MainSystem::ScheduleOption(int index) {
    // Index 0 opens the current mode's weekly schedule, and any other index opens the calendar.
    if (index == 0)
        OpenOwned(QString::fromLatin1(ModeSpec(mode_).weeklyScheduleWindow), true);
    else
        OpenOwned(QStringLiteral("KX_GEN_ToneScheduleCalendar"), true);
}

void KX_PPM_MainSystem::CoverageTestClicked() {
    if (!ConnectAccepted()) return;
    CoverPageSource source;
    // The cover page reads member ids through this guarded pointer when it asks for them, so it
    // sees the list as it is then. The pointer is null once the list is destroyed.
    QPointer<QTreeWidget> list = lvwMembers;
    source.memberIds = [list] { return CoverPageMemberIds(list); };
    source.eventTable = &gEventTable;
    auto* window = new KX_GEN_CoverPage(this, std::move(source));
    platform::ShowTaskWindow(window, this);
}

void KX_PPM_MainSystem::SetDateTimeClicked() {
    if (!RequireAdmin()) return;
    if (!ConnectAccepted()) return;
    bool ok = false;
    {
        // The busy state covers only the clock update and ends before the result message appears.
        SystemBusy busy(this, false);
        ok = SetDeviceDateTime();
    }
    ShowMessage(ok ? QStringLiteral("Date and time updated succesfully.")
                   : QStringLiteral("Error updating date and time."),
                msg::kOk, msg::kResultOk, msg::kInformation);
}

void KX_PPM_MainSystem::HelpClicked() { OpenHelpFile(helpContext_, this); }
