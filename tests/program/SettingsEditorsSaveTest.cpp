// Every settings-list editor saves what it shows: a value picked or typed in
// "Set Value to:" and not applied is saved by Save (Alt+S) as "Apply && Next"
// would store it, and a value its row refuses stops the Save with the row's
// message and stores nothing. Each editor is opened by its own window's
// command, as the user opens it, and the stored record is read back by
// opening the editor again.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "basestation/calendar/KX_GEN_ToneScheduleCalendar.h"
#include "basestation/events/EventSettingsPanel.h"
#include "basestation/eventschedule/KX_GEN_EventsSchedule.h"
#include "basestation/eventschedule/ScheduleModel.h"
#include "basestation/messages/KX_PPM_MainMessages.h"
#include "basestation/messages/MessageSlotCodec.h"
#include "basestation/settingslist/ApplySettingsRow.h"
#include "basestation/settingslist/KX_SettingsEditorWindow.h"
#include "basestation/system/KX_PPM_MainSystem.h"
#include "basestation/system/SystemWindowTest.h"
#include "basestation/weekly/KX_GEN_ToneSchedule.h"
#include "basestation/weekly/WeeklyTable.h"
#include "core/AdminPassword.h"
#include "data/DataFolders.h"
#include "data/RecordFile.h"
#include "data/ScheduledPages.h"
#include "data/Settings.h"
#include "devsim/GatewayTables.h"
#include "devsim/SimClock.h"
#include "devsim/WeeklySchedule.h"
#include "devsim/devices/Gateway.h"
#include "gateway/GatewayTables.h"
#include "gateway/KX_GEN_LQT6655.h"
#include "platform/PumpEvents.h"
#include "platform/TaskWindow.h"
#include "program/ProgramWindows.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceClock.h"
#include "serial/DeviceConnection.h"
#include "serial/DeviceTest.h"
#include "serial/LinkTiming.h"
#include "shell/TaskWindowFactory.h"

namespace {

// Drives each settings-list editor through a table of EditorCase entries. A case's openWindow
// writes files, installs simulated devices and opens the window with the record selected, and its
// openEditor runs that window's edit command. The fixture then finds the visible
// KX_SettingsEditorWindow, applies the before rows, leaves one value pending and presses Alt+S.
// PendingValueSaved runs every case and PendingValueRefused only the cases that carry a refusal;
// both check the stored record by cancelling and reopening the editor through the same opener. Two
// further tests check that the table matches the registered editors and that the event panel's
// Copy Command takes a pending value.
class SettingsEditorsSave;

// One editor: how its window opens it, the rows applied first, the row whose
// value is left in "Set Value to:", the value and what the row shows once it
// is stored; and, where a row refuses a value at Save, that value and the
// row's message.
struct EditorCase {
    // The editor's objectName, checked when it opens; also the case's test name and the name
    // compared with the registered task windows.
    const char* window;
    // Sets up files and devices and shows the window the editor is opened
    // from, with the record to edit selected.
    std::function<QWidget*(SettingsEditorsSave&)> openWindow;
    // The window's command that opens the editor.
    std::function<void(QWidget*)> openEditor;
    // Rows applied with ApplySettingsRow, in this order, before anything else is entered.
    std::vector<std::pair<const char*, const char*>> before;
    // Row key as known to Rows().IndexOf; the value is entered in this row and left unapplied.
    const char* key;
    // Typed, picked as list text or parsed as a time, depending on the row's editor kind (see
    // LeaveValue).
    const char* value;
    // What Rows().Value(key) shows once stored, which may differ from value: typed 1234 is shown
    // as 0001234, 7 as 007.
    const char* stored;
    // A value a row refuses at Save: the row, the value and its message.
    const char* refusedKey = nullptr;
    const char* refused = nullptr;
    // Compared with the text of the first message raised by Save.
    const char* refusal = nullptr;
};

// Lets gtest print a case by its window name rather than as raw bytes.
void PrintTo(const EditorCase& c, std::ostream* os) { *os << c.window; }

// Fixture owning the parent widget of every task window, the window the current case opened and
// the device simulators a case installs; the using-declarations make the base helpers public so
// the free window builders below can call them.
class SettingsEditorsSave : public SystemWindowTest {
  public:
    using SystemWindowTest::Device;
    using SystemWindowTest::DeviceRow;
    using SystemWindowTest::EventRow;
    using SystemWindowTest::Folder;
    using SystemWindowTest::messages;
    using SystemWindowTest::Select;
    using SystemWindowTest::Station;
    using SystemWindowTest::WaitFor;
    using SystemWindowTest::WriteDevices;
    using SystemWindowTest::WriteEvents;

