#include "programmers/pacontroller/KX_GEN_LQT33xxProgrammer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>

#include "core/BusyPointer.h"
#include "core/WindowHelpers.h"
#include "data/ChannelTable.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/framework/lists/RowEditor.h"
#include "programmers/pacontroller/PaControllerRows.h"
#include "programmers/pacontroller/PaControllerTables.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "serial/TickCounter.h"
#include "vocabulary/GeneralCombos.h"
#include "vocabulary/ToneCombos.h"

using platform::PlaceTwips;

namespace {

template <class W>
W* Named(W* widget, const QString& name, const QString& accessible) {
    widget->setObjectName(name);
    widget->setAccessibleName(QString(accessible).remove('&'));
    return widget;
}

QGroupBox* Frame(QWidget* parent, const char* name, const char* caption, int left, int top,
                 int width, int height) {
    auto* frame = Named(new QGroupBox(QString::fromLatin1(caption), parent),
                        QString::fromLatin1(name), QString::fromLatin1(caption).trimmed());
    PlaceTwips(frame, left, top, width, height);
    return frame;
}

// Moves a control into a frame at a place in twips and shows it.
void Put(QWidget* control, QWidget* frame, int left, int top, int width, int height) {
    control->setParent(frame);
    PlaceTwips(control, left, top, width, height);
    control->show();
}

// Operation Preferences column: the boxes are 250 twips apart.
constexpr int kOptionsOuterWidth = 5950;
constexpr int kOptionsOuterHeight = 1900;
constexpr int kOptionScrollWidth = 255;
constexpr int kOptionTop = 60;
constexpr int kOptionStep = 250;
constexpr int kBoxHeight = 255;

}  // namespace

KX_GEN_LQT33xxProgrammer::KX_GEN_LQT33xxProgrammer(QWidget* mainWindow)
    : ProgrammerWindow(PaControllerIdentity(), mainWindow) {
    // Opening, steps 1 to 4: sizes, the Operation Preferences panel, members.
    LayoutForWidth(Identity().narrowWidth, 105, 100);
    BuildFrames();
    BuildConfigurationFrame();
    BuildOptionsFrame();
    PlaceServiceControls();
    BuildListsAndEditors();
    ConnectBoxes();
    tmrProgress->stop();
    mAdvancedShown = false;
    mSecFrequencyCount = 0;
    mReadingDevice = false;
    ResetSecondaryFrequencies();
}

void KX_GEN_LQT33xxProgrammer::BuildFrames() {
    fraGeneralDetails =
        Frame(pbxDetails, "fraGeneralDetails", "General Details", 200, 100, 8100, 750);
    fraProgrammableOptions =
        Frame(pbxDetails, "fraProgrammableOptions", "Programmable Options", 200, 950, 8100, 6200);
    fraFMRadioOptions =
        Frame(pbxDetails, "fraFMRadioOptions", "FM Radio Settings", 180, 7300, 8100, 2550);
    fraDeviceConfiguration = Frame(pbxDetails, "fraDeviceConfiguration",
                                   "     Device Configuration", 8500, 100, 6250, 2350);
    fraDeviceOptions =
        Frame(pbxDetails, "fraDeviceOptions", "     Operation Preferences", 8505, 2600, 6250, 2650);
    fraWirelessSettingsOptions = Frame(pbxDetails, "fraWirelessSettingsOptions",
                                       "Wireless Settings", 8505, 5400, 6250, 4450);
    lblVersion =
        Named(new QLabel(QStringLiteral("Version:"), fraGeneralDetails), "lblVersion", "Version:");
    PlaceTwips(lblVersion, 150, 330, 700, 255);
    lblSerialNumber = Named(new QLabel(QStringLiteral("Serial Number:"), fraGeneralDetails),
                            "lblSerialNumber", "Serial Number:");
    PlaceTwips(lblSerialNumber, 1850, 330, 1150, 255);
    cmdSecondaryFrequencies = Named(
        new QPushButton(QStringLiteral("Secondary Rx &Frequencies"), fraWirelessSettingsOptions),
        "cmdSecondaryFrequencies", "Secondary Rx &Frequencies");
    PlaceTwips(cmdSecondaryFrequencies, 150, 3400, 2300, 345);
    cmdChannelFrequencyAssignment =
        Named(new QPushButton(QStringLiteral("Channel Assignment"), fraWirelessSettingsOptions),
              "cmdChannelFrequencyAssignment", "Channel Assignment");
    PlaceTwips(cmdChannelFrequencyAssignment, 3900, 3400, 2200, 345);
    for (QPushButton* b : {cmdSecondaryFrequencies, cmdChannelFrequencyAssignment})
        b->setAutoDefault(false);
}

