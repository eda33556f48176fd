/*
 * Sizes the columns of report-style tree widgets from weights, and finds rows by a key. Widths are
 * worked out in twips. ListColumnWidthsTwips shares out the list width, and CaptionMinimumsTwips
 * gives each column a floor, raised for column 0 by WidenFirstColumnToItsRows when resizing.
 * WidenToMinimums lifts narrow columns with room taken from the rest, and SetColumnWidthTwips
 * applies the result in pixels. A dynamic property records that columns were added, so later
 * AddListColumns calls append.
 */
#include "core/ListServices.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/Twips.h"

namespace {
constexpr int kMarginTwips = 100;
constexpr int kScrollBarTwips = 250;
constexpr const char* kColumnsAddedProperty = "orbekListColumnsAdded";

int ListWidthTwips(const QTreeWidget* list) { return platform::PixelsToTwips(list->width()); }

void SetColumnWidthTwips(QTreeWidget* list, int column, double twips) {
    // Twips are rounded to whole pixels; a negative width, as the scroll-bar allowance can make of
    // a narrow last column, becomes 0.
    const int pixels = static_cast<int>(std::lround(twips / platform::kTwipsPerPixel));
    list->header()->resizeSection(column, pixels < 0 ? 0 : pixels);
}

// What each column's header caption needs, in twips: the caption, the
// header's margins and, where the list shows one, the sort mark.
std::vector<double> CaptionMinimumsTwips(const QTreeWidget* list, int first, size_t count) {
    const QHeaderView* header = list->header();
    const QStyle* style = header->style();
    const int margin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // The sort mark adds one extra margin, and only when the header shows a mark.
    const int mark = header->isSortIndicatorShown()
                         ? style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + margin
                         : 0;
    std::vector<double> minimums;
    for (size_t i = 0; i < count; ++i) {
        const QString caption = list->headerItem()->text(first + static_cast<int>(i));
        const int pixels = caption.isEmpty() ? 0
                                             : header->fontMetrics().horizontalAdvance(caption) +
                                                   2 * margin + mark;
        minimums.push_back(platform::PixelsToTwips(pixels));
    }
    return minimums;
}

// The first column names the rows: it is never narrower than what its rows
// need to show their text whole (check box, margins and text), as far as
// the list's width allows with every other column at its own minimum.
void WidenFirstColumnToItsRows(const QTreeWidget* list, double usableTwips,
                               const std::vector<double>& weights, std::vector<double>& minimums) {
    if (minimums.empty() || list->topLevelItemCount() == 0 || list->isColumnHidden(0)) return;
    // The cast reaches the public QAbstractItemView declaration of sizeHintForColumn; the call
    // still runs the tree's own override and gives the pixel width that column 0's rows ask for.
    const int rows = static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(0);
    double others = 0;
    for (size_t i = 1; i < minimums.size() && i < weights.size(); ++i)
        if (weights[i] != 0) others += minimums[i];
    // Example: 4000 usable twips with 1000 needed by the other weighted columns leave room 3000,
    // so rows asking 3500 raise the floor only to 3000.
    const double room = std::max(minimums[0], usableTwips - others);
    if (rows > 0)
        minimums[0] = std::max(minimums[0], std::min(room, double(platform::PixelsToTwips(rows))));
}

// Height of one row in pixels (the first item's, else the font's line).
int RowHeight(const QTreeWidget* list) {
    int h = list->visualItemRect(list->topLevelItem(0)).height();
    // When that rectangle is empty, the font's line height plus 4 pixels stands in.
    if (h <= 0) h = list->fontMetrics().height() + 4;
    return h;
}

// Whether every row shows without a vertical scroll bar: the rows fit the
// list's height less its frame and its header (which may be taller than a
// row).
bool RowsFit(const QTreeWidget* list, int items) {
    const QHeaderView* header = list->header();
    const int headerHeight = header->isHidden() ? 0 : header->sizeHint().height();
    return items * RowHeight(list) <= list->height() - 2 * list->frameWidth() - headerHeight;
}
}  // namespace

std::vector<double> ListColumnWidthsTwips(int listWidthTwips, const std::vector<double>& weights,
                                          int allowanceTwips, bool onLastColumn) {
    const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
    std::vector<double> widths;
    if (weights.empty()) return widths;
    // Example: a list 4100 twips wide with weights {1, 3} and a 250-twip allowance gives {1000,
    // 2750} when the allowance comes off the last column, and {937.5, 2812.5} when it is shared. A
    // zero weight sum makes every width 0.
    const double usable = listWidthTwips - kMarginTwips - (onLastColumn ? 0 : allowanceTwips);
    for (double w : weights) widths.push_back(sum != 0 ? usable * w / sum : 0.0);
    if (onLastColumn) widths.back() -= allowanceTwips;
    return widths;
}

