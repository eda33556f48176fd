#pragma once

// The widgets of a calendar period, shared by the events schedule and the
// calendar tone schedule: the month view and its period pickers bounded to
// the period, and one day marker per day of the period over the month view.

#include <QDate>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

#include "basestation/eventschedule/CalendarPeriod.h"

class QDateEdit;
class QLabel;
class QLineEdit;
class QWidget;
class TwelveMonthView;

namespace evs {

// Bounds the month view and the pickers to the period that starts in the
// start's month, shows its first month and selects its first day, which the
// pickers show too (without their change signals). Returns the period.
CalendarPeriod ShowCalendarPeriod(TwelveMonthView* view, std::initializer_list<QDateEdit*> pickers,
                                  const QDate& start);

// "Sunday - Saturday" of a date's week, in the short date form.
QString WeekText(const QDate& date);

// The period pickers show the month view's selected range and the week box
// the week of its selected day; a date chosen in a picker within the view's
// limits moves the start or the end of the range.
void ConnectPeriodPickers(TwelveMonthView* view, QDateEdit* from, QDateEdit* to, QLineEdit* week);

// One marker a day of the period, over the month view's day cells. A marker
// is hidden until its day is given a status; how a shown marker looks is the
// owner's (its glyph).
class DayMarkers {
  public:
    struct Style {
        QString objectName;
        QSize size;  // pixels
        // Where the marker goes for a day cell (both in the container).
        std::function<QPoint(const QRect& cell, const QSize& size)> place;
        // Draws a marker that is about to be shown for a date.
        std::function<void(QLabel* marker, const QDate& date)> glyph;
    };

    DayMarkers() = default;
    DayMarkers(const DayMarkers&) = delete;
    DayMarkers& operator=(const DayMarkers&) = delete;
    ~DayMarkers();

    // Where the markers go: into container, over view's cells.
    void Attach(QWidget* container, TwelveMonthView* view, Style style);

    // Removes every marker and creates one hidden marker a day of the period.
    void Rebuild(const CalendarPeriod& period);
    // Shows (drawn by the glyph) or hides the marker of a date; a date
    // outside the period changes nothing.
    void SetStatus(const QDate& date, bool visible);

    const CalendarPeriod& Period() const { return period_; }
    std::size_t size() const { return markers_.size(); }
    QLabel* operator[](std::size_t slot) const { return markers_[slot]; }
    // The marker of a date; null outside the period.
    QLabel* At(const QDate& date) const;

  private:
    void Clear();

    QWidget* container_ = nullptr;
    TwelveMonthView* view_ = nullptr;
    Style style_;
    CalendarPeriod period_;
    std::vector<QLabel*> markers_;
};

}  // namespace evs