    void SetUp() override {
        // Base setup runs first; the rest puts the same global settings, login, clock and empty
        // page tables in place for every case.
        SystemWindowTest::SetUp();
        // A tick long enough that a loaded machine never times out an answer.
        LinkTiming::Instance().SetTickPeriodForTests(25);
        // A fixed English (United States) locale keeps the 12-hour time text such as 02:05 PM the
        // same on every machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        SetDefaultSettings();
        EnsureDataFolders();
        gSettings.ComPort = 1;
        gSettings.ComSettings.Set(QStringLiteral("38400,N,8,1"));
        // Settings and an empty admin password are saved to disk, then gAdminLoggedIn is set so
        // admin-only commands are open.
        ASSERT_TRUE(SaveSettings());
        ASSERT_TRUE(SaveAdminPassword(QString()));
        gAdminLoggedIn = true;
        SetClockForTests(QDateTime(QDate(2028, 3, 15), QTime(9, 5, 7)).toUTC());
        gScheduledPages = {};
        gDailyTemplates.clear();
        RegisterProgramWindows();
        owner.show();
    }
    void TearDown() override {
        // Closes every visible top-level window except the owner, flushes deferred deletes, then
        // deletes the opener and flushes again, so no window outlives the globals and simulators
        // cleared after it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &owner && w->isVisible()) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Deleting a null pointer does nothing, so a window already destroyed during the test is
        // harmless here.
        delete opener.data();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gScheduledPages = {};
        gDailyTemplates.clear();
        gSupportedDevices.clear();
        gSelectedModel.clear();
        SetClockForTests(QDateTime());
        SystemWindowTest::TearDown();
        registers.reset();  // after the simulator that calls it
    }

    // The window a menu item opens, shown for the owner.
    template <class W>
    W* Open(const char* name) {
        // Creates the window by its menu name with the owner as both context widgets and records
        // it in opener for OpenEditor and TearDown; the cast at the end gives null if the name
        // creates another class.
        QWidget* w = CreateTaskWindow(QString::fromLatin1(name), TaskWindowContext{&owner, &owner});
        opener = w;
        platform::ShowTaskWindow(w, &owner);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return qobject_cast<W*>(w);
    }

    // Selects the row whose column (the first by default) holds the number.
    static bool SelectNumber(QTreeWidget* list, int number, int column = 0) {
        // Compares the trimmed cell as an integer, so a padded 007 matches 7 and non-numeric text
        // reads 0. The first match wins; with no match a failure is added, but the test carries
        // on.
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(column).trimmed().toInt() == number) {
                list->setCurrentItem(list->topLevelItem(i));
                return true;
            }
        ADD_FAILURE() << "no row " << number;
        return false;
    }

    // The editor the window's command opened, shown and active.
    KX_SettingsEditorWindow* OpenEditor(const EditorCase& c) {
        // Runs the case's command on the opener, then takes the last visible
        // KX_SettingsEditorWindow among the top-level widgets; returns null when none appeared.
        c.openEditor(opener);
        platform::PumpPendingEvents();
        KX_SettingsEditorWindow* editor = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<KX_SettingsEditorWindow*>(w); e && e->isVisible())
                editor = e;
        if (!editor) return nullptr;
        EXPECT_EQ(editor->objectName().toStdString(), c.window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
        QCoreApplication::processEvents();
        // Popups opened with the editor are closed so later clicks and keys reach the editor
        // itself.
        ClosePopups();
        return editor;
    }

