/*
 * Shows an OptionListModel's rows as a checkable tree widget, with one top-level item per row; row
 * numbers start at 1 and equal the item index plus one. The model drives the view: RowChanged
 * redraws one row through ShowRow, and SelectionChanged moves the current item. User actions
 * travel the other way as UserCheckChanged and RowClicked. refreshing_ is set around each
 * programmatic change so those changes are not reported back as user actions. Build must run after
 * construction to create the columns and items.
 */
#include "programmers/framework/lists/OptionListView.h"

#include <QHeaderView>

#include "core/ListServices.h"

namespace {
// Every column of a checked row is drawn blue, and every column of an unchecked row is grey.
const QColor kCheckedColour(0, 0, 255);
const QColor kUncheckedColour(112, 112, 112);

// What a listener hears a list as: its name in words ("lvwLEDDisplayOptions"
// is "LED Display Options"); several lists share one frame, so the frame's
// caption would not tell them apart.
QString SpokenListName(QString name) {
    // A name without the "lvw" prefix is split as it stands.
    if (name.startsWith(QLatin1String("lvw"))) name.remove(0, 3);
    QString words;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A capital starts a word when it follows a small letter, or when a small letter follows
        // it, so acronyms stay whole. In "LEDDisplay" the first D stays with "LED", while the
        // second D, followed by "i", starts "Display".
        const bool startsWord =
            i > 0 && name[i].isUpper() &&
            (name[i - 1].isLower() || (i + 1 < name.size() && name[i + 1].isLower()));
        if (startsWord) words += u' ';
        words += name[i];
    }
    return words;
}
}  // namespace

OptionListView::OptionListView(OptionListModel* model, QWidget* parent)
    : QTreeWidget(parent), model_(model) {
    setObjectName(QString::fromLatin1(model->Decl().name));
    setAccessibleName(SpokenListName(objectName()));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    header()->setSectionsMovable(false);
    connect(model_, &OptionListModel::RowChanged, this, &OptionListView::ShowRow);
    connect(model_, &OptionListModel::SelectionChanged, this, [this](int number) {
        // A number with no item (0, or past the end) does nothing. refreshing_ stops
        // setCurrentItem from echoing back as RowClicked.
        if (QTreeWidgetItem* item = ItemOf(number)) {
            refreshing_ = true;
            setCurrentItem(item);
            refreshing_ = false;
            scrollToItem(item);
        }
    });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // Only column 0 has a check box. Changes made while refreshing_ is set come from the
        // model, not the user.
        if (refreshing_ || column != 0) return;
        const int number = indexOfTopLevelItem(item) + 1;
        const bool checked = item->checkState(0) == Qt::Checked;
        // itemChanged also fires for text and colour changes, so only a check state that differs
        // from the model's row is reported.
        if (checked == model_->Row(number).checked) return;
        emit UserCheckChanged(number, checked);
    });
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // A null current item, as when the list is emptied, is not a click.
        if (refreshing_ || !item) return;
        emit RowClicked(indexOfTopLevelItem(item) + 1);
    });
}

void OptionListView::Build() {
    const OptionListDecl& decl = model_->Decl();
    QStringList captions;
    for (const ColumnDecl& c : decl.columns) captions << QString::fromLatin1(c.caption);
    AddListColumns(this, decl.Weights(), captions);
    // A column with weight 0 stays in the column list but is hidden.
    for (int c = 0; c < static_cast<int>(decl.columns.size()); ++c)
        setColumnHidden(c, decl.columns[static_cast<size_t>(c)].weight == 0);
    // refreshing_ keeps each new item's check state from being reported as a user change.
    refreshing_ = true;
    for (int n = 1; n <= model_->RowCount(); ++n) {
        auto* item = new QTreeWidgetItem(this);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The description text is set only here; ShowRow leaves the Description cell alone.
        item->setText(0, RowText(model_->RowDeclOf(n)));
        item->setCheckState(0, Qt::Unchecked);
    }
    refreshing_ = false;
    // Values and colours are filled only after every item exists, because ShowRow finds rows
    // through ItemOf.
    for (int n = 1; n <= model_->RowCount(); ++n) ShowRow(n);
    ResizeListColumns(this, decl.Weights(), false);
    // The first row is selected through the model, not only in the view.
    model_->SetSelected(1);
}

// Row numbers start at 1. topLevelItem returns null for an index out of range.
QTreeWidgetItem* OptionListView::ItemOf(int number) const { return topLevelItem(number - 1); }

void OptionListView::ShowRow(int number) {
    QTreeWidgetItem* item = ItemOf(number);
    if (!item) return;
    const OptionRow& row = model_->Row(number);
    refreshing_ = true;
    item->setCheckState(0, row.checked ? Qt::Checked : Qt::Unchecked);
    const std::vector<ColumnDecl>& columns = model_->Decl().columns;
    for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
        // Each column shows the row field that its Cell kind names, so the columns follow the
        // declaration's order.
        switch (columns[static_cast<size_t>(c)].cell) {
            case Cell::Description:
                break;  // the row text, set when the row was built
            case Cell::Value:
                item->setText(c, row.value);
                break;
            case Cell::AlertLevel:
                item->setText(c, row.alertLevel);
                break;
            case Cell::AutoInc:
                item->setText(c, row.autoInc);
                break;
            case Cell::IncBy:
                item->setText(c, row.incBy);
                break;
            case Cell::Status:
                item->setText(c, row.status);
                break;
            case Cell::Code:
                item->setText(c, row.code);
                break;
        }
    }
    const QColor colour = row.checked ? kCheckedColour : kUncheckedColour;
    // The colour covers every column, hidden ones included.
    for (int c = 0; c < columnCount(); ++c) item->setForeground(c, colour);
    refreshing_ = false;
}