void KX_GEN_LQT33xxProgrammer::BuildConfigurationFrame() {
    // The frame-title box sits over the caption's leading blanks.
    chkProgramDeviceConfiguration = Named(new QCheckBox(fraDeviceConfiguration),
                                          "chkProgramDeviceConfiguration", "Device Configuration");
    PlaceTwips(chkProgramDeviceConfiguration, 100, 0, 255, 255);
    for (const BitBoxDecl& box : PaConfigurationBoxes()) {
        auto* check = Named(new QCheckBox(QString::fromLatin1(box.caption), fraDeviceConfiguration),
                            QStringLiteral("chkDeviceConfiguration_%1").arg(box.index),
                            QString::fromLatin1(box.caption));
        PlaceTwips(check, box.column == 0 ? 150 : 3200, 280 + box.line * 250, 2950, kBoxHeight);
        chkDeviceConfiguration[static_cast<size_t>(box.index)] = check;
    }
    cmdClearDeviceConfiguration =
        Named(new QPushButton(QStringLiteral("Clear All"), fraDeviceConfiguration),
              "cmdClearDeviceConfiguration", "Clear All");
    PlaceTwips(cmdClearDeviceConfiguration, 4850, 1900, 1250, 345);
    Put(cmdSupervisionTest, fraDeviceConfiguration, 3200, 1900, 1550, 345);
    cmdClearDeviceConfiguration->setAutoDefault(false);
}

void KX_GEN_LQT33xxProgrammer::BuildOptionsFrame() {
    chkProgramDeviceOptions =
        Named(new QCheckBox(fraDeviceOptions), "chkProgramDeviceOptions", "Operation Preferences");
    PlaceTwips(chkProgramDeviceOptions, 100, 0, 255, 255);
    pbxDeviceOptionsMain =
        Named(new QWidget(fraDeviceOptions), "pbxDeviceOptionsMain", "Operation Preferences list");
    PlaceTwips(pbxDeviceOptionsMain, 150, 300, kOptionsOuterWidth, kOptionsOuterHeight);
    pbxDeviceOptionsSec = Named(new QWidget(pbxDeviceOptionsMain), "pbxDeviceOptionsSec",
                                "Operation Preferences boxes");
    const int innerWidth = kOptionsOuterWidth - kOptionScrollWidth - 75;
    for (const BitBoxDecl& box : PaOptionBoxes()) {
        auto* check = Named(new QCheckBox(QString::fromLatin1(box.caption), pbxDeviceOptionsSec),
                            QStringLiteral("chkDeviceOptions_%1").arg(box.index),
                            QString::fromLatin1(box.caption));
        PlaceTwips(check, 60, kOptionTop + box.line * kOptionStep, innerWidth - 120, kBoxHeight);
        chkDeviceOptions[static_cast<size_t>(box.index)] = check;
    }
    // Opening, step 3: the inner panel ends 110 twips below box 15.
    const int innerHeight = kOptionTop + PaOptionBoxes()[15].line * kOptionStep + kBoxHeight + 110;
    PlaceTwips(pbxDeviceOptionsSec, 0, 0, innerWidth, innerHeight);
    scrDeviceOptions = Named(new QScrollBar(Qt::Vertical, pbxDeviceOptionsMain), "scrDeviceOptions",
                             "Operation Preferences scroll bar");
    PlaceTwips(scrDeviceOptions, innerWidth, 0, kOptionScrollWidth, kOptionsOuterHeight - 75);
    scrDeviceOptions->setRange(0, 100);
    scrDeviceOptions->setPageStep(static_cast<int16_t>(
        100.0 / (static_cast<double>(innerHeight) / static_cast<double>(kOptionsOuterHeight))));
    connect(scrDeviceOptions, &QScrollBar::valueChanged, this,
            &KX_GEN_LQT33xxProgrammer::ScrollDeviceOptions);
    cmdClearDeviceOptions =
        Named(new QPushButton(QStringLiteral("Clear Selected"), fraDeviceOptions),
              "cmdClearDeviceOptions", "Clear Selected");
    PlaceTwips(cmdClearDeviceOptions, 4400, 2230, 1700, 345);
    cmdClearDeviceOptions->setAutoDefault(false);
}

