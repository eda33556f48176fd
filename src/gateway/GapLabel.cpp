/*
 * Splits the caption into pieces, text runs and gaps of two or more blanks, measures them with the
 * font and widens each gap to its requested width. Size hint, gap edges and painting all recompute
 * this layout from the current text, font and widths, so nothing is cached. PlaceInGaps sets the
 * widths from the controls, then centres each control on its gap.
 */
#include "gateway/GapLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <algorithm>

GapLabel::GapLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {}

void GapLabel::SetGapWidths(std::vector<int> widths) {
    gapWidths_ = std::move(widths);
    // The size hint changes with the widths, so layouts are told and the label repaints.
    updateGeometry();
    update();
}

std::vector<GapLabel::Piece> GapLabel::Layout() const {
    const QString caption = text();
    const QFontMetrics metrics = fontMetrics();
    std::vector<Piece> pieces;
    size_t gaps = 0;
    int left = 0;
    for (qsizetype i = 0; i < caption.size();) {
        // A run of blanks, or the text up to the next run of two or more.
        qsizetype end = i;
        while (end < caption.size() && caption[end] == u' ') ++end;
        Piece piece;
        // A lone blank is no gap: "Rx  Ch A" gives "Rx", a gap, then "Ch A".
        piece.gap = end - i >= 2;
        if (!piece.gap) {
            end = i + 1;
            while (end < caption.size() &&
                   !(caption[end] == u' ' && end + 1 < caption.size() && caption[end + 1] == u' '))
                ++end;
        }
        piece.text = caption.mid(i, end - i);
        piece.left = left;
        piece.width = metrics.horizontalAdvance(piece.text);
        // Gaps past the end of the requested list keep their blanks' width.
        if (piece.gap && gaps < gapWidths_.size())
            piece.width = std::max(piece.width, gapWidths_[gaps]);
        if (piece.gap) ++gaps;
        left += piece.width;
        pieces.push_back(piece);
        i = end;
    }
    return pieces;
}

std::vector<std::pair<int, int>> GapLabel::Gaps() const {
    std::vector<std::pair<int, int>> gaps;
    for (const Piece& piece : Layout())
        if (piece.gap) gaps.push_back({piece.left, piece.left + piece.width});
    return gaps;
}

void GapLabel::PlaceInGaps(const std::vector<QWidget*>& controls, int margin) {
    std::vector<int> widths;
    // A 60-pixel control with margin 4 asks for a gap of at least 68.
    for (const QWidget* control : controls) widths.push_back(control->width() + 2 * margin);
    SetGapWidths(widths);
    const std::vector<std::pair<int, int>> gaps = Gaps();
    for (size_t k = 0; k < gaps.size() && k < controls.size(); ++k) {
        // Gap edges are in the label's coordinates; adding x() gives the middle in the parent's
        // coordinates, where the controls are moved.
        const int middle = x() + (gaps[k].first + gaps[k].second) / 2;
        controls[k]->move(middle - controls[k]->width() / 2, controls[k]->y());
    }
    // The label grows to fit its caption but never shrinks.
    resize(std::max(width(), sizeHint().width()), height());
}

QSize GapLabel::sizeHint() const {
    const std::vector<Piece> pieces = Layout();
    // The right edge of the last piece; an empty caption gives 0.
    const int width = pieces.empty() ? 0 : pieces.back().left + pieces.back().width;
    return {width, QLabel::sizeHint().height()};
}

void GapLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = contentsRect();
    for (const Piece& piece : Layout()) {
        // Gaps draw nothing, leaving room for the controls placed in them.
        if (piece.gap) continue;
        style()->drawItemText(
            &painter, QRect(area.left() + piece.left, area.top(), piece.width + 1, area.height()),
            int(alignment()), palette(), isEnabled(), piece.text, foregroundRole());
    }
}
