// The legacy PA controller's two lists: rows, columns and what checking a
// row stores, through the framework's list and editor.
#include <QComboBox>
#include <QWidget>

#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/framework/lists/RowEditor.h"
#include "programmers/legacy_pa_controller/LegacyPaLists.h"

namespace {

// Checks the two list declarations against the window: eight numbered captions each, the column
// weights, no editor on the date-and-time row, and the capcode list's flag.
TEST(LegacyPaLists, RowsAndColumnsAreThoseOfTheWindow) {
    const OptionListDecl& options = LegacyPaOptionList();
    ASSERT_EQ(options.rows.size(), 8u);
    const char* captions[] = {"01 - Date & Time",          "02 - Rx Baud Rate",
                              "03 - Rx Deviation",         "04 - Squelch Level",
                              "05 - Intercom Repeater ID", "06 - Security Mode",
                              "07 - Operation Mode",       "08 - Ambient Noise Level"};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(RowText(options.rows[i]), captions[i]);
    // Three weights for the options list against six for the capcode list.
    EXPECT_EQ(options.Weights(), (std::vector<double>{3.5, 5.5, 1}));
    EXPECT_EQ(options.rows[0].editor, EditorKind::NotApplicable);
    const OptionListDecl& capcodes = LegacyPaCapcodeList();
    ASSERT_EQ(capcodes.rows.size(), 8u);
    EXPECT_TRUE(capcodes.IsCapcodeList());
    EXPECT_EQ(RowText(capcodes.rows[0]), "01 - Capcode 1");
    EXPECT_EQ(RowText(capcodes.rows[7]), "08 - Capcode 8");
    EXPECT_EQ(capcodes.Weights(), (std::vector<double>{3.5, 1.5, 1.5, 1.5, 1.25, 1}));
}

// A model, view and editor built on a bare widget rather than the legacy window; ticking each row
// in turn must store that row's value in the model.
TEST(LegacyPaLists, CheckingAnEmptyRowStoresTheLoadersEntry) {
    OptionListModel model(LegacyPaOptionList());
    QWidget window;
    auto* list = new OptionListView(&model, &window);
    list->Build();
    RowEditorNames names{"lblProgrammableOptionsValue", "cmbProgrammableOptionsValue",
                         "txtProgrammableOptionsValue", "lblProgrammableOptionsNA",
                         "cmdApplyProgrammableOptions", "cmdClearProgrammableOptions"};
    names.applyOnLeave = true;
    RowEditor editor(list, &window, names, {});
    const struct {
        int row;
        const char* value;
    } cases[] = {{kLegacyDateTime, ""},           {kLegacyRxBaud, "1200"},
                 {kLegacyDeviation, "± 2.5 kHz"}, {kLegacySquelch, "0"},
                 {kLegacyRepeaterId, "None"},     {kLegacySecurityMode, "Off"},
                 {kLegacyOperationMode, "0"},     {kLegacyNoiseLevel, "5 - Med"}};
    // The row constants are 1-based, hence c.row - 1 for the view item while the model takes
    // c.row; the date-and-time row stores an empty value.
    for (const auto& c : cases) {
        list->topLevelItem(c.row - 1)->setCheckState(0, Qt::Checked);
        EXPECT_EQ(model.Row(c.row).value, c.value) << c.row;
    }
    // All eight rows stay ticked after the loop.
    EXPECT_EQ(model.CheckedCount(), 8);
    EXPECT_EQ(editor.apply->text(), "Apply");
}

}  // namespace
