/*
 * Ties a twelve-month view, its date pickers and a week box to one calendar period, and lays one
 * hidden label per day of that period over the view's day cells. ShowCalendarPeriod works out the
 * period with PeriodFrom and bounds the view and the pickers to it. ConnectPeriodPickers wires
 * updates both ways, with signal blockers so that setting a picker from code does not feed back
 * into the view. A DayMarkers object must be attached before Rebuild creates any markers, and
 * Rebuild must run again whenever the period changes, because At and SetStatus find a marker by
 * the date's slot in the stored period.
 */
#include "basestation/eventschedule/CalendarView.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "basestation/eventschedule/TwelveMonthView.h"

namespace evs {

CalendarPeriod ShowCalendarPeriod(TwelveMonthView* view, std::initializer_list<QDateEdit*> pickers,
                                  const QDate& start) {
    // The view's range is set before its selected date, so the date it is given already lies
    // inside the range.
    const CalendarPeriod p = PeriodFrom(start);
    view->SetDateRange(p.start, p.end);
    view->SetMaxSelectionDays(p.days);
    view->SetFirstMonth(p.start);
    view->SetSelectedDate(p.start);
    // Each picker's range is set before its date, so the new date is not clamped to the old range.
    // The pickers copy the date the view ended up with, not p.start. The blocker keeps their
    // dateChanged from reaching the handlers of ConnectPeriodPickers, which would otherwise reset
    // the view's selection.
    for (QDateEdit* picker : pickers) {
        const QSignalBlocker block(picker);
        picker->setDateRange(p.start, p.end);
        picker->setDate(view->SelectedDate());
    }
    return p;
}

QString WeekText(const QDate& date) {
    // WeekSunday steps back dayOfWeek() % 7 days, with Qt's Monday = 1 and Sunday = 7. For
    // Wednesday 2024-03-13 (day 3) it gives Sunday 2024-03-10, and Saturday is 2024-03-16.
    return ShortDate(WeekSunday(date)) + QStringLiteral(" - ") + ShortDate(WeekSaturday(date));
}

void ConnectPeriodPickers(TwelveMonthView* view, QDateEdit* from, QDateEdit* to, QLineEdit* week) {
    QObject::connect(view, &TwelveMonthView::selectionChanged, view, [=] {
        {
            // The blockers live only in this inner block, so the picker handlers below do not call
            // SetSelectionRange back while the pickers copy the selection. They are released
            // before the week box is set.
            const QSignalBlocker a(from), b(to);
            from->setDate(view->SelectionStart());
            to->setDate(view->SelectionEnd());
        }
        week->setText(WeekText(view->SelectedDate()));
    });
    // Picker dates outside the view's min/max limits are ignored, so the selection never leaves
    // the view's range.
    const auto inView = [view](const QDate& d) {
        return d >= view->MinDate() && d <= view->MaxDate();
    };
    QObject::connect(from, &QDateEdit::dateChanged, view, [=](const QDate& d) {
        // The end is pushed up to the new start if needed, so the range never inverts. With a
        // selection of the 5th to the 10th, a start of the 12th gives the 12th to the 12th.
        if (inView(d)) view->SetSelectionRange(d, std::max(d, view->SelectionEnd()));
    });
    QObject::connect(to, &QDateEdit::dateChanged, view, [=](const QDate& d) {
        // The start is pulled down to the new end if needed. With a selection of the 5th to the
        // 10th, an end of the 3rd gives the 3rd to the 3rd.
        if (inView(d)) view->SetSelectionRange(std::min(d, view->SelectionStart()), d);
    });
}

DayMarkers::~DayMarkers() = default;  // the markers go with their container

// Only stores the targets; no marker exists until Rebuild runs.
void DayMarkers::Attach(QWidget* container, TwelveMonthView* view, Style style) {
    container_ = container;
    view_ = view;
    style_ = std::move(style);
}

void DayMarkers::Clear() {
    // Deleting a label also takes it out of its container's children, so no stale child is left
    // behind.
    for (QLabel* marker : markers_) delete marker;
    markers_.clear();
}

void DayMarkers::Rebuild(const CalendarPeriod& period) {
    Clear();
    // period_ is stored before the early return. Without a container or a view, At then finds the
    // new period but an empty list, and returns null.
    period_ = period;
    if (!container_ || !view_) return;
    markers_.reserve(std::size_t(period.days));
    for (int i = 0; i < period.days; ++i) {
        auto* marker = new QLabel(container_);
        marker->setObjectName(style_.objectName);
        // The "index" property carries the day's slot, which the owner can read back from a
        // marker.
        marker->setProperty("index", i);
        marker->resize(style_.size);
        // The cell rectangle is in the view's coordinates and is mapped into the container.
        // Without a place function the marker sits at the cell's top-left. Positions are fixed
        // here, so a view whose cells move needs a new Rebuild.
        const QRect cell = view_->DateRect(period.DateOf(i));
        const QRect inContainer(view_->mapTo(container_, cell.topLeft()), cell.size());
        marker->move(style_.place ? style_.place(inContainer, style_.size) : inContainer.topLeft());
        marker->hide();
        markers_.push_back(marker);
    }
}

QLabel* DayMarkers::At(const QDate& date) const {
    const int k = period_.SlotOf(date);
    // Besides the period, the slot is checked against the list size, since the list may be empty.
    // For a period starting 2024-03-01, 2024-03-03 is slot 2.
    return k < 0 || std::size_t(k) >= markers_.size() ? nullptr : markers_[std::size_t(k)];
}

void DayMarkers::SetStatus(const QDate& date, bool visible) {
    QLabel* marker = At(date);
    if (!marker) return;
    if (visible) {
        // The glyph draws the marker before it becomes visible. raise() puts it above its sibling
        // widgets in the container.
        if (style_.glyph) style_.glyph(marker, date);
        marker->raise();
    }
    marker->setVisible(visible);
}

}  // namespace evs
