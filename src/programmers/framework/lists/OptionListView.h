#pragma once

#include <QTreeWidget>

#include "programmers/framework/jobs/OptionModel.h"

// An option list on the screen: check-box rows "NN - caption" with the
// Value, Status (and capcode) columns, sized by weights, blue when checked
// and grey when not. It shows its model and reports the user's checks.
class OptionListView : public QTreeWidget {
    Q_OBJECT
  public:
    OptionListView(OptionListModel* model, QWidget* parent);

    OptionListModel* Model() const { return model_; }
    // Adds the columns and rows (the list building of the window's load).
    void Build();

  signals:
    // The user checked or unchecked a row.
    void UserCheckChanged(int number, bool checked);
    // The user made a row the selected row.
    void RowClicked(int number);

  private:
    void ShowRow(int number);
    QTreeWidgetItem* ItemOf(int number) const;

    OptionListModel* model_;
    bool refreshing_ = false;
};
