#include "programmers/transmitter/KX_GEN_KR85xProgrammer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "core/BusyPointer.h"
#include "core/WindowHelpers.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"
#include "programmers/framework/form/FieldRules.h"
#include "programmers/framework/form/FormBinder.h"
#include "programmers/framework/form/FormLayout.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/transmitter/TransmitterCombos.h"
#include "programmers/transmitter/TransmitterForm.h"
#include "vocabulary/GeneralCombos.h"
#include "vocabulary/RadioCombos.h"

using platform::TwipsToPixels;
using transmitter::List;

namespace {

// The service view's extra height (twips), the room the load takes away
// first, and the device list's two widths.
constexpr int kServiceRowTwips = 400;
constexpr int kLoadShrinkTwips = 1000;
constexpr int kGrowTwips = 1400;
constexpr int kNarrowDeviceTwips = 1200;
constexpr int kWideDeviceTwips = 2000;

}  // namespace

KX_GEN_KR85xProgrammer::KX_GEN_KR85xProgrammer(QWidget* mainWindow)
    : ProgrammerWindow(transmitter::WindowIdentity(), mainWindow) {
    platform::PlaceTwips(clbMenu, 0, 0, 9210, 390);
    platform::PlaceTwips(tlbMenu, 0, 0, 9210, 390);
    platform::PlaceTwips(pbxDetails, 0, 405, 9210, 6250);
    // Production controls of other programmers that this window has not.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdAdvanced, cmdSupervisionTest,
                                                      cmbAlertNumber, cmdTest, cmdTx1Test})
        w->hide();
    InitAlignmentControls();
    BuildFormControls(this, transmitter::Layout());
    cmbDevice_ = Get<DropDownCombo>(QStringLiteral("cmbDevice"));
    cmbDevice_->droppingDown = [this] { SetDeviceComboWide(true); };
    txtViewSerialCommands = Get<QPlainTextEdit>(QStringLiteral("txtViewSerialCommands"));
    form_ = new FormBinder(this, transmitter::Fields());
    form_->Bind();
    ConnectControls();
}

void KX_GEN_KR85xProgrammer::ConnectControls() {
    connect(Get<QPushButton>(QStringLiteral("cmdSecondaryFrequencies")), &QPushButton::clicked,
            this, &KX_GEN_KR85xProgrammer::SecondaryFrequenciesClicked);
}

void KX_GEN_KR85xProgrammer::showEvent(QShowEvent* event) {
    ProgrammerWindow::showEvent(event);
    if (loadStarted_) return;
    loadStarted_ = true;
    // The opening sequence runs once the window is on the screen.
    QTimer::singleShot(0, this, &KX_GEN_KR85xProgrammer::Load);
}