    static void ClosePopups() {
        // Closes at most five popups, so a popup that reopens itself cannot loop forever.
        for (int i = 0; i < 5 && QApplication::activePopupWidget(); ++i) {
            QApplication::activePopupWidget()->close();
            QCoreApplication::processEvents();
        }
    }

    // Selects a row as a click does and leaves a value in its editor: typed
    // into the text box, picked in the list or set in the picker.
    static void LeaveValue(KX_SettingsEditorWindow* editor, const QString& key,
                           const QString& value) {
        // Setting the current tree item does what a click does; the SelectedKey assertion proves
        // the row editor now shows this row before the value goes in.
        const int index = editor->Rows().IndexOf(key);
        ASSERT_GE(index, 0) << key.toStdString();
        editor->lvwSettingsOptions->setCurrentItem(editor->lvwSettingsOptions->topLevelItem(index));
        ASSERT_EQ(editor->Rows().SelectedKey().toStdString(), key.toStdString());
        const RowEditorSpec& spec = editor->editor->CurrentSpec();
        // Text rows: selectAll then keyClicks replaces the shown text. List rows: the value must
        // equal an entry's text exactly. Any other kind is the time picker, parsed in the C locale
        // with valueFormat, or with pickerFormat when that is empty.
        if (spec.kind == RowEditorSpec::Kind::Text) {
            editor->txtSettingsOptionsValue->selectAll();
            QTest::keyClicks(editor->txtSettingsOptionsValue, value);
        } else if (spec.kind == RowEditorSpec::Kind::List) {
            const int entry = editor->cmbSettingsOptionsValue->findText(value);
            ASSERT_GE(entry, 0) << value.toStdString();
            editor->cmbSettingsOptionsValue->setCurrentIndex(entry);
        } else {
            const QString format =
                spec.valueFormat.isEmpty() ? spec.pickerFormat : spec.valueFormat;
            editor->dtpSettingsOptionsValue->setTime(QLocale::c().toTime(value, format));
        }
        QCoreApplication::processEvents();
        ClosePopups();
    }

    // Alt+S on the editor, as from the keyboard.
    static void PressSave(KX_SettingsEditorWindow* editor) {
        // The editor is activated first so Alt+S goes to its window handle.
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
        ClosePopups();
        // The key presses the tool-bar button at once and clicks it when
        // the press is over.
        QPointer<QWidget> button =
            editor->tlbMenu->widgetForAction(editor->tlbMenu->actions().value(0));
        QTest::keyClick(editor->windowHandle(), Qt::Key_S, Qt::AltModifier);
        // Waits up to 500 × 10 ms, about five seconds, for the button to come back up; the
        // QPointer ends the wait if Save closed and deleted the editor.
        for (int i = 0; i < 500 && button && qobject_cast<QToolButton*>(button)->isDown(); ++i)
            QTest::qWait(10);
        platform::PumpPendingEvents();
    }

    static void Cancel(KX_SettingsEditorWindow* editor) {
        // Skips a null or hidden editor, as after a Save that closed it; deferred deletes are
        // flushed so the closed editor is gone before another opens.
        if (editor && editor->isVisible()) editor->cmdCancel->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::PumpPendingEvents();
    }

    // Parent of every task window; shown in SetUp and skipped by TearDown's close loop.
    QWidget owner;
    // QPointer, so it reads null once the window is deleted.
    QPointer<QWidget> opener;
    // Simulators a case installs, kept alive for the rest of the test.
    std::shared_ptr<devsim::WeeklySchedule> weeklySchedule;
    std::shared_ptr<devsim::GatewayTables> gatewayTables;
    std::shared_ptr<devsim::SimClock> gatewayClock;
    // Gateway register model built from the simulator's firmware.
    std::unique_ptr<devsim::RegisterDevice> registers;
};

