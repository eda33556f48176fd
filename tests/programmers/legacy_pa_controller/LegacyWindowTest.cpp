// The legacy PA controller window: its way in from the Devices menu, the
// opening state, the frames and their title boxes, the lists' editors and
// the entry rules of its fields.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include "platform/Twips.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/legacy_pa_controller/LegacyFixture.h"
#include "programmers/legacy_pa_controller/LegacyPaLists.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "shell/MenuTable.h"
#include "shell/Startup.h"
#include "support/UnnamedControls.h"
#include "support/WindowGeometry.h"

using platform::TwipsToPixels;

namespace {

// Copies gSupportedDevices as model/version pairs, so a test can compare the devices the window
// currently accepts with an expected list.
std::vector<std::pair<QString, double>> LegacyAccepted() {
    std::vector<std::pair<QString, double>> out;
    for (const SupportedDevice& d : gSupportedDevices) out.emplace_back(d.Model, d.Version);
    return out;
}

// The accepted list expected while the legacy window is open: both models from version 1.00.
const std::vector<std::pair<QString, double>> kLegacyList = {{"LQT3355", 1.00}, {"LQT3385", 1.00}};

}  // namespace

TEST(LegacyMenuRoute, OlderFirmwareOpensTheLegacyWindow) {
    const MenuItemRow* item = FindMenuItem(MenuId::WirelessDevices, 0);
    ASSERT_NE(item, nullptr);
    const struct {
        const char* model;
        double version;
        const char* window;
    } cases[] = {{"LQT3355", 3.10, "KX_GEN_SpeakerProgrammer"},
                 {"LQT3355", 3.17, "KX_GEN_SpeakerProgrammer"},
                 {"LQT3355", 3.18, "KX_GEN_LQT33xxProgrammer"},
                 {"LQT3385", 3.99, "KX_GEN_SpeakerProgrammer"},
                 {"LQT3385", 4.00, "KX_GEN_LQT33xxProgrammer"},
                 {"LQT30xx", 1.00, "KX_GEN_LQT33xxProgrammer"},
                 {"N/A", 0, "KX_GEN_LQT33xxProgrammer"}};
    for (const auto& c : cases) {
        const MenuItemRow routed = RoutedMenuItem(*item, QString::fromLatin1(c.model), c.version);
        EXPECT_EQ(routed.window, c.window) << c.model << " " << c.version;
        // Derived from the routed window rather than stored in the case, so the accepted rows are
        // checked against the window the routing actually chose.
        const bool legacy = routed.window == QLatin1String("KX_GEN_SpeakerProgrammer");
        EXPECT_EQ(routed.accepted,
                  legacy ? (std::vector<AcceptedRow>{{"LQT3355", 1.00}, {"LQT3385", 1.00}})
                         : item->accepted);
    }
    // Other items have no alternative.
    const MenuItemRow* speaker = FindMenuItem(MenuId::WirelessDevices, 1);
    // Item 1 keeps its own window even for a model and firmware that route item 0 to the legacy
    // window.
    EXPECT_EQ(RoutedMenuItem(*speaker, "LQT3355", 3.10).window, speaker->window);
}

