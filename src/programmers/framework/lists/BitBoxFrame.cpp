#include "programmers/framework/lists/BitBoxFrame.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

#include "core/WindowHelpers.h"
#include "platform/Twips.h"
#include "programmers/framework/shell/NamedControl.h"

using platform::PlaceTwips;

namespace {
constexpr int kBoxHeight = 255;
constexpr int kScrollWidth = 255;

}  // namespace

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
    QWidget* holder = this;
    if (decl.outerName) {
        outerPanel = NamedControl(new QWidget(this), QString::fromLatin1(decl.outerName),
                                  QString::fromLatin1(decl.caption) + " list");
        PlaceTwips(outerPanel, outer.x(), outer.y(), outer.width(), outer.height());
        innerPanel = NamedControl(new QWidget(outerPanel), QString::fromLatin1(decl.innerName),
                                  QString::fromLatin1(decl.caption) + " boxes");
        holder = innerPanel;
    }
    const int boxHeight = decl.boxHeight > 0 ? decl.boxHeight : kBoxHeight;
    boxes.resize(table.size());
    int lastLine = 0;
    for (const BitBoxDecl& box : table) {
        auto* check = NamedControl(
            new QCheckBox(QString::fromLatin1(box.caption), holder),
            QStringLiteral("%1_%2").arg(QString::fromLatin1(decl.boxName)).arg(box.index),
            QString::fromLatin1(box.caption));
        PlaceTwips(check, decl.columnLefts[static_cast<size_t>(box.column)],
                   decl.top + box.line * decl.step, decl.boxWidth, boxHeight);
        boxes[static_cast<size_t>(box.index)] = check;
        if (!box.shown) {
            check->hide();
            check->setEnabled(false);
            continue;
        }
        lastLine = std::max(lastLine, box.line);
    }
    if (innerPanel) {
        // Boxes that fit: the inner panel is the outer height less 50 and the
        // scroll bar is disabled. Otherwise the inner panel ends 110 twips
        // below the last box and the scroll bar runs 0 to 100, a page being
        // 100 / (inner / outer).
        const int innerWidth = outer.width() - kScrollWidth - 75;
        const int lastBottom = decl.top + lastLine * decl.step + boxHeight;
        const bool fits = lastBottom <= outer.height();
        const int innerHeight = fits ? outer.height() - 50 : lastBottom + 110;
        PlaceTwips(innerPanel, 0, 0, innerWidth, innerHeight);
        scrollBar = NamedControl(new QScrollBar(Qt::Vertical, outerPanel),
                                 QString::fromLatin1(decl.scrollName),
                                 QString::fromLatin1(decl.caption) + " scroll bar");
        PlaceTwips(scrollBar, innerWidth, 0, kScrollWidth, outer.height() - 75);
        scrollBar->setRange(0, 100);
        scrollBar->setPageStep(static_cast<int16_t>(
            100.0 / (static_cast<double>(innerHeight) / static_cast<double>(outer.height()))));
        scrollBar->setEnabled(!fits);
        connect(scrollBar, &QScrollBar::valueChanged, this, &BitBoxFrame::Scroll);
    }
    clearButton =
        NamedControl(new QPushButton(QString::fromLatin1(decl.clearCaption), this),
                     QString::fromLatin1(decl.clearName), QString::fromLatin1(decl.clearCaption));
    PlaceTwips(clearButton, clear.x(), clear.y(), clear.width(), clear.height());
    clearButton->setAutoDefault(false);
    connect(clearButton, &QPushButton::clicked, this, [this] {
        for (QCheckBox* box : boxes) box->setChecked(false);
        if (!decl_.counted) return;
        ShowCheckedCount();
        SetFocusSafe(boxes.empty() ? nullptr : boxes.front());
    });
}

void BitBoxFrame::Scroll(int value) {
    const int inner = platform::PixelsToTwips(innerPanel->height());
    const int outer = platform::PixelsToTwips(outerPanel->height());
    innerPanel->move(0, platform::TwipsToPixels(-(inner - outer) * value / 100));
}

std::vector<bool> BitBoxFrame::Bits() const {
    std::vector<bool> bits;
    for (QCheckBox* box : boxes) bits.push_back(box->isChecked());
    return bits;
}

void BitBoxFrame::SetBits(const std::vector<bool>& bits) {
    for (size_t i = 0; i < boxes.size() && i < bits.size(); ++i) boxes[i]->setChecked(bits[i]);
}

int BitBoxFrame::CheckedCount() const {
    const std::vector<bool> bits = Bits();
    return static_cast<int>(std::count(bits.begin(), bits.end(), true));
}

void BitBoxFrame::ShowCheckedCount() {
    clearButton->setText(QStringLiteral("Clear Checked (%1)").arg(CheckedCount()));
}
