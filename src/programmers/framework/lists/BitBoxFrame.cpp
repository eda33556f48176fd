/*
 * Builds a group box of named check boxes from a table of box declarations, with a title box, a
 * clear button and an optional combo for a mask's low bits. The boxes can sit in a scrolling
 * column, where an outer panel clips an inner panel that Scroll moves by whole lines. Bits and
 * SetBits map the boxes one to one. MaskBits and SetMaskBits put the combo's value in the lowest
 * bits and the boxes after it. Hidden boxes keep their place by index but stay disabled.
 */
#include "programmers/framework/lists/BitBoxFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "core/ComboHelpers.h"
#include "core/WindowHelpers.h"
#include "platform/Twips.h"
#include "programmers/framework/shell/NamedControl.h"

using platform::PlaceTwips;

namespace {
constexpr int kBoxHeight = 255;
constexpr int kScrollWidth = 255;

}  // namespace

// Returns the page's share of the 0..100 range: 100 when everything fits, otherwise viewport over
// inner scaled to 100, at least 1. For example, viewport 1000 and inner 4000 give 25. The 100LL
// keeps the product from overflowing int.
int ScrollPageStep(int inner, int viewport) {
    if (inner <= viewport) return 100;
    return std::max(1, static_cast<int>(100LL * std::max(0, viewport) / inner));
}

