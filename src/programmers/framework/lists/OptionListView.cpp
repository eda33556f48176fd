#include "programmers/framework/lists/OptionListView.h"

#include <QHeaderView>

#include "core/ListServices.h"

namespace {
const QColor kCheckedColour(0, 0, 255);
const QColor kUncheckedColour(112, 112, 112);
}  // namespace

OptionListView::OptionListView(OptionListModel* model, QWidget* parent)
    : QTreeWidget(parent), model_(model) {
    setObjectName(QString::fromLatin1(model->Decl().name));
    setAccessibleName(objectName());
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    header()->setSectionsMovable(false);
    connect(model_, &OptionListModel::RowChanged, this, &OptionListView::ShowRow);
    connect(model_, &OptionListModel::SelectionChanged, this, [this](int number) {
        if (QTreeWidgetItem* item = ItemOf(number)) {
            refreshing_ = true;
            setCurrentItem(item);
            refreshing_ = false;
            scrollToItem(item);
        }
    });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (refreshing_ || column != 0) return;
        const int number = indexOfTopLevelItem(item) + 1;
        const bool checked = item->checkState(0) == Qt::Checked;
        if (checked == model_->Row(number).checked) return;
        emit UserCheckChanged(number, checked);
    });
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (refreshing_ || !item) return;
        emit RowClicked(indexOfTopLevelItem(item) + 1);
    });
}

void OptionListView::Build() {
    QStringList captions{QStringLiteral("Description (Check to program)"), QStringLiteral("Value")};
    if (model_->Decl().capcodes)
        captions << QStringLiteral("Alert Level") << QStringLiteral("Auto Inc.")
                 << QStringLiteral("Inc. by");
    captions << QStringLiteral("Status");
    AddListColumns(this, model_->Decl().weights, captions);
    refreshing_ = true;
    for (int n = 1; n <= model_->RowCount(); ++n) {
        auto* item = new QTreeWidgetItem(this);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setText(0, RowText(model_->RowDeclOf(n)));
        item->setCheckState(0, Qt::Unchecked);
    }
    refreshing_ = false;
    for (int n = 1; n <= model_->RowCount(); ++n) ShowRow(n);
    ResizeListColumns(this, model_->Decl().weights, false);
    model_->SetSelected(1);
}

QTreeWidgetItem* OptionListView::ItemOf(int number) const { return topLevelItem(number - 1); }

void OptionListView::ShowRow(int number) {
    QTreeWidgetItem* item = ItemOf(number);
    if (!item) return;
    const OptionRow& row = model_->Row(number);
    refreshing_ = true;
    item->setCheckState(0, row.checked ? Qt::Checked : Qt::Unchecked);
    QStringList cells{row.value};
    if (model_->Decl().capcodes) cells << row.alertLevel << row.autoInc << row.incBy;
    cells << row.status;
    for (int i = 0; i < cells.size(); ++i) item->setText(i + 1, cells[i]);
    const QColor colour = row.checked ? kCheckedColour : kUncheckedColour;
    for (int c = 0; c < columnCount(); ++c) item->setForeground(c, colour);
    refreshing_ = false;
}