// A 3.10 LQT3355 opens the legacy window with its title, its accepted list, a wide 14800 by 10200
// twip frame and the preset field texts.
TEST_F(LegacyTest, AnOlderControllerOpensTheLegacyWindowWideWithItsPresets) {
    ASSERT_NE(OpenLegacy("LQT3355", "3.10"), nullptr);
    EXPECT_EQ(legacy->objectName(), "KX_GEN_SpeakerProgrammer");
    EXPECT_EQ(legacy->windowTitle(), "LQT3355 / LQT3385 Programmer");
    EXPECT_EQ(LegacyAccepted(), kLegacyList);
    // OuterPixelsForClient turns the client size into the outer frame size, which is what the twip
    // values describe.
    EXPECT_EQ(platform::OuterPixelsForClient(legacy->size()),
              QSize(TwipsToPixels(14800), TwipsToPixels(10200)));
    EXPECT_EQ(legacy->cmdAdvanced->text(), "Hide Ad&vanced Settings");
    EXPECT_EQ(legacy->focusWidget(), legacy->txtSerialNumber);
    EXPECT_EQ(legacy->txtSerialNumber->maxLength(), 7);
    EXPECT_EQ(legacy->txtSecurityKey->text(), "274");
    EXPECT_EQ(Editor(kLegacyCapcodes)->text->text(), "0000000");
    EXPECT_EQ(legacy->txtPairedCapcode->text(), "0000000");
    EXPECT_EQ(legacy->txtNotifyCapcode->text(), "0000000");
    EXPECT_EQ(legacy->txtPLTone->text(), "000.0");
    EXPECT_EQ(legacy->txtFrequencyAlignment->text(), "+0");
    for (QLineEdit* box :
         {legacy->txtRx1Frequency, legacy->txtTx1Frequency, legacy->txtRx2Frequency,
          legacy->txtTx2Frequency, legacy->txtNotifyFrequency})
        EXPECT_EQ(box->text(), "000.0000") << box->objectName().toStdString();
    EXPECT_EQ(legacy->cmbPower->currentIndex(), 7);
    // -1 means the baud rate combo opens with no item selected, unlike power at index 7.
    EXPECT_EQ(legacy->cmbTxBaudRate->currentIndex(), -1);
    // The service view unlocked the secured fields: Edit is spent, the Rx
    // frequency and the transceiver frames are open, power enabled, and each
    // frame's inputs wait for its title box.
    EXPECT_FALSE(legacy->cmdEdit->isEnabled());
    EXPECT_FALSE(legacy->txtRx1Frequency->isReadOnly());
    EXPECT_TRUE(legacy->txtRx1RSSI->isVisible());
    EXPECT_TRUE(legacy->chkProgramPrimaryTransceiverrSettings->isEnabled());
    EXPECT_TRUE(legacy->cmbPower->isEnabled());
    EXPECT_FALSE(legacy->cmbTxDeviation->isEnabled());
    EXPECT_TRUE(legacy->txtPLTone->isReadOnly());
    EXPECT_TRUE(legacy->txtTx1Frequency->isReadOnly());
    EXPECT_FALSE(legacy->fraAlphanumericDisplay->isVisible());
    // Both lists grey and unchecked; the option editor shows "N/A".
    EXPECT_EQ(legacy->models[kLegacyOptions]->CheckedCount(), 0);
    // With no option checked, the option editor shows its "N/A" label and the capcode editor's
    // text box is disabled.
    EXPECT_TRUE(Editor(kLegacyOptions)->naLabel->isVisible());
    EXPECT_FALSE(Editor(kLegacyCapcodes)->text->isEnabled());
    EXPECT_EQ(Editor(kLegacyOptions)->clear->text(), "Clear Checked (0)");
    // Both helpers must return nothing; pbxDeviceOptionsSec is excluded from the first, and
    // joining the results puts any offenders into the failure message.
    const QStringList cut = ControlsCutOff(legacy, {QStringLiteral("pbxDeviceOptionsSec")});
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(UnnamedControls(legacy).join(QStringLiteral(", ")).toStdString(), "");
    // Narrowing: 8595 twips, 3102.5 twips to the right.
    const int left = legacy->x();
    legacy->cmdAdvanced->click();
    EXPECT_EQ(platform::OuterPixelsForClient(legacy->size()).width(), TwipsToPixels(8595));
    EXPECT_NEAR(legacy->x() - left, TwipsToPixels(3102.5), 1);
    EXPECT_EQ(legacy->cmdAdvanced->text(), "Ad&vanced Settings");
}