void KX_GEN_KR85xProgrammer::Load() {
    const ProgrammerIdentity& id = Identity();
    // 1-3: placed; the room of the service controls and the log taken away.
    mReadInProgress = false;
    PositionBelowMainForm(this);
    platform::FixClientSizeTwips(this, id.clientWidth, id.clientHeight - kLoadShrinkTwips);
    for (const char* name : {"fraGeneralDetails", "pbxDummy_0"})
        GrowTwips(Control(name), -kServiceRowTwips);
    // 4-5.
    txtViewSerialCommands->setReadOnly(true);
    txtViewSerialCommands->hide();
    mSecFrequencyCount = 0;
    ResetSecondaryFrequencies();
    // 6-7: the general boxes.
    auto* txtDevice = Get<QLineEdit>(QStringLiteral("txtDevice"));
    SetTextBoxLocked(txtVersion, true);
    SetTextBoxLocked(txtDevice, true);
    SetTextBoxLocked(txtSerialNumber, true);
    txtSerialNumber->setMaxLength(8);
    txtSerialNumber->setText(ZeroPaddedDigits(txtSerialNumber->text(), 8));
    chkSNAutoIncrement->hide();
    txtSNIncrement->setEnabled(false);
    txtSNIncrement->hide();
    txtSNIncrement->setText(QStringLiteral("01"));
    cmdReset->hide();
    // 8-9: the radio boxes.
    for (const char* name : {"txtTxFrequency", "txtRxFrequency"})
        form_->SetText(QString::fromLatin1(name), QStringLiteral("000.0000"));
    for (const char* name : {"txtTxPLTone", "txtRxPLTone"}) {
        SetTextBoxLocked(Get<QLineEdit>(QString::fromLatin1(name)), true);
        form_->SetText(QString::fromLatin1(name), QStringLiteral("000.0"));
    }
    form_->SetChecked(QStringLiteral("chkTxListenBeforeTransmit"), false);
    form_->SetChecked(QStringLiteral("chkRxCapcodeRange"), false);
    auto* mode = Get<QComboBox>(QStringLiteral("cmbTxConfigurationMode"));
    mode->setEnabled(false);
    SetComboLocked(mode, true);
    // 10-11: the test and the lists wait for the service view.
    auto* cmbTxTest = Get<QComboBox>(QStringLiteral("cmbTxTest"));
    for (QWidget* w : {static_cast<QWidget*>(cmbTxTest), Control("cmdTxTest")}) {
        w->setEnabled(false);
        w->hide();
    }
    for (const char* name : {"cmbDevice", "cmbTxFrequencyRange", "cmbRxFrequencyRange"})
        Control(name)->hide();
    for (const char* name : {"txtDevice", "txtTxFrequencyRange", "txtRxFrequencyRange"}) {
        auto* box = Get<QLineEdit>(QString::fromLatin1(name));
        SetTextBoxLocked(box, true);
        box->show();
    }
    // 12: the lists.
    auto combo = [this](const char* name) { return Get<QComboBox>(QString::fromLatin1(name)); };
    LoadDeviceCombo(cmbDevice_, 0);
    transmitter::LoadTxConfigurationModeCombo(mode, transmitter::kTransmitterType);
    transmitter::LoadFrequencyRangeCombo(combo("cmbTxFrequencyRange"), List::kTxFrequencyRange,
                                         mTxFrequencyRanges, 0);
    LoadIfBandwidthCombo(combo("cmbTxIFBandwidth"), -1);
    LoadDeviationCombo(combo("cmbTxDeviation"), 3, 5, -1);
    LoadLowMedHighCombo(combo("cmbTxPower"), -1);
    for (const char* side : {"Tx", "Rx"}) {
        auto list = [&combo, side](const char* name) {
            return combo(QStringLiteral("cmb%1%2").arg(side, name).toLatin1().constData());
        };
        transmitter::LoadListCombo(list("BaudRate"), List::kBaudRate);
        transmitter::LoadListCombo(list("Type"), List::kMessageType);
        transmitter::LoadListCombo(list("Mode"), List::kMode);
        transmitter::LoadListCombo(list("Polarity"), List::kPolarity);
    }
    transmitter::LoadListCombo(combo("cmbTxTimeout"), List::kTxTimeout);
    transmitter::LoadListCombo(cmbTxTest, List::kTxTest, 0);
    transmitter::LoadFrequencyRangeCombo(combo("cmbRxFrequencyRange"), List::kRxFrequencyRange,
                                         mRxFrequencyRanges, 0);
    LoadDeviationCombo(combo("cmbRxDeviation"), 3, 5, -1);
    LoadIfBandwidthCombo(combo("cmbRxIFBandwidth"), -1);
    LoadSquelchCombo(combo("cmbRxSquelchLevel"), -1);
    transmitter::LoadListCombo(combo("cmbDelayedActivation"), List::kDelayedActivation);
    LoadNoneTo99Combo(combo("cmbIntercomRepeaterID"), -1);
    LoadClockSyncCombo(combo("cmbClockSyncSlot"), -1);
    // 13-15.
    Control("chkContinuousProgrammingModeReset")->hide();
    ShowBusyPointer();
    InitToolbarImages();
    ShowDefaultPointer();
    for (const transmitter::NotApplicableBox& na : transmitter::NotApplicableBoxes()) {
        auto* box = Get<QLineEdit>(QString::fromLatin1(na.box));
        QWidget* list = Control(na.list);
        box->move(list->x(), box->y());
        box->setText(QStringLiteral("N/A"));
        SetTextBoxLocked(box, true);
        box->hide();
    }
    // 16-17.
    platform::PumpPendingEvents();
    ShowFactorySettings(false);
    loaded_ = true;
}

void KX_GEN_KR85xProgrammer::LoadDeviceCombo(QComboBox* combo, std::optional<int> position) {
    transmitter::LoadListCombo(combo, List::kDevice, position.value_or(-1));
}

