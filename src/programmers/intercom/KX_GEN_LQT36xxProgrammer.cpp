/*
 * Builds the intercom station's programmer window on top of the shared list programmer. A static
 * layout places, in twips, four frames, the two bit-box frames and six option lists with their
 * editors. The constructor then takes the six list views by IntercomList position and adds the
 * controls the layout does not declare. Read hands every model to ReadIntercom. Program first
 * builds ProgramCheck objects, each with applies, fails, message and focus callbacks, and runs
 * ProgramIntercom with the models and this window as its view only when PassProgramChecks returns
 * true.
 */
#include "programmers/intercom/KX_GEN_LQT36xxProgrammer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <memory>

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
#include "programmers/intercom/IntercomReader.h"
#include "programmers/intercom/IntercomRows.h"
#include "programmers/intercom/IntercomTables.h"

using platform::PlaceTwips;

namespace {

// clang-format off
const BitBoxFrameDecl kIntercomConfigurationFrame{
    "fraDeviceConfiguration", "     Device Configuration", "chkProgramDeviceConfiguration",
    "chkDeviceConfiguration", "cmdClearDeviceConfiguration", "Clear All", false,
    {150}, 300, 250, 2950};
// Unlike the configuration frame, this frame names a main panel, a secondary panel and a scroll
// bar, and its clear button is "Clear Selected" with the flag set.
const BitBoxFrameDecl kIntercomOptionsFrame{
    "fraDevicePreferences", "     Operation Preferences", "chkProgramDeviceOptions",
    "chkDeviceOptions", "cmdClearDeviceOptions", "Clear Selected", true,
    {60}, 50, 250, 5500, "pbxDeviceOptionsMain", "pbxDeviceOptionsSec", "scrDeviceOptions", 240};
// clang-format on

// An editor line of the Programmable Options frame: "Set Value to:" at 150,
// the value box at 1300, Apply && Next and Clear Selected at the right.
EditorPlaces ProgrammableLine(QRect list, int top, int comboWidth, int textWidth) {
    // Apply and Clear sit 15 twips above the line's top. For example, the directory line at top
    // 6500 puts both buttons at 6485.
    return EditorLine(list, top, 150, 1300, comboWidth, textWidth, QRect(5050, top - 15, 1250, 345),
                      QRect(6350, top - 15, 1500, 345));
}

// An editor line of the Wireless and FM frames.
EditorPlaces RadioLine(QRect list, int top) {
    // Uses the same label and value columns as ProgrammableLine, with a fixed 1250 combo and 800
    // text box. Apply moves to 3200 and Clear to 4500 so that both fit inside the 6250-wide radio
    // frames.
    return EditorLine(list, top, 150, 1300, 1250, 800, QRect(3200, top - 15, 1250, 345),
                      QRect(4500, top - 15, 1500, 345));
}

// The general line: the Station ID's "Auto Increment" box beside the combo.
EditorPlaces GeneralLine() {
    // The general list spans 100 to 1600 (100 + 1500), so the editor line at 1650 starts 50 twips
    // below it.
    EditorPlaces e = ProgrammableLine(QRect(150, 100, 7700, 1500), 1650, 1250, 400);
    // rowAutoIncrement is the Station ID's "Auto Increment" box, named chkAutoIncrementStationID
    // in the layout. It sits 40 twips below the line's top.
    e.rowAutoIncrement = QRect(2700, 1690, 1500, 255);
    return e;
}

// The capcode editor is placed field by field because it has an alert level combo beside the value
// and an auto increment line beneath. The list ends at 4100 (2100 + 2000), and the value line
// starts at 4150.
EditorPlaces IntercomCapcodeEditor() {
    EditorPlaces e;
    e.list = QRect(150, 2100, 7700, 2000);
    e.valueLabel = QRect(150, 4190, 1150, 255);
    e.text = QRect(1305, 4150, 800, 285);
    e.alertLabel = QRect(2295, 4190, 1000, 255);
    e.alertLevel = QRect(3300, 4150, 1200, 315);
    e.apply = QRect(5050, 4135, 1250, 345);
    e.clear = QRect(6350, 4135, 1500, 345);
    e.autoIncrement = QRect(150, 4550, 1935, 255);
    e.increment = QRect(2100, 4535, 350, 285);
    return e;
}

// Built once. The entries hold pointers to the static frame declarations and to the static box
// vectors, so everything the layout points at lives as long as it does. The list entries follow
// IntercomList order. General, capcodes, directory and zones share pbxDummy_1, the FM list sits in
// pbxDummy_3 and the wireless list in pbxDummy_2.
const ListWindowLayout& IntercomLayout() {
    static const ListWindowLayout layout{
        {{"fraGeneralDetails", "General Details", QRect(200, 100, 8100, 750), "pbxDummy_0"},
         {"fraProgrammableOptions", "Programmable Options", QRect(200, 950, 8100, 9700),
          "pbxDummy_1"},
         {"fraWirelessSettingsOptions", "Wireless Settings", QRect(8505, 4750, 6250, 3700),
          "pbxDummy_2"},
         {"fraFMRadioOptions", "FM Radio Settings", QRect(8505, 8600, 6250, 2050), "pbxDummy_3"}},
        {&kIntercomConfigurationFrame, &IntercomConfigurationBoxes(), QRect(8500, 100, 6250, 2100),
         QRect(), QRect()},
        {&kIntercomOptionsFrame, &IntercomOptionBoxes(), QRect(8505, 2350, 6250, 2250),
         QRect(150, 300, 5950, 1500), QRect()},
        {{&IntercomOptionList(kIcmGeneral),
          "pbxDummy_1",
          {"lblGeneralOptionsValue",
           "cmbGeneralOptionsValue",
           "txtGeneralOptionsValue",
           "lblGeneralOptionsNA",
           "cmdApplyGeneralOptions",
           "cmdClearGeneralOptions",
           {},
           nullptr,
           false,
           "chkAutoIncrementStationID"},
          GeneralLine()},
         {&IntercomOptionList(kIcmCapcodes),
          "pbxDummy_1",
          {"lblCapcodesOptionsValue", "cmbAlertLevel", "txtCapcode", nullptr,
           "cmdApplyCapcodesOptions", "cmdClearCapcodesOptions"},
          IntercomCapcodeEditor()},
         {&IntercomOptionList(kIcmDirectory),
          "pbxDummy_1",
          {"lblStationsDirectoryOptionsValue", "cmbStationsDirectoryOptionsValue",
           "txtStationsDirectoryOptionsValue", nullptr, "cmdApplyStationsDirectoryOptions",
           "cmdClearStationsDirectoryOptions"},
          ProgrammableLine(QRect(150, 4950, 7700, 1500), 6500, 1250, 1750)},
         {&IntercomOptionList(kIcmZones),
          "pbxDummy_1",
          {"lblZoneCapcodesOptionsValue", "cmbZoneAlertLevel", "txtZoneCapcodeValue", nullptr,
           "cmdApplyZoneCapcodesOptions", "cmdClearZoneCapcodesOptions"},
          ProgrammableLine(QRect(150, 6950, 7700, 1500), 8500, 1200, 800)},
         {&IntercomOptionList(kIcmFmRadio),
          "pbxDummy_3",
          {"lblFMRadioOptionsValue", "cmbFMRadioOptionsValue", "txtFMRadioOptionsValue", nullptr,
           "cmdApplyFMRadioOptions", "cmdClearFMRadioOptions"},
          RadioLine(QRect(150, 100, 5850, 1250), 1400)},
         {&IntercomOptionList(kIcmWireless),
          "pbxDummy_2",
          {"lblWirelessSettingsOptionsValue", "cmbWirelessSettingsOptionsValue",
           "txtWirelessSettingsOptionsValue", nullptr, "cmdApplyRadioRxTxOptions",
           "cmdClearWirelessSettingsOptions"},
          RadioLine(QRect(150, 100, 5850, 2500), 2650)}}};
    return layout;
}

}  // namespace

