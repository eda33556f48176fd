/*
 * Builds the PA speaker programmer window from a static ListWindowLayout. ListProgrammerWindow
 * creates the frames, the configuration and options box frames, and the six list editors the
 * layout declares. The constructor then names the list views and adds the panels and buttons this
 * window places itself. Read and Program go through the base class's wrappers to ReadPaSpeaker and
 * ProgramPaSpeaker, which work on the shared models vector indexed by the kSpk constants.
 */
#include "programmers/paspeaker/KX_GEN_LQT30xxProgrammer.h"
#include "programmers/framework/jobs/IndicatorTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <tuple>

#include "core/BusyPointer.h"
#include "core/ShowMessage.h"
#include "core/TextRoutines.h"
#include "core/WindowHelpers.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/lists/ListWindowParts.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/framework/shell/AlignmentUpDown.h"
#include "programmers/framework/shell/NamedControl.h"
#include "programmers/paspeaker/PaSpeakerProgrammer.h"
#include "programmers/paspeaker/PaSpeakerReader.h"
#include "programmers/paspeaker/PaSpeakerRows.h"
#include "programmers/paspeaker/PaSpeakerTables.h"
#include "serial/ConnectedDevice.h"

using platform::PlaceTwips;

namespace {

// clang-format off
const BitBoxFrameDecl kConfigurationFrame{
    "fraDeviceConfiguration", "     Device Configuration", "chkProgramDeviceConfiguration",
    "chkDeviceConfiguration", "cmdClearDeviceConfiguration", "Clear All", false,
    {150, 3200}, 300, 250, 2950};
const BitBoxFrameDecl kOptionsFrame{
    "fraDevicePreferences", "     Operation Preferences", "chkProgramDeviceOptions",
    "chkDeviceOptions", "cmdClearDeviceOptions", "Clear Selected", true,
    {60}, 50, 250, 5500, "pbxDeviceOptionsMain", "pbxDeviceOptionsSec", "scrDeviceOptions", 240};
// clang-format on

// The speaker's editor line: the value combo and text box at 1300, Apply &&
// Next and Clear Selected 1250 and 1500 wide on the same line.
EditorPlaces ValueEditor(QRect list, int top, int labelLeft, int comboWidth, int applyLeft,
                         int clearLeft) {
    // The text box is always 800 wide, and both buttons are 345 high at top - 15. For the general
    // list, top 1650 puts Apply at (5550, 1635) and Clear at (6850, 1635).
    return EditorLine(list, top, labelLeft, 1300, comboWidth, 800,
                      QRect(applyLeft, top - 15, 1250, 345), QRect(clearLeft, top - 15, 1500, 345));
}

// Placed field by field rather than through EditorLine, because the capcode editor has an alert
// level combo, an auto-increment box and an increment field. Apply and Clear keep ValueEditor's
// rule of sitting 15 above the text box (3700 - 15 = 3685).
EditorPlaces CapcodeEditor() {
    EditorPlaces e;
    e.list = QRect(150, 2050, 8200, 1600);
    e.valueLabel = QRect(150, 3740, 1150, 255);
    e.text = QRect(1305, 3700, 800, 285);
    e.alertLabel = QRect(2295, 3740, 1000, 255);
    e.alertLevel = QRect(3300, 3700, 1200, 315);
    e.autoIncrement = QRect(150, 4100, 1935, 255);
    e.increment = QRect(2100, 4085, 350, 285);
    e.apply = QRect(5550, 3685, 1250, 345);
    e.clear = QRect(6850, 3685, 1500, 345);
    return e;
}

// Adds four colour-level combos to the value line at top 6100. They start at 1300, are 800 apart
// and 780 wide each, in the R, G, B, W order of the names Layout gives them.
EditorPlaces VisualEditor() {
    EditorPlaces e = ValueEditor(QRect(150, 4550, 8200, 1500), 6100, 135, 1750, 5550, 6850);
    for (int left : {1300, 2100, 2900, 3700}) e.colourLevels.push_back(QRect(left, 6100, 780, 315));
    e.rowButton = QRect(7100, 6507, 1250, 345);
    return e;
}

// A function-local static, built on first call, so the reference handed to the base class stays
// valid. Editor entries follow PaSpeakerOptionList's order and name their holder: pbxDummy_1 for
// the four programmable lists, pbxDummy_3 for FM and pbxDummy_2 for wireless.
const ListWindowLayout& Layout() {
    static const ListWindowLayout layout{
        {{"fraGeneralDetails", "General Details", QRect(200, 100, 8600, 750), "pbxDummy_0"},
         {"fraProgrammableOptions", "Programmable Options", QRect(200, 950, 8600, 9700),
          "pbxDummy_1"},
         {"fraWirelessSettingsOptions", "Wireless Settings", QRect(9000, 4500, 6250, 3950),
          "pbxDummy_2"},
         {"fraFMRadioOptions", "FM Radio Settings", QRect(9000, 8600, 6250, 2050), "pbxDummy_3"}},
        {&kConfigurationFrame, &PaSpeakerConfigurationBoxes(), QRect(9000, 100, 6250, 2100),
         QRect(), QRect(4700, 1650, 1400, 345)},
        {&kOptionsFrame, &PaSpeakerOptionBoxes(), QRect(9000, 2350, 6250, 2000),
         QRect(150, 300, 5950, 1250), QRect(4400, 1580, 1700, 345)},
        {{&PaSpeakerOptionList(kSpkGeneral),
          "pbxDummy_1",
          {"lblGeneralOptionsValue", "cmbGeneralOptionsValue", "txtGeneralOptionsValue",
           "lblGeneralOptionsNA", "cmdApplyGeneralOptions", "cmdClearGeneralOptions"},
          ValueEditor(QRect(150, 100, 8200, 1500), 1650, 150, 1250, 5550, 6850)},
         {&PaSpeakerOptionList(kSpkCapcodes),
          "pbxDummy_1",
          {"lblCapcodesOptionsValue", "cmbAlertLevel", "txtCapcode", nullptr,
           "cmdApplyCapcodesOptions", "cmdClearCapcodesOptions"},
          CapcodeEditor()},
         {&PaSpeakerOptionList(kSpkVisual),
          "pbxDummy_1",
          {"lblVisualIndicatorsOptionsValue",
           "cmbVisualIndicatorsOptionsValue",
           "txtVisualIndicatorsOptionsValue",
           nullptr,
           "cmdApplyVisualIndicatorsOptions",
           "cmdClearVisualIndicatorsOptions",
           {"cmbVisualIndicatorsColorRedValue", "cmbVisualIndicatorsColorGreenValue",
            "cmbVisualIndicatorsColorBlueValue", "cmbVisualIndicatorsColorWhiteValue"},
           "cmdTestVisualIndicatorsOptions"},
          VisualEditor()},
         {&PaSpeakerOptionList(kSpkLed),
          "pbxDummy_1",
          {"lblLEDDisplayOptionsValue", "cmbLEDDisplayOptionsValue", "txtLEDDisplayOptionsValue",
           nullptr, "cmdApplyLEDDisplayOptions", "cmdClearLEDDisplayOptions"},
          ValueEditor(QRect(150, 6900, 8200, 1500), 8450, 135, 1750, 5550, 6850)},
         {&PaSpeakerOptionList(kSpkFmRadio),
          "pbxDummy_3",
          {"lblFMRadioOptionsValue", "cmbFMRadioOptionsValue", "txtFMRadioOptionsValue", nullptr,
           "cmdApplyFMRadioOptions", "cmdClearFMRadioOptions"},
          ValueEditor(QRect(150, 100, 5850, 1250), 1400, 150, 1250, 3200, 4500)},
         {&PaSpeakerOptionList(kSpkWireless),
          "pbxDummy_2",
          {"lblWirelessSettingsOptionsValue", "cmbWirelessSettingsOptionsValue",
           "txtWirelessSettingsOptionsValue", nullptr, "cmdApplyRadioRxTxOptions",
           "cmdClearWirelessSettingsOptions"},
          ValueEditor(QRect(150, 100, 5850, 2750), 2900, 150, 1250, 3200, 4500)}}};
    return layout;
}

}  // namespace