void KX_GEN_LQT33xxProgrammer::ScrollDeviceOptions(int value) {
    const int inner = platform::PixelsToTwips(pbxDeviceOptionsSec->height());
    const int outer = platform::PixelsToTwips(pbxDeviceOptionsMain->height());
    const int top = -(inner - outer) * value / 100;
    pbxDeviceOptionsSec->move(0, platform::TwipsToPixels(top));
}

void KX_GEN_LQT33xxProgrammer::PlaceServiceControls() {
    Put(txtVersion, fraGeneralDetails, 900, 300, 850, 285);
    Put(txtSerialNumber, fraGeneralDetails, 3000, 300, 1100, 285);
    Put(chkSNAutoIncrement, fraGeneralDetails, 4300, 315, 1850, 255);
    Put(txtSNIncrement, fraGeneralDetails, 6150, 300, 400, 285);
    Put(cmdReset, fraGeneralDetails, 6800, 270, 1150, 345);
    Put(cmbAlertNumber, fraProgrammableOptions, 150, 5720, 3300, 315);
    Put(cmdTest, fraProgrammableOptions, 3550, 5700, 1300, 345);
    Put(cmdAdvanced, fraProgrammableOptions, 5650, 5700, 2300, 345);
    Put(cmdTx1Test, fraWirelessSettingsOptions, 4950, 2880, 1150, 345);
    Put(lblFrequencyAlignment, fraWirelessSettingsOptions, 150, 3990, 1100, 255);
    Put(txtFrequencyAlignment, fraWirelessSettingsOptions, 1300, 3950, 525, 285);
    Put(updFrequencyAlignment, fraWirelessSettingsOptions, 1825, 3950, 300, 285);
    Put(cmdFrequencyAlignment, fraWirelessSettingsOptions, 2300, 3920, 1100, 345);
    txtVersion->setReadOnly(true);
    txtVersion->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
}

void KX_GEN_LQT33xxProgrammer::showEvent(QShowEvent* event) {
    ProgrammerWindow::showEvent(event);
    if (loadStarted_) return;
    loadStarted_ = true;
    // The opening sequence runs once the window is on the screen, so that it
    // paints while the lists are built and the device is identified.
    QTimer::singleShot(0, this, &KX_GEN_LQT33xxProgrammer::Load);
}

