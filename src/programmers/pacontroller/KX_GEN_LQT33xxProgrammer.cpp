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
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/pacontroller/PaControllerTables.h"
#include "serial/DeviceConnection.h"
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
    // 8: the alert numbers 1 to 90, the tenth entry selected.
    LoadDeviceFunctionCombo(cmbAlertNumber, 9, 1, 90, true, true, false);
    // 9: the channel table.
    LoadChannelFrequencies();
    // 10: quiet identification, no check and no message.
    ShowBusyPointer();
    ConnectToDevice(false, false, nullptr);
    // 11: tool-bar pictures; the window is already shown.
    InitToolbarImages();
    ShowDefaultPointer();
    platform::PumpPendingEvents();
    // 12: production controls and the advanced view.
    ShowFactorySettings();
    // 15: focus in the serial number box.
    SetFocusSafe(txtSerialNumber);
    loaded_ = true;
}

QWidget* KX_GEN_LQT33xxProgrammer::AdvancedShownFocus() { return chkProgramDeviceOptions; }

QWidget* KX_GEN_LQT33xxProgrammer::AdvancedHiddenFocus() { return nullptr; }

void KX_GEN_LQT33xxProgrammer::ShowConfigurationControls() {
    chkProgramDeviceConfiguration->setEnabled(true);
    chkProgramDeviceConfiguration->show();
    cmdClearDeviceConfiguration->show();
    cmdSupervisionTest->show();
    fraDeviceConfiguration->setTitle(QStringLiteral("     Device Configuration"));
}
