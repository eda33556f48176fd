// The intercom station window: opening by its menu item, lists and rows,
// the box and list rules, the advanced view, Enter and the inert schedule.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "platform/Twips.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/intercom/IntercomFixture.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/TickCounter.h"
#include "support/UnnamedControls.h"
#include "support/WindowGeometry.h"

using platform::PixelsToTwips;
using platform::TwipsToPixels;

// Fixture for the intercom window, adding an opener and shortcuts for the two frame boxes and for
// the state of a list.
class IntercomWindowTest : public IntercomTest {
  protected:
    void Open() {
        Configure(0);
        // The window must open on the configuration chosen by Configure(0); otherwise the test
        // stops here.
        ASSERT_NE(OpenIntercom(), nullptr);
    }
    // Both frame boxes ticked, as the user does to change boxes.
    void OpenFrames() {
        intercom->chkProgramDeviceConfiguration->setChecked(true);
        intercom->chkProgramDeviceOptions->setChecked(true);
    }
    bool ListOpen(int list) const {
        // A list counts as open only when the list, its clear button and its value label are all
        // enabled; the value editors are checked separately.
        RowEditor* e = Editor(list);
        return e->List()->isEnabled() && e->clear->isEnabled() && e->valueLabel->isEnabled();
    }
};

TEST_F(IntercomWindowTest, OpensWideFromItsMenuItemAndClosingGivesTheMainWindowBack) {
    Open();
    EXPECT_EQ(intercom->objectName(), "KX_GEN_LQT36xxProgrammer");
    EXPECT_EQ(intercom->windowTitle(), "LQT36xx Intercom Station");
    // Opening registers exactly one supported device, LQT36xx at version 1.03.
    ASSERT_EQ(gSupportedDevices.size(), 1u);
    EXPECT_EQ(gSupportedDevices[0].Model, "LQT36xx");
    EXPECT_DOUBLE_EQ(gSupportedDevices[0].Version, 1.03);
    // The main form stays disabled for as long as the station window is open.
    EXPECT_FALSE(form->isEnabled());
    EXPECT_TRUE(intercom->mAdvancedShown);
    // The outer size is compared in pixels converted from 15050 by 11865 twips, the wide, advanced
    // size.
    EXPECT_EQ(platform::OuterPixelsForClient(intercom->size()),
              QSize(TwipsToPixels(15050), TwipsToPixels(11865)));
    EXPECT_EQ(intercom->focusWidget(), intercom->txtSerialNumber);
    EXPECT_EQ(intercom->cmbAlertNumber->currentText(), "12 - Alert 12 (Custom)");
    EXPECT_EQ(Editor(kIcmCapcodes)->alertLevel->currentText(), "0 - Default");
    EXPECT_EQ(Editor(kIcmCapcodes)->increment->text(), "01");
    EXPECT_EQ(intercom->txtSNIncrement->text(), "01");
    // The options panel scrolls inside its viewport.
    const QStringList cut = ControlsCutOff(intercom, {QStringLiteral("pbxDeviceOptionsSec")});
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("; ")).toStdString();
    // Compared as a joined string, so a failure prints the names of any unnamed controls.
    EXPECT_EQ(UnnamedControls(intercom).join(QStringLiteral(", ")).toStdString(), "");
    // Tool bar: three keys, the spacer, then Alerts, Schedule and Help.
    QStringList keys;
    for (QAction* a : intercom->tlbMenu->actions())
        keys << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    EXPECT_EQ(keys, QStringList({"cmdClose", "cmdRead", "cmdProgram", "|", "cmdCustomAlerts",
                                 "cmdToneSchedule", "cmdHelp"}));
    // The options scroll in a 1500-twip viewport; the hidden configuration
    // boxes 4-11 are not shown.
    EXPECT_TRUE(intercom->scrDeviceOptions->isEnabled());
    // Boxes 0 to 3 are visible and 4 to 11 hidden, twelve boxes in all.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Box(i)->isVisible(), i < 4) << i;
    // Closing gives the main window back.
    intercom->cmdClose->click();
    // Posting the close leaves the window to deleteLater, so deferred deletes are flushed before
    // checking that it is gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(ShowingWindow("KX_GEN_LQT36xxProgrammer"), nullptr);
}

