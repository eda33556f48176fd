/*
 * Edits one calendar tone event in a settings-list window opened from the calendar window, which
 * it reaches through a guarded pointer. The record number comes from the slot of the opener's
 * loaded day and its selected event. LoadRecordIntoList reads that record from the calendar file
 * into the rows, PrepareRow and UpdateSettingStates keep the row states in step with the event
 * type, and OwnChecks decides whether Save may go ahead. SaveRecordFromList writes the record back
 * at the same number and, only when the write succeeds, refreshes the opener's event row and flags
 * its schedule as changed; OnUnload re-enables the opener.
 */
#include "basestation/calendar/KX_GEN_ToneScheduleCalendarlAdd.h"

#include <QComboBox>
#include <QTreeWidget>

#include "basestation/calendar/CalendarEventEditing.h"
#include "basestation/calendar/KX_GEN_ToneScheduleCalendar.h"
#include "basestation/eventschedule/CalendarPeriod.h"
#include "core/BusyPointer.h"
#include "core/ShowMessage.h"
#include "core/TextRoutines.h"
#include "core/WindowHelpers.h"
#include "data/FileLayer.h"
#include "data/RecordFile.h"
#include "serial/ConnectedDevice.h"
#include "vocabulary/ToneCombos.h"

using namespace weekly;

namespace {

// Handed to the base class constructor; WindowCaption reads the caption back through Spec() and
// appends the day.
SettingsWindowSpec EditorSpec() {
    SettingsWindowSpec spec;
    spec.name = QStringLiteral("KX_GEN_ToneScheduleCalendarlAdd");
    spec.caption = QStringLiteral("Calendar Tone & Bell Schedule");
    spec.widthTwips = 6210;
    spec.heightTwips = 4185;
    spec.listHeightTwips = 3200;
    spec.helpContext = 201410;
    // Skips ghosted rows (stopping at the last), locks the combo on them,
    // drops it down only when unlocked, has the picker, no first-entry default.
    spec.policy = SettingsPolicy{true, true, true, true, false, false};
    return spec;
}

// Exact, case-sensitive comparison of a row key with a Latin-1 literal such as "I5".
bool Is(const QString& key, const char* name) { return key == QLatin1String(name); }

}  // namespace

KX_GEN_ToneScheduleCalendarlAdd::KX_GEN_ToneScheduleCalendarlAdd(
    KX_GEN_ToneScheduleCalendar* opener)
    : KX_SettingsEditorWindow(EditorSpec()), opener_(opener) {
    // opener_ is already set in the initialiser list, so RecordNumber and WindowCaption see the
    // opener if Initialise reaches them.
    Initialise();
}

QString KX_GEN_ToneScheduleCalendarlAdd::WindowCaption() const {
    // opener_ is a QPointer and reads null once the calendar window is gone; the caption then has
    // an empty day: "Calendar Tone & Bell Schedule -   - Edit".
    const QString day = opener_ ? evs::ShortDate(opener_->LoadedDay()) : QString();
    return Spec().caption + QStringLiteral(" -  ") + day + QStringLiteral(" - Edit");
}

// LoadRecordIntoList, OwnChecks and SaveRecordFromList each treat a result of 0 as no record to
// load or save.
int KX_GEN_ToneScheduleCalendarlAdd::RecordNumber() const {
    if (!opener_) return 0;
    // The day the opener's list shows, which is not always its selected day.
    return CalendarToneRecordNo(opener_->Period().SlotOf(opener_->LoadedDay()),
                                opener_->SelectedEventNo());
}

void KX_GEN_ToneScheduleCalendarlAdd::InitSettingsList() { AddWeeklyEventRows(Rows()); }

void KX_GEN_ToneScheduleCalendarlAdd::LoadRecordIntoList() {
    // The selection is cleared first, so an early return for a missing file or a failed read
    // leaves no row selected.
    Rows().Select(-1);
    const int n = RecordNumber();
    const QString path = KX_GEN_ToneScheduleCalendar::CalendarFile();
    // Both 0 and an absent file leave the rows as InitSettingsList built them.
    if (n == 0 || !data::FileExists(path)) return;
    CalendarToneRecord record;
    if (!ReadRecordAt(path, n, record)) return;
    cal::CalendarRowsFromRecord(record, Rows());
    Rows().SelectKey(QStringLiteral("I2"));
}