// The base constructor builds every list from Layout() before this body runs. BuildOwnControls
// must come last because it uses editors[] and the base's buttons.
KX_GEN_LQT30xxProgrammer::KX_GEN_LQT30xxProgrammer(QWidget* mainWindow)
    : ListProgrammerWindow(PaSpeakerIdentity(), Layout(), mainWindow) {
    lvwGeneralOptions = lists[kSpkGeneral];
    lvwCapcodesOptions = lists[kSpkCapcodes];
    lvwVisualIndicatorsOptions = lists[kSpkVisual];
    lvwLEDDisplayOptions = lists[kSpkLed];
    lvwFMRadioOptions = lists[kSpkFmRadio];
    lvwWirelessSettingsOptions = lists[kSpkWireless];
    BuildOwnControls();
}

void KX_GEN_LQT30xxProgrammer::BuildOwnControls() {
    // The frame panels, then the holders of "Supervision Test" and "Clear
    // All" in the configuration frame and of the options "Clear Selected".
    const std::vector<QWidget*> panels =
        PlacePanels(this, {.supervision = QRect(3150, 1600, 1500, 445),
                           .clearAll = QRect(4650, 1600, 1500, 445),
                           .clearSelected = QRect(4350, 1530, 1800, 445)});
    // The panels fill pbxDummy in order; slots 0, 1 and 2 then take the general details labels,
    // the test line and the wireless buttons.
    std::copy(panels.begin(), panels.end(), pbxDummy.begin());
    const GeneralDetailsLabels labels = PlaceGeneralDetails(this, pbxDummy[0]);
    lblVersion = labels.version;
    lblSerialNumber = labels.serialNumber;
    fraSeparator = PlaceTestLine(this, pbxDummy[1], 8880);
    PlaceWirelessButtons(this, pbxDummy[2], 3300);
    // Runs after PlaceWirelessButtons, handing the wireless editor the Test Tx button that
    // LoadDeviceControls hides and ShowConfigurationControls shows.
    editors[kSpkWireless]->txTest = cmdTx1Test;

    // The visual editor's single row button serves both Test Settings and Test Color;
    // TestVisualIndicators tells them apart by the selected row.
    connect(cmdRead, &QPushButton::clicked, this, &KX_GEN_LQT30xxProgrammer::ReadCommand);
    connect(editors[kSpkVisual]->rowButton, &QPushButton::clicked, this,
            &KX_GEN_LQT30xxProgrammer::TestVisualIndicators);
    connect(cmdProgram, &QPushButton::clicked, this, &KX_GEN_LQT30xxProgrammer::ProgramCommand);
    // The general list's Clear also disables the colour levels of the visual
    // indicator list.
    connect(editors[kSpkGeneral]->clear, &QPushButton::clicked, this, [this] {
        for (QComboBox* level : editors[kSpkVisual]->colourLevels) level->setEnabled(false);
    });
}

