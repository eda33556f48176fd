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

#include "basestation/eventschedule/KX_GEN_EventsSchedule.h"
#include "basestation/eventschedule/TwelveMonthView.h"
#include "core/BusyPointer.h"
#include "core/DateRoutines.h"
#include "core/TextRoutines.h"
#include "core/WindowRegion.h"

namespace {
constexpr int kMarkerPixels = 9;

}  // namespace

evs::CalendarPeriod KX_GEN_EventsSchedule::Period() const {
    return evs::PeriodFrom(mvwCalendar->MinDate());
}

void KX_GEN_EventsSchedule::SetCalendarStartDate(const QDate& start) {
    const evs::CalendarPeriod p = evs::PeriodFrom(start);
    mvwCalendar->SetDateRange(p.start, p.end);
    mvwCalendar->SetMaxSelectionDays(p.days);
    mvwCalendar->SetFirstMonth(p.start);
    mvwCalendar->SetSelectedDate(p.start);
    for (QDateEdit* picker : {dtpSelectedFromDate, dtpSelectedToDate, dtpCopyToDate}) {
        const QSignalBlocker block(picker);
        picker->setDateRange(p.start, p.end);
        picker->setDate(mvwCalendar->SelectedDate());
    }
}

void KX_GEN_EventsSchedule::ShowSelectedWeek() {
    const QDate d = mvwCalendar->SelectedDate();
    txtSelectedWeek->setText(evs::ShortDate(evs::WeekSunday(d)) + QStringLiteral(" - ") +
                             evs::ShortDate(evs::WeekSaturday(d)));
}

void KX_GEN_EventsSchedule::ConnectCalendar() {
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
    connect(mvwCalendar, &TwelveMonthView::selectionChanged, this, [this] {
        {
            const QSignalBlocker a(dtpSelectedFromDate), b(dtpSelectedToDate);
            dtpSelectedFromDate->setDate(mvwCalendar->SelectionStart());
            dtpSelectedToDate->setDate(mvwCalendar->SelectionEnd());
        }
        ShowSelectedWeek();
    });
    connect(dtpSelectedFromDate, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (Period().Contains(d))
            mvwCalendar->SetSelectionRange(d, std::max(d, mvwCalendar->SelectionEnd()));
    });
    connect(dtpSelectedToDate, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (Period().Contains(d))
            mvwCalendar->SetSelectionRange(std::min(d, mvwCalendar->SelectionStart()), d);
    });
    ConnectCalendarCommands();
}

bool KX_GEN_EventsSchedule::CalendarEventFilter(QObject* watched, QEvent* event) {
    (void)watched;
    (void)event;
    return false;
}

// ---- day markers ------------------------------------------------------------

void KX_GEN_EventsSchedule::ShowCalendarIndicators() {
    ShowBusyPointer();
    for (QLabel* marker : pbxIndicatorNew) delete marker;
    pbxIndicatorNew.clear();
    const evs::CalendarPeriod p = Period();
    for (int i = 0; i < p.days; ++i) {
        auto* marker = new QLabel(fraCalendarSchedule);
        marker->setObjectName(QStringLiteral("pbxIndicatorNew"));
        marker->setProperty("index", i);
        marker->resize(kMarkerPixels, kMarkerPixels);
        // In the day's cell, at its top right corner, over the day number.
        const QRect cell = mvwCalendar->DateRect(p.DateOf(i));
        const QPoint corner = mvwCalendar->mapTo(fraCalendarSchedule, cell.topRight());
        marker->move(corner.x() - kMarkerPixels, corner.y() + 1);
        marker->hide();
        pbxIndicatorNew.push_back(marker);
    }
    for (std::size_t k = 0; k < mCalendarAssignments.size(); ++k) {
        if (mCalendarAssignments[k].TemplateNo <= 0) continue;
        bool status = true;
        SetCalendarIndicatorStatus(evs::RecordDateToDate(mCalendarAssignments[k].Date), status);
    }
    ShowDefaultPointer();
}

void KX_GEN_EventsSchedule::SetCalendarIndicatorStatus(const QDate& eventDate, bool& status) {
    const evs::CalendarPeriod p = Period();
    const int k = p.SlotOf(eventDate);
    if (k < 0 || std::size_t(k) >= mCalendarAssignments.size() ||
        std::size_t(k) >= pbxIndicatorNew.size())
        return;
    const int t = mCalendarAssignments[std::size_t(k)].TemplateNo;
    if (t <= 0 || t > kDailyTemplates) status = false;
    QLabel* marker = pbxIndicatorNew[std::size_t(k)];
    if (status) {
        marker->setToolTip(QStringLiteral("Assigned Template: ") + ZeroPad(t, 2));
        marker->setAccessibleName(marker->toolTip());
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
            QPainter painter(&glyph);
            painter.setPen(colour);
            painter.setBrush(colour);
            painter.drawPolygon(QPolygon({QPoint(kMarkerPixels / 2, 1),
                                          QPoint(kMarkerPixels - 1, kMarkerPixels - 2),
                                          QPoint(0, kMarkerPixels - 2)}));
        }
        marker->setPixmap(glyph);
        SetWindowRegionFromPicture(marker, marker, glyph.toImage().pixel(0, 0));
        marker->raise();
    }
    marker->setVisible(status);
}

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