TEST_F(IntercomWindowTest, ListsHoldTheirRowsAndColumns) {
    Open();
    struct Case {
        int list;
        int rows;
        int columns;
        int statusColumn;
        int row;
        const char* text;
    };
    // Rows are 1-based in these cases and read at index row - 1; Status is always the last column,
    // and zone rows 2 to 10 carry zones 1 to 9 with a trailing space.
    const Case cases[] = {
        {kIcmGeneral, 8, 4, 3, 8, "08 - Security Key"},
        {kIcmGeneral, 8, 4, 3, 1, "01 - Station ID"},
        {kIcmCapcodes, 8, 6, 5, 8, "08 - Capcode 8"},
        {kIcmDirectory, 99, 3, 2, 99, "99 - Station 99 Name"},
        {kIcmDirectory, 99, 3, 2, 1, "01 - Station 1 Name"},
        {kIcmZones, 10, 6, 5, 1, "01 - PA Announcement Zone All Capcode"},
        {kIcmZones, 10, 6, 5, 2, "02 - PA Announcement Zone 1 Capcode "},
        {kIcmZones, 10, 6, 5, 10, "10 - PA Announcement Zone 9 Capcode "},
        {kIcmFmRadio, 3, 3, 2, 1, "01 - Frequency (MHz)"},
        {kIcmWireless, 14, 3, 2, 14, "14 - RSSI (dBm)"},
        {kIcmWireless, 14, 3, 2, 12, "12 - Two-Way Radio Channel"},
    };
    for (const Case& c : cases) {
        OptionListView* list = intercom->lists[static_cast<size_t>(c.list)];
        EXPECT_EQ(list->topLevelItemCount(), c.rows) << c.text;
        EXPECT_EQ(list->columnCount(), c.columns) << c.text;
        EXPECT_EQ(list->headerItem()->text(c.statusColumn), "Status") << c.text;
        EXPECT_EQ(list->topLevelItem(c.row - 1)->text(0), c.text);
    }
    EXPECT_EQ(intercom->lvwGeneralOptions->headerItem()->text(2), "Auto Inc.");
    // The zone list's three untitled columns are hidden.
    for (int c : {2, 3, 4}) {
        EXPECT_TRUE(intercom->lvwZoneCapcodesOptions->isColumnHidden(c)) << c;
        EXPECT_EQ(intercom->lvwZoneCapcodesOptions->headerItem()->text(c), "");
    }
    // At the opening: FM, directory and zones closed, every editor disabled.
    for (int list : {kIcmFmRadio, kIcmDirectory, kIcmZones}) EXPECT_FALSE(ListOpen(list)) << list;
    for (int list : {kIcmGeneral, kIcmCapcodes, kIcmWireless}) EXPECT_TRUE(ListOpen(list)) << list;
    // Even in the lists that start open, the value editors start disabled.
    EXPECT_FALSE(Editor(kIcmGeneral)->combo->isEnabled());
    EXPECT_FALSE(Editor(kIcmCapcodes)->text->isEnabled());
}

