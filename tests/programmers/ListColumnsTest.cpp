// Option list columns declared as data: captions, weights, cells.
#include <gtest/gtest.h>
#include <QHeaderView>

#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/pacontroller/PaControllerRows.h"

TEST(ListColumnsTest, CapcodeListKeepsItsHeadersAndProportionalWidths) {
    OptionListModel model(PaOptionList(kPaCapcodes));
    OptionListView view(&model, nullptr);
    // Wide enough for the longest row in the first column's share, so the
    // weights alone give the widths.
    view.resize(1200, 200);
    // Build makes the header and rows from the model's declaration after the resize, so the widths
    // below follow from the 1200-pixel width.
    view.Build();
    QStringList headers;
    for (int c = 0; c < view.columnCount(); ++c) headers << view.headerItem()->text(c);
    EXPECT_EQ(headers, QStringList({"Description (Check to program)", "Value", "Alert Level",
                                    "Auto Inc.", "Inc. by", "Status"}));
    // 3.5 : 1.5 : 1.5 : 1.5 : 1.25 : 1
    EXPECT_NEAR(view.columnWidth(0) / double(view.columnWidth(5)), 3.5, 0.1);
    // Each width is measured against column 5, the weight-1 column, so weights 1.25 : 1 give 1.25;
    // the 0.1 margin allows for whole-pixel rounding.
    EXPECT_NEAR(view.columnWidth(4) / double(view.columnWidth(5)), 1.25, 0.1);
    // Row number 1 is the view's first top-level item, and the setters below reach its cells
    // without another Build.
    model.SetValue(1, "0001234");
    model.SetAlertLevel(1, "3");
    model.SetAutoIncrement(1, "Yes", "05");
    model.SetStatus(1, "Passed");
    QTreeWidgetItem* row = view.topLevelItem(0);
    EXPECT_EQ(row->text(0), "01 - Capcode 1");
    EXPECT_EQ(row->text(1), "0001234");
    EXPECT_EQ(row->text(2), "3");
    EXPECT_EQ(row->text(3), "Yes");
    EXPECT_EQ(row->text(4), "05");
    EXPECT_EQ(row->text(5), "Passed");
}

TEST(ListColumnsTest, AHiddenCodeColumnHoldsTheCodeWithoutWidth) {
    // The code column has an empty caption and weight 0, so the view hides it, but SetCode still
    // fills its cell.
    const OptionListDecl decl{"lvwCodes",
                              {{"Description (Check to program)", 3, Cell::Description},
                               {"", 0, Cell::Code},
                               {"Value", 2, Cell::Value}},
                              {RowDecl{1, "First", EditorKind::Text}}};
    OptionListModel model(decl);
    OptionListView view(&model, nullptr);
    view.Build();
    EXPECT_TRUE(view.isColumnHidden(1));
    model.SetCode(1, "7");
    EXPECT_EQ(view.topLevelItem(0)->text(1), "7");
    EXPECT_FALSE(view.isColumnHidden(2));
    // IsCapcodeList is false for this declared list and true for the list built from kPaCapcodes.
    EXPECT_FALSE(decl.IsCapcodeList());
    EXPECT_TRUE(PaOptionList(kPaCapcodes).IsCapcodeList());
}
