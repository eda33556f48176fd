/*
 * Edits one event of the weekly tone schedule, picked by the opener's weekday combo and the event
 * number in its selected row. LoadRecordIntoList turns these into a 1-based record number and
 * fills the rows from the weekly tone file. PrepareRow and ApplyCrossRow shape each row's editor
 * by the chosen tone function. On save, OwnChecks runs first: it validates the rows, asks about
 * unsupported or inactive events, and connects to the device when the opener is online.
 * SaveRecordFromList then sends one "PE" entry, writes the file, patches the opener's row and
 * updates gWeeklyToneEvents. recordNo_ is the state these steps share; 0 blocks both OwnChecks and
 * saving.
 */
#include "basestation/weekly/KX_GEN_ToneScheduleAdd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>

#include "basestation/weekly/KX_GEN_ToneSchedule.h"
#include "basestation/weekly/WeeklyEventCodec.h"
#include "basestation/weekly/WeeklyEventEditing.h"
#include "basestation/weekly/WeeklyTable.h"
#include "core/BusyPointer.h"
#include "core/ShowMessage.h"
#include "core/TextRoutines.h"
#include "core/WindowHelpers.h"
#include "data/FileLayer.h"
#include "data/RecordFile.h"
#include "data/Settings.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "serial/DeviceMessages.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "vocabulary/ToneCombos.h"

using namespace weekly;

namespace {
// Wait passed to PingDevice before the entry is sent.
constexpr int kAddWakeTicks = 20;
// Wait passed to SendCommand for the "PE" entry's reply.
constexpr int kEntryTicks = 20;

SettingsWindowSpec EditorSpec() {
    SettingsWindowSpec spec;
    spec.name = QStringLiteral("KX_GEN_ToneScheduleAdd");
    spec.caption = QStringLiteral("Weekly Tone & Bell Schedule");
    spec.widthTwips = 6210;
    spec.heightTwips = 4185;
    spec.listHeightTwips = 2910;
    spec.helpContext = 201310;
    // Skips ghosted rows, locks the combo on them, drops it down only when
    // unlocked, has the picker, no first-entry default.
    spec.policy = SettingsPolicy{true, true, true, true, false, false};
    spec.toolButtons = SettingsWindowSpec::DefaultToolButtons();
    spec.toolButtons[0].image = QStringLiteral("Ok");
    return spec;
}

}  // namespace

KX_GEN_ToneScheduleAdd::KX_GEN_ToneScheduleAdd(KX_GEN_ToneSchedule* opener)
    : KX_SettingsEditorWindow(EditorSpec()), opener_(opener) {
    Initialise();
}

QString KX_GEN_ToneScheduleAdd::WindowCaption() const {
    // opener_ is a QPointer, so a destroyed opener leaves an empty day, giving "Weekly Tone & Bell
    // Schedule -   - Edit"; note the two spaces after the first hyphen.
    const QString day = opener_ ? opener_->cmbWeekDay->currentText() : QString();
    return Spec().caption + QStringLiteral(" -  ") + day + QStringLiteral(" - Edit");
}

void KX_GEN_ToneScheduleAdd::InitSettingsList() { AddWeeklyEventRows(Rows()); }

void KX_GEN_ToneScheduleAdd::LoadRecordIntoList() {
    // The selection is cleared first, so every early return below leaves the rows unselected.
    Rows().Select(-1);
    if (!opener_) return;
    QTreeWidgetItem* item = opener_->lvwMessages->currentItem();
    // With no current item the event number is 0. When WeeklyEventIndex yields nothing, recordNo_
    // stays 0 and the event can be neither checked nor saved.
    const std::optional<int> index = WeeklyEventIndex(opener_->cmbWeekDay->currentIndex(),
                                                      item ? int(LenientNumber(item->text(0))) : 0);
    if (!index) return;
    // Records are 1-based: index 0 becomes record 1.
    recordNo_ = *index + 1;
    const QString path = gSettings.WeeklyToneFile.Trimmed();
    // A missing file leaves the rows empty while recordNo_ is already set, so the event can still
    // be saved into a new file.
    if (!data::FileExists(path)) return;
    WeeklyToneRecord record;
    if (!ReadRecordAt(path, recordNo_, record)) return;
    WeeklyRowsFromRecord(record, Rows());
    Rows().SelectKey(QStringLiteral("I2"));
}