TEST_F(IntercomWindowTest, LcdDisplayGovernsOptionsElevenAndTwelve) {
    Open();
    OpenFrames();
    // Options 11 and 12 are checked while the LCD box is on, then the box is turned off.
    Box(0)->setChecked(true);
    Option(11)->setChecked(true);
    Option(12)->setChecked(true);
    Box(0)->setChecked(false);
    for (int i : {11, 12}) {
        EXPECT_FALSE(Option(i)->isChecked()) << i;
        EXPECT_FALSE(Option(i)->isEnabled()) << i;
    }
    // On again: enabled only with the Operation Preferences frame box, and
    // still unchecked.
    intercom->chkProgramDeviceOptions->setChecked(false);
    // The LCD box comes back on while the Operation Preferences frame box is off, which leaves
    // option 11 disabled until that frame box is ticked.
    Box(0)->setChecked(true);
    EXPECT_FALSE(Option(11)->isEnabled());
    intercom->chkProgramDeviceOptions->setChecked(true);
    EXPECT_TRUE(Option(11)->isEnabled());
    EXPECT_FALSE(Option(11)->isChecked());
    // Boxes 9-12 can be checked at 1.03; only programming warns.
    gDetectedVersion = 1.03;
    Option(9)->setChecked(true);
    EXPECT_TRUE(Option(9)->isChecked());
    EXPECT_FALSE(intercom->IsDeviceOptionSupported(9, true));
    // At 1.03 the second argument flips the answer for option 9: false with true, true with false.
    EXPECT_TRUE(intercom->IsDeviceOptionSupported(9, false));
}

TEST_F(IntercomWindowTest, WirelessRowsAreRefusedByTheirRules) {
    Open();
    OpenFrames();
    struct Case {
        int row;
        bool twoWayRadio;
        bool refused;
    };
    // Row 14 is refused even with 2-Way Radio on, rows 12 and 13 are refused only with it off, and
    // row 11 is accepted without it.
    const Case cases[] = {{14, true, true},  {12, false, true}, {13, false, true},
                          {12, true, false}, {13, true, false}, {11, false, false}};
    for (const Case& c : cases) {
        Box(2)->setChecked(c.twoWayRadio);
        // Cleared first, so the text checked below must have been set by this refusal.
        intercom->lblInfo->clear();
        // The tick taken before the check measures the blinking time of a refusal.
        const int32_t before = CurrentTick();
        Check(kIcmWireless, c.row, true);
        EXPECT_EQ(Row(kIcmWireless, c.row).checked, !c.refused) << c.row;
        if (c.refused) {
            // Three blinks of 20 ticks, the window disabled meanwhile.
            EXPECT_GE(CurrentTick() - before, 60) << c.row;
            EXPECT_EQ(intercom->lblInfo->text(),
                      "Selected option is not supported or not programmable.");
            // After blinking, the label keeps the message but is hidden, and focus returns to the
            // wireless list.
            EXPECT_FALSE(intercom->lblInfo->isVisible());
            EXPECT_EQ(intercom->focusWidget(), intercom->lvwWirelessSettingsOptions) << c.row;
        }
        EXPECT_TRUE(intercom->isEnabled());
        // Unchecked again so each case starts from an unchecked row.
        Check(kIcmWireless, c.row, false);
    }
    // 2-Way Radio off clears rows 12, 13 and disables the editor on any row.
    Box(2)->setChecked(true);
    // Rows 12 and 13 are checked through the model, while row 3 goes through Check and so gets an
    // enabled editor.
    Model(kIcmWireless)->SetChecked(12, true);
    Model(kIcmWireless)->SetChecked(13, true);
    Check(kIcmWireless, 3, true);
    EXPECT_TRUE(Editor(kIcmWireless)->combo->isEnabled());
    Box(2)->setChecked(false);
    EXPECT_FALSE(Row(kIcmWireless, 12).checked);
    EXPECT_FALSE(Row(kIcmWireless, 13).checked);
    EXPECT_TRUE(Row(kIcmWireless, 3).checked);
    EXPECT_FALSE(Editor(kIcmWireless)->combo->isEnabled());
}

