#include "programmers/buttons/KX_GEN_PendantProgrammer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "core/BusyPointer.h"
#include "core/EscapeKey.h"
#include "core/WindowHelpers.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"
#include "programmers/buttons/PendantForm.h"
#include "programmers/framework/form/FieldRules.h"
#include "programmers/framework/form/FormBinder.h"
#include "programmers/framework/form/FormLayout.h"
#include "programmers/framework/form/SecuredFields.h"
#include "vocabulary/MessageDeviceCombos.h"
#include "vocabulary/RadioCombos.h"

using platform::PlaceTwips;

namespace {

QString PendantRowName(const char* base, int row) {
    return QString::fromLatin1(pendant::RowControl(base, row));
}

}  // namespace

KX_GEN_PendantProgrammer::KX_GEN_PendantProgrammer(QWidget* mainWindow)
    : ProgrammerWindow(pendant::WindowIdentity(), mainWindow) {
    BuildControls();
    form_ = new FormBinder(this, pendant::Fields(), pendant::EnableRules());
    form_->Bind();
    secured_ = new SecuredFields(form_, Get<QPushButton>(QStringLiteral("cmdEdit")));
    ConnectControls();
    EscapeClicks(this, cmdClose);
}

void KX_GEN_PendantProgrammer::BuildControls() {
    PlaceTwips(clbMenu, 0, 0, 9310, 390);
    PlaceTwips(tlbMenu, 0, 0, 9310, 390);
    PlaceTwips(pbxDetails, 0, 405, 9310, 6050);
    // Production controls of other programmers that this window has not.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdAdvanced, cmdSupervisionTest,
                                                      cmbAlertNumber, cmdTest, cmdTx1Test})
        w->hide();
    FormLayoutStyle style;
    style.boldCaptions = true;
    BuildFormControls(this, pbxDetails, pendant::Layout(), style);
}

void KX_GEN_PendantProgrammer::ConnectControls() {
    connect(cmdRead, &QPushButton::clicked, this, &KX_GEN_PendantProgrammer::ReadClicked);
    connect(Get<QCheckBox>(QStringLiteral("chkContinuousProgrammingMode")), &QCheckBox::toggled,
            this, &KX_GEN_PendantProgrammer::ContinuousModeClicked);
}

void KX_GEN_PendantProgrammer::showEvent(QShowEvent* event) {
    ProgrammerWindow::showEvent(event);
    if (loadStarted_) return;
    loadStarted_ = true;
    QTimer::singleShot(0, this, &KX_GEN_PendantProgrammer::Load);
}

