// The data receiver window: opening by its Devices item, layout, advanced
// view, rows and editors, the receiver mode and the boxes, Apply && Next,
// custom alerts and closing.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

#include "core/DatabaseFileDialog.h"
#include "platform/Twips.h"
#include "programmers/customalerts/KX_GEN_CustomAlertsProgrammer.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/framework/shell/AdvancedView.h"
#include "programmers/framework/shell/KX_GEN_ChannelFrequencyAssignment.h"
#include "programmers/receiver/Dmx588Rows.h"
#include "programmers/receiver/ReceiverFixture.h"
#include "serial/AcceptedDevices.h"
#include "serial/TickCounter.h"
#include "support/UnnamedControls.h"
#include "support/WindowGeometry.h"
#include "vocabulary/RadioLists.h"

using platform::TwipsToPixels;

namespace {

class ReceiverWindowTest : public ReceiverTest {
  protected:
    // Configures with argument 0 and opens the receiver window. If no window comes back, ASSERT_NE
    // records a fatal failure and returns from this helper only, so the test body goes on unless
    // it checks for that failure.
    void Open() {
        Configure(0);
        ASSERT_NE(OpenReceiver(), nullptr);
    }
    // Ticks Operation Preferences and every visible box that is enabled.
    void TickOptions() {
        // The Operation Preferences box is ticked first because the tests below show every option
        // box disabled while it is unticked. The loop then skips any box that is still disabled.
        receiver->chkProgramDeviceOptions->setChecked(true);
        for (QCheckBox* box : receiver->chkDeviceOptions)
            if (box->isEnabled()) box->setChecked(true);
    }
    // Applies a receiver mode to general row 01 as the user does.
    void ApplyMode(int entry) {
        // The row is ticked only when it is not ticked already. The entry is set, the row is
        // selected again and the entry is set once more, so the chosen entry is the one in place
        // just before Apply, whatever the reselection does to the editor. Apply then stores it in
        // the row.
        Select(kDmxGeneral, 1);
        if (!Row(kDmxGeneral, 1).checked) Check(kDmxGeneral, 1, true);
        Editor(kDmxGeneral)->combo->setCurrentIndex(entry);
        Select(kDmxGeneral, 1);
        Editor(kDmxGeneral)->combo->setCurrentIndex(entry);
        Editor(kDmxGeneral)->apply->click();
    }
    // Returns the indexes of enabled boxes in ascending order, so tests can compare against
    // literal vectors such as {0, 1, 2, 3, 4}. Visibility is not looked at.
    std::vector<int> EnabledBoxes() const {
        std::vector<int> out;
        for (size_t i = 0; i < receiver->chkDeviceOptions.size(); ++i)
            if (receiver->chkDeviceOptions[i]->isEnabled()) out.push_back(static_cast<int>(i));
        return out;
    }
    // Looks at the checked state alone, hidden boxes included. This is how the hidden-box test
    // sees boxes 5 and 6.
    std::vector<int> CheckedBoxes() const {
        std::vector<int> out;
        for (size_t i = 0; i < receiver->chkDeviceOptions.size(); ++i)
            if (receiver->chkDeviceOptions[i]->isChecked()) out.push_back(static_cast<int>(i));
        return out;
    }
};

}  // namespace

