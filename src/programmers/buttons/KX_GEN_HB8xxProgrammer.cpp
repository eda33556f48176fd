/*
 * The window for the HB8xx programmer. It builds its controls from the hb8xx layout tables, binds
 * them to a FormBinder with the hb8xx field and enable rules, and wires each list, button and
 * message-row box to a handler. Load opens the window in a compact, locked layout;
 * ShowFactorySettings then grows it by kServiceRowTwips and unlocks the secured fields. The
 * handlers keep the message rows, the TX operation mode's dependent controls and the device list's
 * width consistent with each other. Read and program hand the form to the hb8xx device routines,
 * and program first runs an ordered list of ProgramCheck entries. form_, secured_, cmbDevice_ and
 * mReadingDevice are shared by all of these methods.
 */
#include "programmers/buttons/KX_GEN_HB8xxProgrammer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <functional>

#include <QCloseEvent>
#include <QSpinBox>

#include "core/BusyPointer.h"
#include "core/ComboHelpers.h"
#include "core/ShowMessage.h"
#include "core/TextRoutines.h"
#include "core/WindowHelpers.h"
#include "data/Settings.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"
#include "programmers/buttons/Hb8xxBlocks.h"
#include "programmers/buttons/Hb8xxCombos.h"
#include "programmers/buttons/Hb8xxForm.h"
#include "programmers/buttons/Hb8xxTables.h"
#include "programmers/framework/form/FieldRules.h"
#include "programmers/framework/form/FormBinder.h"
#include "programmers/framework/form/SecuredFields.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/ProgramChecks.h"
#include "programmers/framework/shell/AlignmentUpDown.h"
#include "programmers/framework/shell/NamedControl.h"
#include "serial/ConnectedDevice.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"

using platform::PlaceTwips;
using platform::TwipsToPixels;

namespace {

// The service view's extra height (twips).
constexpr int kServiceRowTwips = 400;
// Pixel widths for the device list come from these, through SetDeviceComboWide: 2400 twips when it
// loses focus, 3200 when it gains focus or is about to drop down.
constexpr int kNarrowDeviceTwips = 2400;
constexpr int kWideDeviceTwips = 3200;

// Every message-row control is named base_row. For example, RowName("txtCapcode", 2) gives
// "txtCapcode_2", and Row and the form calls all depend on this scheme.
QString RowName(const char* base, int row) { return QStringLiteral("%1_%2").arg(base).arg(row); }

}  // namespace

// The order matters. The controls are built first, so the lookups by name in the next lines (such
// as cmdEdit for SecuredFields) find them instead of getting null from findChild.
KX_GEN_HB8xxProgrammer::KX_GEN_HB8xxProgrammer(QWidget* mainWindow)
    : ProgrammerWindow(hb8xx::WindowIdentity(), mainWindow) {
    BuildControls();
    form_ = new FormBinder(this, hb8xx::Fields(), hb8xx::EnableRules());
    form_->Bind();
    secured_ = new SecuredFields(form_, Get<QPushButton>(QStringLiteral("cmdEdit")));
    ConnectControls();
}

// Returns null when no child has that name, because findChild does. RowOffered checks for this.
QWidget* KX_GEN_HB8xxProgrammer::Row(const char* base, int row) const {
    return Get<QWidget>(RowName(base, row));
}

void KX_GEN_HB8xxProgrammer::BuildControls() {
    // The menu bar and toolbar share the top strip, and the details box starts just below it at
    // 405 twips.
    PlaceTwips(clbMenu, 0, 0, 11400, 390);
    PlaceTwips(tlbMenu, 0, 0, 11400, 390);
    PlaceTwips(pbxDetails, 0, 405, 11400, 10000);
    // Production controls of other programmers that this window has not.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdAdvanced, cmdSupervisionTest,
                                                      cmbAlertNumber, cmdTest, cmdTx1Test})
        w->hide();

    // The table, with the six message rows inside their frame.
    std::vector<FormControlPlace> places;
    // The hb8xx::kMessageRows row layouts are pushed directly after the fraProgrammableMessages
    // entry. Each row's controls therefore follow the frame that holds them in the list handed to
    // BuildFormControls.
    for (const FormControlPlace& place : hb8xx::Layout()) {
        places.push_back(place);
        if (QLatin1String(place.name) != QLatin1String("fraProgrammableMessages")) continue;
        for (int row = 0; row < hb8xx::kMessageRows; ++row)
            for (const FormControlPlace& p : hb8xx::MessageRowLayout(row)) places.push_back(p);
    }
    BuildFormControls(this, pbxDetails, places);
    // The device list widens before its entries drop down.
    auto* device = Get<WideningCombo>(QStringLiteral("cmbDevice"));
    // The droppingDown hook widens the list before its entries appear, so they are shown at the
    // wide width.
    device->droppingDown = [this] { SetDeviceComboWide(true); };
    cmbDevice_ = device;
    for (int row = 0; row < hb8xx::kMessageRows; ++row) {
        // The cast assumes that the layout made each chkProgramCapcode row a QCheckBox.
        auto* check = static_cast<QCheckBox*>(Row("chkProgramCapcode", row));
        check->setText(hb8xx::DesignedRowCaption(row));
        // The accessible name is the caption without its '&' mnemonic marker. For example,
        // "&Program" becomes "Program".
        check->setAccessibleName(QString(check->text()).remove(QLatin1Char('&')));
    }
}