void KX_GEN_LQT30xxProgrammer::TestVisualIndicators() {
    // The lambda returns "" when there is nothing to test: no selection, a row past the end, or an
    // empty value. Rows are 1-based. Selecting row 2 sends a settings test built from rows 1, 2
    // and 3, and only row 2's value is checked non-empty. Selecting row 5 sends a colour test of
    // row 5's levels.
    RunIndicatorTest([this] {
        // Rows 1-3 test the settings together; rows 4-7 their own colour.
        const OptionListModel* visual = models[kSpkVisual];
        const int r = visual->Selected();
        if (r < 1 || r > visual->RowCount() || visual->Row(r).value.isEmpty()) return QString();
        if (r <= 3)
            return IndicatorSettingsTest(visual->Row(1).value, visual->Row(2).value,
                                         visual->Row(3).value);
        return IndicatorColorTest(visual->Row(r).value);
    });
}

// Resets the version box to "0.000" and keeps Test Tx hidden until ShowConfigurationControls shows
// it after the base work.
void KX_GEN_LQT30xxProgrammer::LoadDeviceControls() {
    txtVersion->setText(QStringLiteral("0.000"));
    // "&Test Tx" waits for the service view.
    cmdTx1Test->hide();
}

void KX_GEN_LQT30xxProgrammer::ShowConfigurationControls() {
    ListProgrammerWindow::ShowConfigurationControls();
    cmdTx1Test->show();
}