void KX_GEN_PendantProgrammer::Load() {
    // 1.
    PositionBelowMainForm(this);
    // 2.
    auto* txtDevice = Get<QLineEdit>(QStringLiteral("txtDevice"));
    SetTextBoxLocked(txtVersion, true);
    SetTextBoxLocked(txtDevice, true);
    SetTextBoxLocked(txtSerialNumber, true);
    txtSerialNumber->setText(ZeroPaddedDigits(txtSerialNumber->text(), 8));
    // 3.
    chkSNAutoIncrement->hide();
    txtSNIncrement->setEnabled(false);
    txtSNIncrement->hide();
    txtSNIncrement->setText(QStringLiteral("01"));
    cmdReset->hide();
    InitAlignmentControls();
    // 4.
    auto* txtFrequency = Get<QLineEdit>(QStringLiteral("txtFrequency"));
    SetTextBoxLocked(txtFrequency, true);
    txtFrequency->setText(QStringLiteral("462.7500"));
    for (const char* name : {"cmbPower", "cmbDeviation"}) {
        auto* combo = Get<QComboBox>(QString::fromLatin1(name));
        combo->setEnabled(false);
        SetComboLocked(combo, true);
    }
    auto* cmdTxTest = Get<QPushButton>(QStringLiteral("cmdTxTest"));
    cmdTxTest->hide();
    cmdTxTest->setEnabled(false);
    Get<QWidget>(QStringLiteral("cmbBaudRate"))->setEnabled(false);
    Get<QWidget>(QStringLiteral("cmbPagerType"))->setEnabled(false);
    // 5.
    for (int n = 0; n < pendant::kCapcodeRows; ++n) {
        auto* capcode = Get<QLineEdit>(PendantRowName("txtCapcode", n));
        capcode->setEnabled(false);
        capcode->setText(ZeroPaddedDigits(capcode->text(), 7));
        Get<QWidget>(PendantRowName("chkAutoIncrement", n))->setEnabled(false);
        auto* increment = Get<QLineEdit>(PendantRowName("txtIncrement", n));
        increment->setEnabled(false);
        increment->setText(QStringLiteral("01"));
        Get<QWidget>(PendantRowName("lblMessage", n))->setEnabled(false);
        Get<QWidget>(PendantRowName("txtMessage", n))->setEnabled(false);
    }
    // 6.
    LoadLowMedHighCombo(Get<QComboBox>(QStringLiteral("cmbPower")), 1);
    LoadDeviationCombo(Get<QComboBox>(QStringLiteral("cmbDeviation")), 1, 9, 4);
    Get<QWidget>(QStringLiteral("cmbIFBandwidth"))->hide();
    Get<QWidget>(QStringLiteral("lblIFBandwidth"))->hide();
    LoadIfBandwidthCombo(Get<QComboBox>(QStringLiteral("cmbIFBandwidth")), 0);
    LoadRxBaudCombo(Get<QComboBox>(QStringLiteral("cmbBaudRate")), 0);
    LoadPagerClassCombo(Get<QComboBox>(QStringLiteral("cmbPagerType")), 0, false);
    // 7.
    ShowBusyPointer();
    InitToolbarImages();
    ShowDefaultPointer();
    platform::PumpPendingEvents();
    // 8.
    ShowFactorySettings();
    loaded_ = true;
}

void KX_GEN_PendantProgrammer::ShowFactorySettings() {
    SetTextBoxLocked(txtSerialNumber, false);
    chkSNAutoIncrement->show();
    txtSNIncrement->show();
    cmdReset->show();
    auto* cmdTxTest = Get<QPushButton>(QStringLiteral("cmdTxTest"));
    cmdTxTest->show();
    cmdTxTest->setEnabled(true);
    UnlockSecuredFields();
    SetFocusSafe(txtSerialNumber);
}

void KX_GEN_PendantProgrammer::UnlockSecuredFields() {
    secured_->Unlock();
    for (const char* name : {"lblPower", "cmbPower", "cmbDeviation"})
        Get<QWidget>(QString::fromLatin1(name))->show();
}

void KX_GEN_PendantProgrammer::ContinuousModeClicked() {
    if (form_->Checked(QStringLiteral("chkContinuousProgrammingMode"))) return;
    if (!cmdReset->isHidden() && cmdReset->isEnabled())
        form_->SetChecked(QStringLiteral("chkContinuousProgrammingModeReset"), false);
}

pendant::PendantHooks KX_GEN_PendantProgrammer::Hooks() {
    pendant::PendantHooks hooks;
    hooks.enableWindow = [this](bool enabled) { setEnabled(enabled); };
    hooks.enableControl = [this](const QString& field, bool enabled) {
        if (QWidget* w = Get<QWidget>(field)) w->setEnabled(enabled);
    };
    hooks.selectText = [this](const QString& field, const QString& text) {
        if (auto* combo = Get<QComboBox>(field)) combo->setCurrentIndex(combo->findText(text));
    };
    return hooks;
}

bool KX_GEN_PendantProgrammer::ReadDeviceSettings() {
    UseOwnAcceptedDevices();
    return pendant::ReadDeviceSettings(*form_, Hooks());
}

bool KX_GEN_PendantProgrammer::ProgramDeviceSettings() {
    UseOwnAcceptedDevices();
    return pendant::ProgramDeviceSettings(*form_, Hooks(), mProgrammingFailed);
}

void KX_GEN_PendantProgrammer::ReadClicked() {
    ReadDeviceSettings();
    SetFocusSafe(Get<QWidget>(QStringLiteral("chkProgramBaudType")));
}