KX_GEN_LQT36xxProgrammer::KX_GEN_LQT36xxProgrammer(QWidget* mainWindow)
    : ListProgrammerWindow(IntercomIdentity(), IntercomLayout(), mainWindow) {
    // lists follows the layout's list entries, which are in IntercomList order, so indexing by a
    // kIcm value yields the matching view.
    lvwGeneralOptions = lists[kIcmGeneral];
    lvwCapcodesOptions = lists[kIcmCapcodes];
    lvwStationsDirectoryOptions = lists[kIcmDirectory];
    lvwZoneCapcodesOptions = lists[kIcmZones];
    lvwFMRadioOptions = lists[kIcmFmRadio];
    lvwWirelessSettingsOptions = lists[kIcmWireless];
    // Runs after the base constructor because it uses lists, editors and the base's buttons.
    BuildOwnControls();
}

void KX_GEN_LQT36xxProgrammer::BuildOwnControls() {
    // The frame panels, then the holders of "Supervision Test" and "Clear
    // All" at the right of the configuration frame (in its colour) and of the
    // options "Clear Selected".
    const std::vector<QWidget*> panels =
        PlacePanels(this, {.supervision = QRect(4600, 250, 1500, 445),
                           .clearAll = QRect(4600, 1550, 1500, 445),
                           .clearSelected = QRect(4350, 1780, 1800, 445),
                           .frameColour = true});
    // The code below relies on pbxDummy[0] being General Details, [1] Programmable Options and [2]
    // the wireless frame's panel.
    std::copy(panels.begin(), panels.end(), pbxDummy.begin());

    GeneralDetailsPlaces general;
    general.reset = QRect(6800, 0, 1100, 345);
    const GeneralDetailsLabels labels = PlaceGeneralDetails(this, pbxDummy[0], general);
    lblVersion = labels.version;
    lblSerialNumber = labels.serialNumber;

    // The controls below go under the zone editor line at 8500, inside the 9700-high Programmable
    // Options frame.
    QWidget* programmable = pbxDummy[1];
    // The zone list has no alert level editor: its combo and label stay
    // hidden and empty.
    lblZoneAlertLevel = NamedControl(new QLabel(QStringLiteral("Alert Level:"), programmable),
                                     "lblZoneAlertLevel", "Alert Level:");
    PlaceTwips(lblZoneAlertLevel, 2295, 8540, 1000, 255);
    lblZoneAlertLevel->hide();
    fraSeparator = NamedControl(new QFrame(programmable), "fraSeparator", "Separator");
    fraSeparator->setFrameShape(QFrame::HLine);
    PlaceTwips(fraSeparator, 150, 8900, 7700, 30);
    // The separator sits at 8900, and the alert number combo, Test and Advanced sit on one line at
    // about 9000 beneath it.
    PutControl(cmbAlertNumber, programmable, QRect(150, 9000, 3250, 315));
    PutControl(cmdTest, programmable, QRect(3550, 8985, 1300, 345));
    PutControl(cmdAdvanced, programmable, QRect(5450, 8985, 2400, 345));

    PlaceWirelessButtons(this, pbxDummy[2], 3050);
    // Ties the identity's added cmdTx1Test button to the wireless list's editor.
    editors[kIcmWireless]->txTest = cmdTx1Test;

    connect(cmdRead, &QPushButton::clicked, this, &KX_GEN_LQT36xxProgrammer::ReadCommand);
    connect(cmdProgram, &QPushButton::clicked, this, &KX_GEN_LQT36xxProgrammer::ProgramCommand);
    // The directory and zone Clear buttons also disable their text boxes.
    for (int list : {kIcmDirectory, kIcmZones}) {
        RowEditor* editor = editors[static_cast<size_t>(list)];
        // The lambda captures the editor pointer rather than the list index, so each Clear button
        // disables only its own text box.
        connect(editor->clear, &QPushButton::clicked, this,
                [editor] { editor->text->setEnabled(false); });
    }
}