BitBoxFrame::BitBoxFrame(QWidget* parent, const BitBoxFrameDecl& decl,
                         const std::vector<BitBoxDecl>& table, const QRect& place,
                         const QRect& outer, const QRect& clear)
    : QGroupBox(QString::fromLatin1(decl.caption), parent), decl_(decl) {
    NamedControl(this, QString::fromLatin1(decl.frameName), QString::fromLatin1(decl.caption));
    PlaceTwips(this, place.x(), place.y(), place.width(), place.height());
    // The frame-title box sits over the caption's leading blanks.
    titleBox = NamedControl(new QCheckBox(this), QString::fromLatin1(decl.titleBoxName),
                            QString::fromLatin1(decl.caption));
    PlaceTwips(titleBox, 100, 0, 255, 255);
    PlaceOverTitleBlanks(this, titleBox);
    if (const MaskComboDecl* c = decl.combo) {
        comboLabel =
            NamedControl(new QLabel(QString::fromLatin1(c->caption), this),
                         QString::fromLatin1(c->labelName), QString::fromLatin1(c->caption));
        PlaceTwips(comboLabel, c->label.x(), c->label.y(), c->label.width(), c->label.height());
        combo = NamedControl(new QComboBox(this), QString::fromLatin1(c->comboName),
                             QString::fromLatin1(c->caption));
        PlaceTwips(combo, c->combo.x(), c->combo.y(), c->combo.width(), c->combo.height());
        // The combo is filled here; its selected item's data later supplies the mask's low bits.
        c->fill(combo, 0);
    }
    // A declared height of 0 or less falls back to 255 twips.
    const int boxHeight = decl.boxHeight > 0 ? decl.boxHeight : kBoxHeight;
    // lastLine stays -1 when no box is shown, and that turns scrolling off.
    int lastLine = -1;
    for (const BitBoxDecl& box : table)
        if (box.shown) lastLine = std::max(lastLine, box.line);
    // A scrolling column whose boxes do not all fit shows whole lines only:
    // its viewport starts at the first line and ends with the last line that
    // fits whole, and the scroll bar (0 to 100, a page being the share of the
    // inner panel the viewport shows) moves the boxes by whole lines, so no
    // box is ever cut at the viewport's edge. Boxes that fit: the inner panel
    // is the outer height less 50 (none for a frame with no height yet) and
    // the scroll bar is disabled.
    const int lastBottom = decl.top + lastLine * decl.step + boxHeight;
    // The column scrolls only when there is an outer panel, at least one shown box, a positive
    // step, and a last box that would end below the outer height.
    const bool scrolls =
        decl.outerName && lastLine >= 0 && decl.step > 0 && lastBottom > outer.height();
    // Counts the lines that fit whole below the top; e.g. outer 2000, top 200, box 255 and step
    // 300 give (2000-200-255)/300+1 = 6.
    const int shownLines =
        scrolls ? std::max(1, (outer.height() - decl.top - boxHeight) / decl.step + 1) : 0;
    // e.g. a last line of 9 with 6 shown leaves 4 lines to scroll through.
    hiddenLines_ = scrolls ? lastLine + 1 - shownLines : 0;
    // In a scrolling column the boxes start at the inner panel's top, and the outer panel is
    // placed decl.top lower instead.
    const int boxesTop = scrolls ? 0 : decl.top;
    QWidget* holder = this;
    if (decl.outerName) {
        // The viewport ends with the last whole line; e.g. 6 lines with step 300 and box 255 give
        // 5*300+255 = 1755.
        const int viewport = scrolls ? (shownLines - 1) * decl.step + boxHeight : outer.height();
        outerPanel = NamedControl(new QWidget(this), QString::fromLatin1(decl.outerName),
                                  QString::fromLatin1(decl.caption) + " list");
        PlaceTwips(outerPanel, outer.x(), outer.y() + decl.top - boxesTop, outer.width(), viewport);
        // This leaves room on the right for the 255-twip scroll bar and a 75-twip margin.
        const int innerWidth = outer.width() - kScrollWidth - 75;
        // When scrolling, the panel is tall enough for every line plus 110. Otherwise it is the
        // outer height less 50, never negative.
        const int innerHeight =
            scrolls ? lastLine * decl.step + boxHeight + 110 : std::max(0, outer.height() - 50);
        innerPanel = NamedControl(new QWidget(outerPanel), QString::fromLatin1(decl.innerName),
                                  QString::fromLatin1(decl.caption) + " boxes");
        PlaceTwips(innerPanel, 0, 0, innerWidth, innerHeight);
        holder = innerPanel;
    }
    // Boxes are stored by box.index, not table order, so every index must be below the table's
    // size.
    boxes.resize(table.size());
    hidden_.assign(table.size(), false);
    for (const BitBoxDecl& box : table) {
        auto* check = NamedControl(
            new QCheckBox(QString::fromLatin1(box.caption), holder),
            QStringLiteral("%1_%2").arg(QString::fromLatin1(decl.boxName)).arg(box.index),
            QString::fromLatin1(box.caption));
        PlaceTwips(check, decl.columnLefts[static_cast<size_t>(box.column)],
                   boxesTop + box.line * decl.step, decl.boxWidth, boxHeight);
        boxes[static_cast<size_t>(box.index)] = check;
        // Hidden boxes are still created and kept, so indices and bit positions stay fixed.
        // hidden_ marks them so that SetControlsEnabled never re-enables them.
        if (box.shown) continue;
        hidden_[static_cast<size_t>(box.index)] = true;
        check->hide();
        check->setEnabled(false);
    }
    if (outerPanel) {
        // Both heights are measured back from the placed widgets, so the page step follows the
        // same rounding as the layout.
        const int viewport = platform::PixelsToTwips(outerPanel->height());
        const int inner = platform::PixelsToTwips(innerPanel->height());
        scrollBar = NamedControl(new QScrollBar(Qt::Vertical, outerPanel),
                                 QString::fromLatin1(decl.scrollName),
                                 QString::fromLatin1(decl.caption) + " scroll bar");
        PlaceTwips(scrollBar, platform::PixelsToTwips(innerPanel->width()), 0, kScrollWidth,
                   viewport - 75);
        scrollBar->setRange(0, 100);
        scrollBar->setPageStep(ScrollPageStep(inner, viewport));
        // One arrow step moves about one line; e.g. 4 hidden lines give 25. The max keeps the step
        // at 1 when more than 100 lines are hidden.
        if (hiddenLines_ > 0) scrollBar->setSingleStep(std::max(1, 100 / hiddenLines_));
        // When everything fits, the scroll bar is still made but is disabled.
        scrollBar->setEnabled(scrolls);
        connect(scrollBar, &QScrollBar::valueChanged, this, &BitBoxFrame::Scroll);
    }
    clearButton =
        NamedControl(new QPushButton(QString::fromLatin1(decl.clearCaption), this),
                     QString::fromLatin1(decl.clearName), QString::fromLatin1(decl.clearCaption));
    PlaceTwips(clearButton, clear.x(), clear.y(), clear.width(), clear.height());
    // This keeps the button from becoming the dialog's default button when it has focus.
    clearButton->setAutoDefault(false);
    connect(clearButton, &QPushButton::clicked, this, [this] {
        ClearAll();
        // Only counted frames update the button's count and move focus to the first box.
        if (!decl_.counted) return;
        ShowCheckedCount();
        SetFocusSafe(boxes.empty() ? nullptr : boxes.front());
    });
}

