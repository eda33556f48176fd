// The calendar window's period operations: events on or off, the copy of a
// period, the default week and the rotation. They change the file only; each
// runs with the window disabled and Esc off, and ends by rebuilding the day
// markers.
#include <QComboBox>
#include <QDateEdit>

#include "basestation/calendar/CalendarToneOperations.h"
#include "basestation/calendar/KX_GEN_ToneScheduleCalendar.h"
#include "basestation/eventschedule/TwelveMonthView.h"
#include "core/BusyPointer.h"
#include "core/ShowMessage.h"
#include "data/Settings.h"

namespace {

// Asks a Yes/No question with No as the default answer; true only when the user picked Yes.
bool Ask(const QString& text) {
    return ShowMessage(text, msg::kYesNo, msg::kResultNo, msg::kQuestion) == msg::kResultYes;
}

// Shows a plain OK message with the exclamation icon, used when an operation cannot run on the
// chosen dates.
void Refuse(const QString& text) { ShowMessage(text, msg::kOk, msg::kResultOk, msg::kExclamation); }

}  // namespace

void KX_GEN_ToneScheduleCalendar::OnClearEvents() {
    // Entries of cmbEvents as the code reads them: 1 deactivates the selected day, 2 the selected
    // month, 3 activates the day, 4 the month; any other value, such as no entry, does nothing.
    const int entry = cmbEvents->currentData().toInt();
    if (entry < 1 || entry > 4) return;
    const QDate selected = mvwCalendar->SelectedDate();
    const bool activate = entry >= 3;
    const bool month = entry == 2 || entry == 4;
    QDate from = selected, to = selected;
    QString question = activate
                           ? QStringLiteral("Are you sure you want to activate all events on ")
                           : QStringLiteral("Are you sure you want to deactivate all events on ");
    if (month) {
        from = QDate(selected.year(), selected.month(), 1);
        // The month range runs from the 1st to the last day; e.g. selected 15 Feb 2024 gives from
        // 1 Feb and to 1 Feb + 28 days = 29 Feb.
        to = from.addDays(from.daysInMonth() - 1);
        question += selected.toString(QStringLiteral("MM/yyyy")) + QStringLiteral(" ?");
    } else {
        question += evs::ShortDate(selected) + QStringLiteral(" ?");
    }
    if (!Ask(question)) return;
    // The scope keeps the window disabled and Esc off until the method returns, also on the early
    // return after a failed change.
    WindowBusy::Scope operation(busy_);
    ShowBusyPointer();
    const bool done = cal::SetEventsActiveState(CalendarFile(), Period(), from, to, activate);
    ShowDefaultPointer();
    if (!done) return;
    mScheduleChanged = true;
    // The selected day is listed again first so its rows show the new Active state, then the
    // markers follow the file.
    LoadDayOf(selected);
    RefreshDayMarkers();
}

void KX_GEN_ToneScheduleCalendar::OnCopyFrom() {
    const QDate from = dtpSelectedFromDate->date(), to = dtpSelectedToDate->date();
    const QDate copyTo = dtpCopyToDate->date();
    const evs::CalendarPeriod p = Period();
    // A non-empty text means the copy would not fit in the period, and the file is left untouched.
    const QString pastEnd = evs::CopyPastEndText(from, to, copyTo, p);
    if (!pastEnd.isEmpty()) {
        Refuse(pastEnd);
        return;
    }
    if (!Ask(evs::CopyQuestion(QStringLiteral("schedule period"), from, to, copyTo))) return;
    WindowBusy::Scope operation(busy_);
    ShowBusyPointer();
    const bool done = evs::CopyDays(cal::ToneDayStore(CalendarFile()), p, from, to, copyTo);
    ShowDefaultPointer();
    if (!done) return;
    // Selected while the window is disabled: the list keeps the day it shows.
    mvwCalendar->SetSelectedDate(copyTo);
    mScheduleChanged = true;
    RefreshDayMarkers();
}

void KX_GEN_ToneScheduleCalendar::OnDefaultWeek() {
    // The default week is the Sunday-based week that holds the selected date; it must lie inside
    // the period.
    const QDate weekStart = evs::WeekSunday(mvwCalendar->SelectedDate());
    const evs::CalendarPeriod p = Period();
    const QString outside = evs::WeekOutsideText(QStringLiteral("week"), weekStart, p);
    if (!outside.isEmpty()) {
        Refuse(outside);
        return;
    }
    if (!Ask(evs::DefaultWeekQuestion(QStringLiteral("week"), weekStart))) return;
    WindowBusy::Scope operation(busy_);
    ShowBusyPointer();
    evs::CalendarDays days;
    const bool done = evs::ApplyWeekToEveryWeek(cal::ToneDayStore(CalendarFile()), p, weekStart,
                                                gDataFolder, days);
    ShowDefaultPointer();
    if (!done) return;
    mScheduleChanged = true;
    RefreshDayMarkers();
}

void KX_GEN_ToneScheduleCalendar::OnRotation() {
    static const char* const kQuestions[] = {
        "Are you sure you want to rotate all events 1 day forward ?",
        "Are you sure you want to rotate all events 1 day backward ?",
        "Are you sure you want to rotate all events 1 month forward ?",
        "Are you sure you want to rotate all events 1 month backward ?"};
    // Entries of cmbRotation: 1 and 2 move events one day forward or backward, 3 and 4 one month
    // forward or backward; other values do nothing.
    const int entry = cmbRotation->currentData().toInt();
    if (entry < 1 || entry > 4) return;
    if (!Ask(QString::fromLatin1(kQuestions[entry - 1]))) return;
    WindowBusy::Scope operation(busy_);
    ShowBusyPointer();
    const evs::CalendarPeriod p = Period();
    const bool forward = entry == 1 || entry == 3;
    const bool byDay = entry <= 2;
    evs::CalendarDays days;
    const evs::DayStore store = cal::ToneDayStore(CalendarFile());
    const bool done = byDay ? evs::RotateByDay(store, p, forward, days)
                            : evs::RotateByMonth(store, p, forward, days);
    ShowDefaultPointer();
    if (!done) return;
    // A month rotation moves the period start by one month, so the view and pickers are bounded
    // again; e.g. a start of 1 Sep rotated forward becomes 1 Oct.
    if (!byDay) SetSchedulePeriod(p.start.addMonths(forward ? 1 : -1));
    // Moving every day's events to another date changes what the device
    // runs; a month rotation keeps each date's events.
    if (byDay) mScheduleChanged = true;
    // The selected day's events have moved, so its list is read again from the file.
    LoadDayOf(mvwCalendar->SelectedDate());
    RefreshDayMarkers();
}