void KX_GEN_HB8xxProgrammer::ConnectControls() {
    auto check = [this](const QString& name) { return Get<QCheckBox>(name); };
    form_->Follow(QStringLiteral("cmbDevice"), [this] { DeviceClicked(); });
    form_->Follow(QStringLiteral("cmbFrequencyRange"), [this] { FrequencyRangeClicked(); });
    form_->Follow(QStringLiteral("cmbTxOperationMode"), [this] { TxOperationModeClicked(); });
    form_->Follow(QStringLiteral("cmbAlertRepeatCount"), [this] { AlertRepeatCountClicked(); });
    connect(cmdRead, &QPushButton::clicked, this, &KX_GEN_HB8xxProgrammer::ReadClicked);
    connect(cmdProgram, &QPushButton::clicked, this, &KX_GEN_HB8xxProgrammer::ProgramClicked);
    // This window's reset has its own wake and question.
    cmdReset->disconnect(this);
    connect(cmdReset, &QPushButton::clicked, this, &KX_GEN_HB8xxProgrammer::ResetClicked);
    connect(Get<QPushButton>(QStringLiteral("cmdTxTest")), &QPushButton::clicked, this,
            &KX_GEN_HB8xxProgrammer::TestClicked);
    connect(check(QStringLiteral("chkContinuousProgrammingMode")), &QCheckBox::toggled, this,
            &KX_GEN_HB8xxProgrammer::ContinuousModeClicked);
    // Each lambda captures row by value, so every row's box reports its own index.
    for (int row = 0; row < hb8xx::kMessageRows; ++row) {
        connect(check(RowName("chkProgramCapcode", row)), &QCheckBox::toggled, this,
                [this, row] { ProgramCapcodeClicked(row); });
        connect(check(RowName("chkMessageAddSN", row)), &QCheckBox::toggled, this,
                [this, row] { MessageAddSNClicked(row); });
    }
}

void KX_GEN_HB8xxProgrammer::Load() {
    // 1-3: placed; the production row hidden until the service view.
    PositionBelowMainForm(this);
    mReadingDevice = false;
    // Load shrinks these two by kServiceRowTwips, and GrowForFactorySettings adds the same amount
    // back. The two constants must stay paired, or the service view will be misplaced.
    for (const char* name : {"fraGeneralDetails", "pbxDummy_0"})
        GrowTwips(Get<QWidget>(QString::fromLatin1(name)), -kServiceRowTwips);
    auto* repeatSystem = Get<QCheckBox>(QStringLiteral("chkAlertRepeatSystemMode"));
    // The repeat system-mode box is placed in the general frame but stays hidden until
    // ShowAlertRepeatControls shows it.
    PlaceTwips(repeatSystem, 150, 550, 3200, 255);
    repeatSystem->hide();
    // 4: the general boxes.
    auto* txtDevice = Get<QLineEdit>(QStringLiteral("txtDevice"));
    SetTextBoxLocked(txtVersion, true);
    SetTextBoxLocked(txtDevice, true);
    SetTextBoxLocked(txtSerialNumber, true);
    // The serial number is kept as eight digits with leading zeros.
    txtSerialNumber->setText(ZeroPaddedDigits(txtSerialNumber->text(), 8));
    chkSNAutoIncrement->hide();
    txtSNIncrement->setEnabled(false);
    txtSNIncrement->hide();
    txtSNIncrement->setText(QStringLiteral("01"));
    // 5.
    InitAlignmentControls();
    cmdReset->hide();
    // 6: the secured fields locked.
    for (const QString& name : form_->SecuredNames()) form_->SetOpen(name, false);
    for (const char* name : {"cmbTxOperationMode", "cmbPower", "cmbDeviation", "cmbTXPolarity",
                             "cmbReceiverMode", "cmbReceiverType", "cmbReceiverBaudRate"})
        Get<QWidget>(QString::fromLatin1(name))->setEnabled(false);
    auto* txtFrequency = Get<QLineEdit>(QStringLiteral("txtFrequency"));
    txtFrequency->setText(QStringLiteral("000.0000"));
    Get<QWidget>(QStringLiteral("lblPower"))->hide();
    Get<QWidget>(QStringLiteral("cmbPower"))->hide();
    for (const char* name : {"lblFrequencyError", "cmbFrequencyError"})
        Get<QWidget>(QString::fromLatin1(name))->hide();
    // 7.
    auto* cmbTxTest = Get<QComboBox>(QStringLiteral("cmbTxTest"));
    cmbTxTest->setEnabled(false);
    cmbTxTest->hide();
    // Outside the service view, the device and frequency range are shown as locked text boxes
    // instead of lists. ShowFactorySettings swaps them back.
    cmbDevice_->hide();
    txtDevice->show();
    Get<QWidget>(QStringLiteral("cmbFrequencyRange"))->hide();
    auto* txtFrequencyRange = Get<QLineEdit>(QStringLiteral("txtFrequencyRange"));
    SetTextBoxLocked(txtFrequencyRange, true);
    txtFrequencyRange->show();
    // 8: the message rows.
    for (int row = 0; row < hb8xx::kMessageRows; ++row) {
        for (const char* name : {"lblCapcode", "txtCapcode", "chkAutoIncrement", "txtIncrement",
                                 "lblMessage", "txtMessage", "chkMessageActive", "chkMessageAddSN"})
            Row(name, row)->setEnabled(false);
        // Capcodes are shown with seven digits. ApplyDefaultSettings and ApplyModelSlots write the
        // same zero value.
        static_cast<QLineEdit*>(Row("txtCapcode", row))->setText(QStringLiteral("0000000"));
        static_cast<QLineEdit*>(Row("txtIncrement", row))->setText(QStringLiteral("01"));
    }
    // 9: the lists with their first selections.
    hb8xx::LoadWindowLists(this);
    // 10.
    Get<QWidget>(QStringLiteral("cmbAlertRepeatInterval"))->setEnabled(false);
    Get<QWidget>(QStringLiteral("lblAlertRepeatCount"))->show();
    Get<QWidget>(QStringLiteral("lblAlertRepeatInterval"))->show();
    Get<QWidget>(QStringLiteral("chkContinuousProgrammingModeReset"))->hide();
    // 11-12.
    LoadToolbarPictures();
    // 13: the service view with the default settings.
    ShowFactorySettings();
    // 14: the automatic read when the setting asks and the device answers.
    if (gSettings.AutoReadConnectedDevice) {
        // The DeviceSession lives only for the ping and is destroyed at the end of the block,
        // before ReadClicked runs. The read is skipped when the device does not answer.
        bool answered = false;
        {
            DeviceSession session;
            answered = PingDevice(5);
        }
        if (answered) ReadClicked();
    }
    // 15: the focus to the serial number; the device list narrows as it leaves.
    if (focusWidget() == cmbDevice_) SetDeviceComboWide(false);
    SetFocusSafe(txtSerialNumber);
    // loaded_ turns true only after the optional automatic read and the focus change.
    loaded_ = true;
}

