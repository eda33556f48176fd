// The events schedule window's assignment commands: weekdays and calendar.
#include <QAction>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include "basestation/eventschedule/CalendarOperations.h"
#include "basestation/eventschedule/KX_GEN_EventsSchedule.h"
#include "basestation/eventschedule/TwelveMonthView.h"
#include "core/BusyPointer.h"
#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "data/RecordFile.h"
#include "data/Settings.h"

namespace {

// True only when the user answers Yes to the Yes/No question.
bool Ask(const QString& text) {
    return ShowMessage(text, msg::kYesNo, msg::kResultNo, msg::kQuestion) == msg::kResultYes;
}

void Warn(const QString& text) { ShowMessage(text, msg::kOk, msg::kResultOk, msg::kExclamation); }

// Read and trimmed on every call, so a changed setting is picked up by the next command.
QString CalendarPath() { return gSettings.CalendarAssignmentFile.Trimmed(); }

// Opens a popup menu under its button.
void PopupUnder(QMenu* menu, QPushButton* button) {
    // The menu opens at the button's bottom-left corner, mapped to screen coordinates.
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

// A template without active events is applied only when the user agrees.
bool AgreeToEmptyTemplate(const QLineEdit* count, QWidget* templates) {
    // toInt gives 0 for text that is not a number, so such text is treated like a count of zero
    // and the question is asked. Answering No moves focus to the template list and returns false.
    if (count->text().toInt() != 0) return true;
    if (Ask(QStringLiteral("Selected template has no active events.\r\nAre you sure you want to "
                           "apply this template ? ")))
        return true;
    SetFocusSafe(templates);
    return false;
}

}  // namespace

void KX_GEN_EventsSchedule::ConnectCalendarCommands() {
    // The member pointer selects which menu gets the action. name and index form the action's
    // object name, such as "mnuRemoveTemplateOptions_1", and index is the value passed to the
    // handler.
    struct Item {
        QMenu* KX_GEN_EventsSchedule::*menu;
        const char* name;
        const char* caption;
        int index;
    };
    // Indices are per menu. For removal, 0 is the day and 1 is the month. For rotation, 0 and 1
    // are days, 2 is the separator and 3 and 4 are months. The separator keeps index 2, so the
    // numbers match kQuestions in OnRotation.
    static const Item kItems[] = {
        {&KX_GEN_EventsSchedule::mnuRemoveTemplate, "mnuRemoveTemplateOptions",
         "Remove Template Assignment on Selected Day", 0},
        {&KX_GEN_EventsSchedule::mnuRemoveTemplate, "mnuRemoveTemplateOptions",
         "Remove Template Assignment on Selected Month", 1},
        {&KX_GEN_EventsSchedule::mnuCalendarRotation, "mnuCalendarRotationOptions",
         "Move Assignments 1 Day Forward", 0},
        {&KX_GEN_EventsSchedule::mnuCalendarRotation, "mnuCalendarRotationOptions",
         "Move Assignments 1 Day Backwards", 1},
        {&KX_GEN_EventsSchedule::mnuCalendarRotation, "mnuCalendarRotationOptions", "-", 2},
        {&KX_GEN_EventsSchedule::mnuCalendarRotation, "mnuCalendarRotationOptions",
         "Move Assignments 1 Month Forward", 3},
        {&KX_GEN_EventsSchedule::mnuCalendarRotation, "mnuCalendarRotationOptions",
         "Move Assignments 1 Month Backwards", 4},
    };
    for (const Item& item : kItems) {
        QMenu* menu = this->*item.menu;
        // A "-" caption adds a separator and no action, so nothing is connected for it.
        if (QString::fromLatin1(item.caption) == QLatin1String("-")) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromLatin1(item.caption));
        action->setObjectName(
            QStringLiteral("%1_%2").arg(QLatin1String(item.name)).arg(item.index));
        // The lambdas capture this index by value, so each action calls its handler with its own
        // number.
        const int index = item.index;
        // The handler is chosen by comparing member pointers: removal actions go to
        // OnRemoveCalendar and every other action goes to OnRotation.
        if (item.menu == &KX_GEN_EventsSchedule::mnuRemoveTemplate)
            connect(action, &QAction::triggered, this, [this, index] { OnRemoveCalendar(index); });
        else
            connect(action, &QAction::triggered, this, [this, index] { OnRotation(index); });
    }
    connect(cmdApplyToCalendar, &QPushButton::clicked, this,
            &KX_GEN_EventsSchedule::OnApplyToCalendar);
    // These two buttons do not act directly; each one opens its menu under itself.
    connect(cmdClearCalendarAssignment, &QPushButton::clicked, this,
            [this] { PopupUnder(mnuRemoveTemplate, cmdClearCalendarAssignment); });
    connect(cmdRotation, &QPushButton::clicked, this,
            [this] { PopupUnder(mnuCalendarRotation, cmdRotation); });
    connect(cmdCopyFrom, &QPushButton::clicked, this, &KX_GEN_EventsSchedule::OnCopyFrom);
    connect(cmdDefaultWeek, &QPushButton::clicked, this, &KX_GEN_EventsSchedule::OnDefaultWeek);
}

