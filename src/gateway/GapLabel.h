#pragma once

#include <QLabel>
#include <utility>
#include <vector>

// A caption label with controls standing in the gaps of its caption (runs
// of two or more blanks). Each gap is drawn at least as wide as it is asked
// to be, so a control placed in it covers no letter in any font; the words
// keep their own spacing and the caption (the label's text, its accessible
// name) stays as written.
class GapLabel : public QLabel {
  public:
    GapLabel(const QString& caption, QWidget* parent);

    // The least width of each gap in pixels, in order (gaps not named keep
    // the width of their blanks).
    void SetGapWidths(std::vector<int> widths);
    // Each gap's left and right edge in the label, in pixels.
    std::vector<std::pair<int, int>> Gaps() const;
    // Moves each control to the middle of its gap, in order, with margin
    // pixels on both sides at least; the label grows to its caption.
    void PlaceInGaps(const std::vector<QWidget*>& controls, int margin);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Piece {
        QString text;
        bool gap = false;
        int left = 0;
        int width = 0;
    };
    std::vector<Piece> Layout() const;

    std::vector<int> gapWidths_;
};
