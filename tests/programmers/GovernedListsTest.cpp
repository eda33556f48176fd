// Hidden Device Configuration boxes, lists governed by Operation Preferences
// boxes and the schedule button of a window that offers no schedule, on a
// small list window declared here.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

#include "ProgrammerFixture.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/lists/ListProgrammerWindow.h"
#include "programmers/framework/lists/OptionListView.h"
#include "shell/Startup.h"

namespace {

const ProgrammerIdentity& GovernedIdentity() {
    static const ProgrammerIdentity identity = [] {
        ProgrammerIdentity id{
            "KX_TEST_GovernedProgrammer",
            "Governed Lists",
            1,
            8595,
            15050,
            11865,
            {{"LQT99xx", 1.00}},
            {{"&Close    ", "cmdClose", "Close", "Close"},
             {"&Schedule", "cmdToneSchedule", "Schedules", "Search", true}},
            {{"&Weekly Tone && Bell Schedule", "KX_GEN_ToneSchedule", {}},
             {"&Calendar Tone && Bell Schedule", "KX_GEN_ToneScheduleCalendar", {}}}};
        id.schedulesOffered = false;
        return id;
    }();
    return identity;
}

const BitBoxFrameDecl kTestConfigurationFrame{"fraDeviceConfiguration",
                                              "     Device Configuration",
                                              "chkProgramDeviceConfiguration",
                                              "chkDeviceConfiguration",
                                              "cmdClearDeviceConfiguration",
                                              "Clear All",
                                              false,
                                              {150},
                                              300,
                                              250,
                                              2950};
const BitBoxFrameDecl kTestOptionsFrame{"fraDevicePreferences",
                                        "     Operation Preferences",
                                        "chkProgramDeviceOptions",
                                        "chkDeviceOptions",
                                        "cmdClearDeviceOptions",
                                        "Clear Selected",
                                        true,
                                        {60},
                                        50,
                                        250,
                                        5500,
                                        "pbxDeviceOptionsMain",
                                        "pbxDeviceOptionsSec",
                                        "scrDeviceOptions"};

// Box 0 shown, boxes 1-2 hidden.
const std::vector<BitBoxDecl>& TestConfigurationBoxes() {
    static const std::vector<BitBoxDecl> boxes{{0, "Shown Box", {}, 0, 0, 0},
                                               {1, "Hidden One", {}, 0, 0, 1, {}, false},
                                               {2, "Hidden Two", {}, 0, 0, 2, {}, false}};
    return boxes;
}

// Option 0 opens lists A and B; option 1 opens list B alone.
const std::vector<BitBoxDecl>& TestOptionBoxes() {
    static const std::vector<BitBoxDecl> boxes{
        {0, "01 - Both Lists", {}, 0, 0, 0, {{"lvwAOptions", "lvwBOptions"}, {}}},
        {1, "02 - Second List", {}, 0, 0, 1, {{"lvwBOptions"}, {}}},
        {2, "03 - Nothing", {}, 0, 0, 2}};
    return boxes;
}

const OptionListDecl kListA{"lvwAOptions",
                            ValueColumns(3.5, 5.5, 1),
                            {TextRow(1, "Name 1", 1750, 0), TextRow(2, "Name 2", 1750, 0)}};
const OptionListDecl kListB{
    "lvwBOptions",
    ValueColumns(3.5, 5.5, 1),
    {TextRow(1, "Zone 1", 1000, 7), TextRow(2, "Zone 2", 1000, 7), TextRow(3, "Zone 3", 1000, 7)}};

const ListWindowLayout& GovernedLayout() {
    static const ListWindowLayout layout{
        {{"fraProgrammableOptions", "Programmable Options", QRect(200, 100, 8100, 9700),
          "pbxDummy_0"}},
        {&kTestConfigurationFrame, &TestConfigurationBoxes(), QRect(8500, 100, 6250, 2100), QRect(),
         QRect(4700, 1650, 1400, 345)},
        {&kTestOptionsFrame, &TestOptionBoxes(), QRect(8500, 2350, 6250, 2000),
         QRect(150, 300, 5950, 1250), QRect(4400, 1580, 1700, 345)},
        {{&kListA,
          "pbxDummy_0",
          {"lblAValue", "cmbAValue", "txtAValue", nullptr, "cmdApplyA", "cmdClearA"},
          EditorLine(QRect(150, 100, 7800, 1500), 1650, 150, 1300, 1250, 1750,
                     QRect(5000, 1635, 1250, 345), QRect(6350, 1635, 1500, 345))},
         {&kListB,
          "pbxDummy_0",
          {"lblBValue", "cmbBValue", "txtBValue", nullptr, "cmdApplyB", "cmdClearB"},
          EditorLine(QRect(150, 2200, 7800, 1500), 3750, 150, 1300, 1250, 1000,
                     QRect(5000, 3735, 1250, 345), QRect(6350, 3735, 1500, 345))}}};
    return layout;
}

class GovernedWindow : public ListProgrammerWindow {
  public:
    explicit GovernedWindow(QWidget* main)
        : ListProgrammerWindow(GovernedIdentity(), GovernedLayout(), main) {}

  protected:
    bool IdentifiesAtLoad() const override { return false; }
};

}  // namespace