void KX_GEN_HB8xxProgrammer::ShowFactorySettings() {
    if (!txtSerialNumber->isReadOnly()) return;
    GrowForFactorySettings();
    SetTextBoxLocked(txtSerialNumber, false);
    chkSNAutoIncrement->show();
    txtSNIncrement->show();
    for (QWidget* w :
         {static_cast<QWidget*>(cmdReset), Get<QWidget>(QStringLiteral("cmbTxTest"))}) {
        w->show();
        w->setEnabled(true);
    }
    auto* reset = Get<QCheckBox>(QStringLiteral("chkContinuousProgrammingModeReset"));
    reset->show();
    // The reset box is enabled only when continuous programming is already checked at this moment.
    reset->setEnabled(Get<QCheckBox>(QStringLiteral("chkContinuousProgrammingMode"))->isChecked());
    for (QWidget* w : std::initializer_list<QWidget*>{lblFrequencyAlignment, txtFrequencyAlignment,
                                                      updFrequencyAlignment, cmdFrequencyAlignment})
        w->show();
    UnlockSecuredFields();
    auto* txtDevice = Get<QLineEdit>(QStringLiteral("txtDevice"));
    txtDevice->hide();
    cmbDevice_->show();
    Get<QWidget>(QStringLiteral("txtFrequencyRange"))->hide();
    Get<QWidget>(QStringLiteral("cmbFrequencyRange"))->show();
    // An all-zero serial, such as "0" padded to "00000000", sets the device text to N/A and
    // selects the first device entry.
    if (ZeroPaddedDigits(txtSerialNumber->text(), 8) == QLatin1String("00000000")) {
        txtDevice->setText(QStringLiteral("N/A"));
        cmbDevice_->setCurrentIndex(0);
    }
    Get<QWidget>(QStringLiteral("lblPower"))->show();
    Get<QWidget>(QStringLiteral("cmbPower"))->show();
    // A list with no selection, or whose entry carries negative data, counts as no model. In that
    // case the list is widened, the defaults are written and the user is sent to the list.
    if (cmbDevice_->currentIndex() < 0 || cmbDevice_->currentData().toInt() < 0) {
        SetDeviceComboWide(true);
        ApplyDefaultSettings();
        SetFocusSafe(cmbDevice_);
    } else {
        SetFocusSafe(txtSerialNumber);
    }
}

