/*
 * Builds and runs the light family window on top of the list programmer window. The constructor
 * aliases the four option lists and adds the family's own controls: the general details labels, a
 * separator, the alignment and Tx test controls, and the Channel Assignment button. Read and
 * Program first identify and check the device, then hand the models to ReadLight and ProgramLight.
 * They pass the virtual feature and channel-read hooks, so the corridor light changes behaviour
 * without read or program code of its own.
 */
#include "programmers/lights/LightProgrammerWindow.h"

#include "programmers/framework/lists/ListWindowParts.h"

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

#include "core/BusyPointer.h"
#include "core/WindowHelpers.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/ListRowsIO.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/framework/shell/AlignmentUpDown.h"
#include "programmers/framework/shell/NamedControl.h"
#include "programmers/lights/LightIndicatorTest.h"
#include "programmers/lights/LightProgrammer.h"
#include "programmers/lights/LightReader.h"
#include "programmers/lights/LightTables.h"

using platform::PlaceTwips;

LightProgrammerWindow::LightProgrammerWindow(const ProgrammerIdentity& identity,
                                             const ListWindowLayout& layout, int lenses,
                                             QWidget* mainWindow)
    : ListProgrammerWindow(identity, layout, mainWindow), lenses_(lenses) {
    // Aliases, by kLight index, into the lists the base built from the layout.
    lvwGeneralOptions = lists[kLightGeneral];
    lvwCapcodesOptions = lists[kLightCapcodes];
    lvwVisualIndicatorsOptions = lists[kLightVisual];
    lvwWirelessSettingsOptions = lists[kLightWireless];
    BuildOwnControls();
}

void LightProgrammerWindow::BuildOwnControls() {
    // The frame panels, then the holders of "Supervision Test" and "Clear
    // All" in the configuration frame and of the options "Clear Selected".
    const std::vector<QWidget*> panels =
        PlacePanels(this, {.supervision = QRect(4300, 250, 1850, 400),
                           .clearAll = QRect(4300, 1600, 1850, 400),
                           .clearSelected = QRect(4350, 2500, 1800, 445),
                           .button = QRect(50, 50, 1750, 300)});
    // The panels fill pbxDummy in order; 0, 1 and 2 are the General Details, Programmable Options
    // and Wireless Settings panels used below.
    std::copy(panels.begin(), panels.end(), pbxDummy.begin());

    const GeneralDetailsLabels labels = PlaceGeneralDetails(
        this, pbxDummy[0],
        {QRect(100, 65, 750, 255), QRect(1800, 65, 1300, 255), QRect(900, 20, 700, 300),
         QRect(3100, 20, 850, 300), QRect(4100, 50, 1935, 255), QRect(6000, 20, 350, 300),
         QRect(6700, 20, 1100, 300)});
    lblVersion = labels.version;
    lblSerialNumber = labels.serialNumber;

    QWidget* programmable = pbxDummy[1];
    fraSeparator = NamedControl(new QFrame(programmable), "fraSeparator", "Separator");
    fraSeparator->setFrameShape(QFrame::HLine);
    PlaceTwips(fraSeparator, 50, 8200, 7900, 25);
    // Advanced sits under the separator line at 8200 in the Programmable Options panel.
    PutControl(cmdAdvanced, programmable, QRect(5850, 8350, 2000, 300));

    QWidget* wireless = pbxDummy[2];
    PutControl(lblFrequencyAlignment, wireless, QRect(150, 3835, 1150, 255));
    PutControl(txtFrequencyAlignment, wireless, QRect(1350, 3800, 400, 280));
    PutControl(updFrequencyAlignment, wireless, QRect(1775, 3800, 300, 280));
    PutControl(cmdFrequencyAlignment, wireless, QRect(2100, 3790, 800, 300));
    PutControl(cmdTx1Test, wireless, QRect(3000, 3790, 1100, 300));
    cmdChannelFrequencyAssignment =
        NamedControl(new QPushButton(QStringLiteral("Channel Assignment"), wireless),
                     "cmdChannelFrequencyAssignment", "Channel Assignment");
    PlaceTwips(cmdChannelFrequencyAssignment, 4250, 3790, 1750, 300);
    cmdChannelFrequencyAssignment->setAutoDefault(false);
    // The wireless editor takes this button as its Tx test, which the table's transmitter rows
    // show.
    editors[kLightWireless]->txTest = cmdTx1Test;

    connect(cmdChannelFrequencyAssignment, &QPushButton::clicked, this,
            &LightProgrammerWindow::OpenChannelAssignment);
    // Read and Program go to this class's commands, which use the light reader and programmer.
    connect(cmdRead, &QPushButton::clicked, this, &LightProgrammerWindow::ReadCommand);
    connect(cmdProgram, &QPushButton::clicked, this, &LightProgrammerWindow::ProgramCommand);
    connect(editors[kLightVisual]->rowButton, &QPushButton::clicked, this,
            &LightProgrammerWindow::TestVisualIndicators);
    // The visual Clear also disables the four level combos (not the text box).
    connect(editors[kLightVisual]->clear, &QPushButton::clicked, this, [this] {
        for (QComboBox* level : editors[kLightVisual]->colourLevels) level->setEnabled(false);
    });
}