bool KX_GEN_LQT30xxProgrammer::IsFeatureSupported(int feature) const {
    // Answers from gDetectedVersion, so the result follows the last identified device.
    return PaSpeakerFeatureSupported(feature, gDetectedVersion);
}

QString KX_GEN_LQT30xxProgrammer::TransmitterBaudValue() const {
    // Holds the row's display text, e.g. "1200", as left by TxBaudFrom or the combo.
    return models[kSpkWireless]->Row(6).value;  // "Tx Baud Rate"
}

QWidget* KX_GEN_LQT30xxProgrammer::AdvancedShownFocus() { return chkProgramDeviceOptions; }

QWidget* KX_GEN_LQT30xxProgrammer::AdvancedHiddenFocus() { return lvwGeneralOptions; }

QWidget* KX_GEN_LQT30xxProgrammer::CustomAlertsReturnFocus() { return lvwGeneralOptions; }

void KX_GEN_LQT30xxProgrammer::ReadCommand() {
    // The second argument lists the six lists whose editors and counters the base renews after the
    // read.
    ReadCommandWith([this] { return ReadDeviceSettings(); },
                    {kSpkGeneral, kSpkCapcodes, kSpkVisual, kSpkLed, kSpkWireless, kSpkFmRadio});
}

bool KX_GEN_LQT30xxProgrammer::ReadDeviceSettings() {
    return ReadWith([this] { return ReadPaSpeaker(models, txtSerialNumber->text()); });
}

void KX_GEN_LQT30xxProgrammer::ProgramCommand() {
    if (!IdentifyAndCheck()) return;
    // Row and box numbers follow PaSpeakerRows. General row 1 is Date & Time, written from the
    // clock and so allowed to be empty. Wireless rows 1, 5 and 10 are the Rx, Tx and two-way radio
    // channels. Boxes 0, 1 and 3 are the ones ProgramPaSpeaker requires before it writes the
    // visual, LED and FM lists.
    const std::vector<ProgramCheck> checks = {
        UnsupportedOptionsCheck(),
        ListValuesCheck({.list = kSpkGeneral, .mayBeEmpty = {1}}),
        ListValuesCheck({.list = kSpkCapcodes, .capcodes = true}),
        ListValuesCheck({.list = kSpkVisual, .configurationBox = 0}),
        // The standby message may be empty.
        ListValuesCheck({.list = kSpkLed, .configurationBox = 1, .mayBeEmpty = {8}}),
        ListValuesCheck({.list = kSpkWireless, .channelRows = {1, 5, 10}}),
        ListValuesCheck({.list = kSpkFmRadio, .configurationBox = 3}),
        // Speaker Volume comes with 1.03, Supervision with 1.06.
        FirmwareRowGate(kSpkGeneral, 2, 1),
        FirmwareBoxGate(6, 10, "Supervision"),
    };
    if (!PassProgramChecks(checks)) return;
    // The run; the focus given back.
    ProgramKeepingFocus([this] { ProgramDeviceSettings(); });
}

bool KX_GEN_LQT30xxProgrammer::ProgramDeviceSettings() {
    // The window itself is the ProgramView that the run reads configuration boxes and option bits
    // from.
    return RunProgramming([this] { return ProgramPaSpeaker(models, *this); });
}