void BitBoxFrame::Scroll(int value) {
    const int line = static_cast<int>(std::lround(hiddenLines_ * value / 100.0));
    innerPanel->move(0, platform::TwipsToPixels(-line * decl_.step));
}

std::vector<bool> BitBoxFrame::Bits() const {
    std::vector<bool> bits;
    for (QCheckBox* box : boxes) bits.push_back(box->isChecked());
    return bits;
}

void BitBoxFrame::SetBits(const std::vector<bool>& bits) {
    // Copies only as many values as the shorter of the two vectors holds.
    for (size_t i = 0; i < boxes.size() && i < bits.size(); ++i) boxes[i]->setChecked(bits[i]);
}

int BitBoxFrame::CheckedCount() const {
    const std::vector<bool> bits = Bits();
    return static_cast<int>(std::count(bits.begin(), bits.end(), true));
}

void BitBoxFrame::ShowCheckedCount() {
    clearButton->setText(QStringLiteral("Clear Checked (%1)").arg(CheckedCount()));
}

std::vector<bool> BitBoxFrame::MaskBits(int bitCount) const {
    std::vector<bool> bits(static_cast<size_t>(bitCount), false);
    // The combo takes the lowest `offset` bits, and box i goes to bit offset+i. Boxes that would
    // land at or past bitCount are dropped.
    const int offset = decl_.combo ? decl_.combo->bits : 0;
    if (combo) {
        const int value = combo->currentData().toInt();
        for (int b = 0; b < offset && b < bitCount; ++b)
            bits[static_cast<size_t>(b)] = (value >> b) & 1;
    }
    for (size_t i = 0; i < boxes.size(); ++i)
        if (offset + static_cast<int>(i) < bitCount)
            bits[static_cast<size_t>(offset) + i] = boxes[i]->isChecked();
    return bits;
}

void BitBoxFrame::SetMaskBits(const std::vector<bool>& bits) {
    const size_t offset = decl_.combo ? static_cast<size_t>(decl_.combo->bits) : 0;
    if (combo) {
        int value = 0;
        for (size_t b = 0; b < offset && b < bits.size(); ++b)
            if (bits[b]) value |= 1 << b;
        SelectComboItemByData(combo, value, 0);
    }
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(offset + i < bits.size() && bits[offset + i]);
}

void BitBoxFrame::ClearAll() {
    if (combo) SelectComboItemByData(combo, 0, 0);
    for (QCheckBox* box : boxes) box->setChecked(false);
}

void BitBoxFrame::SetControlsEnabled(bool enabled) {
    clearButton->setEnabled(enabled);
    if (comboLabel) comboLabel->setEnabled(enabled);
    if (combo) combo->setEnabled(enabled);
    // Hidden boxes stay disabled whatever `enabled` is.
    for (size_t i = 0; i < boxes.size(); ++i) boxes[i]->setEnabled(enabled && !hidden_[i]);
}
