// The events schedule window's calendar: the period shown in the month
// view, the selection rules, the pickers and the day markers.
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPolygon>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "basestation/eventschedule/CalendarView.h"
#include "basestation/eventschedule/KX_GEN_EventsSchedule.h"
#include "basestation/eventschedule/TwelveMonthView.h"
#include "core/BusyPointer.h"
#include "core/DateRoutines.h"
#include "core/TextRoutines.h"
#include "core/WindowRegion.h"

namespace {
// Marker size in pixels, used both as the marker's size and as the glyph's width and height. With
// 9 the triangle runs from an apex at (4,1) to a base from (0,7) to (8,7).
constexpr int kMarkerPixels = 9;

}  // namespace

// The period is worked out from the calendar's minimum date each time it is asked for. Every slot
// lookup and range check in this file goes through it, so all of them follow whatever period the
// month view currently shows.
evs::CalendarPeriod KX_GEN_EventsSchedule::Period() const {
    return evs::PeriodFrom(mvwCalendar->MinDate());
}

void KX_GEN_EventsSchedule::SetCalendarStartDate(const QDate& start) {
    // The three date pickers are passed along with the calendar, so the period change reaches them
    // as well as the month view.
    evs::ShowCalendarPeriod(mvwCalendar, {dtpSelectedFromDate, dtpSelectedToDate, dtpCopyToDate},
                            start);
}

void KX_GEN_EventsSchedule::ShowSelectedWeek() {
    txtSelectedWeek->setText(evs::WeekText(mvwCalendar->SelectedDate()));
}

void KX_GEN_EventsSchedule::ConnectCalendar() {
    // The selection guard does nothing while the window is hidden or disabled. If either end of
    // the new selection is before the period start, it cancels and selects the start; otherwise,
    // if either end is after the period end, it cancels and selects the end. So only selections
    // lying wholly inside the period go through.
    mvwCalendar->selectionChanging = [this](const QDate& first, const QDate& last, bool& cancel) {
        if (!isVisible() || !isEnabled()) return;
        const evs::CalendarPeriod p = Period();
        if (first < p.start || last < p.start) {
            cancel = true;
            mvwCalendar->SetSelectedDate(p.start);
        } else if (first > p.end || last > p.end) {
            cancel = true;
            mvwCalendar->SetSelectedDate(p.end);
        }
    };
    // The pickers and the week text are wired first, then the command buttons and menus.
    evs::ConnectPeriodPickers(mvwCalendar, dtpSelectedFromDate, dtpSelectedToDate, txtSelectedWeek);
    ConnectCalendarCommands();
}

bool KX_GEN_EventsSchedule::CalendarEventFilter(QObject* watched, QEvent* event) {
    (void)watched;
    (void)event;
    // Always returns false, so eventFilter passes every event it hands over on to
    // QWidget::eventFilter.
    return false;
}

// ---- day markers ------------------------------------------------------------