// The window opens wide with Advanced shown, with an outer size of 15550 by 7450 twips. Focus is
// on the editable serial number, and the parent form is disabled while the window is open.
TEST_F(ReceiverWindowTest, OpensWideFromItsDevicesItemInTheServiceView) {
    Open();
    EXPECT_EQ(receiver->objectName(), "KX_GEN_DMX588Programmer");
    EXPECT_EQ(receiver->windowTitle(), "DMX-588 Data Receiver");
    // After opening, the supported device list holds exactly one entry, the DMX-588.
    ASSERT_EQ(gSupportedDevices.size(), 1u);
    EXPECT_EQ(gSupportedDevices[0].Model, "DMX-588");
    EXPECT_FALSE(form->isEnabled());
    EXPECT_TRUE(receiver->mAdvancedShown);
    EXPECT_EQ(platform::OuterPixelsForClient(receiver->size()),
              QSize(TwipsToPixels(15550), TwipsToPixels(7450)));
    EXPECT_EQ(receiver->cmdAdvanced->text(), "Hide Ad&vanced Settings");
    EXPECT_EQ(receiver->focusWidget(), receiver->txtSerialNumber);
    EXPECT_FALSE(receiver->txtSerialNumber->isReadOnly());
    EXPECT_TRUE(receiver->txtVersion->isReadOnly());
    EXPECT_FALSE(receiver->ChannelFrequencyConfirmed());
    // Each frame is found by object name. It must exist, carry its exact caption (including the
    // leading spaces of the preferences title) and be visible. A missing frame ends the test at
    // once.
    const std::pair<const char*, const char*> frames[] = {
        {"fraGeneralDetails", "General Details"},
        {"fraProgrammableOptions", "Programmable Options"},
        {"fraDevicePreferences", "     Operation Preferences"},
        {"fraWirelessSettingsOptions", "Wireless Settings"}};
    for (const auto& [name, caption] : frames) {
        auto* frame = receiver->findChild<QGroupBox*>(name);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_EQ(frame->title(), caption);
        EXPECT_TRUE(frame->isVisible()) << name;
    }
    // Production controls: serial number and Reset; no alignment, no tests,
    // no Device Configuration, no capcode list.
    EXPECT_TRUE(receiver->cmdReset->isVisible());
    EXPECT_TRUE(receiver->chkSNAutoIncrement->isVisible());
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             receiver->cmdFrequencyAlignment, receiver->txtFrequencyAlignment,
             receiver->lblFrequencyAlignment, receiver->cmdSupervisionTest, receiver->cmdTest,
             receiver->cmdTx1Test, receiver->cmbAlertNumber, receiver->fraDeviceConfiguration,
             receiver->lvwCapcodesOptions, Editor(kDmxCapcodes)->text, Editor(kDmxCapcodes)->apply})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    // The five visible option boxes fit without scrolling; 5 and 6 hidden.
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(receiver->chkDeviceOptions[i]->isVisible(), i < 5) << i;
    // With every visible box fitting, the scroll bar stays disabled.
    EXPECT_FALSE(receiver->scrDeviceOptions->isEnabled());
    // Toolbar actions are compared by object name and in order, so a reordered or extra action
    // fails the check.
    QStringList keys;
    for (QAction* a : receiver->tlbMenu->actions()) keys << a->objectName();
    EXPECT_EQ(keys,
              QStringList({"cmdClose", "cmdRead", "cmdProgram", "cmdCustomAlerts", "cmdHelp"}));
    // The caption keeps its four trailing spaces.
    EXPECT_EQ(receiver->tlbMenu->findChild<QAction*>("cmdCustomAlerts")->text(), "Alerts    ");
    // Positions are given in twips and converted with TwipsToPixels, so the checks hold at any
    // pixel density the conversion handles.
    EXPECT_EQ(receiver->lblInfo->geometry().top(), TwipsToPixels(6800));
    EXPECT_EQ(receiver->lblInfo->geometry().left(), TwipsToPixels(105));
    EXPECT_EQ(receiver->prgProgress->geometry().left(), TwipsToPixels(5295));
    // The general list made 2450 taller covers the capcode list's place.
    EXPECT_EQ(receiver->lvwGeneralOptions->height(), TwipsToPixels(3950));
    // ControlsCutOff lists the controls that do not fit in the window. The list is printed, joined
    // by semicolons, when the check fails.
    const QStringList cut = ControlsCutOff(receiver);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("; ")).toStdString();
    // Every control must carry an object name. Comparing the joined list with an empty string
    // prints the offenders.
    EXPECT_EQ(UnnamedControls(receiver).join(QStringLiteral(", ")).toStdString(), "");
}