// ---- the windows the editors are opened from ---------------------------------

template <class R>
void WriteTable(const QString& path, std::vector<R> table) {
    // ASSERT only returns from this helper, but the failure still marks the calling test.
    ASSERT_TRUE(WriteRecordTable(path, table, QString()));
}

QWidget* SystemWindow(SettingsEditorsSave& t, const char* model) {
    // KR6235 gets one event numbered 9, any other model one device numbered 3; the number is then
    // looked up in column 1 of the member list.
    t.Select(QString::fromLatin1(model));
    t.Station(model);
    if (QLatin1String(model) == QLatin1String("KR6235"))
        t.WriteEvents({t.EventRow(9, QStringLiteral("Drill"), 1, 99)});
    else
        t.WriteDevices({t.DeviceRow(3, QStringLiteral("Three"), "1", 300)});
    auto* w = t.Open<KX_PPM_MainSystem>("KX_PPM_MainSystem");
    EXPECT_TRUE(t.WaitFor([w] { return w->LoadComplete(); }));
    t.SelectNumber(w->lvwMembers, QLatin1String(model) == QLatin1String("KR6235") ? 9 : 3, 1);
    return w;
}

void ClickSystemEdit(QWidget* w) { qobject_cast<KX_PPM_MainSystem*>(w)->cmdEdit->click(); }

// The messages window on one of its pages, offline, with three records in
// the page's file and the second selected.
template <class R>
QWidget* MessagesPage(SettingsEditorsSave& t, int page, TableKind kind, R (*blank)(int)) {
    // page is both the tab index and the index into lvwMessages; records 1 to 3 come from
    // blank(n), and the file is made current before the window opens.
    t.Select(QStringLiteral("KR6285"));
    std::vector<R> table;
    for (int n = 1; n <= 3; ++n) table.push_back(blank(n));
    WriteTable(DefaultFilePath(kind), table);
    SetCurrentFilePath(kind, DefaultFilePath(kind));
    auto* w = t.Open<KX_PPM_MainMessages>("KX_PPM_MainMessages");
    w->chkOffLine->setChecked(true);
    w->tabMessages->setCurrentIndex(page);
    platform::PumpPendingEvents();
    t.SelectNumber(w->lvwMessages[size_t(page)], 2);
    return w;
}

void ClickMessagesEdit(QWidget* w) { qobject_cast<KX_PPM_MainMessages*>(w)->cmdEdit->click(); }

QWidget* ScheduledPaging(SettingsEditorsSave& t) {
    t.Select(QStringLiteral("KR6285"));
    // Every scheduled page is reset to defaults and saved to current.spg in the test folder, then
    // tab 5 is shown and entry 7 selected.
    gSettings.ScheduledPagingFile.Set(t.Folder() + "/current.spg");
    for (int i = 0; i < kScheduledPageCount; ++i) SetDefaultScheduledPage(i);
    EXPECT_TRUE(SaveScheduledPagingFile());
    auto* w = t.Open<KX_PPM_MainMessages>("KX_PPM_MainMessages");
    w->chkOffLine->setChecked(true);
    w->tabMessages->setCurrentIndex(5);
    platform::PumpPendingEvents();
    t.SelectNumber(w->lvwMessages[5], 7);
    return w;
}

QWidget* ManualActivation(SettingsEditorsSave& t) {
    t.Select(QStringLiteral("KR6285"));
    t.Station("KR6285");
    // Nothing is selected here; the case's command is cmdManualTone rather than an edit button.
    auto* w = t.Open<KX_PPM_MainMessages>("KX_PPM_MainMessages");
    w->chkOffLine->setChecked(true);
    return w;
}