// ---- calendar -------------------------------------------------------------------

void KX_GEN_EventsSchedule::OnApplyToCalendar() {
    // After the empty-template check, the selected template is applied across the from–to picker
    // range. The callback turns on the marker for each day passed to it.
    if (!AgreeToEmptyTemplate(txtActiveEvetCount, lvwScheduleTemplates)) return;
    const bool done = evs::ApplyTemplateToPeriod(
        CalendarPath(), mCalendarAssignments, Period(), dtpSelectedFromDate->date(),
        dtpSelectedToDate->date(), SelectedTemplate(), [this](const QDate& d, int) {
            bool status = true;
            SetCalendarIndicatorStatus(d, status);
        });
    // The pointer is reset whether or not the apply succeeded. Only success marks the schedule
    // changed and logs entry 3.
    ShowDefaultPointer();
    if (!done) return;
    mScheduleChanged = true;
    AddActivityLogEntry(3);
    SetFocusSafe(lvwScheduleTemplates);
}

// Item 0 clears the selected day; item 1 clears the selected day's whole month.
void KX_GEN_EventsSchedule::OnRemoveCalendar(int item) {
    const QDate selected = mvwCalendar->SelectedDate();
    QDate first = selected, last = selected;
    QString question = QStringLiteral("Are you sure you want to remove template assignment for ") +
                       evs::ShortDate(selected) + QStringLiteral(" ?");
    if (item == 1) {
        first = QDate(selected.year(), selected.month(), 1);
        // Gives the month's last day: for 2024-02-15, first is 2024-02-01 and daysInMonth is 29,
        // so last = first + 28 days = 2024-02-29.
        last = first.addDays(first.daysInMonth() - 1);
        question = QStringLiteral("Are you sure you want to remove template assignment for ") +
                   selected.toString(QStringLiteral("MM/yyyy")) + QStringLiteral(" ?");
    }
    // The user is asked before the exchange begins, so a No leaves the window untouched.
    if (!Ask(question)) return;
    BeginExchange();
    const bool done = evs::RemoveCalendarAssignment(CalendarPath(), mCalendarAssignments, Period(),
                                                    first, last, [this](const QDate& d, int) {
                                                        // The removal callback passes false, so each cleared
                                                        // day's marker is turned off.
                                                        bool status = false;
                                                        SetCalendarIndicatorStatus(d, status);
                                                    });
    ShowDefaultPointer();
    if (done) {
        mScheduleChanged = true;
        // Entry 11 is logged for a month removal and entry 10 for a single day.
        AddActivityLogEntry(item == 1 ? 11 : 10);
    }
    EndExchange();
}

