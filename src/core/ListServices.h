#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

// List views are QTreeWidgets in report form. Column widths are given as
// weights: each column gets its share of the list width less 100 twips.

// Item data role that holds a list item's key.
inline constexpr int kListItemKeyRole = 0x0100 + 77;  // Qt::UserRole + 77

// Column widths in twips for a list of the given width. The scroll-bar
// allowance is taken from the last column (onLastColumn) or shared by all.
std::vector<double> ListColumnWidthsTwips(int listWidthTwips, const std::vector<double>& weights,
                                          int allowanceTwips, bool onLastColumn);

// Every column with a weight is at least as wide as its header caption
// needs (minimums in twips): a narrower column is widened and the others
// with a weight give up the room in proportion to what they have above their
// own minimum, so the columns keep filling the same width (when the others
// have too little to give, they keep their minimums). A column of weight 0
// stays hidden.
std::vector<double> WidenToMinimums(std::vector<double> widths, const std::vector<double>& weights,
                                    const std::vector<double>& minimums);

// Adds one column per weight with its caption, sized by the weights, no
// column narrower than its caption. The first call replaces the single
// default column of a fresh list.
void AddListColumns(QTreeWidget* list, const std::vector<double>& weights,
                    const QStringList& captions);

// Sizes the first columns again from the weights, no column narrower than
// its caption and the first column, which names the rows, not narrower than
// its rows' texts as far as the width allows, keeping 250 twips for the
// vertical scroll bar when the rows do not all fit under the header.
void ResizeListColumns(QTreeWidget* list, const std::vector<double>& weights,
                       bool scrollBarOnLastColumn);

// Sets and finds the key of a list item.
void SetListItemKey(QTreeWidgetItem* item, const QString& key);
QTreeWidgetItem* FindListItem(QTreeWidget* list, const QString& key);
bool ListItemExists(QTreeWidget* list, const QString& key);
