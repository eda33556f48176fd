/*
 * Lays out rows × columns month blocks from firstMonth_, each with a title strip, a weekday strip
 * and six Sunday-first week rows, and keeps a selected anchor date plus a range limited by
 * minDate_ and maxDate_. Painting and hit-testing both take their geometry from MonthBlock,
 * TitleHeight and RowHeight through DateRect, so drawn cells and clicked cells agree. Mouse
 * presses go through DateAt to ClickDate, which trims Shift ranges to maxSelectionDays_, lets
 * selectionChanging refuse, then stores the range and emits selectionChanged.
 */
#include "basestation/eventschedule/TwelveMonthView.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

#include "platform/DisplayLocale.h"

namespace {
// Six rows fit any month in a Sunday-first grid: a 31-day month starting on Saturday has its last
// day in cell 6 + 30 = 36, which is row 5.
constexpr int kWeekRows = 6;
constexpr int kMargin = 4;
// Days a weekday lies after Sunday (Qt counts Monday = 1 .. Sunday = 7).
int SundayOffset(const QDate& d) { return d.dayOfWeek() % 7; }
}  // namespace

TwelveMonthView::TwelveMonthView(int rows, int columns, QWidget* parent)
    : QWidget(parent), rows_(rows), columns_(columns) {
    // By default the first shown month is the current one, and the limits cover exactly the shown
    // months: its first day through the day before the first of the month rows × columns later.
    const QDate today = QDate::currentDate();
    firstMonth_ = QDate(today.year(), today.month(), 1);
    minDate_ = firstMonth_;
    maxDate_ = firstMonth_.addMonths(rows * columns).addDays(-1);
    // Today always lies inside these default limits, so the starting selection needs no clamping.
    selected_ = rangeStart_ = rangeEnd_ = today;
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    // Auto-fill paints the window colour, so it is set to monthBackground_ to match what
    // paintEvent fills.
    QPalette p = palette();
    p.setColor(QPalette::Window, monthBackground_);
    setPalette(p);
}