void KX_GEN_KR85xProgrammer::LoadClockSyncSlotCombo(QComboBox* combo, int position) {
    transmitter::AppendClockSyncSlotEntries(combo, position);
}

void KX_GEN_KR85xProgrammer::ShowFactorySettings(bool /*askBeforeDefaults*/) {
    if (!txtSerialNumber->isReadOnly()) return;
    GrowForFactorySettings();
    SetTextBoxLocked(txtSerialNumber, false);
    chkSNAutoIncrement->show();
    txtSNIncrement->show();
    for (const char* name : {"cmdReset", "cmdTxTest", "cmbTxTest"}) {
        Control(name)->show();
        Control(name)->setEnabled(true);
    }
    auto* reset = Get<QCheckBox>(QStringLiteral("chkContinuousProgrammingModeReset"));
    reset->show();
    reset->setEnabled(Get<QCheckBox>(QStringLiteral("chkContinuousProgrammingMode"))->isChecked());
    for (const char* name : {"txtDevice", "txtTxFrequencyRange", "txtRxFrequencyRange"})
        Control(name)->hide();
    for (const char* name : {"cmbDevice", "cmbTxFrequencyRange", "cmbRxFrequencyRange"})
        Control(name)->show();
    if (txtSerialNumber->text().toLongLong() == 0) {
        form_->SetText(QStringLiteral("txtDevice"), QStringLiteral("N/A"));
        cmbDevice_->setCurrentIndex(0);
    }
    if (cmbDevice_->currentIndex() < 0 || cmbDevice_->currentData().toInt() < 0) {
        SetDeviceComboWide(true);
        platform::PumpPendingEvents();
        cmbDevice_->update();
        platform::PumpPendingEvents();
        SetFocusSafe(cmbDevice_);
    } else {
        SetFocusSafe(txtSerialNumber);
    }
}

void KX_GEN_KR85xProgrammer::GrowForFactorySettings() {
    const ProgrammerIdentity& id = Identity();
    platform::FixClientSizeTwips(this, id.clientWidth,
                                 id.clientHeight - kLoadShrinkTwips + kGrowTwips);
    for (const char* name : {"pbxDetails", "fraGeneralDetails", "pbxDummy_0"})
        GrowTwips(Control(name), kServiceRowTwips);
    for (const char* name :
         {"lblInfo", "prgProgress", "fraTxSettings", "fraRxSettings", "fraRxOptions"})
        MoveDownTwips(Control(name), kServiceRowTwips);
    txtViewSerialCommands->show();
    MoveDownTwips(txtViewSerialCommands, kServiceRowTwips);
}

void KX_GEN_KR85xProgrammer::SecondaryFrequenciesClicked() {
    auto* ranges = Get<QComboBox>(QStringLiteral("cmbRxFrequencyRange"));
    const int at = ranges->currentIndex();
    if (at >= 0 && at < static_cast<int>(mRxFrequencyRanges.size())) {
        mRxSelectedFrequencyLowerLimit = mRxFrequencyRanges[static_cast<size_t>(at)].lower;
        mRxSelectedFrequencyUpperLimit = mRxFrequencyRanges[static_cast<size_t>(at)].upper;
    }
    OpenCompanion(QStringLiteral("KX_GEN_SecondaryFrequencies"));
}

std::optional<FrequencyBand> KX_GEN_KR85xProgrammer::SecondaryFrequencyBand() const {
    return FrequencyBand{mRxSelectedFrequencyLowerLimit, mRxSelectedFrequencyUpperLimit};
}

void KX_GEN_KR85xProgrammer::SetDeviceComboWide(bool wide) {
    if (!cmbDevice_ || cmbDevice_->isHidden()) return;
    cmbDevice_->resize(TwipsToPixels(wide ? kWideDeviceTwips : kNarrowDeviceTwips),
                       cmbDevice_->height());
    if (wide) cmbDevice_->raise();
    cmbDevice_->update();
}

bool KX_GEN_KR85xProgrammer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmbDevice_ && cmbDevice_) {
        if (event->type() == QEvent::FocusIn) SetDeviceComboWide(true);
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            SetDeviceComboWide(false);
    }
    return ProgrammerWindow::eventFilter(watched, event);
}