TEST_F(LegacyTest, TheCurrentFirmwareKeepsTheCurrentWindow) {
    // LQT3385 at 4.17 is past the 4.00 threshold, so the program is started and the menu item run
    // in the ordinary way, and the current window must open.
    sim = &AddPaController("LQT3385", "4.17");
    Configure(1);
    form = StartProgram(lock);
    ASSERT_NE(form, nullptr);
    ConnectToDevice(false, false, nullptr);
    form->RunMenuItem(MenuId::WirelessDevices, 0);
    EXPECT_EQ(form->LastOpenedWindow()->objectName(), "KX_GEN_LQT33xxProgrammer");
}

TEST_F(LegacyTest, AlphanumericDisplayBoxIsLockedFromFirmwareFour) {
    const struct {
        const char* firmware;
        bool enabled;
    } cases[] = {{"4.0", false}, {"3.99", true}};
    // Box 4 is locked and unchecked at "4.0" and stays free and checked at "3.99", while box 5 is
    // enabled in both. TearDown then SetUp give each case a fresh window.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firmware);
        ASSERT_NE(OpenByName("LQT3355", c.firmware), nullptr);
        // Box 4 is checked before the frame's title box, so the checks show whether the window
        // leaves that check in place.
        legacy->chkDeviceConfiguration[4]->setChecked(true);
        legacy->chkProgramDeviceConfiguration->setChecked(true);
        EXPECT_EQ(legacy->chkDeviceConfiguration[4]->isEnabled(), c.enabled);
        EXPECT_EQ(legacy->chkDeviceConfiguration[4]->isChecked(), c.enabled);
        EXPECT_TRUE(legacy->chkDeviceConfiguration[5]->isEnabled());
        EXPECT_EQ(legacy->chkDeviceConfiguration[4]->text(), "Alphanumeric Display");
        EXPECT_EQ(legacy->chkDeviceConfiguration[11]->text(), "Line Level Audio Output");
        TearDown();
        SetUp();
    }
}

// Each title box toggles its frame's fields between editable and read-only and enables or disables
// the frame's buttons.
TEST_F(LegacyTest, FrameTitleBoxesOpenTheirFields) {
    ASSERT_NE(OpenLegacy("LQT3355", "3.10"), nullptr);
    legacy->chkProgramPrimaryTransceiverrSettings->setChecked(true);
    EXPECT_FALSE(legacy->txtTx1Frequency->isReadOnly());
    EXPECT_TRUE(legacy->cmdSecondaryFrequencies->isEnabled());
    EXPECT_TRUE(legacy->cmdTx1Test->isEnabled());
    legacy->chkProgramPrimaryTransceiverrSettings->setChecked(false);
    EXPECT_TRUE(legacy->txtTx1Frequency->isReadOnly());
    // A frame that is unchecked again greys its read-only fields with this exact style sheet.
    EXPECT_EQ(legacy->txtTx1Frequency->styleSheet(), "background-color: rgb(224, 224, 224);");
    EXPECT_FALSE(legacy->cmdSecondaryFrequencies->isEnabled());
    EXPECT_FALSE(legacy->cmdTx1Test->isEnabled());
    legacy->chkProgramTransceiversCommonSettings->setChecked(true);
    EXPECT_FALSE(legacy->txtPLTone->isReadOnly());
    EXPECT_TRUE(legacy->cmbTxBaudRate->isEnabled());
    legacy->chkProgramSecondaryTransceiverSettings->setChecked(true);
    EXPECT_FALSE(legacy->txtRx2Frequency->isReadOnly());
    EXPECT_TRUE(legacy->cmdTx2Test->isEnabled());
    // The paired capcode and the notified device follow their boxes once
    // those are enabled.
    legacy->chkPairedCapcode->setEnabled(true);
    legacy->chkPairedCapcode->setChecked(true);
    EXPECT_TRUE(legacy->txtPairedCapcode->isEnabled());
    legacy->chkProgramNotifiedDevice->setEnabled(true);
    legacy->chkProgramNotifiedDevice->setChecked(true);
    EXPECT_TRUE(legacy->txtNotifyFrequency->isEnabled());
    EXPECT_TRUE(legacy->txtNotifyCapcode->isEnabled());
}