void KX_GEN_ToneScheduleAdd::UpdateSettingStates(SettingsRows& rows, const QString&) {
    UpdateWeeklyEventStates(rows);
}

RowEditorSpec KX_GEN_ToneScheduleAdd::PrepareRow(SettingsRows& rows, const QString& key) {
    UpdateWeeklyEventStates(rows);
    // Tone function 9 gets a countdown duration, 10 a device activation and 95 an FM receiver
    // duration. Functions 9, 10 and 96 get a Level list with "None". Function 96 has no duration,
    // so its Duration row is ghosted at 00:00:00.
    const int fn = RowsToneFunction(rows);
    ToneEventKind kind;
    // Two zone digits match the two-digit zone the encoder writes for the base station and DMX
    // groups.
    kind.zoneDigits = 2;
    kind.fillType = [](QComboBox* c) { LoadToneFunctionCombo(c, 0, 1, 90); };
    kind.levelWithNone = fn == 9 || fn == 10 || fn == 96;
    kind.duration = fn == 9    ? ToneDuration::Countdown
                    : fn == 10 ? ToneDuration::DeviceActivation
                    : fn == 95 ? ToneDuration::FmReceiver
                               : ToneDuration::None;
    return ToneEventRowEditor(rows, key, kind);
}

void KX_GEN_ToneScheduleAdd::ApplyCrossRow(SettingsRows& rows, const QString& key,
                                           const QString& previousCode) {
    // A Type change resets Duration, because the duration's picker range and meaning depend on the
    // type.
    if (key == QLatin1String("I5") && rows.Code(key) != previousCode)
        rows.Set(QStringLiteral("I11"), QStringLiteral("00:00:00"));
}

bool KX_GEN_ToneScheduleAdd::IsOptionalRow(const QString& key) const {
    // Only the Description row may be left empty.
    return key == QLatin1String("I2");
}

bool KX_GEN_ToneScheduleAdd::OwnChecks() {
    // A refusal on the Type row is reported before the model-support question, so that question is
    // never asked about an invalid type.
    if (const auto refusal = CheckWeeklyEvent(Rows(), gDetectedModel);
        refusal && refusal->key == QLatin1String("I5"))
        return SelectRowForMessage(refusal->key, refusal->message);
    // Functions 10 and up need the extended event format. Without it the user must confirm, and
    // the default answer is No.
    if (!gExtendedToneEventFormat && RowsToneFunction(Rows()) >= 10 &&
        ShowMessage(QStringLiteral("The ") + gDetectedModel +
                        QStringLiteral(" does not support the selected Alert Type.\r\n"
                                       "Are you sure you want to continue? "),
                    msg::kYesNo, msg::kResultNo, msg::kQuestion) != msg::kResultYes) {
        SetFocusSafe(lvwSettingsOptions);
        return false;
    }
    // The full check runs again here for refusals on rows other than Type.
    if (const auto refusal = CheckWeeklyEvent(Rows(), gDetectedModel))
        return SelectRowForMessage(refusal->key, refusal->message);
    // An Active code of 0 asks for confirmation. Answering No opens the Active row's editor.
    if (LenientNumber(Rows().Code(QStringLiteral("I12"))) == 0 &&
        ShowMessage(QStringLiteral("This scheduled event is not activated.\r\n"
                                   "Are you sure you want to continue? "),
                    msg::kYesNo, msg::kResultNo, msg::kQuestion) != msg::kResultYes) {
        Rows().SelectKey(QStringLiteral("I12"));
        ShowOptionEditor(lvwSettingsOptions, true);
        SetFocusSafe(lvwSettingsOptions);
        return false;
    }
    // The refusal is silent because no event was identified when the record was loaded.
    if (recordNo_ == 0) return false;
    if (opener_ && !opener_->chkOffLine->isChecked()) {
        // When the model has no weekly schedule, only a notice is shown and true is still
        // returned. SaveRecordFromList then skips the device and writes the file only.
        if (gWeeklyScheduleSupported) {
            ConnectToDevice(true, true, this);
            if (!CheckDetectedDevice()) {
                SetFocusSafe(lvwSettingsOptions);
                return false;
            }
        } else {
            ShowOptionNotSupported(QStringLiteral("Tone Schedule"), false);
        }
    }
    return true;
}