// The client height becomes the identity's height plus 400 twips. The frames below the general
// frame move down by the same amount, so they keep their place below the grown frame.
void KX_GEN_HB8xxProgrammer::GrowForFactorySettings() {
    const ProgrammerIdentity& id = Identity();
    platform::FixClientSizeTwips(this, id.clientWidth, id.clientHeight + kServiceRowTwips);
    GrowTwips(pbxDetails, kServiceRowTwips);
    MoveDownTwips(lblInfo, kServiceRowTwips);
    MoveDownTwips(prgProgress, kServiceRowTwips);
    GrowTwips(Get<QWidget>(QStringLiteral("fraGeneralDetails")), kServiceRowTwips);
    GrowTwips(Get<QWidget>(QStringLiteral("pbxDummy_0")), kServiceRowTwips);
    for (const char* name : {"fraTXSettings", "fraProgrammableMessages", "fraProgrammableOptions"})
        MoveDownTwips(Get<QWidget>(QString::fromLatin1(name)), kServiceRowTwips);
}

void KX_GEN_HB8xxProgrammer::ApplyDefaultSettings() {
    // The values passed to SetPosition are list positions, not codes. The TX operation mode alone
    // is chosen by its data value, hb8xx::kDirectPage.
    form_->SetPosition(QStringLiteral("cmbFrequencyRange"), 8);
    form_->SetText(QStringLiteral("txtFrequency"), QStringLiteral("462.7500"));
    form_->SetPosition(QStringLiteral("cmbPower"), 7);
    form_->SetPosition(QStringLiteral("cmbDeviation"), 2);
    updFrequencyAlignment->setValue(0);
    ShowAlignmentValue(QStringLiteral("0"));
    form_->SetPosition(QStringLiteral("cmbReceiverBaudRate"), 1);
    for (const char* name :
         {"cmbReceiverType", "cmbReceiverMode", "cmbTXPolarity", "cmbSupervision",
          "cmbDelayedActivation", "cmbAlertRepeatCount", "cmbAlertRepeatInterval"})
        form_->SetPosition(QString::fromLatin1(name), 0);
    form_->SetChecked(QStringLiteral("chkAlertRepeatSystemMode"), false);
    form_->SetChecked(QStringLiteral("chkLowBattery"), true);
    form_->SetChecked(QStringLiteral("chkMalfunction"), true);
    SelectComboItemByData(Get<QComboBox>(QStringLiteral("cmbTxOperationMode")), hb8xx::kDirectPage,
                          0);
    // Every message row goes back to the same zero capcode, "01" increment, empty message and
    // cleared boxes that Load writes.
    for (int row = 0; row < hb8xx::kMessageRows; ++row) {
        form_->SetText(RowName("txtCapcode", row), QStringLiteral("0000000"));
        form_->SetChecked(RowName("chkAutoIncrement", row), false);
        form_->SetText(RowName("txtIncrement", row), QStringLiteral("01"));
        form_->SetText(RowName("txtMessage", row), QString());
        form_->SetChecked(RowName("chkMessageActive", row), false);
        form_->SetChecked(RowName("chkMessageAddSN", row), false);
    }
}

void KX_GEN_HB8xxProgrammer::UnlockSecuredFields() {
    // The mode is read before unlocking. The receiver type is opened only in direct page mode, the
    // TX operation mode gets UnlockOnly, and every other secured field is opened.
    const int mode = GetTxOperationMode();
    secured_->Unlock([mode](const QString& name) {
        if (name == QLatin1String("cmbTxOperationMode")) return SecuredOpen::UnlockOnly;
        if (name == QLatin1String("cmbReceiverType"))
            return mode == hb8xx::kDirectPage ? SecuredOpen::Open : SecuredOpen::Leave;
        return SecuredOpen::Open;
    });
    // The TX operation mode list is enabled only when gDetectedVersion is at least
    // hb8xx::kTxModeInBlock2, which gates it on the detected device version.
    EnableTxOperationMode(gDetectedVersion >= hb8xx::kTxModeInBlock2);
}

int KX_GEN_HB8xxProgrammer::GetTxOperationMode() const {
    // Gives 0 when the list has no code.
    return form_->Code(QStringLiteral("cmbTxOperationMode")).value_or(0);
}

// The first pass resets every row to unchecked, disabled and zeroed. The second pass then applies
// the per-row state that hb8xx::ApplyModelSlots returns for the model and mode. A caption is
// written only when it differs from the current text.
void KX_GEN_HB8xxProgrammer::ApplyModelSlots(const QString& model) {
    const hb8xx::MessageRowsState state =
        hb8xx::ApplyModelSlots(model, form_->Code(QStringLiteral("cmbTxOperationMode")));
    for (int row = 0; row < hb8xx::kMessageRows; ++row) {
        auto* program = static_cast<QCheckBox*>(Row("chkProgramCapcode", row));
        program->setChecked(false);
        program->setEnabled(false);
        form_->SetText(RowName("txtCapcode", row), QStringLiteral("0000000"));
        form_->SetChecked(RowName("chkMessageActive", row), false);
        form_->SetChecked(RowName("chkMessageAddSN", row), false);
    }
    for (int row = 0; row < hb8xx::kMessageRows; ++row) {
        const hb8xx::MessageRowState& r = state.rows[static_cast<size_t>(row)];
        const QString program = RowName("chkProgramCapcode", row);
        if (r.caption && form_->Text(program) != *r.caption) form_->SetText(program, *r.caption);
        if (r.checked) form_->SetChecked(program, true);
        Row("chkProgramCapcode", row)->setEnabled(r.enabled);
        if (r.active) form_->SetChecked(RowName("chkMessageActive", row), true);
        if (r.emptyMessage) form_->SetText(RowName("txtMessage", row), QString());
    }
}