void KX_GEN_EventsSchedule::OnCopyFrom() {
    const QDate from = dtpSelectedFromDate->date(), to = dtpSelectedToDate->date();
    const QDate copyTo = dtpCopyToDate->date();
    const evs::CalendarPeriod p = Period();
    // A non-empty text from CopyPastEndText means the copy would not fit, so the user is warned
    // and nothing is copied.
    const QString pastEnd = evs::CopyPastEndText(from, to, copyTo, p);
    if (!pastEnd.isEmpty()) {
        Warn(pastEnd);
        return;
    }
    if (!Ask(evs::CopyQuestion(QStringLiteral("calendar schedule period"), from, to, copyTo)))
        return;
    BeginExchange();
    const bool done =
        evs::CopyCalendarPeriod(CalendarPath(), mCalendarAssignments, p, from, to, copyTo);
    ShowDefaultPointer();
    if (done) {
        // After a successful copy the calendar selects the target date, and every marker is
        // rebuilt, because the copy can touch many days.
        mvwCalendar->SetSelectedDate(copyTo);
        mScheduleChanged = true;
        AddActivityLogEntry(9);
        ShowCalendarIndicators();
    }
    EndExchange();
}

void KX_GEN_EventsSchedule::OnDefaultWeek() {
    // The week handled is the one returned by WeekSunday for the selected date. A non-empty
    // WeekOutsideText stops with a warning.
    const QDate w1 = evs::WeekSunday(mvwCalendar->SelectedDate());
    const evs::CalendarPeriod p = Period();
    const QString outside = evs::WeekOutsideText(QStringLiteral("calendar week"), w1, p);
    if (!outside.isEmpty()) {
        Warn(outside);
        return;
    }
    if (!Ask(evs::DefaultWeekQuestion(QStringLiteral("calendar week"), w1))) return;
    BeginExchange();
    const bool done =
        evs::ApplyDefaultWeek(CalendarPath(), mCalendarAssignments, p, w1, gDataFolder);
    ShowDefaultPointer();
    if (done) {
        mScheduleChanged = true;
        AddActivityLogEntry(8);
        ShowCalendarIndicators();
    }
    EndExchange();
}

void KX_GEN_EventsSchedule::OnRotation(int item) {
    // Indexed by the menu item number. The null at index 2 matches the separator, so the range and
    // null checks reject 2 and anything outside 0..4.
    static const char* const kQuestions[] = {
        "Are you sure you want to rotate all events 1 day forward ?",
        "Are you sure you want to rotate all events 1 day backward ?", nullptr,
        "Are you sure you want to rotate all events 1 month forward ?",
        "Are you sure you want to rotate all events 1 month backward ?"};
    if (item < 0 || item > 4 || !kQuestions[item]) return;
    if (!Ask(QString::fromLatin1(kQuestions[item]))) return;
    BeginExchange();
    const evs::CalendarPeriod p = Period();
    // Forward for items 0 and 3; backward for 1 and 4.
    const bool forward = item == 0 || item == 3;
    bool done = false;
    // Items 0 and 1 rotate by days; 3 and 4 rotate by months. A month rotation that succeeds also
    // moves the shown period one month the same way.
    if (item <= 1) {
        done = evs::RotateCalendarDays(CalendarPath(), mCalendarAssignments, p, forward);
    } else {
        done = evs::RotateCalendarMonths(CalendarPath(), mCalendarAssignments, p, forward);
        if (done) SetCalendarStartDate(p.start.addMonths(forward ? 1 : -1));
    }
    ShowDefaultPointer();
    if (done) {
        // Moving templates to other days changes what the station runs.
        if (item <= 1) mScheduleChanged = true;
        // Log entries: item 0 gives 12, 1 gives 13, 3 gives 14 and 4 gives 15.
        AddActivityLogEntry(item <= 1 ? 12 + item : 11 + item);
        ShowCalendarIndicators();
    } else {
        // Window and file agree again.
        LoadCalendarAssignment(1, false);
        ShowCalendarIndicators();
    }
    EndExchange();
}

// ---- weekdays ---------------------------------------------------------------

void KX_GEN_EventsSchedule::ConnectWeekly() {
    // Weekday commands: apply, clear, and row clicks that set whether Clear is enabled.
    connect(cmdApplyToWeekly, &QPushButton::clicked, this, &KX_GEN_EventsSchedule::OnApplyToWeekly);
    connect(cmdClearWeekdayAssignment, &QPushButton::clicked, this,
            &KX_GEN_EventsSchedule::OnClearWeekdayAssignment);
    connect(lvwWeekdays, &QTreeWidget::itemClicked, this, &KX_GEN_EventsSchedule::OnWeekdayClick);
}

