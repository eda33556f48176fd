#include "core/ListServices.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <cmath>
#include <numeric>

#include "platform/Twips.h"

namespace {
constexpr int kMarginTwips = 100;
constexpr int kScrollBarTwips = 250;
constexpr const char* kColumnsAddedProperty = "orbekListColumnsAdded";

int ListWidthTwips(const QTreeWidget* list) { return platform::PixelsToTwips(list->width()); }

void SetColumnWidthTwips(QTreeWidget* list, int column, double twips) {
    const int pixels = static_cast<int>(std::lround(twips / platform::kTwipsPerPixel));
    list->header()->resizeSection(column, pixels < 0 ? 0 : pixels);
}

// Height of one row in pixels (the first item's, else the font's line).
int RowHeight(const QTreeWidget* list) {
    int h = list->visualItemRect(list->topLevelItem(0)).height();
    if (h <= 0) h = list->fontMetrics().height() + 4;
    return h;
}
}  // namespace

std::vector<double> ListColumnWidthsTwips(int listWidthTwips, const std::vector<double>& weights,
                                          int allowanceTwips, bool onLastColumn) {
    const double sum = std::accumulate(weights.begin(), weights.end(), 0.0);
    std::vector<double> widths;
    if (weights.empty()) return widths;
    const double usable = listWidthTwips - kMarginTwips - (onLastColumn ? 0 : allowanceTwips);
    for (double w : weights) widths.push_back(sum != 0 ? usable * w / sum : 0.0);
    if (onLastColumn) widths.back() -= allowanceTwips;
    return widths;
}

void AddListColumns(QTreeWidget* list, const std::vector<double>& weights,
                    const QStringList& captions) {
    if (!list) return;
    const int first = list->property(kColumnsAddedProperty).toBool() ? list->columnCount() : 0;
    list->setProperty(kColumnsAddedProperty, true);
    list->header()->setStretchLastSection(false);
    list->setColumnCount(first + static_cast<int>(weights.size()));
    const auto widths = ListColumnWidthsTwips(ListWidthTwips(list), weights, 0, false);
    for (size_t i = 0; i < weights.size(); ++i) {
        const int column = first + static_cast<int>(i);
        list->headerItem()->setText(column, i < size_t(captions.size()) ? captions[i] : QString());
        SetColumnWidthTwips(list, column, widths[i]);
    }
}

void ResizeListColumns(QTreeWidget* list, const std::vector<double>& weights,
                       bool scrollBarOnLastColumn) {
    if (!list) return;
    const int items = list->topLevelItemCount();
    int allowance = 0;
    if (items > 0 && list->height() / RowHeight(list) < items + 1) allowance = kScrollBarTwips;
    const auto widths =
        ListColumnWidthsTwips(ListWidthTwips(list), weights, allowance, scrollBarOnLastColumn);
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
        if (item->data(0, kListItemKeyRole).toString() == key) return item;
    }
    return nullptr;
}

bool ListItemExists(QTreeWidget* list, const QString& key) {
    return FindListItem(list, key) != nullptr;
}