void KX_GEN_HB8xxProgrammer::ShowAlertRepeatControls(int txMode) {
    // The system-mode box and the four repeat controls are shown or hidden as two separate groups.
    const hb8xx::AlertRepeatControls shown = hb8xx::ShowAlertRepeatControls(txMode);
    form_->SetVisible(QStringLiteral("chkAlertRepeatSystemMode"), shown.systemModeBox);
    for (const char* name : {"cmbAlertRepeatCount", "lblAlertRepeatCount", "cmbAlertRepeatInterval",
                             "lblAlertRepeatInterval"})
        form_->SetVisible(QString::fromLatin1(name), shown.repeatLists);
}

void KX_GEN_HB8xxProgrammer::DeviceClicked() {
    // With no valid selection, as in ShowFactorySettings, the device text becomes N/A.
    const bool model = cmbDevice_->currentIndex() >= 0 && cmbDevice_->currentData().toInt() >= 0;
    form_->SetText(QStringLiteral("txtDevice"),
                   model ? cmbDevice_->currentText() : QStringLiteral("N/A"));
    for (const char* name : {"lblDelayedActivation", "cmbDelayedActivation"})
        Get<QWidget>(QString::fromLatin1(name))->setEnabled(true);
    // Model slots are applied only while the list is visible, that is, in the service view.
    if (!cmbDevice_->isHidden()) ApplyModelSlots(form_->Text(QStringLiteral("txtDevice")));
}

void KX_GEN_HB8xxProgrammer::FrequencyRangeClicked() {
    auto* ranges = Get<QComboBox>(QStringLiteral("cmbFrequencyRange"));
    // This mirrors DeviceClicked. A missing or negative entry shows N/A in the range text box.
    const bool range = ranges->currentIndex() >= 0 && ranges->currentData().toInt() >= 0;
    form_->SetText(
        QStringLiteral("txtFrequencyRange"),
        range ? hb8xx::FrequencyRangeBoxText(ranges->currentText()) : QStringLiteral("N/A"));
}

void KX_GEN_HB8xxProgrammer::TxOperationModeClicked() {
    const std::optional<int> mode = form_->Code(QStringLiteral("cmbTxOperationMode"));
    // With no mode code, nothing changes, not even the message rows.
    if (!mode) return;
    auto* elevated = Get<QComboBox>(QStringLiteral("cmbElevatedAlert"));
    auto* type = Get<QComboBox>(QStringLiteral("cmbReceiverType"));
    QWidget* elevatedLabel = Get<QWidget>(QStringLiteral("lblElevatedAlert"));
    QWidget* typeLabel = Get<QWidget>(QStringLiteral("lblReceiverType"));
    // Any mode other than direct page resets the elevated alert to the first entry, selects the
    // receiver type whose data is 1, and disables both of them with their labels.
    if (*mode != hb8xx::kDirectPage) {
        elevated->setCurrentIndex(0);
        elevated->setEnabled(false);
        elevatedLabel->setEnabled(false);
        SelectComboItemByData(type, 1, 0);
        type->setEnabled(false);
        typeLabel->setEnabled(false);
    } else {
        elevated->setEnabled(true);
        elevatedLabel->setEnabled(true);
        typeLabel->setEnabled(true);
        // In direct page mode, the receiver type list is unlocked only while txtFrequency is not
        // locked, that is, while the secured fields are open.
        if (!form_->IsLocked(QStringLiteral("txtFrequency"))) {
            type->setEnabled(true);
            SetComboLocked(type, false);
        }
    }
    ApplyModelSlots(form_->Text(QStringLiteral("txtDevice")));
    ShowAlertRepeatControls(*mode);
}

void KX_GEN_HB8xxProgrammer::AlertRepeatCountClicked() {
    const std::optional<int> count = form_->Code(QStringLiteral("cmbAlertRepeatCount"));
    // A missing count and a count of 0 both disable the interval list and its label.
    const bool on = count && *count > 0;
    for (const char* name : {"cmbAlertRepeatInterval", "lblAlertRepeatInterval"})
        Get<QWidget>(QString::fromLatin1(name))->setEnabled(on);
}