// Sends the entry; false when the user chose not to update the file only.
bool KX_GEN_ToneScheduleAdd::SendEntry(const QString& entry) {
    // The session object lives until the function returns, so it spans the ping, the send and the
    // port closing.
    LinkSession session;
    bool writeFile = true;
    // A failed ping still writes the file, but flags the opener so the whole schedule is uploaded
    // later.
    if (!PingDevice(kAddWakeTicks)) {
        ShowCommunicationError();
        if (opener_) opener_->mDeviceUploadRequired = true;  // the file differs from the device
    } else if (!SendCommand(QStringLiteral("PE"), entry, kEntryTicks, nullptr, true, 1, false)) {
        // A refused entry writes the file only when the user agrees; then the opener is flagged
        // for a later upload.
        writeFile = AskUpdateFileOnly() == msg::kResultYes;
        if (writeFile && opener_) opener_->mDeviceUploadRequired = true;
    }
    // The port is closed on every path, whether the send worked or not.
    SetPortOpen(false, false);
    return writeFile;
}

bool KX_GEN_ToneScheduleAdd::SaveRecordFromList() {
    // Rejects the 0 left by a failed load, and any number beyond the table, before the window is
    // disabled.
    if (recordNo_ < 1 || recordNo_ > kWeeklyToneCount) return false;
    setEnabled(false);
    ShowBusyPointer();
    // Every return after this point goes through done, which re-enables the window and restores
    // the pointer.
    const auto done = [this](bool result) {
        setEnabled(true);
        ShowDefaultPointer();
        return result;
    };
    const WeeklyToneRecord record = WeeklyRecordFromRows(Rows());
    // The entry's index is 0-based, so record 1 is encoded as index 0.
    const QString entry =
        EncodeWeeklyToneEvent(record, recordNo_ - 1, WeeklyGroupOf(gDetectedModel));
    if (gWeeklyScheduleSupported) {
        // Offline editing never contacts the device; it only flags the opener for a later upload.
        if (opener_ && opener_->chkOffLine->isChecked())
            opener_->mDeviceUploadRequired = true;
        else if (!SendEntry(entry))
            return done(false);
    }
    // The device is sent the entry before the file is written, so refusing the file-only update
    // leaves both the file and the table unchanged.
    if (!WriteRecordAt(gSettings.WeeklyToneFile.Trimmed(), recordNo_, record)) return done(false);
    RewriteOpenerRow();
    // The in-memory table is updated only after the file write succeeds, keeping it equal to the
    // file.
    gWeeklyToneEvents[size_t(recordNo_ - 1)] = record;
    return done(true);
}

void KX_GEN_ToneScheduleAdd::RewriteOpenerRow() {
    if (!opener_) return;
    QTreeWidget* list = opener_->lvwMessages;
    QTreeWidgetItem* item = list->currentItem();
    if (!item) return;
    const QStringList texts = WeeklyOpenerTexts(Rows());
    // Column 0, the event number, is kept; the rows' texts fill columns 1 onward.
    for (int c = 0; c < texts.size(); ++c) item->setText(c + 1, texts[c]);
    const bool active = LenientNumber(Rows().Code(QStringLiteral("I12"))) != 0;
    // Column 2 is shown red for an active event and blue for an inactive one.
    item->setForeground(2, active ? QColor(0xC0, 0, 0) : QColor(0, 0, 0xFF));
    // The list is re-sorted because the edited time may change the row's place; scrolling keeps it
    // visible.
    list->sortItems(0, opener_->SortOrder());
    list->scrollToItem(item);
}

void KX_GEN_ToneScheduleAdd::OnUnload() {
    // Does nothing when the opener no longer exists.
    if (opener_) opener_->setEnabled(true);
}