void KX_GEN_EventsSchedule::AttachDayMarkers() {
    evs::DayMarkers::Style style;
    style.objectName = QStringLiteral("pbxIndicatorNew");
    style.size = QSize(kMarkerPixels, kMarkerPixels);
    // In the day's cell, at its top right corner, over the day number.
    style.place = [](const QRect& cell, const QSize& size) {
        // The marker's right edge lands on the cell's right edge. For example, with cell.right()
        // at 99 and a width of 9, x = 91, so the marker covers 91..99; y is one pixel below the
        // cell's top.
        return QPoint(cell.right() + 1 - size.width(), cell.top() + 1);
    };
    style.glyph = [this](QLabel* marker, const QDate& date) {
        // The date's slot in the current period picks the assignment whose template number the
        // tooltip shows.
        const int k = Period().SlotOf(date);
        const int t = mCalendarAssignments[std::size_t(k)].TemplateNo;
        marker->setToolTip(QStringLiteral("Assigned Template: ") + ZeroPad(t, 2));
        marker->setAccessibleName(marker->toolTip());
        // The colour comes from the daily template table when the index TemplateElement(t, 1) is
        // inside it; otherwise DefaultTemplateColor(t) is used.
        const QColor colour = evs::ColorFromValue(
            gDailyTemplates.size() > std::size_t(evs::TemplateElement(t, 1))
                ? gDailyTemplates[std::size_t(evs::TemplateElement(t, 1))].TemplateColor
                : evs::DefaultTemplateColor(t));
        marker->setProperty("colour", colour);
        // A small upward triangle in the template's colour on the month
        // background; the marker is cut to the triangle's pixels.
        const QColor background = mvwCalendar->MonthBackground();
        QPixmap glyph(kMarkerPixels, kMarkerPixels);
        glyph.fill(background);
        {
            // The painter lives in its own block, so painting ends before the pixmap is handed to
            // the label.
            QPainter painter(&glyph);
            painter.setPen(colour);
            painter.setBrush(colour);
            painter.drawPolygon(QPolygon({QPoint(kMarkerPixels / 2, 1),
                                          QPoint(kMarkerPixels - 1, kMarkerPixels - 2),
                                          QPoint(0, kMarkerPixels - 2)}));
        }
        marker->setPixmap(glyph);
        SetWindowRegionFromPicture(marker, marker, glyph.toImage().pixel(0, 0));
    };
    pbxIndicatorNew.Attach(fraCalendarSchedule, mvwCalendar, std::move(style));
}

// Rebuilds every marker for the current period, then turns on one for each assignment with a
// positive template number, with the busy pointer shown meanwhile.
void KX_GEN_EventsSchedule::ShowCalendarIndicators() {
    ShowBusyPointer();
    pbxIndicatorNew.Rebuild(Period());
    for (std::size_t k = 0; k < mCalendarAssignments.size(); ++k) {
        if (mCalendarAssignments[k].TemplateNo <= 0) continue;
        // status is passed by reference because SetCalendarIndicatorStatus may turn it to false.
        bool status = true;
        SetCalendarIndicatorStatus(evs::RecordDateToDate(mCalendarAssignments[k].Date), status);
    }
    ShowDefaultPointer();
}

// Returns without change when the date has no slot in the period, the slot is beyond the table, or
// there is no marker for the date. A template number outside 1..kDailyTemplates forces status to
// false; for example, t = 0 with status true sets the marker off. A caller's false always stays
// false.
void KX_GEN_EventsSchedule::SetCalendarIndicatorStatus(const QDate& eventDate, bool& status) {
    const int k = Period().SlotOf(eventDate);
    if (k < 0 || std::size_t(k) >= mCalendarAssignments.size() || !pbxIndicatorNew.At(eventDate))
        return;
    const int t = mCalendarAssignments[std::size_t(k)].TemplateNo;
    if (t <= 0 || t > kDailyTemplates) status = false;
    pbxIndicatorNew.SetStatus(eventDate, status);
}

// Repaints after a template's colour changes. Weekday rows are numbered from 1, so table entry i
// refills row i + 1. Calendar days using the template then get their markers reapplied. Always
// returns true.
bool KX_GEN_EventsSchedule::UpdateTemplateAssignmentColor(int templateIndex) {
    ShowBusyPointer();
    for (int i = 0; i < int(mWeeklyAssignments.size()) && i < kWeeklyAssignmentCount; ++i)
        if (mWeeklyAssignments[std::size_t(i)].TemplateNo == templateIndex) FillWeekdayRow(i + 1);
    lvwWeekdays->viewport()->update();
    for (const CalendarAssignment& slot : mCalendarAssignments)
        if (slot.TemplateNo == templateIndex) {
            bool status = true;
            SetCalendarIndicatorStatus(evs::RecordDateToDate(slot.Date), status);
        }
    ShowDefaultPointer();
    return true;
}