std::vector<double> WidenToMinimums(std::vector<double> widths, const std::vector<double>& weights,
                                    const std::vector<double>& minimums) {
    double missing = 0, spare = 0;
    for (size_t i = 0; i < widths.size() && i < weights.size() && i < minimums.size(); ++i) {
        if (weights[i] == 0) continue;
        if (widths[i] < minimums[i])
            missing += minimums[i] - widths[i];
        else
            spare += widths[i] - minimums[i];
    }
    if (missing <= 0) return widths;
    // Example: widths {1000, 3000} and minimums {1500, 500} give missing 500 and spare 2500, so
    // share is 0.2. The first column becomes 1500, the second gives up 0.2 of its 2500 spare and
    // becomes 2500, and the total stays 4000. Weight-0 columns neither give nor take room.
    const double share = spare > 0 ? std::min(1.0, missing / spare) : 0.0;
    for (size_t i = 0; i < widths.size() && i < weights.size() && i < minimums.size(); ++i) {
        if (weights[i] == 0) continue;
        if (widths[i] < minimums[i])
            widths[i] = minimums[i];
        else
            widths[i] -= (widths[i] - minimums[i]) * share;
    }
    return widths;
}

void AddListColumns(QTreeWidget* list, const std::vector<double>& weights,
                    const QStringList& captions) {
    if (!list) return;
    // On a fresh list first is 0, so setColumnCount replaces the default column; afterwards the
    // new columns go after the existing ones.
    const int first = list->property(kColumnsAddedProperty).toBool() ? list->columnCount() : 0;
    list->setProperty(kColumnsAddedProperty, true);
    // This keeps the last column at the width set here instead of letting it fill the rest of the
    // header.
    list->header()->setStretchLastSection(false);
    list->setColumnCount(first + static_cast<int>(weights.size()));
    for (size_t i = 0; i < weights.size(); ++i)
        list->headerItem()->setText(first + static_cast<int>(i),
                                    i < size_t(captions.size()) ? captions[i] : QString());
    // The new columns are sized against the whole list width with no scroll-bar allowance, as if
    // they were the only columns.
    const auto widths =
        WidenToMinimums(ListColumnWidthsTwips(ListWidthTwips(list), weights, 0, false), weights,
                        CaptionMinimumsTwips(list, first, weights.size()));
    for (size_t i = 0; i < weights.size(); ++i)
        SetColumnWidthTwips(list, first + static_cast<int>(i), widths[i]);
}

void ResizeListColumns(QTreeWidget* list, const std::vector<double>& weights,
                       bool scrollBarOnLastColumn) {
    if (!list) return;
    const int items = list->topLevelItemCount();
    int allowance = 0;
    // The allowance is kept only when there are rows and they overflow the visible height.
    if (items > 0 && !RowsFit(list, items)) allowance = kScrollBarTwips;
    // Caption floors are taken only for columns that exist; widths past the column count are
    // worked out but not applied.
    const size_t sized = std::min(weights.size(), static_cast<size_t>(list->columnCount()));
    const auto shares =
        ListColumnWidthsTwips(ListWidthTwips(list), weights, allowance, scrollBarOnLastColumn);
    std::vector<double> minimums = CaptionMinimumsTwips(list, 0, sized);
    WidenFirstColumnToItsRows(list, std::accumulate(shares.begin(), shares.end(), 0.0), weights,
                              minimums);
    const auto widths = WidenToMinimums(shares, weights, minimums);
    for (size_t i = 0; i < widths.size() && int(i) < list->columnCount(); ++i)
        SetColumnWidthTwips(list, static_cast<int>(i), widths[i]);
}

void SetListItemKey(QTreeWidgetItem* item, const QString& key) {
    if (item) item->setData(0, kListItemKeyRole, key);
}

QTreeWidgetItem* FindListItem(QTreeWidget* list, const QString& key) {
    if (!list) return nullptr;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        // The key sits in column 0 under kListItemKeyRole; only top-level items are searched, and
        // the first match wins.
        if (item->data(0, kListItemKeyRole).toString() == key) return item;
    }
    return nullptr;
}

bool ListItemExists(QTreeWidget* list, const QString& key) {
    return FindListItem(list, key) != nullptr;
}