void KX_GEN_ToneScheduleCalendarlAdd::UpdateSettingStates(SettingsRows& rows, const QString&) {
    cal::UpdateCalendarEventStates(rows);
}

// Row states are refreshed before the event type is read. Types 96, 98 and 99 get a level list
// with a none entry; 98 gets a countdown duration, 99 a device-activation duration and 95 an FM
// receiver duration. Any other type, such as 97, gets neither.
RowEditorSpec KX_GEN_ToneScheduleCalendarlAdd::PrepareRow(SettingsRows& rows, const QString& key) {
    cal::UpdateCalendarEventStates(rows);
    const int t = cal::RowsType(rows);
    ToneEventKind kind;
    kind.zoneDigits = 3;
    kind.fillType = [](QComboBox* c) { LoadDeviceFunctionCombo(c, 0, 1, 99, false, true, false); };
    kind.levelWithNone = t == 96 || t == 98 || t == 99;
    kind.duration = t == 98   ? ToneDuration::Countdown
                    : t == 99 ? ToneDuration::DeviceActivation
                    : t == 95 ? ToneDuration::FmReceiver
                              : ToneDuration::None;
    return ToneEventRowEditor(rows, key, kind);
}

// Picking the same I5 code again keeps the duration; only a different code resets I11.
void KX_GEN_ToneScheduleCalendarlAdd::ApplyCrossRow(SettingsRows& rows, const QString& key,
                                                    const QString& previousCode) {
    // Another type starts from no duration.
    if (Is(key, "I5") && rows.Code(key) != previousCode)
        rows.Set(QStringLiteral("I11"), QStringLiteral("00:00:00"));
}

// Only the I2 row is reported optional; every other key returns false.
bool KX_GEN_ToneScheduleCalendarlAdd::IsOptionalRow(const QString& key) const {
    return Is(key, "I2");
}

// The checks run in order and the first refusal ends them. A failed calendar event check selects
// the refused row. An I12 value of 0 asks for confirmation; answering No selects I12, opens its
// editor and refuses.
bool KX_GEN_ToneScheduleCalendarlAdd::OwnChecks() {
    if (const auto refusal = cal::CheckCalendarEvent(Rows(), gDetectedModel))
        return SelectRowForMessage(refusal->key, refusal->message);
    if (LenientNumber(Rows().Code(QStringLiteral("I12"))) == 0 &&
        ShowMessage(QStringLiteral("This scheduled event is not activated.\r\n"
                                   "Are you sure you want to continue? "),
                    msg::kYesNo, msg::kResultNo, msg::kQuestion) != msg::kResultYes) {
        Rows().SelectKey(QStringLiteral("I12"));
        ShowOptionEditor(lvwSettingsOptions, true);
        SetFocusSafe(lvwSettingsOptions);
        return false;
    }
    // Even when every row passes, a missing opener or event (record 0) refuses Save.
    return RecordNumber() != 0;
}

// The record's date comes from the opener's loaded day, the same day RecordNumber used, so the
// date and the record position agree.
bool KX_GEN_ToneScheduleCalendarlAdd::SaveRecordFromList() {
    const int n = RecordNumber();
    if (n == 0 || !opener_) return false;
    // The window stays disabled with a busy pointer for the whole write; both are restored whether
    // or not the write succeeds.
    setEnabled(false);
    ShowBusyPointer();
    const CalendarToneRecord record =
        cal::CalendarRecordFromRows(Rows(), evs::DateToRecordDate(opener_->LoadedDay()));
    const bool written = WriteRecordAt(KX_GEN_ToneScheduleCalendar::CalendarFile(), n, record);
    // The calendar window follows only a record that was written.
    if (written) {
        opener_->RefreshEventRow(cal::CalendarOpenerTexts(Rows()));
        opener_->mScheduleChanged = true;
    } else {
        // On a failed write focus returns to the list and false is returned, leaving the opener
        // untouched.
        SetFocusSafe(lvwSettingsOptions);
    }
    setEnabled(true);
    ShowDefaultPointer();
    return written;
}

void KX_GEN_ToneScheduleCalendarlAdd::OnUnload() {
    // The opener may already be gone, hence the null check on the QPointer.
    if (opener_) opener_->setEnabled(true);
}