namespace {
QString WeeklyPath() { return gSettings.WeeklyAssignmentFile.Trimmed(); }
}  // namespace

// Returns the current row as a weekday numbered from 1 (the third row gives 3), or 0 when no row
// is current.
int KX_GEN_EventsSchedule::SelectedWeekday() const {
    const QTreeWidgetItem* row = lvwWeekdays->currentItem();
    return row ? lvwWeekdays->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(row)) + 1 : 0;
}

bool KX_GEN_EventsSchedule::SetWeekdayTemplate(int weekday, int templateNo) {
    // Weekdays outside 1..kWeeklyAssignmentCount are rejected, which includes the 0 given when no
    // row is selected.
    if (weekday < 1 || weekday > kWeeklyAssignmentCount) return false;
    const QString path = WeeklyPath();
    WeeklyAssignment record;
    // Only the template number is changed: the rest of the record is read from the file and
    // written back as it was. The file record index is the weekday itself, while the table index
    // is weekday - 1.
    bool done = ReadRecordAt(path, weekday, record);
    if (done) {
        record.TemplateNo = int16_t(templateNo);
        done = WriteRecordAt(path, weekday, record);
    }
    ShowDefaultPointer();
    if (!done) return false;
    // A table shorter than the count is replaced with the defaults first, so index weekday - 1 is
    // always in range.
    if (mWeeklyAssignments.size() < std::size_t(kWeeklyAssignmentCount))
        mWeeklyAssignments = evs::DefaultWeeklyAssignments();
    mWeeklyAssignments[std::size_t(weekday - 1)] = record;
    return true;
}

void KX_GEN_EventsSchedule::OnApplyToWeekly() {
    if (!AgreeToEmptyTemplate(txtActiveEvetCount, lvwScheduleTemplates)) return;
    const int w = SelectedWeekday();
    const int t = SelectedTemplate();
    // Stops when no template is selected (t < 1) or when the write fails, so nothing is shown as
    // changed.
    if (t < 1 || !SetWeekdayTemplate(w, t)) return;
    FillWeekdayRow(w);
    // The row is made current again after FillWeekdayRow updates it.
    lvwWeekdays->setCurrentItem(lvwWeekdays->topLevelItem(w - 1));
    mScheduleChanged = true;
    cmdClearWeekdayAssignment->setEnabled(true);
    AddActivityLogEntry(2);
    SetFocusSafe(lvwScheduleTemplates);
}

void KX_GEN_EventsSchedule::OnClearWeekdayAssignment() {
    const int w = SelectedWeekday();
    // There is nothing to clear when no row is selected, the row is beyond the table, or its
    // template number is not positive.
    if (w < 1 || std::size_t(w) > mWeeklyAssignments.size() ||
        mWeeklyAssignments[std::size_t(w - 1)].TemplateNo <= 0)
        return;
    if (!Ask(QStringLiteral("Are you sure you want to remove the template assignment for ") +
             lvwWeekdays->currentItem()->text(0) + QStringLiteral(" ?")))
        return;
    BeginExchange();
    if (SetWeekdayTemplate(w, 0)) {
        // The entry names the template the row still shows.
        AddActivityLogEntry(6);
        // The row is refilled, then its column 2 text is cleared.
        FillWeekdayRow(w);
        lvwWeekdays->currentItem()->setText(2, QString());
        cmdClearWeekdayAssignment->setEnabled(false);
        // The station still runs the removed template until an upload.
        mScheduleChanged = true;
    }
    EndExchange();
    SetFocusSafe(lvwWeekdays);
}

void KX_GEN_EventsSchedule::OnWeekdayClick() {
    const int w = SelectedWeekday();
    // Clear is enabled only for a selected row whose template number is positive.
    cmdClearWeekdayAssignment->setEnabled(w >= 1 && std::size_t(w) <= mWeeklyAssignments.size() &&
                                          mWeeklyAssignments[std::size_t(w - 1)].TemplateNo > 0);
}