QWidget* WeeklySchedule(SettingsEditorsSave& t) {
    t.Select(QStringLiteral("KR6285"));
    devsim::DeviceSimulator& sim = t.Device("KR6285");
    // Installs the weekly-schedule simulator and marks the model as detected, then writes the
    // default weekly table to the configured weekly file before the window opens offline.
    t.weeklySchedule = devsim::WeeklySchedule::Install(sim);
    gDetectedModel = QStringLiteral("KR6285");
    WeeklyToneTable table;
    FillDefaultWeeklyTable(table);
    WriteTable(gSettings.WeeklyToneFile.Trimmed(),
               std::vector<WeeklyToneRecord>(table.begin(), table.end()));
    auto* w = t.Open<KX_GEN_ToneSchedule>("KX_GEN_ToneSchedule");
    w->chkOffLine->setChecked(true);
    platform::PumpPendingEvents();
    t.SelectNumber(w->lvwMessages, 5);
    return w;
}

QWidget* CalendarSchedule(SettingsEditorsSave& t) {
    t.Select(QStringLiteral("KR6285"));
    gDetectedModel = QStringLiteral("KR6285");
    // No file is written; entry 3 of the list shown at open is selected.
    auto* w = t.Open<KX_GEN_ToneScheduleCalendar>("KX_GEN_ToneScheduleCalendar");
    platform::PumpPendingEvents();
    t.SelectNumber(w->lvwMessages, 3);
    return w;
}

QWidget* EventsSchedule(SettingsEditorsSave& t) {
    t.Select(QStringLiteral("KR6235"));
    gDetectedModel = QStringLiteral("KR6235");
    std::vector<DailyTemplateEvent> daily = evs::DefaultDailyTemplates();
    // The default daily templates are written first; choosing the third template and calling
    // OnTemplateClick fills the event list, so event 12 can then be selected.
    WriteTable(DefaultFilePath(TableKind::DailyTemplate), daily);
    auto* w = t.Open<KX_GEN_EventsSchedule>("KX_GEN_EventsSchedule");
    platform::PumpPendingEvents();
    w->lvwScheduleTemplates->setCurrentItem(w->lvwScheduleTemplates->topLevelItem(2));
    w->OnTemplateClick();
    t.SelectNumber(w->lvwScheduleTemplateEvents, 12);
    return w;
}

QWidget* Gateway(SettingsEditorsSave& t) {
    t.Select(QStringLiteral("LQT6655"));
    devsim::DeviceSimulator& sim = t.Device("LQT6655");
    // Table, clock and register simulators are installed before connecting; the profile's firmware
    // text is read as a number to choose the register model.
    t.gatewayTables = devsim::GatewayTables::Install(sim);
    t.gatewayClock = devsim::SimClock::Install(sim);
    t.registers = devsim::MakeGateway(std::stod(sim.Profile().firmware));
    t.registers->Install(sim);
    EXPECT_TRUE(ConnectToDevice(true, false, nullptr));
    // Default subscribers with entry 11 marked in use and given a contact number are written
    // before the window opens; the builder waits for Loaded.
    SubscriberTable subscribers = gw::DefaultSubscribers();
    subscribers[11].InUse = true;
    subscribers[11].ContactDetails.Set(QStringLiteral("5550012"));
    WriteTable(DefaultFilePath(TableKind::Subscriber),
               std::vector<SubscriberRecord>(subscribers.begin(), subscribers.end()));
    auto* w = t.Open<KX_GEN_LQT6655>("KX_GEN_LQT6655");
    EXPECT_TRUE(t.WaitFor([w] { return w->Loaded(); }));
    return w;
}

KX_GEN_LQT6655* GatewayOf(QWidget* w) { return qobject_cast<KX_GEN_LQT6655*>(w); }

// ---- the table -------------------------------------------------------------