void KX_GEN_LQT36xxProgrammer::LoadDeviceControls() {
    txtVersion->setText(QStringLiteral("0.000"));
    // "&Test Tx" waits for the service view.
    cmdTx1Test->hide();
    // The zone capcode box starts at seven zeros; its alert level combo
    // stays empty.
    RowEditor* zones = editors[kIcmZones];
    // A maximum length of 7 matches the seven-zero preset. The combo is cleared and hidden because
    // the zone list has no alert level editor.
    zones->text->setMaxLength(7);
    zones->text->setText(QStringLiteral("0000000"));
    zones->combo->clear();
    zones->combo->hide();
}

void KX_GEN_LQT36xxProgrammer::ShowConfigurationControls() {
    // The base shows its controls first, and then the Tx test button hidden at load is shown.
    ListProgrammerWindow::ShowConfigurationControls();
    cmdTx1Test->show();
}

QString KX_GEN_LQT36xxProgrammer::TransmitterBaudValue() const {
    // Depends on the wireless list's row order. Row 8 must stay "Tx Baud Rate", or the Tx test
    // gets another row's value.
    return models[kIcmWireless]->Row(8).value;  // "Tx Baud Rate"
}

QWidget* KX_GEN_LQT36xxProgrammer::AdvancedShownFocus() { return chkProgramDeviceOptions; }

