/*
 * Builds the LED message board programmer on the shared list programmer window. A layout made once
 * places four option lists, a Device Configuration frame with a display type combo, and an
 * Operation Preferences frame. The constructor hides the FM radio frame and every box the board
 * does not show, then places its own panels and connects Read and Program. Program identifies the
 * device and passes ordered value checks plus a buzzer firmware test, then hands the four list
 * models and the window, as its view, to the board's run. Read hands the models and the serial box
 * text to the board's reader.
 */
#include "programmers/messageboard/KX_GEN_LQT80xxProgrammer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include <QApplication>
#include <QPointer>
#include <cmath>

#include "core/WindowHelpers.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/lists/ListWindowParts.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/framework/shell/AlignmentUpDown.h"
#include "programmers/framework/shell/NamedControl.h"
#include "programmers/messageboard/MessageBoardProgrammer.h"
#include "programmers/messageboard/MessageBoardReader.h"
#include "programmers/messageboard/MessageBoardRows.h"
#include "programmers/messageboard/MessageBoardTables.h"
#include "serial/ConnectedDevice.h"
#include "vocabulary/LevelCombos.h"

using platform::PlaceTwips;

namespace {

// The display type over bits 0-1 of the configuration word.
const MaskComboDecl kDisplayType{
    "cmbDisplayConfiguration",  "lblDisplayConfiguration",  "Display Type:", LoadSizeCombo, 2,
    QRect(150, 360, 1200, 255), QRect(1400, 320, 1800, 315)};

// clang-format off
const BitBoxFrameDecl kConfigurationFrame{
    "fraDeviceConfiguration", "     Device Configuration", "chkProgramDeviceConfiguration",
    "chkDeviceConfiguration", "cmdClearDeviceConfiguration", "Clear All", false,
    {150, 3200}, 800, 300, 2950, nullptr, nullptr, nullptr, 0, &kDisplayType};
// Unlike the configuration frame, the options frame names its own main and secondary box panels
// and a scroll bar, and carries no combo.
const BitBoxFrameDecl kOptionsFrame{
    "fraDevicePreferences", "     Operation Preferences", "chkProgramDeviceOptions",
    "chkDeviceOptions", "cmdClearDeviceOptions", "Clear Selected", true,
    {60}, 50, 250, 5550, "pbxDeviceOptionsMain", "pbxDeviceOptionsSec", "scrDeviceOptions", 240};
// clang-format on

// The board's editor line: the value combo and text box at 1300, Apply &&
// Next and Clear Selected 1250 and 1500 wide on the same line.
EditorPlaces ValueEditor(QRect list, int top, int applyLeft, int clearLeft) {
    // The buttons sit 15 above the value line and are 345 high: the LED editor line at 7800 puts
    // Apply at (5550, 7785) and Clear at (6850, 7785).
    return EditorLine(list, top, 150, 1300, 1250, 800, QRect(applyLeft, top - 15, 1250, 345),
                      QRect(clearLeft, top - 15, 1500, 345));
}

// The capcode editor is placed by hand: an alert level label and combo sit beside the capcode box,
// and an auto increment box with its increment field sits on a second line at 4000. Apply and
// Clear share ValueEditor's left edges and sizes.
EditorPlaces CapcodeEditor() {
    EditorPlaces e;
    e.list = QRect(150, 1900, 8200, 1650);
    e.valueLabel = QRect(150, 3640, 1150, 255);
    e.text = QRect(1305, 3600, 800, 285);
    e.alertLabel = QRect(2295, 3640, 1000, 255);
    e.alertLevel = QRect(3300, 3600, 1200, 315);
    e.autoIncrement = QRect(150, 4000, 1935, 255);
    e.increment = QRect(2100, 3985, 350, 285);
    e.apply = QRect(5550, 3585, 1250, 345);
    e.clear = QRect(6850, 3585, 1500, 345);
    return e;
}

// Built on first use and kept. Its lists come in MessageBoardList order, which the constructor
// relies on when it indexes lists by kBoardGeneral to kBoardWireless. General, Capcodes and LED
// share pbxDummy_1, stacked at tops 100, 1900 and 4450, while Wireless sits alone in pbxDummy_2.
const ListWindowLayout& Layout() {
    static const ListWindowLayout layout{
        {{"fraGeneralDetails", "General Details", QRect(200, 100, 8600, 750), "pbxDummy_0"},
         {"fraProgrammableOptions", "Programmable Options", QRect(200, 950, 8600, 9270),
          "pbxDummy_1"},
         {"fraWirelessSettingsOptions", "Wireless Settings", QRect(9000, 3950, 6250, 3350),
          "pbxDummy_2"},
         {"fraFMRadioOptions", "FM Radio Settings", QRect(9000, 7450, 6250, 2050), "pbxDummy_3"}},
        {&kConfigurationFrame, &MessageBoardConfigurationBoxes(), QRect(9000, 100, 6250, 1800),
         QRect(), QRect(4700, 1300, 1400, 345)},
        {&kOptionsFrame, &MessageBoardOptionBoxes(), QRect(9000, 2050, 6250, 1750),
         QRect(150, 300, 5950, 900), QRect(4400, 1300, 1700, 345)},
        {{&MessageBoardOptionList(kBoardGeneral),
          "pbxDummy_1",
          {"lblGeneralOptionsValue", "cmbGeneralOptionsValue", "txtGeneralOptionsValue",
           "lblGeneralOptionsNA", "cmdApplyGeneralOptions", "cmdClearGeneralOptions"},
          ValueEditor(QRect(150, 100, 8200, 1300), 1450, 5550, 6850)},
         {&MessageBoardOptionList(kBoardCapcodes),
          "pbxDummy_1",
          {"lblCapcodesOptionsValue", "cmbAlertLevel", "txtCapcode", nullptr,
           "cmdApplyCapcodesOptions", "cmdClearCapcodesOptions"},
          CapcodeEditor()},
         {&MessageBoardOptionList(kBoardLed),
          "pbxDummy_1",
          {"lblLEDDisplayOptionsValue", "cmbLEDDisplayOptionsValue", "txtLEDDisplayOptionsValue",
           nullptr, "cmdApplyLEDDisplayOptions", "cmdClearLEDDisplayOptions"},
          ValueEditor(QRect(150, 4450, 8200, 3300), 7800, 5550, 6850)},
         {&MessageBoardOptionList(kBoardWireless),
          "pbxDummy_2",
          {"lblWirelessSettingsOptionsValue", "cmbWirelessSettingsOptionsValue",
           "txtWirelessSettingsOptionsValue", nullptr, "cmdApplyRadioRxTxOptions",
           "cmdClearWirelessSettingsOptions"},
          ValueEditor(QRect(150, 100, 5850, 2000), 2150, 3200, 4500)}}};
    return layout;
}

}  // namespace