void KX_GEN_HB8xxProgrammer::ProgramCapcodeClicked(int n) {
    const bool checked = form_->Checked(RowName("chkProgramCapcode", n));
    const int mode = GetTxOperationMode();
    for (const char* name : {"lblCapcode", "txtCapcode", "chkAutoIncrement"})
        Row(name, n)->setEnabled(checked);
    for (const char* name : {"lblMessage", "txtMessage", "chkMessageActive", "chkMessageAddSN"})
        Row(name, n)->setEnabled(mode == hb8xx::kSystemMonitored ? false : checked);
    const QString capcode = RowName("txtCapcode", n);
    const QString message = RowName("txtMessage", n);
    // Text that is not a number also converts to 0, so it counts as a zero capcode.
    const bool capcodeZero = form_->Text(capcode).trimmed().toLongLong() == 0;
    if (!checked) {
        // The row keeps a capcode or message the user entered.
        if (capcodeZero && form_->Text(message).isEmpty()) {
            form_->SetChecked(RowName("chkMessageActive", n), false);
            form_->SetChecked(RowName("chkMessageAddSN", n), false);
        }
        return;
    }
    form_->SetChecked(RowName("chkMessageActive", n), true);
    if (mode == hb8xx::kSystemMonitored) {
        // System monitored mode always writes this fixed capcode, whatever the row held before.
        form_->SetText(capcode, QStringLiteral("0400100"));
    } else {
        // The nearest offered row below is the pattern.
        int pattern = n - 1;
        while (pattern >= 0 && !Row("chkProgramCapcode", pattern)->isEnabled()) --pattern;
        // For example, if row 3 is checked while row 2 is disabled and row 1 is enabled, row 1 is
        // the pattern. The zero capcode, the empty message and the unchecked auto-increment with
        // its step are copied from row 1. Row 0 has no pattern.
        if (pattern >= 0) {
            if (capcodeZero) form_->SetText(capcode, form_->Text(RowName("txtCapcode", pattern)));
            if (form_->Text(message).isEmpty())
                form_->SetText(message, form_->Text(RowName("txtMessage", pattern)));
            const QString autoIncrement = RowName("chkAutoIncrement", n);
            if (!form_->Checked(autoIncrement)) {
                form_->SetChecked(autoIncrement,
                                  form_->Checked(RowName("chkAutoIncrement", pattern)));
                form_->SetText(RowName("txtIncrement", n),
                               form_->Text(RowName("txtIncrement", pattern)));
            }
        }
    }
    // The focus moves only when the row's box is enabled.
    if (Row("chkProgramCapcode", n)->isEnabled()) SetFocusSafe(Row("txtCapcode", n));
}

void KX_GEN_HB8xxProgrammer::MessageAddSNClicked(int row) {
    if (!Row("chkMessageAddSN", row)->isEnabled()) return;
    // The current serial is passed as the text to find, so any copy already in the message is cut
    // off before the serial is appended again.
    InsertSerialNumber(row, txtSerialNumber->text());
    SetFocusSafe(Row("txtMessage", row));
}

void KX_GEN_HB8xxProgrammer::InsertSerialNumber(int row, const QString& find) {
    // Messages are left alone while the device is being read, so read values are not rewritten.
    if (mReadingDevice) return;
    const QString name = RowName("txtMessage", row);
    QString message = form_->Text(name);
    // An empty find text removes nothing. Otherwise the message is cut at the first occurrence of
    // find. For example, "FIRE 00001234" with find "00001234" becomes "FIRE ", and then the
    // current serial is appended if add-serial is checked.
    const int at = find.isEmpty() ? -1 : message.indexOf(find);
    if (at >= 0) message.truncate(at);
    if (form_->Checked(RowName("chkMessageAddSN", row))) message += txtSerialNumber->text();
    form_->SetText(name, message);
}

void KX_GEN_HB8xxProgrammer::ContinuousModeClicked() {
    // Only unchecking continuous mode does anything here, and the reset box is cleared only while
    // the reset button is visible and enabled.
    if (form_->Checked(QStringLiteral("chkContinuousProgrammingMode"))) return;
    if (!cmdReset->isHidden() && cmdReset->isEnabled())
        form_->SetChecked(QStringLiteral("chkContinuousProgrammingModeReset"), false);
}

void KX_GEN_HB8xxProgrammer::SetDeviceComboWide(bool wide) {
    // Nothing happens before BuildControls has set cmbDevice_ or while the list is hidden.
    if (!cmbDevice_ || cmbDevice_->isHidden()) return;
    cmbDevice_->resize(TwipsToPixels(wide ? kWideDeviceTwips : kNarrowDeviceTwips),
                       cmbDevice_->height());
    // Raising the wide list lets it overlap the controls next to it.
    if (wide) cmbDevice_->raise();
    cmbDevice_->update();
}

bool KX_GEN_HB8xxProgrammer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmbDevice_ && cmbDevice_) {
        if (event->type() == QEvent::FocusIn) SetDeviceComboWide(true);
        // Losing focus to the list's own popup (PopupFocusReason) keeps the list wide while its
        // entries are open. Every event still goes on to the base filter.
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            SetDeviceComboWide(false);
    }
    return ProgrammerWindow::eventFilter(watched, event);
}

bool KX_GEN_HB8xxProgrammer::ReadDeviceSettings() {
    // UseOwnAcceptedDevices runs before each device routine.
    UseOwnAcceptedDevices();
    return hb8xx::ReadDeviceSettings(*form_, *this);
}

bool KX_GEN_HB8xxProgrammer::ProgramDeviceSettings() {
    UseOwnAcceptedDevices();
    return hb8xx::ProgramDeviceSettings(*form_, *this);
}