class GovernedListsTest : public ProgrammerTest {
  protected:
    void SetUp() override {
        ProgrammerTest::SetUp();
        Configure(0);
        form = StartProgram(lock);
        ASSERT_NE(form, nullptr);
        governed = new GovernedWindow(form);
        governed->show();
        ASSERT_TRUE(WaitFor([this] { return governed->Loaded(); }));
        governed->chkProgramDeviceOptions->setChecked(true);
        governed->chkProgramDeviceConfiguration->setChecked(true);
    }
    void TearDown() override {
        if (governed) governed->close();
        governed = nullptr;
        ProgrammerTest::TearDown();
    }
    QCheckBox* Option(int i) const { return governed->chkDeviceOptions[static_cast<size_t>(i)]; }
    QCheckBox* Box(int i) const { return governed->chkDeviceConfiguration[static_cast<size_t>(i)]; }
    OptionListModel* Model(int list) const { return governed->models[static_cast<size_t>(list)]; }
    RowEditor* Editor(int list) const { return governed->editors[static_cast<size_t>(list)]; }
    bool Open(int list) const {
        RowEditor* e = Editor(list);
        return e->List()->isEnabled() && e->clear->isEnabled() && e->valueLabel->isEnabled();
    }

    GovernedWindow* governed = nullptr;
};

TEST_F(GovernedListsTest, HiddenBoxesStayDisabledKeepTheirBitsAndAreClearedByClearAll) {
    EXPECT_FALSE(Box(1)->isVisible());
    EXPECT_FALSE(Box(2)->isVisible());
    EXPECT_TRUE(Box(0)->isVisible());
    // The frame box enables the shown box only.
    EXPECT_TRUE(Box(0)->isEnabled());
    EXPECT_FALSE(Box(1)->isEnabled());
    EXPECT_FALSE(Box(2)->isEnabled());
    // A read sets them; they travel in the bits written back.
    governed->fraDeviceConfiguration->SetBits({true, true, true});
    EXPECT_EQ(EncodeMask(governed->ConfigurationForWrite()), "0007");
    governed->chkProgramDeviceConfiguration->setChecked(false);
    governed->chkProgramDeviceConfiguration->setChecked(true);
    EXPECT_EQ(EncodeMask(governed->ConfigurationForWrite()), "0007");
    EXPECT_FALSE(Box(2)->isEnabled());
    governed->cmdClearDeviceConfiguration->click();
    EXPECT_EQ(EncodeMask(governed->ConfigurationForWrite()), "0000");
}

TEST_F(GovernedListsTest, AListOpensWhileOneOfItsOptionBoxesIsChecked) {
    // At the opening both lists are closed.
    EXPECT_FALSE(Open(0));
    EXPECT_FALSE(Open(1));
    struct Case {
        std::vector<int> checked;
        bool aOpen;
        bool bOpen;
    };
    const Case cases[] = {{{1}, false, true},
                          {{0}, true, true},
                          {{0, 1}, true, true},
                          {{2}, false, false},
                          {{}, false, false}};
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i)
            Option(i)->setChecked(std::find(c.checked.begin(), c.checked.end(), i) !=
                                  c.checked.end());
        EXPECT_EQ(Open(0), c.aOpen) << c.checked.size();
        EXPECT_EQ(Open(1), c.bOpen) << c.checked.size();
    }
}

TEST_F(GovernedListsTest, ClosingUnchecksSelectsRowOneAndDisablesTheEditorOpeningOnlyTheList) {
    Option(0)->setChecked(true);
    Option(1)->setChecked(true);
    // Rows checked in both lists, the editor of list B enabled on row 3.
    Model(0)->SetChecked(2, true);
    governed->lists[1]->topLevelItem(2)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(Editor(1)->text->isEnabled());
    EXPECT_EQ(Editor(1)->clear->text(), "Clear Checked (1)");
    // Unchecking box 0 while box 1 stays: list A closes, list B stays open.
    Option(0)->setChecked(false);
    EXPECT_FALSE(Open(0));
    EXPECT_FALSE(Model(0)->Row(2).checked);
    EXPECT_EQ(Model(0)->Selected(), 1);
    EXPECT_FALSE(Editor(0)->text->isEnabled());
    EXPECT_TRUE(Open(1));
    EXPECT_TRUE(Model(1)->Row(3).checked);
    // Unchecking box 1 closes B: rows unchecked, row 1 selected, the editor
    // disabled, the counter renewed.
    Option(1)->setChecked(false);
    EXPECT_FALSE(Open(1));
    EXPECT_FALSE(Model(1)->Row(3).checked);
    EXPECT_EQ(Model(1)->Selected(), 1);
    EXPECT_FALSE(Editor(1)->text->isEnabled());
    EXPECT_EQ(Editor(1)->clear->text(), "Clear Checked (0)");
    // Opening again enables the list alone, not its editor.
    Option(1)->setChecked(true);
    EXPECT_TRUE(Open(1));
    EXPECT_FALSE(Editor(1)->text->isEnabled());
    // Clearing a list keeps it open.
    Model(1)->SetChecked(2, true);
    Editor(1)->clear->click();
    EXPECT_TRUE(Open(1));
    EXPECT_EQ(Model(1)->CheckedCount(), 0);
}

TEST_F(GovernedListsTest, ScheduleNotOfferedDoesNothingFromButtonToolBarOrDropDown) {
    ASSERT_EQ(governed->mnuSchedule->actions().size(), 2);
    governed->cmdToneSchedule->click();
    governed->RunToolbarKey(QStringLiteral("cmdToneSchedule"));
    auto* button = governed->tlbMenu->findChild<QToolButton*>(QStringLiteral("cmdToneSchedule"));
    ASSERT_NE(button, nullptr);
    button->click();
    QApplication::processEvents();
    EXPECT_FALSE(governed->mnuSchedule->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(governed->isEnabled());
}