TEST_F(IntercomWindowTest, BoxesOpenAndCloseTheFmDirectoryAndZoneLists) {
    Open();
    OpenFrames();
    // FM with configuration box 1.
    Box(1)->setChecked(true);
    EXPECT_TRUE(ListOpen(kIcmFmRadio));
    // The FM list opens with no row checked.
    EXPECT_EQ(Model(kIcmFmRadio)->CheckedCount(), 0);
    Model(kIcmFmRadio)->SetChecked(2, true);
    // Turning box 1 off closes the list and clears the row checked above.
    Box(1)->setChecked(false);
    EXPECT_FALSE(ListOpen(kIcmFmRadio));
    EXPECT_EQ(Model(kIcmFmRadio)->CheckedCount(), 0);
    // Box 8 alone opens the zones only.
    Option(8)->setChecked(true);
    EXPECT_TRUE(ListOpen(kIcmZones));
    EXPECT_FALSE(ListOpen(kIcmDirectory));
    // Box 7 opens both; unchecking it with 8 on closes the directory only.
    Option(7)->setChecked(true);
    EXPECT_TRUE(ListOpen(kIcmDirectory));
    // A row is checked in each list so the next step shows which list loses its rows.
    Model(kIcmDirectory)->SetChecked(5, true);
    Model(kIcmZones)->SetChecked(2, true);
    Option(7)->setChecked(false);
    EXPECT_FALSE(ListOpen(kIcmDirectory));
    EXPECT_EQ(Model(kIcmDirectory)->CheckedCount(), 0);
    EXPECT_TRUE(ListOpen(kIcmZones));
    EXPECT_TRUE(Row(kIcmZones, 2).checked);
    // Clearing a list keeps it open.
    Editor(kIcmZones)->clear->click();
    EXPECT_TRUE(ListOpen(kIcmZones));
    EXPECT_EQ(Model(kIcmZones)->CheckedCount(), 0);
    // With no row checked the value editor goes disabled, and the button shows the count "(0)".
    EXPECT_FALSE(Editor(kIcmZones)->text->isEnabled());
    EXPECT_EQ(Editor(kIcmZones)->clear->text(), "Clear Checked (0)");
}

TEST_F(IntercomWindowTest, ConfigurationBoxesApplyNothingWithTheFrameBoxOffOrDuringARead) {
    Open();
    // "Clear All" clears the hidden boxes too.
    intercom->fraDeviceConfiguration->SetBits(DecodeMask("0FF0", 12));
    OpenFrames();
    EXPECT_FALSE(Box(4)->isEnabled());
    intercom->cmdClearDeviceConfiguration->click();
    EXPECT_EQ(EncodeMask(intercom->ConfigurationForWrite()), "0000");
    // With the frame box off a box change applies no rule.
    Box(1)->setChecked(true);
    Model(kIcmFmRadio)->SetChecked(1, true);
    // With the frame box off, turning box 1 off leaves the FM list open and its row checked.
    intercom->chkProgramDeviceConfiguration->setChecked(false);
    Box(1)->setChecked(false);
    EXPECT_TRUE(ListOpen(kIcmFmRadio));
    EXPECT_TRUE(Row(kIcmFmRadio, 1).checked);
    // Nor during a read.
    intercom->chkProgramDeviceConfiguration->setChecked(true);
    Box(1)->setChecked(true);
    // mReadingDevice is set by hand to stand for a running read; it is reset afterwards so nothing
    // later runs as if a read were under way.
    intercom->mReadingDevice = true;
    Box(1)->setChecked(false);
    EXPECT_TRUE(Row(kIcmFmRadio, 1).checked);
    intercom->mReadingDevice = false;
}

TEST_F(IntercomWindowTest, AdvancedViewSizesThePanelAndMovesTheFocus) {
    Open();
    // Before the opening the panel is 105 twips narrower than the window.
    {
        // A window built but not opened shows the narrow width less 105 twips, capped by the frame
        // width; the scope destroys it before the main checks.
        KX_GEN_LQT36xxProgrammer fresh(form);
        // The 15-twip tolerance allows for rounding in twip-pixel conversion.
        EXPECT_NEAR(PixelsToTwips(fresh.pbxDetails->width()),
                    std::min(8595 - 105, 8595 - platform::kFrameWidthTwips), 15);
    }
    // The opening toggled it wide: 85 twips narrower from then on.
    EXPECT_NEAR(PixelsToTwips(intercom->pbxDetails->width()), 15050 - 85, 15);
    intercom->cmdAdvanced->click();
    EXPECT_FALSE(intercom->mAdvancedShown);
    EXPECT_EQ(intercom->cmdAdvanced->text(), "Ad&vanced Settings");
    // Hiding the advanced settings narrows the panel to 8595 less 85 twips and moves focus to the
    // general list; showing them again moves focus to the Operation Preferences frame box.
    EXPECT_NEAR(PixelsToTwips(intercom->pbxDetails->width()), 8595 - 85, 15);
    EXPECT_EQ(intercom->focusWidget(), intercom->lvwGeneralOptions);
    intercom->cmdAdvanced->click();
    EXPECT_TRUE(intercom->mAdvancedShown);
    EXPECT_EQ(intercom->cmdAdvanced->text(), "Hide Ad&vanced Settings");
    EXPECT_EQ(intercom->focusWidget(), intercom->chkProgramDeviceOptions);
}