void KX_GEN_LQT33xxProgrammer::Load() {
    // 5: placed below the main window.
    PositionBelowMainForm(this);
    platform::PumpPendingEvents();
    // 6: initial states.
    chkProgramDeviceConfiguration->setChecked(false);
    txtVersion->setReadOnly(true);
    txtSerialNumber->setReadOnly(true);
    txtSerialNumber->setMaxLength(8);
    InitAlignmentControls();
    txtSNIncrement->setEnabled(false);
    txtSNIncrement->setText(QStringLiteral("01"));
    txtSNIncrement->setMaxLength(2);
    EnableDeviceConfiguration(false);
    UpdateDeviceOptions();
    // 7: the capcode editor.
    LoadDefaultOneToFourCombo(editors[kPaCapcodes]->alertLevel, 0, true);
    editors[kPaCapcodes]->text->setMaxLength(7);
    editors[kPaCapcodes]->text->setText(QStringLiteral("0000000"));
    // 8: the alert numbers 1 to 90, the tenth entry selected.
    LoadDeviceFunctionCombo(cmbAlertNumber, 9, 1, 90, true, true, false);
    // 9: the channel table.
    LoadChannelFrequencies();
    // 10: quiet identification, no check and no message.
    ShowBusyPointer();
    ConnectToDevice(false, false, nullptr);
    SetConfiguration4Caption();
    SetOption14Caption();
    // 11: tool-bar pictures; the window is already shown.
    InitToolbarImages();
    ShowDefaultPointer();
    platform::PumpPendingEvents();
    // 12: production controls and the advanced view.
    ShowFactorySettings();
    // 13: the lists, once the window is on the screen.
    BuildOptionLists();
    ApplyDeviceConfiguration();
    for (OptionListView* list : lists) ShowOptionEditor(list, false);
    UpdateClearButtons();
    // 15: focus in the serial number box.
    SetFocusSafe(txtSerialNumber);
    loaded_ = true;
}

QWidget* KX_GEN_LQT33xxProgrammer::AdvancedShownFocus() { return chkProgramDeviceOptions; }

QWidget* KX_GEN_LQT33xxProgrammer::AdvancedHiddenFocus() { return lvwGeneralOptions; }

void KX_GEN_LQT33xxProgrammer::ShowConfigurationControls() {
    chkProgramDeviceConfiguration->setEnabled(true);
    chkProgramDeviceConfiguration->show();
    cmdClearDeviceConfiguration->show();
    cmdSupervisionTest->show();
    fraDeviceConfiguration->setTitle(QStringLiteral("     Device Configuration"));
}

