/*
 * Tests the settings-list editor window under three policies, using a four-row subclass whose
 * overrides supply the rows, each row's editor, the ghosting rules, one optional row and a
 * scripted save result. Each parameterised test opens a plain widget as the opener, shows the
 * editor as a task window over it, waits until it is active, then drives the list, text box,
 * combo, Apply button and Save and checks rows, cells, focus and the recorded messages. The
 * fixture keeps the window in a QPointer because closing it may delete it. Two further tests cover
 * edit mode and a window that always loads its record.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include "basestation/settingslist/KX_SettingsEditorWindow.h"
#include "platform/TaskWindow.h"
#include "support/ProgramFolderTest.h"

namespace {

// A four-row editor: a filtered text row, a list row without and one with
// preselection, and a row a rule ghosts. The keys have gaps (I1, I2, I4, I6).
class FourRowEditor : public KX_SettingsEditorWindow {
  public:
    // Passing initialise as false lets a subclass call Initialise itself, after its own overrides
    // are in place; during this constructor a derived class's overrides would not yet be called.
    explicit FourRowEditor(const SettingsPolicy& policy, bool editMode = false,
                           bool initialise = true)
        : KX_SettingsEditorWindow(MakeSpec(policy)), editMode_(editMode) {
        if (initialise) Initialise();
    }

    // Static because it is called in the base-class initialiser, before any member of this class
    // exists.
    static SettingsWindowSpec MakeSpec(const SettingsPolicy& policy) {
        SettingsWindowSpec spec;
        spec.name = QStringLiteral("KX_TEST_FourRows");
        spec.caption = QStringLiteral("Four Rows");
        spec.policy = policy;
        return spec;
    }

    // Counts calls to SaveRecordFromList; a save that returns false still counts.
    int saves = 0;
    // The value SaveRecordFromList returns, so a test can make a save fail and check that the
    // window stays open.
    bool saveResult = true;
    bool unloaded = false;

  protected:
    // The tests expect "Four Rows - Edit" as the title and the loaded record when this returns
    // true, and "Four Rows - Add" otherwise.
    bool IsEditMode() const override { return editMode_; }
    // Rows are listed in the order added; the list numbers them by position, so I4 shows as "03"
    // and I6 as "04" despite the gaps in the keys.
    void InitSettingsList() override {
        Rows().Add(QStringLiteral("I1"), QStringLiteral("Zone"));
        Rows().Add(QStringLiteral("I2"), QStringLiteral("Kind"));
        Rows().Add(QStringLiteral("I4"), QStringLiteral("Level"));
        Rows().Add(QStringLiteral("I6"), QStringLiteral("Note"));
    }
    // Gives I1 a value only and I2 both a value and a code, then selects I2, so edit mode opens on
    // the "Two" entry.
    void LoadRecordIntoList() override {
        Rows().Set(QStringLiteral("I1"), QStringLiteral("012"));
        Rows().Set(QStringLiteral("I2"), QStringLiteral("Two"), QStringLiteral("2"));
        Rows().SelectKey(QStringLiteral("I2"));
    }
    // The rule runs first so that the row about to be edited already carries its current ghosted
    // state.
    RowEditorSpec PrepareRow(SettingsRows& rows, const QString& key) override {
        UpdateSettingStates(rows, key);
        RowEditorSpec spec;
        if (key == QLatin1String("I1")) {
            // Three digits, zero-filled: typing "7" and applying stores "007"; non-digit keys are
            // dropped.
            spec.kind = RowEditorSpec::Kind::Text;
            spec.maxLength = 3;
            spec.filter = RowKeyFilter::Digits;
            spec.zeroFill = true;
        } else if (key == QLatin1String("I2")) {
            spec.kind = RowEditorSpec::Kind::List;
            spec.widthTwips = 1500;
            spec.fill = [](QComboBox* combo) {
                combo->addItem(QStringLiteral("None"), 0);
                combo->addItem(QStringLiteral("One"), 1);
                combo->addItem(QStringLiteral("Two"), 2);
                combo->setCurrentIndex(-1);  // a loader that selects nothing
            };
        } else if (key == QLatin1String("I4")) {
            // Its fill preselects "Low", yet the tests expect the row to stay empty until the user
            // chooses an entry.
            spec.kind = RowEditorSpec::Kind::List;
            spec.fill = [](QComboBox* combo) {
                combo->addItem(QStringLiteral("Low"), 1);
                combo->addItem(QStringLiteral("High"), 2);
                combo->setCurrentIndex(0);  // a loader that preselects
            };
        } else {
            // I6 is the last row; Apply on it keeps it selected and moves focus to the list.
            spec.kind = RowEditorSpec::Kind::Text;
            spec.maxLength = 10;
            spec.widthTwips = 2500;
        }
        return spec;
    }
    // "None" in I2 ghosts I4 with "Low"; "Two" ghosts I6.
    void UpdateSettingStates(SettingsRows& rows, const QString&) override {
        // Called from PrepareRow for every row, and also when a value is applied, as the ghosting
        // checks after Apply show.
        rows.MarkAllApplicable({QStringLiteral("I1")});
        // Matches the code, not the shown text: I2 set to "None" carries code "0" from its fill.
        if (rows.Code(QStringLiteral("I2")) == QLatin1String("0"))
            rows.Ghost(QStringLiteral("I4"), QStringLiteral("Low"), QStringLiteral("1"));
        // I2's code "2" ("Two") ghosts I6 with an empty value.
        if (rows.Code(QStringLiteral("I2")) == QLatin1String("2"))
            rows.Ghost(QStringLiteral("I6"), QString());
        // Sets the flag directly, so I4 is ghosted without its value being replaced; the
        // not-listed-value test relies on this to keep "Medium".
        if (rows.Value(QStringLiteral("I1")) == QLatin1String("999"))
            rows.Find(QStringLiteral("I4"))->ghosted = true;  // ghosted, value kept
    }
    // Save does not stop on I6 when it is empty.
    bool IsOptionalRow(const QString& key) const override { return key == QLatin1String("I6"); }
    bool SaveRecordFromList() override {
        ++saves;
        return saveResult;
    }
    // Records the unload so a test can check that the window ran its unload step.
    void OnUnload() override { unloaded = true; }

  private:
    bool editMode_;
};

// The name becomes the test-name suffix through the generator passed to INSTANTIATE_TEST_SUITE_P.
struct PolicyCase {
    const char* name;
    SettingsPolicy policy;
};

// The device editor, the system event editor and the schedule editors.
const PolicyCase kPolicies[] = {
    {"DeviceEditor", {false, false, false, false, false, true}},
    {"EventEditor", {true, true, false, false, false, true}},
    {"ScheduleEditor", {true, true, true, true, false, false}},
};

// Each test runs once per entry of kPolicies and reads its flags through Policy().
class SettingsEditorWindowTest : public ProgramFolderTest,
                                 public ::testing::WithParamInterface<PolicyCase> {
  protected:
    // The opener gets a fixed geometry so the centring check has a reference; the tests expect it
    // to stay disabled while the task window is open. The zero wait lets queued events, such as
    // the initial focus, run before the test starts.
    void SetUp() override {
        ProgramFolderTest::SetUp();
        opener = new QWidget;
        opener->setGeometry(200, 150, 900, 700);
        opener->show();
        window = new FourRowEditor(GetParam().policy);
        platform::ShowTaskWindow(window, opener);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::qWait(0);
    }
    // The window may already be gone after a test closed it, so the QPointer is checked first.
    void TearDown() override {
        if (window) window->close();
        delete opener;
        ProgramFolderTest::TearDown();
    }
    const SettingsPolicy& Policy() const { return GetParam().policy; }
    // Column 0 holds "NN - caption", column 1 the value and column 2 the code, which the first
    // test expects to have zero width.
    QString Cell(int row, int column) const {
        return window->lvwSettingsOptions->topLevelItem(row)->text(column);
    }
    // Changing the current item is what makes the editor prepare that row; re-selecting the
    // current item changes nothing, which is why some tests first select another row.
    void Select(const char* key) {
        window->lvwSettingsOptions->setCurrentItem(window->lvwSettingsOptions->topLevelItem(
            window->Rows().IndexOf(QString::fromLatin1(key))));
    }
    // A real click, so the button's own signal path runs rather than a direct call.
    void Apply() { QTest::mouseClick(window->cmdApplySettingsOptions, Qt::LeftButton); }

    QWidget* opener = nullptr;
    // Nulls itself when the window deletes itself on close.
    QPointer<FourRowEditor> window;
};

}  // namespace

// The picker exists only under a policy that asks for one; the Save, Cancel and Help actions must
// be findable by object name.
TEST_P(SettingsEditorWindowTest, ListShowsPositionsWithoutGapsAndTheFirstEditor) {
    ASSERT_EQ(window->lvwSettingsOptions->topLevelItemCount(), 4);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("01 - Zone"));
    EXPECT_EQ(Cell(2, 0), QStringLiteral("03 - Level"));
    EXPECT_EQ(Cell(3, 0), QStringLiteral("04 - Note"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Four Rows - Add"));
    EXPECT_EQ(window->lvwSettingsOptions->headerItem()->text(1), QStringLiteral("Value"));
    EXPECT_EQ(window->lvwSettingsOptions->columnWidth(2), 0);
    EXPECT_EQ(QApplication::focusWidget(), window->txtSettingsOptionsValue);
    EXPECT_TRUE(window->cmdApplySettingsOptions->isDefault());
    EXPECT_EQ(window->dtpSettingsOptionsValue != nullptr, Policy().picker);
    for (const char* name : {"cmdSave", "cmdCancel", "cmdHelp"}) {
        auto* action = window->tlbMenu->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
    }
    EXPECT_EQ(window->tlbMenu->actions().at(0)->text(), QStringLiteral("&Save     "));
    // Centred on the window it was opened for.
    EXPECT_LE(
        (window->frameGeometry().center() - opener->frameGeometry().center()).manhattanLength(), 4);
}

// "a" is refused by the digit filter; Return applies, zero-fills to "007" and moves on to I2,
// whose combo takes the focus.
TEST_P(SettingsEditorWindowTest, TextRowFiltersKeysAndZeroFillsOnEnter) {
    QTest::keyClicks(window->txtSettingsOptionsValue, QStringLiteral("7a"));
    EXPECT_EQ(window->txtSettingsOptionsValue->text(), QStringLiteral("7"));
    QTest::keyClick(window->txtSettingsOptionsValue, Qt::Key_Return);
    EXPECT_EQ(window->Rows().Value(QStringLiteral("I1")), QStringLiteral("007"));
    EXPECT_EQ(window->Rows().SelectedKey(), QStringLiteral("I2"));
    EXPECT_EQ(QApplication::focusWidget(), window->cmbSettingsOptionsValue);
    // Closes the list the combo may drop down on taking focus, so it does not stay open into the
    // next test.
    window->cmbSettingsOptionsValue->hidePopup();
}

// I2's fill leaves nothing selected; only under firstEntryDefault is the first entry, "None" with
// code "0", taken into the row.
TEST_P(SettingsEditorWindowTest, EmptyListRowTakesTheFirstEntryOnlyUnderItsPolicy) {
    Select("I2");
    EXPECT_FALSE(window->cmbSettingsOptionsValue->isHidden());
    if (Policy().firstEntryDefault) {
        EXPECT_EQ(window->cmbSettingsOptionsValue->currentText(), QStringLiteral("None"));
        EXPECT_EQ(window->Rows().Value(QStringLiteral("I2")), QStringLiteral("None"));
        EXPECT_EQ(Cell(1, 2), QStringLiteral("0"));
    } else {
        EXPECT_EQ(window->cmbSettingsOptionsValue->currentIndex(), -1);
        EXPECT_TRUE(window->Rows().Value(QStringLiteral("I2")).isEmpty());
    }
    // A loader that preselects its first entry leaves the row empty.
    window->Rows().Set(QStringLiteral("I2"), QStringLiteral("One"), QStringLiteral("1"));
    Select("I4");
    EXPECT_EQ(window->cmbSettingsOptionsValue->currentText(), QStringLiteral("Low"));
    EXPECT_TRUE(window->Rows().Value(QStringLiteral("I4")).isEmpty());
}

// Applying "None" (code "0") ghosts I4 with "Low"; the ghosted row's value turns grey and the
// applied row's caption turns blue.
TEST_P(SettingsEditorWindowTest, GhostedRowsAreSkippedOrShownLockedByPolicy) {
    Select("I2");
    window->cmbSettingsOptionsValue->setCurrentIndex(0);  // "None" ghosts "Level"
    Apply();
    EXPECT_TRUE(window->Rows().Find(QStringLiteral("I4"))->ghosted);
    EXPECT_EQ(window->lvwSettingsOptions->topLevelItem(2)->foreground(1).color(),
              QColor(128, 128, 128));
    EXPECT_EQ(window->lvwSettingsOptions->topLevelItem(1)->foreground(0).color(),
              QColor(0, 0, 255));
    // With skipGhosted, Apply passes over I4 and lands on I6.
    if (Policy().skipGhosted) {
        EXPECT_EQ(window->Rows().SelectedKey(), QStringLiteral("I6"));
        EXPECT_EQ(QApplication::focusWidget(), window->txtSettingsOptionsValue);
        return;
    }
    EXPECT_EQ(window->Rows().SelectedKey(), QStringLiteral("I4"));
    EXPECT_EQ(window->editor->ComboLocked(), Policy().lockCombo);
    window->cmbSettingsOptionsValue->hidePopup();
    // Down would move to "High" unless the combo is locked; unlocked policies are not checked
    // further here.
    QTest::keyClick(window->cmbSettingsOptionsValue, Qt::Key_Down);
    if (Policy().lockCombo) {
        EXPECT_EQ(window->cmbSettingsOptionsValue->currentText(), QStringLiteral("Low"));
    }
}

// "Two" (code "2") ghosts I6; its text box becomes read-only on a light grey base, and moving to
// an unghosted row makes it editable again.
TEST_P(SettingsEditorWindowTest, GhostedTextRowIsReadOnlyOnGrey) {
    Select("I2");
    window->cmbSettingsOptionsValue->setCurrentIndex(2);  // "Two" ghosts "Note"
    Apply();
    Select("I6");
    EXPECT_TRUE(window->txtSettingsOptionsValue->isReadOnly());
    EXPECT_EQ(window->txtSettingsOptionsValue->palette().color(QPalette::Base),
              QColor(0xE0, 0xE0, 0xE0));
    Select("I1");
    EXPECT_FALSE(window->txtSettingsOptionsValue->isReadOnly());
}

// I2 is first set to code "1" so the rule does not ghost I4; "Medium" with code "7" is not among
// I4's entries, so the combo shows no entry and the row keeps its value.
TEST_P(SettingsEditorWindowTest, ValueNotAmongTheEntriesIsKeptAndTheLockStillApplies) {
    window->Rows().Set(QStringLiteral("I2"), QStringLiteral("One"), QStringLiteral("1"));
    window->Rows().Set(QStringLiteral("I4"), QStringLiteral("Medium"), QStringLiteral("7"));
    Select("I4");
    EXPECT_EQ(window->cmbSettingsOptionsValue->currentIndex(), -1);
    EXPECT_EQ(window->Rows().Value(QStringLiteral("I4")), QStringLiteral("Medium"));
    EXPECT_EQ(window->Rows().Code(QStringLiteral("I4")), QStringLiteral("7"));
    EXPECT_FALSE(window->editor->ComboLocked());
    // Apply with no entry selected keeps the row.
    Apply();
    EXPECT_EQ(window->Rows().Value(QStringLiteral("I4")), QStringLiteral("Medium"));

    // A ghosted row whose value is not listed is still locked.
    window->Rows().Set(QStringLiteral("I1"), QStringLiteral("999"));
    // Selecting I1 first makes the following selection of I4 a real change, so I4 is prepared
    // again and the rule runs.
    Select("I1");
    Select("I4");
    EXPECT_EQ(window->cmbSettingsOptionsValue->currentIndex(), -1);
    EXPECT_EQ(window->Rows().Value(QStringLiteral("I4")), QStringLiteral("Medium"));
    EXPECT_EQ(window->editor->ComboLocked(), Policy().lockCombo);
}

// Return on the list moves focus to the editor but does not apply the "5" typed into it.
TEST_P(SettingsEditorWindowTest, EnterOnTheListMovesTheFocusWithoutApplying) {
    window->txtSettingsOptionsValue->setText(QStringLiteral("5"));
    window->lvwSettingsOptions->setFocus();
    QTest::keyClick(window->lvwSettingsOptions, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), window->lvwSettingsOptions);
    EXPECT_TRUE(window->Rows().Value(QStringLiteral("I1")).isEmpty());
    EXPECT_EQ(window->Rows().SelectedKey(), QStringLiteral("I1"));
}

// Apply on the last row keeps it selected and hands the focus to the list instead of wrapping to
// the first row.
TEST_P(SettingsEditorWindowTest, ApplyOnTheLastRowFocusesTheListAndNeverWraps) {
    Select("I6");
    window->txtSettingsOptionsValue->setFocus();
    QTest::keyClicks(window->txtSettingsOptionsValue, QStringLiteral("end"));
    QTest::keyClick(window->txtSettingsOptionsValue, Qt::Key_Return);
    EXPECT_EQ(window->Rows().Value(QStringLiteral("I6")), QStringLiteral("end"));
    EXPECT_EQ(window->Rows().SelectedKey(), QStringLiteral("I6"));
    EXPECT_EQ(QApplication::focusWidget(), window->lvwSettingsOptions);
}

// Return in the open list both chooses "One" (code "1") and applies it, moving on to I4, which
// code "1" leaves unghosted.
TEST_P(SettingsEditorWindowTest, ChoosingInTheOpenListWithEnterApplies) {
    Select("I2");
    window->cmbSettingsOptionsValue->setFocus();
    window->cmbSettingsOptionsValue->showPopup();
    QAbstractItemView* view = window->cmbSettingsOptionsValue->view();
    view->setCurrentIndex(view->model()->index(1, 0));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(window->Rows().Value(QStringLiteral("I2")), QStringLiteral("One"));
    EXPECT_EQ(window->Rows().Code(QStringLiteral("I2")), QStringLiteral("1"));
    EXPECT_EQ(window->Rows().SelectedKey(), QStringLiteral("I4"));
    window->cmbSettingsOptionsValue->hidePopup();
}

// The first required empty row, I1, is reported with icon 48 and selected, and nothing is saved.
TEST_P(SettingsEditorWindowTest, SaveAsksForRequiredRowsOneAtATime) {
    window->Save();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Please select applicable value."));
    EXPECT_EQ(messages[0].icon, 48);
    EXPECT_EQ(window->Rows().SelectedKey(), QStringLiteral("I1"));
    EXPECT_EQ(window->saves, 0);

    // I6 stays empty; being optional it does not block the save, so SaveRecordFromList runs and
    // its false result keeps the window open.
    window->Rows().Set(QStringLiteral("I1"), QStringLiteral("001"));
    window->Rows().Set(QStringLiteral("I2"), QStringLiteral("One"), QStringLiteral("1"));
    window->Rows().Set(QStringLiteral("I4"), QStringLiteral("Low"), QStringLiteral("1"));
    window->saveResult = false;
    EXPECT_FALSE(window->Save());  // "Note" is optional
    EXPECT_EQ(window->saves, 1);
    EXPECT_TRUE(window->isVisible());
    window->saveResult = true;
    // A successful save closes the window, possibly deleting it, and re-enables the opener.
    EXPECT_TRUE(window->Save());
    QTest::qWait(0);
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_TRUE(opener->isEnabled());
}

// Save first takes the value the editor shows but its row has not taken, by
// the steps of "Apply && Next"; an editor left as it was shown adds nothing.
TEST_P(SettingsEditorWindowTest, SaveTakesTheValueBeingEditedAsApplyDoes) {
    // Save takes "Two" into I2 first, so the rule ghosts I6, then stops at the still-empty I1.
    Select("I2");
    window->cmbSettingsOptionsValue->setCurrentIndex(2);  // "Two", not applied
    EXPECT_TRUE(window->editor->HasPendingValue());
    EXPECT_FALSE(window->Save());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Please select applicable value."));
    EXPECT_EQ(window->Rows().SelectedKey(), QStringLiteral("I1"));
    EXPECT_EQ(window->Rows().Value(QStringLiteral("I2")), QStringLiteral("Two"));
    EXPECT_EQ(window->Rows().Code(QStringLiteral("I2")), QStringLiteral("2"));
    EXPECT_TRUE(window->Rows().Find(QStringLiteral("I6"))->ghosted);  // the rule ran
    EXPECT_EQ(Cell(1, 1), QStringLiteral("Two"));

    // Typed, not applied: validated (zero-filled) into the row.
    QTest::keyClicks(window->txtSettingsOptionsValue, QStringLiteral("7"));
    EXPECT_FALSE(window->Save());
    EXPECT_EQ(window->Rows().Value(QStringLiteral("I1")), QStringLiteral("007"));
    EXPECT_EQ(window->Rows().SelectedKey(), QStringLiteral("I4"));
    // The entry the loader preselected was never chosen: the row stays empty.
    EXPECT_EQ(window->cmbSettingsOptionsValue->currentText(), QStringLiteral("Low"));
    EXPECT_FALSE(window->editor->HasPendingValue());
    // Nothing is pending, so this Save adds only a third message and leaves I4 empty.
    EXPECT_FALSE(window->Save());
    EXPECT_EQ(messages.size(), 3u);
    EXPECT_TRUE(window->Rows().Value(QStringLiteral("I4")).isEmpty());
    EXPECT_EQ(window->saves, 0);

    // Choosing "High" makes a pending value again; Save takes it, finds no required empty row and
    // saves without a new message.
    window->cmbSettingsOptionsValue->setCurrentIndex(1);
    EXPECT_TRUE(window->Save());
    EXPECT_EQ(window->saves, 1);
    EXPECT_EQ(messages.size(), 3u);
}

// Selecting another row drops the value being edited; Save then has
// nothing to take.
TEST_P(SettingsEditorWindowTest, AnotherRowDropsTheValueBeingEdited) {
    // The typed "5" is pending until another row is selected, which discards it, so Save finds I1
    // still empty.
    QTest::keyClicks(window->txtSettingsOptionsValue, QStringLiteral("5"));
    EXPECT_TRUE(window->editor->HasPendingValue());
    Select("I6");
    EXPECT_FALSE(window->editor->HasPendingValue());
    EXPECT_FALSE(window->Save());
    EXPECT_TRUE(window->Rows().Value(QStringLiteral("I1")).isEmpty());
    EXPECT_EQ(window->Rows().SelectedKey(), QStringLiteral("I1"));
}

// Escape in the editor cancels the window; the zero wait lets the deferred close run before the
// opener is checked.
TEST_P(SettingsEditorWindowTest, EscapeClosesWithoutSavingAndFreesTheOpener) {
    EXPECT_FALSE(opener->isEnabled());
    QTest::keyClick(window->txtSettingsOptionsValue, Qt::Key_Escape);
    QTest::qWait(0);
    EXPECT_TRUE(window.isNull() || !window->isVisible());
    EXPECT_TRUE(opener->isEnabled());
}

// Escape sent to the window that has the keyboard closes only the open list and leaves the window
// up.
TEST_P(SettingsEditorWindowTest, EscapeFirstClosesAnOpenListThenTheWindow) {
    Select("I2");
    window->cmbSettingsOptionsValue->showPopup();
    ASSERT_TRUE(QApplication::activePopupWidget());
    // The key comes in on the window that has the keyboard, as from the screen.
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    QTest::qWait(0);
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_TRUE(window && window->isVisible());
    // With no list open, Esc cancels the window.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    window->lvwSettingsOptions->setFocus();
    QTest::qWait(0);
    window->cmbSettingsOptionsValue->hidePopup();
    QTest::keyClick(window->lvwSettingsOptions, Qt::Key_Escape);
    QTest::qWait(0);
    EXPECT_TRUE(!window || !window->isVisible());
}

// Tests are named by each case's name, as Policies/SettingsEditorWindowTest.X/DeviceEditor.
INSTANTIATE_TEST_SUITE_P(Policies, SettingsEditorWindowTest, ::testing::ValuesIn(kPolicies),
                         [](const auto& info) { return std::string(info.param.name); });

// Edit mode loads the record, selects its preselected row I2 with "Two" in the combo, and starts
// with the focus on the list.
TEST(SettingsEditorEditModeTest, EditModeLoadsTheRecordAndFocusesTheList) {
    auto* window = new FourRowEditor(kPolicies[0].policy, true);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::qWait(0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Four Rows - Edit"));
    EXPECT_EQ(window->Rows().SelectedKey(), QStringLiteral("I2"));
    EXPECT_EQ(window->cmbSettingsOptionsValue->currentText(), QStringLiteral("Two"));
    EXPECT_EQ(QApplication::focusWidget(), window->lvwSettingsOptions);
    window->close();
}

namespace {

// A window without modes that always fills its rows and starts in its editor.
class AlwaysLoadingEditor : public FourRowEditor {
  public:
    // Initialise is deferred to this body so that the two overrides below are already in effect
    // when it runs.
    AlwaysLoadingEditor() : FourRowEditor(kPolicies[2].policy, false, false) { Initialise(); }

  protected:
    // Loads the record although the window is not in edit mode: I1 gets "012" while the title
    // still ends in "Add".
    bool LoadsRecord() const override { return true; }
    bool InitialFocusOnList() const override { return false; }
};

}  // namespace

// With the focus kept off the list, the preselected row I2's combo gets it and may drop its list
// down, so either outcome is accepted.
TEST(SettingsEditorEditModeTest, AWindowWithoutModesLoadsItsRowsAndFocusesTheEditor) {
    auto* window = new AlwaysLoadingEditor;
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::qWait(0);
    EXPECT_EQ(window->Rows().Value(QStringLiteral("I1")), QStringLiteral("012"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Four Rows - Add"));
    // The combo took the focus and dropped its list down.
    EXPECT_TRUE(QApplication::focusWidget() == window->cmbSettingsOptionsValue ||
                window->cmbSettingsOptionsValue->view()->isVisible());
    EXPECT_NE(QApplication::focusWidget(), window->lvwSettingsOptions);
    window->cmbSettingsOptionsValue->hidePopup();
    window->close();
}
