#pragma once

// A month view of several whole months in a grid (three rows of four for the
// events schedule, two of six for the calendar tone schedule): weeks start on
// Sunday, one row per week. It has a first and a last selectable date, one
// selected date and a selected range of at most a given number of days
// (click selects a day, Shift+click a range from the selected date). A
// selection change can be refused by the owner before it takes effect.

#include <QDate>
#include <QWidget>
#include <functional>

class TwelveMonthView : public QWidget {
    Q_OBJECT
  public:
    explicit TwelveMonthView(int rows = 3, int columns = 4, QWidget* parent = nullptr);

    int Rows() const { return rows_; }
    int Columns() const { return columns_; }

    // The first month shown (its first day).
    QDate FirstMonth() const { return firstMonth_; }
    void SetFirstMonth(const QDate& anyDayOfMonth);

    QDate MinDate() const { return minDate_; }
    QDate MaxDate() const { return maxDate_; }
    // Sets both limits; the selection is kept inside them.
    void SetDateRange(const QDate& first, const QDate& last);
    int MaxSelectionDays() const { return maxSelectionDays_; }
    void SetMaxSelectionDays(int days) { maxSelectionDays_ = days < 1 ? 1 : days; }

    QDate SelectedDate() const { return selected_; }
    QDate SelectionStart() const { return rangeStart_; }
    QDate SelectionEnd() const { return rangeEnd_; }
    // Selects one day, or a range with the selected date at its start; no
    // asking, no signal beyond selectionChanged.
    void SetSelectedDate(const QDate& date);
    void SetSelectionRange(const QDate& first, const QDate& last);

    // Asked before a user's selection takes effect; setting cancel refuses it.
    std::function<void(const QDate& first, const QDate& last, bool& cancel)> selectionChanging;

    // The rectangle of a date's day number in widget coordinates; null when
    // the date is not shown.
    QRect DateRect(const QDate& date) const;
    // The date under a point; invalid when none.
    QDate DateAt(const QPoint& point) const;
    // The colour behind the days.
    QColor MonthBackground() const { return monthBackground_; }

    // As a user's click (with Shift held for a range): asks, then selects.
    void ClickDate(const QDate& date, bool shift);

  signals:
    void selectionChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QRect MonthBlock(int index) const;
    QDate MonthOf(int index) const { return firstMonth_.addMonths(index); }
    int TitleHeight() const;
    int RowHeight() const;

    int rows_;
    int columns_;
    QDate firstMonth_;
    QDate minDate_;
    QDate maxDate_;
    QDate selected_;
    QDate rangeStart_;
    QDate rangeEnd_;
    int maxSelectionDays_ = 366;
    QColor monthBackground_ = Qt::white;
};