void KX_GEN_LQT33xxProgrammer::BuildListsAndEditors() {
    struct Place {
        QGroupBox* frame;
        RowEditorNames names;
        int listTop, listHeight, listWidth;
        int editorTop;  // value label and value editor
        int applyLeft, applyTop, clearLeft, clearTop;
    };
    const Place places[] = {
        {fraProgrammableOptions,
         {"lblGeneralOptionsValue", "cmbGeneralOptionsValue", "txtGeneralOptionsValue",
          "lblGeneralOptionsNA", "cmdApplyGeneralOptions", "cmdClearGeneralOptions"},
         300,
         2050,
         7800,
         2420,
         4500,
         2400,
         6100,
         2400},
        {fraProgrammableOptions,
         {"lblProgrammableCapcodesValue", "cmbAlertLevel", "txtCapcode", nullptr,
          "cmdApplyCapcodesOptions", "cmdClearCapcodesOptions"},
         2950,
         1700,
         7800,
         4720,
         4500,
         5150,
         6100,
         5150},
        {fraFMRadioOptions,
         {"lblFMRadioOptionsValue", "cmbFMRadioOptionsValue", "txtFMRadioOptionsValue", nullptr,
          "cmdApplyFMRadioOptions", "cmdClearFMRadioOptions"},
         300,
         1600,
         7800,
         2020,
         4500,
         2000,
         6100,
         2000},
        {fraWirelessSettingsOptions,
         {"lblWirelessSettingsOptionsValue", "cmbWirelessSettingsOptionsValue",
          "txtWirelessSettingsOptionsValue", nullptr, "cmdApplyRadioRxTxOptions",
          "cmdClearWirelessSettingsOptions"},
         300,
         2450,
         5950,
         2880,
         3150,
         2860,
         4400,
         3400}};
    RowEditorHooks hooks;
    hooks.ruleHolds = [this](const RowDecl& row) { return RowRuleHolds(row); };
    hooks.channelsConfirmed = [this] { return ChannelFrequencyConfirmed(); };
    hooks.txTestEnabled = [this] { return ConfigurationChecked(5); };
    hooks.updateClearButtons = [this] { UpdateClearButtons(); };
    hooks.flashNotSupported = [this] { FlashNotSupported(); };
    hooks.setDefaultButton = [this](QPushButton* button) { SetDefaultButton(button); };
    for (int i = 0; i < 4; ++i) {
        const Place& p = places[i];
        models[static_cast<size_t>(i)] = new OptionListModel(PaOptionList(i), this);
        auto* list = new OptionListView(models[static_cast<size_t>(i)], p.frame);
        PlaceTwips(list, 150, p.listTop, p.listWidth, p.listHeight);
        auto* editor = new RowEditor(list, p.frame, p.names, hooks);
        PlaceTwips(editor->valueLabel, 150, p.editorTop + 40, 1100, 255);
        PlaceTwips(editor->apply, p.applyLeft, p.applyTop, 1500, 345);
        PlaceTwips(editor->clear, p.clearLeft, p.clearTop, 1700, 345);
        if (editor->IsCapcodes()) {
            PlaceTwips(editor->text, 1300, p.editorTop, 900, 285);
            PlaceTwips(editor->alertLabel, 2350, p.editorTop + 40, 900, 255);
            PlaceTwips(editor->alertLevel, 3250, p.editorTop, 1250, 315);
            PlaceTwips(editor->autoIncrement, 4650, p.editorTop + 20, 1700, 255);
            PlaceTwips(editor->increment, 6400, p.editorTop, 400, 285);
        } else {
            PlaceTwips(editor->combo, 1300, p.editorTop, 2500, 315);
            PlaceTwips(editor->text, 1300, p.editorTop, 2500, 285);
            if (editor->naLabel) PlaceTwips(editor->naLabel, 1300, p.editorTop + 40, 600, 255);
        }
        lists[static_cast<size_t>(i)] = list;
        editors[static_cast<size_t>(i)] = editor;
    }
    lvwGeneralOptions = lists[kPaGeneral];
    lvwCapcodesOptions = lists[kPaCapcodes];
    lvwFMRadioOptions = lists[kPaFmRadio];
    lvwWirelessSettingsOptions = lists[kPaWireless];
    fraSeparator = Named(new QFrame(fraProgrammableOptions), "fraSeparator", "Separator");
    fraSeparator->setFrameShape(QFrame::HLine);
    PlaceTwips(fraSeparator, 150, 2850, 7800, 30);
    PlaceTwips(cmdSecondaryFrequencies, 150, 2860, 2300, 345);
    PlaceTwips(cmdChannelFrequencyAssignment, 150, 3400, 2000, 345);
    editors[kPaWireless]->companion = cmdSecondaryFrequencies;
    editors[kPaWireless]->txTest = cmdTx1Test;
    connect(cmdSecondaryFrequencies, &QPushButton::clicked, this,
            [this] { OpenCompanion(QStringLiteral("KX_GEN_SecondaryFrequencies")); });
    connect(cmdChannelFrequencyAssignment, &QPushButton::clicked, this, [this] {
        SetFocusSafe(lvwWirelessSettingsOptions);
        OpenCompanion(QStringLiteral("KX_GEN_ChannelFrequencyAssignment"));
    });
}

QComboBox* KX_GEN_LQT33xxProgrammer::ChannelComboToRefill() { return editors[kPaWireless]->combo; }