const std::vector<EditorCase>& Editors() {
    // Cases without a refusal leave the last three fields null, which EditorsWithRefusals relies
    // on; window names must match the registered editors exactly.
    static const std::vector<EditorCase> cases = {
        {"KX_GEN_DeviceAdd",
         [](SettingsEditorsSave& t) { return SystemWindow(t, "KR6285"); },
         ClickSystemEdit,
         {},
         "I3",
         "Renamed",
         "Renamed"},
        {"KX_GEN_EventAdd",
         [](SettingsEditorsSave& t) { return SystemWindow(t, "KR6235"); },
         ClickSystemEdit,
         {},
         "C4",
         "Evacuation drill",
         "Evacuation drill"},
        {"KX_PPM_MessagesAlarmAdd",
         [](SettingsEditorsSave& t) {
             return MessagesPage(t, 0, TableKind::Alarm, BlankAlarmRecord);
         },
         ClickMessagesEdit,
         {},
         "I4",
         "EVACUATE",
         "EVACUATE"},
        {"KX_PPM_MessagesPABXAdd",
         [](SettingsEditorsSave& t) {
             return MessagesPage(t, 1, TableKind::Pabx, BlankTextRecord);
         },
         ClickMessagesEdit,
         {},
         "I3",
         "Call reception",
         "Call reception"},
        {"KX_PPM_MessagesFastkeyAdd",
         [](SettingsEditorsSave& t) {
             return MessagesPage(t, 2, TableKind::FastKey, BlankTextRecord);
         },
         ClickMessagesEdit,
         {},
         "I2",
         "Front desk",
         "Front desk"},
        {"KX_PPM_MessagesFreetextAdd",
         [](SettingsEditorsSave& t) {
             return MessagesPage(t, 3, TableKind::FreeText, BlankFreeTextRecord);
         },
         ClickMessagesEdit,
         {},
         "I6",
         "No",
         "No"},
        {"KX_PPM_MessagesWirelessAdd",
         [](SettingsEditorsSave& t) {
             return MessagesPage(t, 4, TableKind::Wireless, BlankWirelessRecord);
         },
         ClickMessagesEdit,
         {},
         "I3",
         "1234",
         "0001234"},
        {"KX_GEN_ScheduledPagingAdd",
         ScheduledPaging,
         ClickMessagesEdit,
         {{"I4", "5"}},
         "I11",
         "Yes",
         "Yes",
         "I4",
         "0",
         "An active event requires a Zone between 1 and 900."},
        {"KX_GEN_ToneManualActivation",
         ManualActivation,
         [](QWidget* w) { qobject_cast<KX_PPM_MainMessages*>(w)->cmdManualTone->click(); },
         {{"I9", "Yes"}},
         "I1",
         "7",
         "007",
         "I1",
         "0",
         "An active event requires a Zone / Device between 1 and 999."},
        {"KX_GEN_ToneScheduleAdd",
         WeeklySchedule,
         [](QWidget* w) { qobject_cast<KX_GEN_ToneSchedule*>(w)->cmdEdit->click(); },
         {{"I4", "7"}},
         "I12",
         "Yes",
         "Yes"},
        {"KX_GEN_ToneScheduleCalendarlAdd",
         CalendarSchedule,
         [](QWidget* w) { qobject_cast<KX_GEN_ToneScheduleCalendar*>(w)->cmdEdit->click(); },
         {{"I4", "12"}},
         "I12",
         "Yes",
         "Yes",
         "I4",
         "0",
         "An active event requires a Zone / Device between 1 and 900."},
        {"KX_GEN_EventsScheduleEventAdd",
         EventsSchedule,
         [](QWidget* w) { qobject_cast<KX_GEN_EventsSchedule*>(w)->OnEditEvent(); },
         {},
         "I3",
         "02:05 PM",
         "02:05 PM"},
        {"KX_GEN_EventsScheduleTemplateAdd",
         EventsSchedule,
         [](QWidget* w) { qobject_cast<KX_GEN_EventsSchedule*>(w)->OnEditTemplate(); },
         {},
         "I3",
         "Assembly days",
         "Assembly days"},
        {"KX_GEN_LQT6655SubscriberAdd",
         [](SettingsEditorsSave& t) {
             QWidget* w = Gateway(t);
             t.SelectNumber(GatewayOf(w)->lvwSubscribers, 12);
             return w;
         },
         [](QWidget* w) { GatewayOf(w)->cmdEdit->click(); },
         {},
         "I4",
         "5550099",
         "5550099"},
        {"KX_GEN_LQT6655GroupAdd",
         [](SettingsEditorsSave& t) {
             QWidget* w = Gateway(t);
             KX_GEN_LQT6655* gateway = GatewayOf(w);
             gateway->lvwGroups->setCurrentItem(gateway->lvwGroups->topLevelItem(6));
             gateway->OnGroupClicked();
             return w;
         },
         [](QWidget* w) { GatewayOf(w)->cmdEditGroup->click(); },
         {},
         "I2",
         "Night shift",
         "Night shift"},
        {"KX_GEN_LQT6655WirelessAdd",
         [](SettingsEditorsSave& t) {
             QWidget* w = Gateway(t);
             KX_GEN_LQT6655* gateway = GatewayOf(w);
             gateway->lvwWireless->setCurrentItem(gateway->lvwWireless->topLevelItem(2));
             gateway->OnWirelessClicked();
             return w;
         },
         [](QWidget* w) { GatewayOf(w)->cmdEditWireless->click(); },
         {},
         "I4",
         "Button 2",
         "Button 2"},
    };
    return cases;
}