QWidget* KX_GEN_LQT36xxProgrammer::AdvancedHiddenFocus() { return lvwGeneralOptions; }

QWidget* KX_GEN_LQT36xxProgrammer::CustomAlertsReturnFocus() { return lvwGeneralOptions; }

void KX_GEN_LQT36xxProgrammer::ReadCommand() {
    // The lists are given with the FM list after the wireless list, which is not IntercomList
    // order.
    ReadCommandWith(
        [this] { return ReadDeviceSettings(); },
        {kIcmGeneral, kIcmCapcodes, kIcmDirectory, kIcmZones, kIcmWireless, kIcmFmRadio});
}

bool KX_GEN_LQT36xxProgrammer::ReadDeviceSettings() {
    // ReadIntercom receives every model together with the serial number as typed.
    return ReadWith([this] { return ReadIntercom(models, txtSerialNumber->text()); });
}

// Returns null unless the selected wireless row's declared editor is the channel editor. On null
// the wireless combo keeps its entries.
QComboBox* KX_GEN_LQT36xxProgrammer::ChannelComboToRefill() {
    const OptionListModel* wireless = models[kIcmWireless];
    if (wireless->RowDeclOf(wireless->Selected()).editor != EditorKind::Channel) return nullptr;
    return editors[kIcmWireless]->combo;
}

namespace {
// Operation Preferences boxes the checks and the run look at.
constexpr int kStationToStation = 7;
// These are indexes into chkDeviceOptions and chkDeviceConfiguration, and they match the positions
// in the box tables.
constexpr int kStationToSpeaker = 8;
constexpr int kBaseStationIntercom = 12;
constexpr int kLcdDisplay = 0;
constexpr int kFmRadioReceiver = 1;
}  // namespace

// partner is shared between fails and message so that the message can name the box that fails
// found. It starts at -1 and is set by fails before the message is built. Example: LCD unchecked,
// with boxes 7 and 12 on and box 8 off, gives partner 12, and the message lists the "08" and "13"
// labels.
ProgramCheck KX_GEN_LQT36xxProgrammer::CombinationCheck() {
    auto partner = std::make_shared<int>(-1);
    ProgramCheck check;
    // Only a station without its display is limited; a greyed box counts as
    // present.
    check.applies = [this] {
        return chkDeviceConfiguration[kLcdDisplay]->checkState() == Qt::Unchecked;
    };
    check.fails = [this, partner] {
        auto on = [this](int i) { return chkDeviceOptions[static_cast<size_t>(i)]->isChecked(); };
        *partner = !on(kStationToStation)     ? -1
                   : on(kStationToSpeaker)    ? kStationToSpeaker
                   : on(kBaseStationIntercom) ? kBaseStationIntercom
                                              : -1;
        return *partner >= 0;
    };
    check.message = [this, partner] {
        // The frame title starts with blanks ("     Operation Preferences"), so it is trimmed
        // before being placed in the sentence.
        return QStringLiteral("The selected ") + fraDeviceOptions->title().trimmed() +
               QStringLiteral(
                   " combination is not supported by the current device configuration:") +
               QStringLiteral("\r\n") + chkDeviceOptions[kStationToStation]->text() +
               QStringLiteral("\r\n") + chkDeviceOptions[static_cast<size_t>(*partner)]->text() +
               QStringLiteral("\r\n");
    };
    check.focus = [this] { SetFocusSafe(chkDeviceOptions[kStationToStation]); };
    return check;
}