void KX_GEN_HB8xxProgrammer::ReadClicked() {
    // The read's result is not checked. The focus goes to the serial number when it is not
    // positive, to the first row's program box in direct page mode, and to the frequency
    // otherwise.
    ReadDeviceSettings();
    if (LeadingWholeNumber(txtSerialNumber->text()) <= 0)
        SetFocusSafe(txtSerialNumber);
    else if (GetTxOperationMode() == hb8xx::kDirectPage)
        SetFocusSafe(Row("chkProgramCapcode", 0));
    else
        SetFocusSafe(Get<QWidget>(QStringLiteral("txtFrequency")));
}

void KX_GEN_HB8xxProgrammer::SetBusy(bool busy) { runHold_.Set(busy); }

// isEnabled would be false for every row while the window is held during a run, so the
// explicit-disable attribute is what separates rows that ApplyModelSlots turned off.
bool KX_GEN_HB8xxProgrammer::RowOffered(int row) const {
    const QWidget* box = Row("chkProgramCapcode", row);
    // Disabled itself, not only with the window.
    return box && !box->testAttribute(Qt::WA_ForceDisabled);
}

void KX_GEN_HB8xxProgrammer::SelectDevice(const QString& model) {
    // "N/A" or a model that is not in the list selects position 0.
    const int at = model == QLatin1String("N/A") ? -1 : cmbDevice_->findText(model);
    form_->SetPosition(QStringLiteral("cmbDevice"), at < 0 ? 0 : at);
}

void KX_GEN_HB8xxProgrammer::SetAlignment(int value) {
    updFrequencyAlignment->setValue(value);
    // The text shows the value that the control holds after setValue, not the argument itself.
    ShowAlignmentValue(QString::number(updFrequencyAlignment->value()));
}

void KX_GEN_HB8xxProgrammer::EnableAlignment(bool enabled) {
    updFrequencyAlignment->setEnabled(enabled);
    txtFrequencyAlignment->setEnabled(enabled);
}

void KX_GEN_HB8xxProgrammer::EnableTxOperationMode(bool enabled) {
    Get<QWidget>(QStringLiteral("cmbTxOperationMode"))->setEnabled(enabled);
}

void KX_GEN_HB8xxProgrammer::FocusMessage(int row) {
    runHold_.Set(false);  // the focus reaches an enabled window
    SetFocusSafe(Row("txtMessage", row));
}

bool KX_GEN_HB8xxProgrammer::FeatureSupported(int feature) const {
    // Only the alignment feature can be supported, and only when the detected version reaches
    // hb8xx::kAlignmentCommands.
    return feature == hb8xx::kAlignmentFeature && gDetectedVersion >= hb8xx::kAlignmentCommands;
}

void KX_GEN_HB8xxProgrammer::closeEvent(QCloseEvent* event) {
    // The base window decides first. If it ignores the close, no command is sent.
    ProgrammerWindow::closeEvent(event);
    if (!event->isAccepted()) return;
    // A carrier test whose end was not acknowledged would stay on: one more
    // "TT0", whatever the answer.
    if (cmdFrequencyAlignment->text() == QLatin1String("&Cancel")) {
        tmrProgress->stop();
        DeviceSession session;
        if (PingDevice(20)) SendCommand(QStringLiteral("TT"), QStringLiteral("0"), 20);
    }
}