TEST_F(IntercomWindowTest, EnterMovesOnFromTheAlertComboAndTextBoxesOnly) {
    Open();
    // The window is activated so that setFocus can give its widgets real focus.
    intercom->activateWindow();
    struct Case {
        const char* name;
        bool movesOn;
    };
    const Case cases[] = {{"txtSerialNumber", true},
                          {"cmbAlertNumber", true},
                          {"txtStationsDirectoryOptionsValue", true},
                          {"cmbGeneralOptionsValue", false},
                          {"cmbWirelessSettingsOptionsValue", false}};
    for (const Case& c : cases) {
        QWidget* start = intercom->findChild<QWidget*>(c.name);
        ASSERT_NE(start, nullptr) << c.name;
        // Each widget is enabled and shown first, since some start disabled or hidden and could
        // not take focus.
        start->setEnabled(true);
        start->show();
        start->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), start) << c.name;
        // With no default button, Return cannot be consumed by a button, so any move of focus
        // comes from the widget's own handling.
        intercom->SetDefaultButton(nullptr);
        QTest::keyClick(start, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget() != start, c.movesOn) << c.name;
        // Any popup the key opened is closed before the next case takes focus.
        if (auto* combo = qobject_cast<QComboBox*>(start)) combo->hidePopup();
    }
}

TEST_F(IntercomWindowTest, ToneScheduleDoesNothingFromAnyOfItsPlaces) {
    Open();
    ASSERT_EQ(intercom->mnuSchedule->actions().size(), 2);
    EXPECT_EQ(intercom->mnuSchedule->actions()[0]->text(), "&Weekly Tone && Bell Schedule");
    // The schedule is reached three ways, by button click, by the tool bar action and through the
    // button's menu, and none of them opens anything.
    intercom->cmdToneSchedule->click();
    intercom->tlbMenu->findChild<QAction*>("cmdToneSchedule")->trigger();
    auto* button = intercom->tlbMenu->findChild<QToolButton*>("cmdToneSchedule");
    ASSERT_NE(button, nullptr);
    button->showMenu();
    // Events are processed so a menu or window opened by the clicks would be showing by the checks
    // below.
    QApplication::processEvents();
    EXPECT_FALSE(intercom->mnuSchedule->isVisible());
    EXPECT_EQ(ShowingWindow("KX_GEN_ToneSchedule"), nullptr);
    EXPECT_TRUE(intercom->isEnabled());
}

TEST_F(IntercomWindowTest, AutoReadAgainstASilentStationReadsNothingAndSaysNothing) {
    devsim::DeviceSimulator& device = AddIntercom();
    // The station never answers, and Configure(1, true) makes the window read as it opens.
    device.SetSilent(true);
    Configure(1, true);
    ASSERT_NE(OpenIntercom(), nullptr);
    // Only blank lines and the queries ?VM, "?V " and ?S may have been sent; nothing beyond them
    // is tried against a silent station.
    for (const std::string& line : device.TranscriptLines())
        EXPECT_TRUE(line.empty() || line == "?VM" || line == "?V " || line == "?S") << line;
    EXPECT_TRUE(messages.empty());
    // Nothing is read, and no message is shown, so row 1 of the general list stays empty.
    EXPECT_EQ(Row(kIcmGeneral, 1).value, "");
}