std::vector<EditorCase> EditorsWithRefusals() {
    // A copy of the cases whose refused value is set; three qualify.
    std::vector<EditorCase> cases;
    for (const EditorCase& c : Editors())
        if (c.refused) cases.push_back(c);
    return cases;
}

// Window names hold only letters, digits and underscores, which gtest accepts in test names.
std::string CaseName(const ::testing::TestParamInfo<EditorCase>& info) { return info.param.window; }

class PendingValueSaved : public SettingsEditorsSave,
                          public ::testing::WithParamInterface<EditorCase> {};
class PendingValueRefused : public SettingsEditorsSave,
                            public ::testing::WithParamInterface<EditorCase> {};

}  // namespace

// Picked or typed, not applied, Alt+S: the stored record holds the value.
TEST_P(PendingValueSaved, SaveStoresTheValueBeingEdited) {
    const EditorCase& c = GetParam();
    ASSERT_TRUE(c.openWindow(*this));
    KX_SettingsEditorWindow* editor = OpenEditor(c);
    ASSERT_NE(editor, nullptr);
    // The before rows are applied first, so the pending value is the last one touched.
    for (const auto& [key, value] : c.before) ApplySettingsRow(editor, key, value);
    LeaveValue(editor, c.key, c.value);
    ASSERT_TRUE(editor->editor->HasPendingValue());
    ASSERT_NE(editor->Rows().Value(c.key).toStdString(), c.stored);  // the row has not taken it yet
    // Clears earlier messages so only those raised by Save are checked.
    messages.clear();
    // Save may close and delete the editor; the QPointer then reads null and the in-editor check
    // is skipped.
    QPointer<KX_SettingsEditorWindow> saving = editor;
    PressSave(editor);
    for (const MessageRequest& m : messages)
        EXPECT_NE(m.icon, msg::kCritical) << m.text.toStdString();
    if (saving) {
        EXPECT_EQ(saving->Rows().Value(c.key).toStdString(), c.stored);
    }
    Cancel(saving);
    // The opener must be enabled again, no longer blocked by the editor, before it can reopen it.
    ASSERT_TRUE(opener && opener->isEnabled());

    // Reopening reads the record as stored, not the rows of the closed editor.
    editor = OpenEditor(c);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->Rows().Value(c.key).toStdString(), c.stored);
}