void TwelveMonthView::SetFirstMonth(const QDate& anyDayOfMonth) {
    // Normalised to day 1 so MonthOf(index), which adds months to it, lands on first days; the
    // limits and the selection are left as they are.
    firstMonth_ = QDate(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    update();
}

void TwelveMonthView::SetDateRange(const QDate& first, const QDate& last) {
    minDate_ = first;
    // Reversed limits collapse to the single day first; the lambda then pulls the anchor and both
    // range ends inside the new limits.
    maxDate_ = last < first ? first : last;
    auto clamp = [&](QDate d) { return d < minDate_ ? minDate_ : (d > maxDate_ ? maxDate_ : d); };
    selected_ = clamp(selected_);
    rangeStart_ = clamp(rangeStart_);
    rangeEnd_ = clamp(rangeEnd_);
    update();
}

void TwelveMonthView::SetSelectedDate(const QDate& date) { SetSelectionRange(date, date); }

void TwelveMonthView::SetSelectionRange(const QDate& first, const QDate& last) {
    rangeStart_ = first <= last ? first : last;
    rangeEnd_ = first <= last ? last : first;
    // The anchor is first as passed, so for a reversed pair it ends up at the range end;
    // selectionChanging is not asked here.
    selected_ = first;
    update();
    emit selectionChanged();
}

void TwelveMonthView::ClickDate(const QDate& date, bool shift) {
    if (!date.isValid()) return;
    QDate first = date, last = date;
    // With Shift and a valid anchor, the range runs between the anchor and the clicked date in
    // either direction.
    if (shift && selected_.isValid()) {
        first = std::min(selected_, date);
        last = std::max(selected_, date);
        // At most the largest range, counted from the anchor.
        if (first.daysTo(last) + 1 > maxSelectionDays_) {
            // The far end is cut back and the anchor kept: with 366 as the limit and a click 400
            // days after the anchor, last becomes anchor + 365, giving exactly 366 days.
            if (date < selected_)
                first = selected_.addDays(-(maxSelectionDays_ - 1));
            else
                last = selected_.addDays(maxSelectionDays_ - 1);
        }
    }
    // The owner sees the already trimmed range; a refusal leaves range, anchor and display
    // untouched and emits nothing.
    bool cancel = false;
    if (selectionChanging) selectionChanging(first, last, cancel);
    if (cancel) return;
    // A Shift click keeps the old anchor so further Shift clicks grow or shrink from the same day;
    // a plain click moves the anchor.
    const QDate anchor = shift && selected_.isValid() ? selected_ : date;
    rangeStart_ = first;
    rangeEnd_ = last;
    selected_ = anchor;
    update();
    emit selectionChanged();
}

int TwelveMonthView::TitleHeight() const { return fontMetrics().height() + 2; }

int TwelveMonthView::RowHeight() const {
    const int blockHeight = height() / std::max(1, rows_);
    // Block height less both margins and both title strips, split over six rows, at least 1: a 200
    // px block with 15 px titles gives (200 - 8 - 30) / 6 = 27.
    return std::max(1, (blockHeight - 2 * kMargin - 2 * TitleHeight()) / kWeekRows);
}

QRect TwelveMonthView::MonthBlock(int index) const {
    const int w = width() / std::max(1, columns_);
    const int h = height() / std::max(1, rows_);
    // Blocks run row by row: with 4 columns index 5 is row 1, column 1; pixels left over by the
    // integer division stay unused at the right and bottom.
    const int r = index / columns_;
    const int c = index % columns_;
    return QRect(c * w, r * h, w, h);
}

QRect TwelveMonthView::DateRect(const QDate& date) const {
    if (!date.isValid()) return {};
    // Months before firstMonth_ or beyond the last block give a negative or too large index and so
    // a null rectangle.
    const int index = (date.year() - firstMonth_.year()) * 12 + date.month() - firstMonth_.month();
    if (index < 0 || index >= rows_ * columns_) return {};
    const QRect block = MonthBlock(index);
    const QDate first(date.year(), date.month(), 1);
    // A month whose first day is a Wednesday has offset 3, so day 10 falls in cell 12: row 1,
    // column 5 (Friday).
    const int cell = SundayOffset(first) + date.day() - 1;
    const int colWidth = (block.width() - 2 * kMargin) / 7;
    const int top = block.top() + kMargin + 2 * TitleHeight();
    return QRect(block.left() + kMargin + (cell % 7) * colWidth, top + (cell / 7) * RowHeight(),
                 colWidth, RowHeight());
}

QDate TwelveMonthView::DateAt(const QPoint& point) const {
    // Only the block holding the point is searched day by day; margins, titles and empty cells
    // return an invalid date.
    for (int i = 0; i < rows_ * columns_; ++i) {
        if (!MonthBlock(i).contains(point)) continue;
        const QDate month = MonthOf(i);
        for (int d = 1; d <= month.daysInMonth(); ++d) {
            const QDate date(month.year(), month.month(), d);
            if (DateRect(date).contains(point)) return date;
        }
    }
    return {};
}

void TwelveMonthView::mousePressEvent(QMouseEvent* event) {
    const QDate date = DateAt(event->position().toPoint());
    if (date.isValid()) ClickDate(date, event->modifiers() & Qt::ShiftModifier);
    QWidget::mousePressEvent(event);
}

void TwelveMonthView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), monthBackground_);
    const QLocale locale = platform::DisplayLocale();
    for (int i = 0; i < rows_ * columns_; ++i) {
        const QRect block = MonthBlock(i).adjusted(kMargin, kMargin, -kMargin, -kMargin);
        const QDate month = MonthOf(i);
        QRect title(block.left(), block.top(), block.width(), TitleHeight());
        p.fillRect(title, palette().color(QPalette::Button));
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(title, Qt::AlignCenter,
                   locale.standaloneMonthName(month.month()) + QLatin1Char(' ') +
                       QString::number(month.year()));
        const int colWidth = block.width() / 7;
        for (int c = 0; c < 7; ++c) {
            const QRect head(block.left() + c * colWidth, title.bottom() + 1, colWidth,
                             TitleHeight());
            p.setPen(palette().color(QPalette::Dark));
            // Column 0 is Sunday, which Qt numbers 7; columns 1-6 match Qt's Monday = 1 numbering.
            p.drawText(head, Qt::AlignCenter,
                       locale.dayName(c == 0 ? 7 : c, QLocale::NarrowFormat));
        }
        for (int d = 1; d <= month.daysInMonth(); ++d) {
            const QDate date(month.year(), month.month(), d);
            const QRect cell = DateRect(date);
            // Days outside the limits are drawn grey and are never highlighted, even when they
            // fall inside the selected range.
            const bool enabled = date >= minDate_ && date <= maxDate_;
            const bool inRange = date >= rangeStart_ && date <= rangeEnd_;
            if (inRange && enabled) {
                p.fillRect(cell, palette().color(QPalette::Highlight));
                p.setPen(palette().color(QPalette::HighlightedText));
            } else {
                p.setPen(enabled ? QColor(Qt::black) : QColor(Qt::gray));
            }
            p.drawText(cell, Qt::AlignCenter, QString::number(d));
            if (date == selected_ && enabled) {
                p.setPen(palette().color(QPalette::Text));
                p.drawRect(cell.adjusted(0, 0, -1, -1));
            }
        }
    }
}