void KX_GEN_LQT33xxProgrammer::ConnectBoxes() {
    // A box changed by code runs the same handling as a click.
    for (QCheckBox* box : chkDeviceConfiguration)
        connect(box, &QCheckBox::toggled, this, [this] {
            if (chkProgramDeviceConfiguration->isChecked() && !mReadingDevice)
                ApplyDeviceConfiguration();
        });
    for (QCheckBox* box : chkDeviceOptions)
        connect(box, &QCheckBox::toggled, this, &KX_GEN_LQT33xxProgrammer::UpdateClearButtons);
    connect(chkProgramDeviceConfiguration, &QCheckBox::toggled, this, [this](bool checked) {
        if (checked) {
            chkDeviceConfiguration[0]->setChecked(true);
            chkDeviceConfiguration[1]->setChecked(true);
        }
        EnableDeviceConfiguration(checked);
    });
    connect(chkProgramDeviceOptions, &QCheckBox::toggled, this,
            &KX_GEN_LQT33xxProgrammer::ApplyDeviceConfiguration);
    connect(cmdClearDeviceConfiguration, &QPushButton::clicked, this, [this] {
        for (QCheckBox* box : chkDeviceConfiguration) box->setChecked(false);
    });
    connect(cmdClearDeviceOptions, &QPushButton::clicked, this, [this] {
        for (QCheckBox* box : chkDeviceOptions) box->setChecked(false);
        cmdClearDeviceOptions->setText(QStringLiteral("Clear Checked (0)"));
        SetFocusSafe(chkDeviceOptions[0]);
    });
}

void KX_GEN_LQT33xxProgrammer::BuildOptionLists() {
    for (OptionListView* list : lists) list->Build();
}

void KX_GEN_LQT33xxProgrammer::ShowOptionEditor(OptionListView* list, bool enabled) {
    for (RowEditor* editor : editors)
        if (editor->List() == list) editor->Show(enabled);
}

void KX_GEN_LQT33xxProgrammer::UpdateClearButtons() {
    int options = 0;
    for (QCheckBox* box : chkDeviceOptions) options += box->isChecked() ? 1 : 0;
    cmdClearDeviceOptions->setText(QStringLiteral("Clear Checked (%1)").arg(options));
    for (RowEditor* editor : editors)
        editor->clear->setText(
            QStringLiteral("Clear Checked (%1)").arg(editor->Model()->CheckedCount()));
}

void KX_GEN_LQT33xxProgrammer::FlashNotSupported() {
    BusyGuard busy(this);
    for (int i = 0; i < 3; ++i) {
        lblInfo->setText(QStringLiteral("Selected option is not supported or not programmable."));
        lblInfo->show();
        PauseTicks(10);
        lblInfo->hide();
        PauseTicks(10);
    }
}

bool KX_GEN_LQT33xxProgrammer::IsFeatureSupported(int feature) const {
    return PaFeatureSupported(feature, gDetectedModel, gDetectedVersion);
}

bool KX_GEN_LQT33xxProgrammer::ConfigurationChecked(int index) const {
    return index >= 0 && index < 12 &&
           chkDeviceConfiguration[static_cast<size_t>(index)]->isChecked();
}

bool KX_GEN_LQT33xxProgrammer::IsDeviceOptionSupported(int index, bool checkVersion) const {
    return PaDeviceOptionSupported(
        index, checkVersion, [this](int box) { return ConfigurationChecked(box); },
        gDetectedVersion);
}

bool KX_GEN_LQT33xxProgrammer::RowRuleHolds(const RowDecl& row) const {
    if (row.check.never) return false;
    for (int box : row.check.configurationBoxes)
        if (!ConfigurationChecked(box)) return false;
    return row.check.feature == 0 || IsFeatureSupported(row.check.feature);
}

void KX_GEN_LQT33xxProgrammer::EnableDeviceConfiguration(bool enabled) {
    cmdClearDeviceConfiguration->setEnabled(enabled);
    for (int i = 0; i < 12; ++i)
        if (i != 4) chkDeviceConfiguration[static_cast<size_t>(i)]->setEnabled(enabled);
    if (IsFeatureSupported(2) || IsFeatureSupported(15)) {
        chkDeviceConfiguration[4]->setEnabled(enabled);
    } else {
        chkDeviceConfiguration[4]->setChecked(false);
        chkDeviceConfiguration[4]->setEnabled(false);
    }
}

