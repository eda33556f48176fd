/*
 * Builds the manual tone and bell activation dialog on the shared settings editor. DialogSpec
 * fixes its size, help context and buttons; the manual helpers fill, refresh and check the rows;
 * PrepareRow chooses an editor for each row key, I1 to I9, when that row is opened. On save the
 * rows become one activation that is sent at once. After a successful send with I9 at 1, the rows
 * are stored as the new defaults and I9 goes back to No, and the dialog stays open for the next
 * send.
 */
#include "basestation/weekly/KX_GEN_ToneManualActivation.h"

#include <QComboBox>
#include <QTreeWidget>

#include "basestation/weekly/ManualActivation.h"
#include "basestation/weekly/WeeklyEventEditing.h"
#include "core/BusyPointer.h"
#include "core/ShowMessage.h"
#include "core/TextRoutines.h"
#include "core/WindowHelpers.h"
#include "data/Settings.h"
#include "serial/AcceptedDevices.h"
#include "serial/DeviceConnection.h"
#include "serial/Paging.h"
#include "vocabulary/ToneCombos.h"

namespace {

SettingsWindowSpec DialogSpec() {
    SettingsWindowSpec spec;
    spec.name = QStringLiteral("KX_GEN_ToneManualActivation");
    spec.caption = QStringLiteral("Manual Tone & Bell Activation");
    spec.widthTwips = 6210;
    spec.heightTwips = 3585;
    spec.listHeightTwips = 2600;
    spec.helpContext = 201500;
    spec.policy = SettingsPolicy{true, true, true, true, false, false};
    spec.toolButtons = {
        {QStringLiteral("&Send     "), QStringLiteral("cmdSend"),
         QStringLiteral("Send Activation Command"), QStringLiteral("Ok"), QStringLiteral("&Send")},
        {QStringLiteral("&Cancel   "), QStringLiteral("cmdCancel"),
         QStringLiteral("Exit Without Activation "), QStringLiteral("Cancel"),
         QStringLiteral("&Cancel")},
        {QStringLiteral("&Help   "), QStringLiteral("cmdHelp"),
         QStringLiteral("Help and Instructions "), QStringLiteral("Help"), QStringLiteral("&Help")},
    };
    return spec;
}

}  // namespace

// Initialise runs in the derived constructor body, so the virtual calls it makes reach this
// class's overrides.
KX_GEN_ToneManualActivation::KX_GEN_ToneManualActivation() : KX_SettingsEditorWindow(DialogSpec()) {
    Initialise();
}

QString KX_GEN_ToneManualActivation::WindowCaption() const { return Spec().caption; }

void KX_GEN_ToneManualActivation::InitSettingsList() { manual::AddManualRows(Rows()); }

void KX_GEN_ToneManualActivation::WriteAddDefaults() {
    // The rows take the remembered defaults, then the first row is selected and its editor is
    // shown.
    manual::ManualRowsFromSettings(Rows());
    Rows().Select(0);
    ShowOptionEditor(lvwSettingsOptions, true);
}

void KX_GEN_ToneManualActivation::showEvent(QShowEvent* event) {
    KX_SettingsEditorWindow::showEvent(event);
    // The window is placed below the main form on every show, after the base class has handled the
    // event.
    PositionBelowMainForm(this);
}

void KX_GEN_ToneManualActivation::UpdateSettingStates(SettingsRows& rows, const QString&) {
    manual::UpdateManualStates(rows);
}