TEST_F(ReceiverWindowTest, AdvancedSettingsNarrowAndWidenAboutTheCentreWithinTheScreen) {
    Open();
    // The window's own round trip: narrowed by the button, widened again.
    receiver->cmdAdvanced->click();
    EXPECT_EQ(receiver->cmdAdvanced->text(), "Ad&vanced Settings");
    // Narrowed, the outer width drops to 9100 twips and focus moves to the general list. Widening
    // restores 15550 twips with focus on the preferences box.
    EXPECT_EQ(platform::OuterPixelsForClient(receiver->size()).width(), TwipsToPixels(9100));
    EXPECT_EQ(receiver->focusWidget(), receiver->lvwGeneralOptions);
    receiver->cmdAdvanced->click();
    EXPECT_EQ(platform::OuterPixelsForClient(receiver->size()).width(), TwipsToPixels(15550));
    EXPECT_EQ(receiver->focusWidget(), receiver->chkProgramDeviceOptions);
    struct Case {
        double left;
        bool show;
        double expectLeft;
    };
    // Worked numbers with widths 9100 and 15550 and a screen of 19200. Narrowing from 1000 keeps
    // the centre 1000 + 7775 = 8775, so the left becomes 8775 - 4550 = 4225. From 8000 the wide
    // left would be 4775 and its right edge 20325, past 19200, so the left becomes 19200 - 100 -
    // 15550 = 3550. From 2000 the left would be -1225, so it becomes 100.
    const Case cases[] = {
        {1000, false, 4225},  // narrowed: the centre kept
        {4225, true, 1000},   // and back
        {8000, true, 3550},   // the right edge ends 100 twips inside the screen
        {2000, true, 100},    // a left below 0 becomes 100
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(PlaceAdvancedView(c.left, 9100, 15550, c.show, 19200).left, c.expectLeft)
            << c.left;
}

TEST_F(ReceiverWindowTest, RowsValueRulesAndWhatATickStores) {
    Open();
    const char* general[] = {"01 - Receiver Mode", "02 - Capcode Monitoring Range - Lower Limit",
                             "03 - Capcode Monitoring Range - Upper Limit", "04 - Date & Time"};
    const char* wireless[] = {"01 - Rx Channel",       "02 - Rx Baud Rate", "03 - Rx Deviation",
                              "04 - Rx Squelch Level", "05 - IF Bandwidth", "06 - RSSI (dBm)"};
    ASSERT_EQ(receiver->lvwGeneralOptions->topLevelItemCount(), 4);
    ASSERT_EQ(receiver->lvwWirelessSettingsOptions->topLevelItemCount(), 6);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(receiver->lvwGeneralOptions->topLevelItem(r)->text(0), general[r]);
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(receiver->lvwWirelessSettingsOptions->topLevelItem(r)->text(0), wireless[r]);

    // The lower limit: clamped and written with seven digits on leaving.
    Select(kDmxGeneral, 2);
    Check(kDmxGeneral, 2, true);
    QLineEdit* text = Editor(kDmxGeneral)->text;
    ASSERT_TRUE(text->isVisible());
    // ValidateText rewrites the field and returns true in every case listed. Empty and 0 become
    // 0000001, 123 is padded to 0000123, and 9999999 is clamped to 2097151.
    const std::pair<const char*, const char*> rules[] = {
        {"", "0000001"}, {"123", "0000123"}, {"9999999", "2097151"}, {"0", "0000001"}};
    for (const auto& [typed, shown] : rules) {
        text->setText(typed);
        EXPECT_TRUE(Editor(kDmxGeneral)->ValidateText());
        EXPECT_EQ(text->text(), shown) << typed;
    }
    text->clear();
    text->setFocus();
    // Keystrokes other than digits are dropped, so typing a1b2 leaves 12.
    QTest::keyClicks(text, "a1b2");
    EXPECT_EQ(text->text(), "12");
    // Seven digits at most.
    QTest::keyClicks(text, "345678");
    EXPECT_EQ(text->text(), "1234567");

    // Ticking empty rows stores the editor's preselection.
    struct Tick {
        int list;
        int row;
        QString stored;
    };
    const Tick ticks[] = {{kDmxWireless, 2, "1200"},
                          {kDmxWireless, 3, DeviationText("5", true)},
                          {kDmxWireless, 4, "0"},
                          {kDmxWireless, 5, "12.50 kHz"},
                          {kDmxGeneral, 1, "Data Receiver"}};
    for (const Tick& t : ticks) {
        Select(t.list, t.row);
        Check(t.list, t.row, true);
        // The value is read back from the row's model, so the preselection is stored and not only
        // shown in the editor.
        EXPECT_EQ(Row(t.list, t.row).value, t.stored) << t.list << " " << t.row;
        EXPECT_EQ(Row(t.list, t.row).checked, true);
    }
    // The four ticked wireless rows give the count in the Clear caption. A ticked row's text is
    // drawn in pure blue.
    EXPECT_EQ(Editor(kDmxWireless)->clear->text(), "Clear Checked (4)");
    EXPECT_EQ(receiver->lvwWirelessSettingsOptions->topLevelItem(1)->foreground(0).color(),
              QColor(0, 0, 255));

    // Date & Time: "N/A", no editor; a tick keeps its value.
    receiver->models[kDmxGeneral]->SetValue(4, "Monday, 03/14/22 01:05 PM");
    Select(kDmxGeneral, 4);
    // When selected, the row shows only the N/A label; neither the combo nor the text editor
    // appears.
    EXPECT_TRUE(Editor(kDmxGeneral)->naLabel->isVisible());
    EXPECT_FALSE(Editor(kDmxGeneral)->combo->isVisible());
    EXPECT_FALSE(Editor(kDmxGeneral)->text->isVisible());
    Check(kDmxGeneral, 4, true);
    EXPECT_EQ(Row(kDmxGeneral, 4).value, "Monday, 03/14/22 01:05 PM");
}

TEST_F(ReceiverWindowTest, RssiRefusesItsTickWithThreeBlinks) {
    Open();
    // Ticking RSSI is refused: the row stays unticked and keeps -85. At least 60 counts of
    // gTickCount pass during the refusal. The info label holds its message but ends hidden, and
    // the window stays enabled with focus back on the wireless list.
    receiver->models[kDmxWireless]->SetValue(6, "-85");
    const qint64 before = gTickCount;
    Select(kDmxWireless, 6);
    Check(kDmxWireless, 6, true);
    EXPECT_FALSE(Row(kDmxWireless, 6).checked);
    EXPECT_EQ(Row(kDmxWireless, 6).value, "-85");
    EXPECT_GE(gTickCount - before, 60);
    EXPECT_EQ(receiver->lblInfo->text(), "Selected option is not supported or not programmable.");
    EXPECT_FALSE(receiver->lblInfo->isVisible());
    EXPECT_TRUE(receiver->isEnabled());
    EXPECT_EQ(receiver->focusWidget(), receiver->lvwWirelessSettingsOptions);
}

TEST_F(ReceiverWindowTest, RxChannelListsTheChannelsOnlyOnceConfirmedAndStoresItsNumber) {
    Open();
    Select(kDmxWireless, 1);
    // Before the channel frequencies are confirmed, the Rx Channel combo has no entries.
    EXPECT_EQ(Editor(kDmxWireless)->combo->count(), 0);
    receiver->cmdChannelFrequencyAssignment->click();
    auto* dialog = qobject_cast<KX_GEN_ChannelFrequencyAssignment*>(
        Showing("KX_GEN_ChannelFrequencyAssignment"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(receiver->isEnabled());
    // Nine secondary frequencies are typed, 450.1250 up to 458.1250, and Save must succeed.
    for (int i = 0; i < 9; ++i)
        dialog->txtSecFrequency[static_cast<size_t>(i)]->setText(
            QStringLiteral("45%1.1250").arg(i));
    ASSERT_TRUE(dialog->Save());
    // Pending deferred deletions run here so the dialog's teardown has happened before the window
    // is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(receiver->ChannelFrequencyConfirmed());
    EXPECT_TRUE(receiver->isEnabled());
    // No refill: the entries come with the next click on the row.
    EXPECT_EQ(Editor(kDmxWireless)->combo->count(), 0);
    // Selecting another row and coming back refills the combo, now with nine entries.
    Select(kDmxWireless, 2);
    Select(kDmxWireless, 1);
    ASSERT_EQ(Editor(kDmxWireless)->combo->count(), 9);
    Check(kDmxWireless, 1, true);
    // Index 2 is applied and stored as 3, so the row holds a one-based channel number.
    Editor(kDmxWireless)->combo->setCurrentIndex(2);
    Editor(kDmxWireless)->apply->click();
    EXPECT_EQ(Row(kDmxWireless, 1).value, "3");
}

TEST_F(ReceiverWindowTest, TheReceiverModeGovernsTheOperationPreferences) {
    Open();
    // Unticked, every box and the Clear button are disabled.
    EXPECT_TRUE(EnabledBoxes().empty());
    EXPECT_FALSE(receiver->cmdClearDeviceOptions->isEnabled());
    TickOptions();
    EXPECT_EQ(EnabledBoxes(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(CheckedBoxes(), (std::vector<int>{0, 1, 2, 3, 4}));
    // Entry 1 stores HB-8xx Monitoring Receiver and leaves only box 3 enabled. The other boxes
    // also lose their ticks, so the Clear caption counts 1.
    ApplyMode(1);
    EXPECT_EQ(Row(kDmxGeneral, 1).value, "HB-8xx Monitoring Receiver");
    EXPECT_EQ(EnabledBoxes(), (std::vector<int>{3}));
    EXPECT_EQ(CheckedBoxes(), (std::vector<int>{3}));
    EXPECT_EQ(receiver->cmdClearDeviceOptions->text(), "Clear Checked (1)");
    // Back on entry 0, every visible box is enabled again, but the boxes cleared under mode 1 stay
    // unchecked.
    ApplyMode(0);
    EXPECT_EQ(EnabledBoxes(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(CheckedBoxes(), (std::vector<int>{3}));
    // Unticked again: every box disabled whatever the mode.
    receiver->chkProgramDeviceOptions->setChecked(false);
    EXPECT_TRUE(EnabledBoxes().empty());
    EXPECT_FALSE(receiver->cmdClearDeviceOptions->isEnabled());
    // The public mode helpers.
    EXPECT_EQ(receiver->GetReceiverMode("1", true), "HB-8xx Monitoring Receiver");
    EXPECT_EQ(receiver->GetReceiverMode("7", true), "Data Receiver");
    EXPECT_EQ(receiver->GetReceiverMode("HB-8xx Monitoring Receiver", false), "1");
    EXPECT_EQ(receiver->GetReceiverMode("", false), "0");
    QComboBox combo;
    // LoadReceiverModeCombo fills the combo and selects the entry whose data matches. Data 2
    // matches no entry and leaves no selection.
    receiver->LoadReceiverModeCombo(&combo, 1);
    EXPECT_EQ(combo.currentText(), "HB-8xx Monitoring Receiver");
    EXPECT_EQ(combo.currentData().toInt(), 1);
    receiver->LoadReceiverModeCombo(&combo, 2);
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST_F(ReceiverWindowTest, HiddenBoxesCountAndAreClearedWithTheOthers) {
    Open();
    receiver->chkProgramDeviceOptions->setChecked(true);
    // As a read leaves them: bits 5 and 6 and box 3.
    for (size_t i : {3u, 5u, 6u}) receiver->chkDeviceOptions[i]->setChecked(true);
    // The Clear caption counts checked boxes, hidden ones included, so boxes 3, 5 and 6 give 3.
    EXPECT_EQ(receiver->cmdClearDeviceOptions->text(), "Clear Checked (3)");
    // Clear unchecks the hidden boxes as well as the visible ones.
    receiver->cmdClearDeviceOptions->click();
    EXPECT_TRUE(CheckedBoxes().empty());
    EXPECT_EQ(receiver->cmdClearDeviceOptions->text(), "Clear Checked (0)");
}

TEST_F(ReceiverWindowTest, ApplyAndNextStopsInACheckedNextRowAndOtherwiseOnTheList) {
    Open();
    // Checked next row: its editor takes the focus.
    Check(kDmxGeneral, 3, true);
    Select(kDmxGeneral, 2);
    Check(kDmxGeneral, 2, true);
    Editor(kDmxGeneral)->text->setText("42");
    Editor(kDmxGeneral)->apply->click();
    // 42 is padded to seven digits on Apply. The selection moves on to row 03 and focus goes to
    // its text editor.
    EXPECT_EQ(Row(kDmxGeneral, 2).value, "0000042");
    EXPECT_EQ(receiver->models[kDmxGeneral]->Selected(), 3);
    EXPECT_EQ(receiver->focusWidget(), Editor(kDmxGeneral)->text);
    // Unchecked next row: the list.
    Editor(kDmxGeneral)->apply->click();
    EXPECT_EQ(receiver->models[kDmxGeneral]->Selected(), 4);
    EXPECT_EQ(receiver->focusWidget(), receiver->lvwGeneralOptions);
    // The last row: the list, the selection kept.
    Select(kDmxWireless, 6);
    Editor(kDmxWireless)->apply->click();
    EXPECT_EQ(receiver->models[kDmxWireless]->Selected(), 6);
    EXPECT_EQ(receiver->focusWidget(), receiver->lvwWirelessSettingsOptions);
}

TEST_F(ReceiverWindowTest, CustomAlertsOpensOverTheDisabledWindowAndCloseWaitsForIt) {
    Open();
    receiver->tlbMenu->findChild<QAction*>("cmdCustomAlerts")->trigger();
    auto* alerts =
        qobject_cast<KX_GEN_CustomAlertsProgrammer*>(Showing("KX_GEN_CustomAlertsProgrammer"));
    ASSERT_NE(alerts, nullptr);
    // The checks below need Loaded to be true, and the test stops if WaitFor gives up.
    ASSERT_TRUE(WaitFor([alerts] { return alerts->Loaded(); }));
    EXPECT_EQ(alerts->mLoadingForm, receiver);
    EXPECT_FALSE(receiver->isEnabled());
    // While the alerts window is open, closing the receiver is refused.
    EXPECT_FALSE(receiver->close());
    // The responder answers the Add button's file dialog with one WAV path in the test folder. It
    // is removed right after, so later dialogs are not answered by it.
    SetFilesDialogResponder([this](bool, const DatabaseFileDialog&) {
        return std::optional<QStringList>(QStringList{Folder() + "/any.wav"});
    });
    alerts->cmdAdd->click();
    SetFilesDialogResponder(nullptr);
    ASSERT_EQ(alerts->RowCount(), 1);
    EXPECT_EQ(alerts->Row(0)->text(0), "Alert 01 (Custom)");
    EXPECT_TRUE(alerts->close());
    // Once the alerts window has closed and deferred deletions have run, the receiver is enabled
    // again and can close.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(receiver->isEnabled());
    EXPECT_TRUE(receiver->close());
}

TEST_F(ReceiverWindowTest, EscapeClosesTheWindowUnlessItIsBusy) {
    Open();
    receiver->activateWindow();
    {
        // While the guard lives, Escape leaves the window open. The guard ends at the closing
        // brace.
        ProgrammerWindow::BusyGuard busy(receiver);
        QTest::keyClick(receiver, Qt::Key_Escape);
        EXPECT_TRUE(receiver->isVisible());
    }
    // The QPointer becomes null if the window is deleted, so the check accepts either a hidden or
    // a deleted window.
    QPointer<QWidget> window = receiver;
    QTest::keyClick(receiver, Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!window || !window->isVisible());
    EXPECT_TRUE(form->isEnabled());
    // The pointer is cleared so nothing later uses a window that may be gone.
    receiver = nullptr;
}