// The members read below, such as lists, the frames and the box arrays, are already set by the
// base window built from the identity and layout.
KX_GEN_LQT80xxProgrammer::KX_GEN_LQT80xxProgrammer(QWidget* mainWindow)
    : ListProgrammerWindow(MessageBoardIdentity(), Layout(), mainWindow) {
    fraFMRadioOptions->hide();  // the board has no FM radio
    lvwGeneralOptions = lists[kBoardGeneral];
    lvwCapcodesOptions = lists[kBoardCapcodes];
    lvwLEDDisplayOptions = lists[kBoardLed];
    lvwWirelessSettingsOptions = lists[kBoardWireless];
    // The display type combo and its label come from the configuration frame, made from
    // kDisplayType.
    lblDisplayConfiguration = fraDeviceConfiguration->comboLabel;
    cmbDisplayConfiguration = fraDeviceConfiguration->combo;
    // The "N/A" boxes carry their bits but are never shown.
    for (size_t i = 0; i < chkDeviceConfiguration.size(); ++i)
        if (!MessageBoardConfigurationBoxShown(static_cast<int>(i)))
            chkDeviceConfiguration[i]->hide();
    // The options frame's unshown boxes are hidden the same way, and IsDeviceOptionSupported
    // refuses the same indices.
    for (size_t i = 0; i < chkDeviceOptions.size(); ++i)
        if (!MessageBoardOptionBoxShown(static_cast<int>(i))) chkDeviceOptions[i]->hide();
    // Runs last, after the aliases; it uses base controls such as cmdRead, cmdProgram, cmdTx1Test
    // and the wireless editor.
    BuildOwnControls();
}

void KX_GEN_LQT80xxProgrammer::BuildOwnControls() {
    // The frame panels, then the holders of "Supervision Test" and "Clear
    // All" in the configuration frame (in its colour) and of the options
    // "Clear Selected".
    const std::vector<QWidget*> panels =
        PlacePanels(this, {.supervision = QRect(3150, 1250, 1500, 445),
                           .clearAll = QRect(4650, 1250, 1500, 445),
                           .clearSelected = QRect(4350, 1250, 1800, 445),
                           .frameColour = true});
    // pbxDummy has seven slots, so PlacePanels must return no more than seven. Slots 0, 1 and 2
    // then serve as the General Details, Programmable Options and Wireless Settings panels,
    // matching pbxDummy_0 to pbxDummy_2 in the layout.
    std::copy(panels.begin(), panels.end(), pbxDummy.begin());
    const GeneralDetailsLabels labels = PlaceGeneralDetails(this, pbxDummy[0]);
    lblVersion = labels.version;
    lblSerialNumber = labels.serialNumber;
    fraSeparator = PlaceTestLine(this, pbxDummy[1], 8250);
    // The alignment controls and "&Test Tx" stay hidden.
    PlaceWirelessButtons(this, pbxDummy[2], 2600);
    // The wireless editor keeps the Tx test button even though the button is hidden.
    editors[kBoardWireless]->txTest = cmdTx1Test;
    connect(cmdRead, &QPushButton::clicked, this, &KX_GEN_LQT80xxProgrammer::ReadCommand);
    connect(cmdProgram, &QPushButton::clicked, this, &KX_GEN_LQT80xxProgrammer::ProgramCommand);
}

