// The row editor's apply-on-leave mode, on a list of its own.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/framework/lists/RowEditor.h"

namespace {

// Built once and kept static, so the reference stays valid for every model made from it. Rows 1
// and 2 are combo rows, and row 3 is a digits-only text row whose ZeroPad rule turns "7" into
// "007".
const OptionListDecl& LeaveList() {
    static const OptionListDecl list{
        "lvwLeaveOptions",
        ValueColumns(4, 3, 1),
        {ComboRow(1, "Rx Baud Rate", Vocabulary::RxBaud, 1),
         ComboRow(2, "Rx Squelch Level", Vocabulary::Squelch, 0),
         TextRow(3, "Count", 800, 3, KeyFilterKind::Digits, TextRule::ZeroPad)}};
    return list;
}

// ApplyAndNext turns apply-on-leave off. LeaveOnly turns it on and gives no apply button name.
// LeaveWithApply turns it on and keeps "cmdApply".
enum class Mode { ApplyAndNext, LeaveOnly, LeaveWithApply };

// A window with the list, its editor and one other control to move to.
struct LeaveWindow {
    // The editor's controls and the other box are placed apart, and the window is shown, activated
    // and waited for. This way setFocus really moves focus and the editor sees it leave.
    explicit LeaveWindow(Mode mode) {
        model = new OptionListModel(LeaveList(), &window);
        list = new OptionListView(model, &window);
        list->Build();
        RowEditorNames names{"lblValue",
                             "cmbValue",
                             "txtValue",
                             nullptr,
                             mode == Mode::LeaveOnly ? nullptr : "cmdApply",
                             "cmdClear"};
        // Only ApplyAndNext keeps the Apply && Next behaviour; the other two modes store on leave.
        names.applyOnLeave = mode != Mode::ApplyAndNext;
        editor = new RowEditor(list, &window, names, {});
        editor->combo->move(0, 200);
        editor->text->move(0, 200);
        other = new QLineEdit(&window);
        other->move(0, 300);
        window.resize(400, 400);
        window.show();
        window.activateWindow();
        QTest::qWaitForWindowActive(&window);
    }
    // Rows are numbered from 1 here and map to tree items numbered from 0.
    void Check(int row) { list->topLevelItem(row - 1)->setCheckState(0, Qt::Checked); }
    void Leave() {
        other->setFocus();
        // Delivers the focus change so the editor's leave handling runs before the test checks the
        // model.
        QApplication::processEvents();
    }
    // Declared before the pointer members, so it is built first. The model, view, editor and other
    // box are all created as its children.
    QWidget window;
    OptionListModel* model;
    OptionListView* list;
    RowEditor* editor;
    QLineEdit* other;
};

// For each mode, a combo row and a text row are edited and left. The model changes only in the two
// apply-on-leave modes, while ApplyAndNext keeps the checked preselection "1200" and an empty text
// row.
TEST(RowEditorLeave, LeavingTheEditorStoresIntoTheRowOnlyInApplyOnLeaveLists) {
    for (Mode mode : {Mode::ApplyAndNext, Mode::LeaveOnly, Mode::LeaveWithApply}) {
        const bool leaves = mode != Mode::ApplyAndNext;
        LeaveWindow w(mode);
        // A combo row: checking stores the preselection, leaving the choice.
        w.Check(1);
        EXPECT_EQ(w.model->Row(1).value, "1200");
        ASSERT_EQ(QApplication::focusWidget(), w.editor->combo);
        w.editor->combo->setCurrentIndex(w.editor->combo->findText("512"));
        EXPECT_EQ(w.model->Row(1).value, "1200") << "not before the editor is left";
        w.Leave();
        EXPECT_EQ(w.model->Row(1).value, leaves ? "512" : "1200") << int(mode);
        // A text row: its rule runs, then the value is stored.
        w.Check(3);
        ASSERT_EQ(QApplication::focusWidget(), w.editor->text);
        w.editor->text->setText("7");
        w.Leave();
        EXPECT_EQ(w.editor->text->text(), "007");
        EXPECT_EQ(w.model->Row(3).value, leaves ? "007" : "") << int(mode);
        // No Apply && Next in these lists; a named button is a plain Apply.
        bool applyAndNext = false;
        // text() keeps the doubled '&' that shows as a single one, so this finds the button by
        // that label.
        for (QPushButton* b : w.window.findChildren<QPushButton*>())
            applyAndNext |= b->text() == "Apply && Next";
        EXPECT_EQ(applyAndNext, !leaves) << int(mode);
        EXPECT_EQ(w.editor->apply != nullptr, mode != Mode::LeaveOnly) << int(mode);
    }
}

// Apply on the selected but unchecked row 2 stores its combo value "0" and keeps row 2 selected.
TEST(RowEditorLeave, ThePlainApplyStoresIntoAnUncheckedRowAndStaysThere) {
    LeaveWindow w(Mode::LeaveWithApply);
    ASSERT_TRUE(w.editor->apply);
    EXPECT_EQ(w.editor->apply->text(), "&Apply");
    w.editor->RowClicked(2);
    ASSERT_FALSE(w.model->Row(2).checked);
    w.editor->apply->click();
    EXPECT_EQ(w.model->Row(2).value, "0");
    EXPECT_EQ(w.model->Selected(), 2);
    // A disabled or locked editor stores nothing when left.
    w.model->SetValue(2, "");
    w.editor->RowClicked(2);
    w.editor->combo->setFocus();
    w.Leave();
    EXPECT_EQ(w.model->Row(2).value, "");
}

}  // namespace