// Row 1 of the general list is the Station ID. The check fails only when that row is checked, its
// auto increment is "Yes" and its leading whole number is exactly 99. For example, "99" fails and
// "98" passes.
ProgramCheck KX_GEN_LQT36xxProgrammer::StationIdRangeCheck() {
    ProgramCheck check;
    check.fails = [this] {
        const OptionRow& id = models[kIcmGeneral]->Row(1);
        return id.checked && id.autoInc == QLatin1String("Yes") &&
               LeadingWholeNumber(id.value) == 99;
    };
    check.message = [] {
        return QStringLiteral("Incremented Station ID will exceed allowed value range.");
    };
    check.focus = [this] { SetFocusSafe(lvwGeneralOptions); };
    return check;
}

void KX_GEN_LQT36xxProgrammer::ProgramCommand() {
    // Identification and the shared checks come first, and nothing else runs if they fail.
    if (!IdentifyAndCheck()) return;
    // The directory and the zones are checked only with the options that
    // open them.
    ProgramCheck directory = ListValuesCheck({.list = kIcmDirectory});
    // Replacing applies makes the directory values count only while box 7 is checked, and the zone
    // values only while box 8 is checked.
    directory.applies = [this] { return chkDeviceOptions[kStationToStation]->isChecked(); };
    ProgramCheck zones = ListValuesCheck({.list = kIcmZones, .capcodes = true});
    zones.applies = [this] { return chkDeviceOptions[kStationToSpeaker]->isChecked(); };
    // The checks are given to PassProgramChecks in this order, and the run starts only when it
    // returns true.
    const std::vector<ProgramCheck> checks = {
        UnsupportedOptionsCheck(),
        CombinationCheck(),
        // Row 1 is looked at before the rest of the general list.
        StationIdRangeCheck(),
        ListValuesCheck({.list = kIcmGeneral}),
        ListValuesCheck({.list = kIcmCapcodes, .capcodes = true}),
        directory,
        zones,
        // RSSI is shown, never written.
        ListValuesCheck(
            {.list = kIcmWireless, .mayBeEmpty = {14}, .channelRows = {1, 2, 6, 7, 12}}),
        ListValuesCheck({.list = kIcmFmRadio, .configurationBox = kFmRadioReceiver}),
    };
    if (!PassProgramChecks(checks)) return;
    // The run; the focus given back.
    ProgramKeepingFocus([this] { ProgramDeviceSettings(); });
}

bool KX_GEN_LQT36xxProgrammer::ProgramDeviceSettings() {
    // ProgramIntercom receives the models and this window as its IntercomProgramView.
    return RunProgramming([this] { return ProgramIntercom(models, *this); });
}

// Acts only when the general editor shows row 1. The combo moves forward one entry but never past
// its last entry, so at the last index it stays put.
void KX_GEN_LQT36xxProgrammer::StationIdAdvanced() {
    if (models[kIcmGeneral]->Selected() != 1) return;
    QComboBox* combo = editors[kIcmGeneral]->combo;
    if (combo->currentIndex() + 1 < combo->count())
        combo->setCurrentIndex(combo->currentIndex() + 1);
}

void KX_GEN_LQT36xxProgrammer::StationIdAtEnd() {
    ShowMessage(QStringLiteral("Station ID exceeds allowed value range."), msg::kOk, msg::kResultOk,
                msg::kExclamation);
}