TEST_F(LegacyTest, ScheduleListStaysWithTheScheduleAndCloseIsRefusedWhileACompanionIsOpen) {
    ASSERT_NE(OpenLegacy("LQT3355", "3.10"), nullptr);
    // This menu action opens the tone schedule calendar as a separate top-level window.
    legacy->mnuSchedule->findChild<QAction*>(QStringLiteral("mnuScheduleOptions_1"))->trigger();
    QWidget* calendar = nullptr;
    // The calendar is found among the top-level widgets by its object name and by being visible.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "KX_GEN_ToneScheduleCalendar" && w->isVisible()) calendar = w;
    ASSERT_NE(calendar, nullptr);
    // While the calendar is open, the accepted list is both models at 4.17, and the legacy window
    // is disabled and refuses to close.
    EXPECT_EQ(LegacyAccepted(),
              (std::vector<std::pair<QString, double>>{{"LQT3355", 4.17}, {"LQT3385", 4.17}}));
    EXPECT_FALSE(legacy->isEnabled());
    EXPECT_FALSE(legacy->close());
    calendar->close();
    EXPECT_TRUE(legacy->isEnabled());
    // The window's own list is back for its own exchanges: a 3.10 passes.
    messages.clear();
    // After the calendar closes, the list is back to 1.00, so a 3.10 device is accepted with no
    // message.
    EXPECT_TRUE(legacy->IdentifyAndCheck());
    EXPECT_TRUE(messages.empty());
    // The secondary frequencies dialog holds the window too.
    legacy->chkProgramPrimaryTransceiverrSettings->setChecked(true);
    legacy->cmdSecondaryFrequencies->click();
    EXPECT_FALSE(legacy->isEnabled());
    EXPECT_FALSE(legacy->close());
    EXPECT_TRUE(legacy->isVisible());
}

TEST_F(LegacyTest, CheckingRowsStoresTheEditorsAndClearKeepsValues) {
    ASSERT_NE(OpenLegacy("LQT3355", "3.10"), nullptr);
    // Checking an option row stores the editor's current value: "1200" for Rx baud, "5 - Med" for
    // noise level and an empty value for date and time.
    Check(kLegacyOptions, kLegacyRxBaud, true);
    EXPECT_EQ(Row(kLegacyOptions, kLegacyRxBaud).value, "1200");
    // The test takes the second top-level item as the checked Rx baud row and expects it in blue.
    EXPECT_EQ(legacy->lists[kLegacyOptions]->topLevelItem(1)->foreground(0).color(),
              QColor(0, 0, 255));
    Check(kLegacyOptions, kLegacyNoiseLevel, true);
    EXPECT_EQ(Row(kLegacyOptions, kLegacyNoiseLevel).value, "5 - Med");
    Check(kLegacyOptions, kLegacyDateTime, true);
    EXPECT_EQ(Row(kLegacyOptions, kLegacyDateTime).value, "");
    EXPECT_EQ(Editor(kLegacyOptions)->clear->text(), "Clear Checked (3)");
    // A capcode row: its editor values; then an empty row takes what the
    // editor held, with "No".
    Check(kLegacyCapcodes, 1, true);
    // "12" is padded to seven digits in both the editor and the checked row.
    EXPECT_TRUE(TypeAndLeave(Editor(kLegacyCapcodes)->text, "12"));
    EXPECT_EQ(Editor(kLegacyCapcodes)->text->text(), "0000012");
    EXPECT_EQ(Row(kLegacyCapcodes, 1).value, "0000012");
    Editor(kLegacyCapcodes)->alertLevel->setCurrentIndex(2);
    Editor(kLegacyCapcodes)->apply->click();
    EXPECT_EQ(Row(kLegacyCapcodes, 1).alertLevel, "2");
    // Row 3 is empty, so checking it copies the editor's value and alert level, with
    // auto-increment "No" and increment empty.
    Check(kLegacyCapcodes, 3, true);
    EXPECT_EQ(Row(kLegacyCapcodes, 3).value, "0000012");
    EXPECT_EQ(Row(kLegacyCapcodes, 3).alertLevel, "2");
    EXPECT_EQ(Row(kLegacyCapcodes, 3).autoInc, "No");
    EXPECT_EQ(Row(kLegacyCapcodes, 3).incBy, "");
    // Apply on an unchecked row writes it.
    Check(kLegacyCapcodes, 3, false);
    Editor(kLegacyCapcodes)->text->setText(QStringLiteral("0000099"));
    Editor(kLegacyCapcodes)->apply->click();
    EXPECT_EQ(Row(kLegacyCapcodes, 3).value, "0000099");
    // Clear Selected clears only its own list and keeps the values.
    Editor(kLegacyCapcodes)->clear->click();
    EXPECT_EQ(legacy->models[kLegacyCapcodes]->CheckedCount(), 0);
    EXPECT_EQ(Row(kLegacyCapcodes, 1).value, "0000012");
    EXPECT_EQ(legacy->models[kLegacyOptions]->CheckedCount(), 3);
    EXPECT_EQ(Editor(kLegacyCapcodes)->clear->text(), "Clear Checked (0)");
}