void KX_GEN_LQT33xxProgrammer::UpdateDeviceOptions() {
    for (int i = 0; i < 16; ++i) {
        QCheckBox* box = chkDeviceOptions[static_cast<size_t>(i)];
        if (box->isHidden()) {
            box->setEnabled(false);
        } else if (IsDeviceOptionSupported(i, false)) {
            box->setEnabled(chkProgramDeviceOptions->isChecked());
        } else {
            box->setChecked(false);
            box->setEnabled(false);
        }
    }
    // The column is redrawn once.
    pbxDeviceOptionsSec->hide();
    platform::PumpPendingEvents();
    cmdClearDeviceOptions->setEnabled(chkProgramDeviceOptions->isChecked());
    platform::PumpPendingEvents();
    pbxDeviceOptionsSec->show();
}

void KX_GEN_LQT33xxProgrammer::ApplyDeviceConfiguration() {
    OptionListModel* capcodes = models[kPaCapcodes];
    OptionListModel* fm = models[kPaFmRadio];
    OptionListModel* wireless = models[kPaWireless];
    RowEditor* wirelessEditor = editors[kPaWireless];
    // 1.
    UpdateDeviceOptions();
    // 2: 2-Way Intercom.
    if (!ConfigurationChecked(5))
        for (int row : {6, 7, 9, 10, 11}) wireless->SetChecked(row, false);
    cmdTx1Test->setEnabled(ConfigurationChecked(5));
    // 3, 4: rows that need the intercom and a feature.
    if (!(ConfigurationChecked(5) && IsFeatureSupported(7))) {
        wireless->SetChecked(8, false);
        capcodes->SetChecked(10, false);
    }
    if (!(ConfigurationChecked(5) && IsFeatureSupported(4))) capcodes->SetChecked(9, false);
    // 5: 2-Way Radio / Scan Freq.
    if (!ConfigurationChecked(6)) {
        wireless->SetChecked(13, false);
        wireless->SetChecked(14, false);
        wirelessEditor->combo->setEnabled(false);
        wirelessEditor->text->setEnabled(false);
    }
    // 6: Secondary Transceiver.
    if (!ConfigurationChecked(8)) {
        wireless->SetChecked(15, false);
        cmdSecondaryFrequencies->setEnabled(false);
    }
    // 7: FM Radio Receiver.
    const bool fmOn = ConfigurationChecked(10);
    lvwFMRadioOptions->setEnabled(fmOn);
    editors[kPaFmRadio]->clear->setEnabled(fmOn);
    editors[kPaFmRadio]->valueLabel->setEnabled(fmOn);
    if (!fmOn) {
        for (int row = 1; row <= fm->RowCount(); ++row) fm->SetChecked(row, false);
        if (fm->RowCount() > 0) fm->SetSelected(1);
        editors[kPaFmRadio]->combo->setEnabled(false);
        editors[kPaFmRadio]->text->setEnabled(false);
    }
    // 8.
    UpdateClearButtons();
}

void KX_GEN_LQT33xxProgrammer::SetConfiguration4Caption() {
    const bool solar = gDetectedVersion <= 0 || IsFeatureSupported(15);
    chkDeviceConfiguration[4]->setText(solar ? QStringLiteral("Solar Power Mode")
                                             : QStringLiteral("Alphanumeric Display"));
    chkDeviceConfiguration[4]->setAccessibleName(chkDeviceConfiguration[4]->text());
}

void KX_GEN_LQT33xxProgrammer::SetOption14Caption() {
    const double v = gDetectedVersion;
    QString caption;
    if (v <= 0 || v >= 5.12)
        caption = QStringLiteral("14 - Force LQT330x Intercom Wall Station Configuration");
    else if (v > 4.22)
        caption = QStringLiteral("14 - Enable Digital Audio");
    else
        return;  // above 0 up to 4.22 the caption stays as it is
    chkDeviceOptions[13]->setText(caption);
    chkDeviceOptions[13]->setAccessibleName(caption);
}