void KX_GEN_HB8xxProgrammer::ProgramClicked() {
    FormBinder& f = *form_;
    auto focus = [this](const QString& name) {
        return [this, name] { SetFocusSafe(Get<QWidget>(name)); };
    };
    // noCode fails on a missing code or a negative one, and none fails when the list has no
    // position. Both capture f by reference and are called later by PassProgramChecks, within this
    // call.
    auto noCode = [&f](const char* name) {
        return [&f, name] { return f.Code(QString::fromLatin1(name)).value_or(-1) < 0; };
    };
    auto none = [&f](const char* name) {
        return [&f, name] { return f.Position(QString::fromLatin1(name)) < 0; };
    };
    auto refusal = [&](std::function<bool()> fails, const char* text, const char* field) {
        return ProgramCheck{{},
                            std::move(fails),
                            [text] { return QString::fromLatin1(text); },
                            focus(QString::fromLatin1(field))};
    };
    // badSlot is written by the capcode check and read by that check's focus action, so the focus
    // lands on the first failing row.
    int badSlot = -1;
    std::vector<ProgramCheck> checks = {
        refusal(noCode("cmbDevice"), "Please select device model.", "cmbDevice"),
        refusal([this] { return LeadingWholeNumber(txtSerialNumber->text()) == 0; },
                "Please enter serial number.", "txtSerialNumber"),
        refusal(noCode("cmbFrequencyRange"), "Please select frequency range.", "cmbFrequencyRange"),
        // A frequency that is no number (not validated yet) is out of range.
        ProgramCheck{[this] { return Get<QWidget>(QStringLiteral("txtFrequency"))->isEnabled(); },
                     [&f] {
                         // Text that is not a number fails the check just like an out-of-range
                         // value. This is a question, not a refusal, and the first function of
                         // this check reads whether txtFrequency is enabled.
                         bool ok = false;
                         const double mhz = f.Text(QStringLiteral("txtFrequency")).toDouble(&ok);
                         return !ok || !hb8xx::InFrequencyRange(
                                           f.Position(QStringLiteral("cmbFrequencyRange")), mhz);
                     },
                     [] {
                         return QStringLiteral(
                             "Frequency is not within the assigned frequency range.\r\n"
                             "Are you sure you wish to use this frequency ?");
                     },
                     focus(QStringLiteral("txtFrequency")), CheckKind::Question, msg::kQuestion},
    };
    const std::pair<const char*, const char*> lists[] = {
        {"cmbDeviation", "Please select deviation value."},
        {"cmbTXPolarity", "Please select TX polarity."},
        {"cmbReceiverType", "Please select receiver type."},
        {"cmbReceiverBaudRate", "Please select receiver baud rate."},
        {"cmbReceiverMode", "Please select receiver mode."},
        {"cmbSupervision", "Please select supervision interval."},
        {"cmbDelayedActivation", "Please select delayed activation interval."},
        {"cmbAlertRepeatCount", "Please select alert repeat count."},
        {"cmbAlertRepeatInterval", "Please select alert repeat interval."}};
    // One refusal is added for each list, in array order, after the four checks above, so messages
    // appear in that order.
    for (const auto& [name, text] : lists) checks.push_back(refusal(none(name), text, name));
    checks.push_back(ProgramCheck{
        {},
        [&f, &badSlot] {
            for (int row = 0; row < hb8xx::kMessageRows; ++row) {
                if (!f.Checked(hb8xx::RowField("chkProgramCapcode", row))) continue;
                const qint64 capcode =
                    LeadingWholeNumber(f.Text(hb8xx::RowField("txtCapcode", row)));
                // Only checked rows are tested, and the range is inclusive. For example, "0000007"
                // fails and "2097151" passes.
                if (capcode < 8 || capcode > 2097151) {
                    badSlot = row;
                    return true;
                }
            }
            return false;
        },
        [] { return QStringLiteral("Capcode must be in the range of 0000008 to 2097151."); },
        [this, &badSlot] { SetFocusSafe(Row("txtCapcode", badSlot)); }});
    if (!PassProgramChecks(checks)) return;

    bool result = ProgramDeviceSettings();
    // Below 1.1 the device took no delayed activation.
    const QString delayed = QStringLiteral("cmbDelayedActivation");
    // After a successful program on a device below version 1.1, a nonzero delayed activation is
    // set back to code 0 and the user is told.
    if (result && gDetectedVersion < 1.1 && f.Code(delayed).value_or(0) != 0) {
        f.SelectCode(delayed, 0, CodeStart::FirstEntry);
        ShowMessage(QStringLiteral("Delayed activation is not supported by detected version."),
                    msg::kOk, msg::kResultOk, msg::kExclamation);
    }
    // Continuous programming starts only when its box is checked. It is given the first result,
    // re-identifies the device and pings it every 5 as set in spec.
    if (!f.Checked(QStringLiteral("chkContinuousProgrammingMode"))) return;
    ContinuousSpec spec;
    spec.pingEvery = 5;
    spec.reidentify = true;
    spec.program = [this] { return ProgramDeviceSettings(); };
    spec.refusalFocus = focus(QStringLiteral("cmbReceiverType"));
    ProgramContinuously(spec, result);
}

void KX_GEN_HB8xxProgrammer::ResetClicked() {
    FormResetSpec spec;
    spec.wake.firstPingTicks = 10;
    spec.askFocus = txtVersion;
    spec.endFocus = cmbDevice_;
    // These resets run only once the device acknowledges the reset. The serial is padded to eight
    // digits again.
    spec.acknowledged = [this] {
        form_->SetPosition(QStringLiteral("cmbDevice"), 0);
        form_->SetText(QStringLiteral("txtDevice"), QStringLiteral("N/A"));
        form_->SetPosition(QStringLiteral("cmbFrequencyRange"), 0);
        form_->SetText(QStringLiteral("txtFrequencyRange"), QStringLiteral("N/A"));
        txtSerialNumber->setText(ZeroPaddedDigits(txtSerialNumber->text(), 8));
    };
    ResetFormDevice(spec);
}

void KX_GEN_HB8xxProgrammer::TestClicked() {
    auto* list = Get<QComboBox>(QStringLiteral("cmbTxTest"));
    TestTransmissionSpec spec;
    // The test's start value is the selected entry's data written as a decimal number. The message
    // uses its visible text.
    spec.start = [list] { return QString::number(list->currentData().toInt()); };
    spec.message = [list] {
        return QStringLiteral("Testing Tx - ") + list->currentText() + QStringLiteral(" ...");
    };
    spec.button = Get<QPushButton>(QStringLiteral("cmdTxTest"));
    spec.focus = list;
    spec.disableWindow = true;
    TestTransmission(spec);
}