TEST_F(LegacyTest, FieldsFormatWhenLeft) {
    ASSERT_NE(OpenLegacy("LQT3355", "3.10"), nullptr);
    // The common and secondary frames are opened so that the PL tone and Rx2 fields accept typing.
    legacy->chkProgramTransceiversCommonSettings->setChecked(true);
    legacy->chkProgramSecondaryTransceiverSettings->setChecked(true);
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* shown;
    } cases[] = {{legacy->txtSecurityKey, "450", "299"},
                 {legacy->txtSecurityKey, "7", "007"},
                 {legacy->txtPLTone, "67", "067.0"},
                 {legacy->txtPLTone, "", "000.0"},
                 {legacy->txtSerialNumber, "12", "0000012"},
                 {legacy->txtRx1Frequency, "0", "000.0000"},
                 {legacy->txtRx1Frequency, ".", "000.0000"},
                 {legacy->txtRx2Frequency, "460.0125", "460.0125"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(TypeAndLeave(c.box, QString::fromLatin1(c.typed))) << c.typed;
        EXPECT_EQ(c.box->text(), c.shown) << c.typed;
    }
    // None of these entries may show a message.
    EXPECT_TRUE(messages.empty());
    // Out of range: refused with the message, the focus kept.
    EXPECT_FALSE(TypeAndLeave(legacy->txtRx1Frequency, "10"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("The entered frequency is not supported"));
    // The secondary Tx frequency is required below 5.0.
    messages.clear();
    // Rx1 is set back to an accepted value first, so that the only refusal comes from Tx2.
    EXPECT_TRUE(TypeAndLeave(legacy->txtRx1Frequency, "0"));
    // At firmware 3.10, a zero secondary Tx frequency is refused with one message.
    EXPECT_FALSE(TypeAndLeave(legacy->txtTx2Frequency, "000.0000"));
    EXPECT_EQ(messages.size(), 1u);
    // After a read the serial number pads to 8 digits.
    legacy->txtSerialNumber->setMaxLength(8);
    legacy->chkProgramSecondaryTransceiverSettings->setChecked(false);
    EXPECT_TRUE(TypeAndLeave(legacy->txtSerialNumber, "12"));
    EXPECT_EQ(legacy->txtSerialNumber->text(), "00000012");
}

TEST_F(LegacyTest, TheSecondaryTxFrequencyIsOptionalFromFirmwareFive) {
    // At 5.0 the same zero secondary Tx frequency that 3.10 refuses is accepted with no message
    // and keeps its text.
    ASSERT_NE(OpenByName("LQT3385", "5.0"), nullptr);
    legacy->chkProgramSecondaryTransceiverSettings->setChecked(true);
    EXPECT_TRUE(TypeAndLeave(legacy->txtTx2Frequency, "000.0000"));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(legacy->txtTx2Frequency->text(), "000.0000");
}