ProgramCheck KX_GEN_LQT80xxProgrammer::BuzzerCheck() {
    ProgramCheck check;
    // Besides answering, a refusal selects the buzzer row and opens the LED list's editor, so the
    // user lands on that row.
    check.fails = [this] {
        OptionListModel* led = models[kBoardLed];
        // The version is compared in thousandths after rounding. 1.009 gives 1009 and is refused,
        // while a stored 1.0099999 rounds to 1010 and passes, as 1.01 itself does.
        if (!led->Row(kBoardBuzzerRow).checked || std::lround(gDetectedVersion * 1000.0) >= 1010)
            return false;
        led->SetSelected(kBoardBuzzerRow);
        ShowOptionEditor(lvwLEDDisplayOptions, true);
        return true;
    };
    check.message = [this] {
        // The row is named by its declared text, and the version is shown as QString::number
        // prints it.
        return QStringLiteral("Option ") + RowText(models[kBoardLed]->RowDeclOf(kBoardBuzzerRow)) +
               QStringLiteral(" is not supported by the detected version (") +
               QString::number(gDetectedVersion) + QStringLiteral(")");
    };
    check.focus = [this] { SetFocusSafe(lvwLEDDisplayOptions); };
    return check;
}

void KX_GEN_LQT80xxProgrammer::ProgramCommand() {
    // Nothing is checked or written unless the device is identified and accepted.
    if (!IdentifyAndCheck()) return;
    const std::vector<ProgramCheck> checks = {
        UnsupportedOptionsCheck(),
        // "Date & Time" needs no value, the standby message may be empty.
        ListValuesCheck({.list = kBoardGeneral, .mayBeEmpty = {1}}),
        ListValuesCheck({.list = kBoardCapcodes, .capcodes = true}),
        ListValuesCheck({.list = kBoardLed, .mayBeEmpty = {10}}),
        BuzzerCheck(),
        ListValuesCheck({.list = kBoardWireless, .channelRows = {1}}),
    };
    // A false result ends the command before any programming.
    if (!PassProgramChecks(checks)) return;
    // The run; the focus given back.
    ProgramKeepingFocus([this] { ProgramDeviceSettings(); });
}

// The window itself serves as the ProgramView. The models go over in MessageBoardList order, which
// ProgramMessageBoard indexes by kBoardGeneral to kBoardWireless.
bool KX_GEN_LQT80xxProgrammer::ProgramDeviceSettings() {
    return RunProgramming([this] { return ProgramMessageBoard(models, *this); });
}

void KX_GEN_LQT80xxProgrammer::ReadCommand() {
    // All four lists are named to ReadCommandWith, which takes the read routine as a callback.
    ReadCommandWith([this] { return ReadDeviceSettings(); },
                    {kBoardGeneral, kBoardCapcodes, kBoardLed, kBoardWireless});
}

bool KX_GEN_LQT80xxProgrammer::ReadDeviceSettings() {
    // The serial box's current text goes to the reader along with the four models.
    return ReadWith([this] { return ReadMessageBoard(models, txtSerialNumber->text()); });
}

// Before any read, the version box shows 0.000 and the Tx test button is hidden.
void KX_GEN_LQT80xxProgrammer::LoadDeviceControls() {
    txtVersion->setText(QStringLiteral("0.000"));
    cmdTx1Test->hide();
}

bool KX_GEN_LQT80xxProgrammer::IsDeviceOptionSupported(int index, bool checkVersion) const {
    // The "N/A" boxes are never supported.
    if (!MessageBoardOptionBoxShown(index)) return false;
    // Shown boxes get the base window's answer, with checkVersion passed on unchanged.
    return ListProgrammerWindow::IsDeviceOptionSupported(index, checkVersion);
}

// With the advanced part shown, focus goes to the Operation Preferences program box. With it
// hidden, and on return from custom alerts, focus goes to the general list.
QWidget* KX_GEN_LQT80xxProgrammer::AdvancedShownFocus() { return chkProgramDeviceOptions; }

QWidget* KX_GEN_LQT80xxProgrammer::AdvancedHiddenFocus() { return lvwGeneralOptions; }

QWidget* KX_GEN_LQT80xxProgrammer::CustomAlertsReturnFocus() { return lvwGeneralOptions; }