RowEditorSpec KX_GEN_ToneManualActivation::PrepareRow(SettingsRows& rows, const QString& key) {
    // States are refreshed first, so RowsType and the row values read below reflect the current
    // rows.
    manual::UpdateManualStates(rows);
    const int type = manual::RowsType(rows);
    RowEditorSpec spec;
    if (key == QLatin1String("I1")) {
        spec.kind = RowEditorSpec::Kind::Text;
        // I1 takes up to three digits and is zero-filled, so 7 would read 007.
        spec.maxLength = 3;
        spec.filter = RowKeyFilter::Digits;
        spec.zeroFill = true;
    } else if (key == QLatin1String("I2")) {
        spec = weekly::ListRowEditor(
            3250, [](QComboBox* c) { LoadDeviceFunctionCombo(c, 0, 1, 99, false, true); });
    } else if (key == QLatin1String("I3")) {
        const bool withNone = manual::LevelListWithNone(type);
        // When the type's level list has no None entry, a stored None would match no item, so it
        // is replaced by 1 before the list opens.
        if (!withNone && rows.Value(key) == QLatin1String("None"))
            rows.Set(key, QStringLiteral("1"), QStringLiteral("1"));
        spec = weekly::ListRowEditor(
            800, [withNone](QComboBox* c) { weekly::FillRowList(c, weekly::LevelList(withNone)); });
    } else if (key == QLatin1String("I4") || key == QLatin1String("I5")) {
        spec = weekly::ListRowEditor(
            800, [](QComboBox* c) { weekly::FillRowList(c, weekly::DigitList()); });
    } else if (key == QLatin1String("I6")) {
        spec = weekly::ListRowEditor(
            1250, [](QComboBox* c) { weekly::FillRowList(c, weekly::PauseList()); });
    } else if (key == QLatin1String("I7")) {
        spec = weekly::ListRowEditor(2250, [](QComboBox* c) { LoadActivationActionCombo(c, 0); });
    } else if (key == QLatin1String("I8")) {
        // I8 starts with a plain time picker; for activation (I7 code 1), types 98, 99 and 95 each
        // get their own pattern and bound, and type 99 fixes the hours at 00 while type 95 fixes
        // the seconds.
        spec = weekly::PickerRowEditor(QStringLiteral("HH:mm:ss"), 0);
        const bool activate = LenientNumber(rows.Code(QStringLiteral("I7"))) == 1;
        if (activate && type == 98)
            spec = weekly::PickerRowEditor(QStringLiteral("HH:mm:ss"), 80 * 60);
        if (activate && type == 99)
            spec = weekly::PickerRowEditor(QStringLiteral("'00':mm:ss"), 8 * 60);
        if (activate && type == 95)
            spec = weekly::PickerRowEditor(QStringLiteral("HH:mm:'00'"), 16 * 3600);
        // In every other case I8 is ghosted at 00:00:00 and keeps the plain picker.
        if (!activate || (type != 95 && type != 98 && type != 99))
            rows.Ghost(key, QStringLiteral("00:00:00"));
    } else if (key == QLatin1String("I9")) {
        spec = weekly::ListRowEditor(
            1000, [](QComboBox* c) { weekly::FillRowList(c, weekly::ActiveList()); });
    }
    return spec;
}

void KX_GEN_ToneManualActivation::ApplyCrossRow(SettingsRows& rows, const QString& key,
                                                const QString& previousCode) {
    // Only a changed I2 code resets I8, so choosing the same function again keeps the time.
    if (key == QLatin1String("I2") && rows.Code(key) != previousCode)
        rows.Set(QStringLiteral("I8"), QStringLiteral("00:00:00"));
}

bool KX_GEN_ToneManualActivation::CheckDevice() {
    // Connects without the capacities, with this dialog as owner; the result is decided by the
    // accepted-device check alone.
    ConnectToDevice(false, true, this);
    return CheckDetectedDevice();
}

bool KX_GEN_ToneManualActivation::OwnChecks() {
    // The first refusal selects its row and shows its message, and SelectRowForMessage's result
    // becomes the answer of OwnChecks.
    if (const auto refusal = manual::CheckManualRows(Rows()))
        return SelectRowForMessage(refusal->key, refusal->message);
    return true;
}

bool KX_GEN_ToneManualActivation::SaveRecordFromList() {
    const ToneActivationRecord activation = manual::ManualActivationFromRows(Rows());
    // The dialog is disabled only for the send itself and is enabled again before the outcome is
    // handled.
    setEnabled(false);
    ShowBusyPointer();
    const bool sent = SendToneActivation(activation, false);
    setEnabled(true);
    // Defaults are stored only when the send succeeded and I9 reads 1; I9 is then set back to No,
    // so a later send stores them again only when asked.
    if (sent && LenientNumber(Rows().Code(QStringLiteral("I9"))) == 1) {
        manual::RememberManualDefaults(Rows());
        SaveSettings();
        Rows().Set(QStringLiteral("I9"), QStringLiteral("No"), QStringLiteral("0"));
        ShowOptionEditor(lvwSettingsOptions, true);
    }
    // The outcome is always shown, with the exclamation style for both success and failure.
    ShowMessage(sent ? QStringLiteral("Activation command sent.")
                     : QStringLiteral("Activation command failed. Please confirm connection and "
                                      "that respective device ID (zone) is programmed."),
                msg::kOk, msg::kResultOk, msg::kExclamation);
    SetFocusSafe(lvwSettingsOptions);
    // The busy pointer set before the send is reset only after the message box has closed.
    ShowDefaultPointer();
    return sent;
}