// A value the row refuses, left in the editor after the others were applied:
// the row's message, the row selected, nothing stored.
TEST_P(PendingValueRefused, SaveStopsWithTheRowsMessage) {
    const EditorCase& c = GetParam();
    ASSERT_TRUE(c.openWindow(*this));
    KX_SettingsEditorWindow* editor = OpenEditor(c);
    ASSERT_NE(editor, nullptr);
    // A copy of the rows as first shown; after reopening, each must be unchanged, because a
    // refused Save stores neither the before rows, c.key nor the refused value.
    const SettingsRows before = editor->Rows();
    for (const auto& [key, value] : c.before) ApplySettingsRow(editor, key, value);
    // c.key is applied rather than left pending, so the refused value is the only pending one.
    ApplySettingsRow(editor, c.key, c.value);
    LeaveValue(editor, c.refusedKey, c.refused);
    ASSERT_TRUE(editor->editor->HasPendingValue());
    messages.clear();
    PressSave(editor);
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front().text.toStdString(), c.refusal);
    // A refusal keeps the editor open and selects the refused row.
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->Rows().SelectedKey().toStdString(), c.refusedKey);
    Cancel(editor);

    editor = OpenEditor(c);
    ASSERT_NE(editor, nullptr);
    for (int i = 0; i < before.Count(); ++i)
        EXPECT_EQ(editor->Rows().Value(before.At(i).key).toStdString(),
                  before.At(i).value.toStdString())
            << before.At(i).key.toStdString();
}

// Both suites share a prefix; their distinct fixture classes keep the full test names apart.
INSTANTIATE_TEST_SUITE_P(EverySettingsEditor, PendingValueSaved, ::testing::ValuesIn(Editors()),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(EverySettingsEditor, PendingValueRefused,
                         ::testing::ValuesIn(EditorsWithRefusals()), CaseName);

// The table names every settings-list editor the program registers.
TEST_F(SettingsEditorsSave, TheTableHoldsEveryRegisteredEditor) {
    QStringList registered;
    // Both models are selected in turn and each name is collected once; each created window is
    // deleted at once.
    for (const char* model : {"KR6285", "KR6235"}) {
        Select(QString::fromLatin1(model));
        for (const QString& name : RegisteredTaskWindows()) {
            QWidget* w = CreateTaskWindow(name, TaskWindowContext{&owner, &owner});
            if (qobject_cast<KX_SettingsEditorWindow*>(w) && !registered.contains(name))
                registered << name;
            delete w;
        }
    }
    QStringList table;
    for (const EditorCase& c : Editors()) table << QString::fromLatin1(c.window);
    registered.sort();
    table.sort();
    // Sorted and joined names give one string comparison that shows any editor missing from either
    // side.
    EXPECT_EQ(registered.join(u' ').toStdString(), table.join(u' ').toStdString());
}

// "Copy Command" of the system window's event panel copies the settings as
// shown: a value left in the panel's editor is in the command.
TEST_F(SettingsEditorsSave, CopyCommandTakesTheValueBeingEdited) {
    Select(QStringLiteral("KR6235"));
    Station("KR6235");
    EventRecord beacon =
        EventRow(1, QStringLiteral("Beacon"), 3, 99);  // its command has the timeout
    beacon.Settings.Set("41179200030");
    WriteEvents({beacon});
    auto* w = Open<KX_PPM_MainSystem>("KX_PPM_MainSystem");
    ASSERT_TRUE(WaitFor([w] { return w->LoadComplete(); }));
    EventSettingsPanel* panel = w->EventPanel();
    ASSERT_NE(panel, nullptr);
    // Command built from the stored settings, before any edit.
    const QString stored = panel->CopyCommand(nullptr);
    // Types 90 into row I6 without applying it.
    panel->editor->SelectRow(panel->Rows().IndexOf(QStringLiteral("I6")));
    panel->editor->txtSettingsOptionsValue->selectAll();
    QTest::keyClicks(panel->editor->txtSettingsOptionsValue, QStringLiteral("90"));
    w->cmdCopyEventCommand->click();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_NE(copied, stored);
    // After the copy, row I6 shows the typed 90 zero-padded as 00090.
    EXPECT_EQ(panel->Rows().Value(QStringLiteral("I6")).toStdString(), "00090");
    // The clipboard equals a fresh CopyCommand, so the copied text comes from the rows as they now
    // stand.
    EXPECT_EQ(copied.toStdString(), panel->CopyCommand(nullptr).toStdString());
}