// The lens count decides where the intensity, pattern, timeout, buzzer and user colour rows sit.
QString LightProgrammerWindow::VisualTestWord() const {
    return LightVisualTestWord(*models[kLightVisual], lenses_);
}

void LightProgrammerWindow::TestVisualIndicators() {
    RunIndicatorTest([this] { return VisualTestWord(); });
}

// Gives false for every box and version check, so no Operation Preferences box counts as
// supported.
bool LightProgrammerWindow::IsDeviceOptionSupported(int, bool) const { return false; }

// The corridor light overrides this with its firmware version checks.
bool LightProgrammerWindow::IsFeatureSupported(int) const { return true; }

// Overridden by the corridor light, whose older firmware has no per-channel query.
bool LightProgrammerWindow::ReadChannels() { return ReadChannelTable(); }

void LightProgrammerWindow::LoadDeviceControls() {
    ResetSecondaryFrequencies();
    txtVersion->setText(QStringLiteral("0.000"));
    // "&Test Tx" waits for the service view; Operation Preferences are never
    // shown.
    cmdTx1Test->hide();
    // A light has no test tone.
    cmdTest->hide();
    cmbAlertNumber->hide();
    fraDeviceOptions->hide();
    chkProgramDeviceOptions->hide();
    RowEditor* visual = editors[kLightVisual];
    // Five characters, starting at 00000, fit the five-digit zero-padded Timeout row, whose text
    // the box keeps across rows.
    visual->text->setMaxLength(5);
    visual->text->setText(QStringLiteral("00000"));
    models[kLightGeneral]->SetValue(2, QStringLiteral("274"));  // "Security Key"
}

// The Test Tx button hidden in LoadDeviceControls appears only once the base has shown the
// configuration controls.
void LightProgrammerWindow::ShowConfigurationControls() {
    ListProgrammerWindow::ShowConfigurationControls();
    cmdTx1Test->show();
}

QString LightProgrammerWindow::TransmitterBaudValue() const {
    // Wireless row 5 supplies the baud for the service view's Tx test, which both light identities
    // mark as needing it.
    return models[kLightWireless]->Row(5).value;  // "Tx Baud Rate"
}

QWidget* LightProgrammerWindow::AdvancedShownFocus() { return chkProgramDeviceOptions; }

QWidget* LightProgrammerWindow::AdvancedHiddenFocus() { return lvwGeneralOptions; }

// Stops at once when identification or the model check fails. Afterwards every list shows the
// editor for its selected row, passing whether that row is checked, and the Clear captions are
// renewed.
void LightProgrammerWindow::ReadCommand() {
    if (!IdentifyAndCheck()) return;
    SetFocusSafe(lvwGeneralOptions);
    ReadDeviceSettings();
    for (OptionListView* view : lists)
        ShowOptionEditor(view, view->Model()->Row(view->Model()->Selected()).checked);
    UpdateClearButtons();
}

bool LightProgrammerWindow::ReadDeviceSettings() {
    // ReadLight gets the serial number currently typed and the two virtual hooks, so a subclass's
    // feature table and channel read take effect.
    return ReadWith([this] {
        return ReadLight(
            models, txtSerialNumber->text(),
            [this](int feature) { return IsFeatureSupported(feature); },
            [this] { return ReadChannels(); });
    });
}

void LightProgrammerWindow::ProgramCommand() {
    if (!IdentifyAndCheck()) return;
    // The checks run in this order. The wireless check treats rows 1 and 4 as channel rows,
    // matching the rows ProgramLight writes as channels.
    const std::vector<ProgramCheck> checks = {
        UnsupportedOptionsCheck(),
        ListValuesCheck({.list = kLightGeneral}),
        ListValuesCheck({.list = kLightCapcodes, .capcodes = true}),
        ListValuesCheck({.list = kLightWireless, .channelRows = {1, 4}}),
        // A pattern the firmware cannot write is left out without a word.
        ListValuesCheck({.list = kLightVisual,
                         .keeps =
                             [this](int row) {
                                 // Every visual row is kept except the pattern row, which is kept
                                 // only when the firmware can write patterns.
                                 return row != VisualRowsFor(lenses_).pattern ||
                                        IsFeatureSupported(kLightPatternWrite);
                             }}),
    };
    // Any failed check stops before the device is programmed.
    if (!PassProgramChecks(checks)) return;
    ProgramKeepingFocus([this] { ProgramDeviceSettings(); });
}

bool LightProgrammerWindow::ProgramDeviceSettings() {
    // The window serves as the ProgramView, and ProgramLight gets the same feature hook as the
    // checks.
    return RunProgramming([this] {
        return ProgramLight(models, *this,
                            [this](int feature) { return IsFeatureSupported(feature); });
    });
}
