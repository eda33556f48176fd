// Hidden Device Configuration boxes, lists governed by Operation Preferences
// boxes, the schedule button of a window that offers no schedule, the row
// editor's kept text, auto-increment box and cut frequency, rows' wire
// parameters and the alignment's second query, on a small list window
// declared here.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <atomic>

#include "ProgrammerFixture.h"
#include "TestOptionsFrame.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/ListRowsIO.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/jobs/ProgramRun.h"
#include "programmers/framework/lists/ListProgrammerWindow.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/framework/shell/AlignmentUpDown.h"
#include "serial/KX_SerialComm.h"
#include "serial/TickCounter.h"
#include "shell/Startup.h"

namespace {

ProgrammerIdentity MakeGovernedIdentity() {
    ProgrammerIdentity id{"KX_TEST_GovernedProgrammer",
                          "Governed Lists",
                          1,
                          8595,
                          15050,
                          11865,
                          {{"LQT36xx", 1.00}},
                          {{"&Close    ", "cmdClose", "Close", "Close"},
                           {"&Schedule", "cmdToneSchedule", "Schedules", "Search", true}},
                          {{"&Weekly Tone && Bell Schedule", "KX_GEN_ToneSchedule", {}},
                           {"&Calendar Tone && Bell Schedule", "KX_GEN_ToneScheduleCalendar", {}}}};
    // With schedulesOffered false, the button, toolbar key and drop-down all do nothing, though
    // the menu still holds both entries.
    id.schedulesOffered = false;
    // The zero alignment feature is the only service change; RequeryIdentity below adds the
    // timing.
    id.service.alignmentFeature = 0;
    return id;
}

// The identity is held in a function-local static, so the reference handed to each window lives
// for the whole program.
const ProgrammerIdentity& GovernedIdentity() {
    static const ProgrammerIdentity identity = MakeGovernedIdentity();
    return identity;
}

// The same window whose second alignment query waits 60 ticks and reports
// its silence.
const ProgrammerIdentity& RequeryIdentity() {
    // A copy of the governed identity: 40 ticks for the first alignment query, 60 for the second,
    // and the silence message turned on.
    static const ProgrammerIdentity identity = [] {
        ProgrammerIdentity id = MakeGovernedIdentity();
        id.service.alignmentQueryTicks = 40;
        id.service.alignmentRequeryTicks = 60;
        id.service.requerySilenceMessage = true;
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

// Box 0 shown, boxes 1-2 hidden.
const std::vector<BitBoxDecl>& TestConfigurationBoxes() {
    // The trailing false on boxes 1 and 2 is what the test sees as hidden boxes. Box 0 omits it
    // and shows.
    static const std::vector<BitBoxDecl> boxes{{0, "Shown Box", {}, 0, 0, 0},
                                               {1, "Hidden One", {}, 0, 0, 1, {}, false},
                                               {2, "Hidden Two", {}, 0, 0, 2, {}, false}};
    return boxes;
}

// Option 0 opens lists A and B; option 1 opens list B alone.
const std::vector<BitBoxDecl>& TestOptionBoxes() {
    // Each box's first group names the lists it governs, so list B is governed by two boxes and
    // list A by one. Box 2 governs none.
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

// Row 1 a combo with the auto-increment box, row 2 a text box that keeps its
// text, row 3 the FM frequency cut to its five characters.
RowDecl AutoIncrementCombo() {
    // autoIncrementBox shows the editor's per-row auto-increment check box while this row is
    // current.
    RowDecl r = ComboRow(1, "Station ID", Vocabulary::TwoDigitOrNa, 0, 1250);
    r.autoIncrementBox = true;
    return r;
}
RowDecl KeptText() {
    // keepsText makes the editor keep its last text when it moves to a row with an empty value.
    RowDecl r = TextRow(2, "Zone", 800, 7, KeyFilterKind::Digits, TextRule::ZeroPad);
    r.keepsText = true;
    return r;
}
const OptionListDecl kListC{
    "lvwCOptions",
    ValueColumns(3.5, 5.5, 1),
    {AutoIncrementCombo(), KeptText(),
     TextRow(3, "Frequency (MHz)", 600, 5, KeyFilterKind::Decimal, TextRule::FmFrequencyCut), [] {
         RowDecl r = TextRow(4, "Zone Too", 800, 7);
         r.keepsText = true;
         return r;
     }()}};

EditorPlaces ListCLine() {
    EditorPlaces e = EditorLine(QRect(150, 4300, 7800, 1500), 5850, 150, 1300, 1250, 800,
                                QRect(5000, 5835, 1250, 345), QRect(6350, 5835, 1500, 345));
    // rowAutoIncrement places the check box that list C's layout names chkCAutoIncrement.
    e.rowAutoIncrement = QRect(2700, 5890, 1500, 255);
    return e;
}

// Each entry ties a list declaration to its frame, to the editor widget names and to their places.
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
                     QRect(5000, 3735, 1250, 345), QRect(6350, 3735, 1500, 345))},
         {&kListC,
          "pbxDummy_0",
          {"lblCValue",
           "cmbCValue",
           "txtCValue",
           nullptr,
           "cmdApplyC",
           "cmdClearC",
           {},
           nullptr,
           false,
           "chkCAutoIncrement"},
          ListCLine()}}};
    return layout;
}

class GovernedWindow : public ListProgrammerWindow {
  public:
    explicit GovernedWindow(QWidget* main, const ProgrammerIdentity& identity = GovernedIdentity())
        : ListProgrammerWindow(identity, GovernedLayout(), main) {}

  protected:
    // Skipping identification at load lets the window open and report Loaded without a device.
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
        // Both program boxes are checked, so that the frames' own boxes start enabled.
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
    // A list counts as open only when the list, its Clear button and its value label are all
    // enabled.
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
    // Re-enabling the frame enables only the shown box; Clear All still clears the hidden bits.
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
    // A list opens while any of its boxes is checked. B opens with box 0 or 1, A only with box 0,
    // and box 2 opens nothing.
    const Case cases[] = {{{1}, false, true},
                          {{0}, true, true},
                          {{0, 1}, true, true},
                          {{2}, false, false},
                          {{}, false, false}};
    for (const Case& c : cases) {
        // Every box is set in each case, so no state carries over from the previous case.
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
    // Checking row 3 through the view enables list B's editor and raises its counter to 1.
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
    // Both schedule actions stay in the menu. All three routes must leave it hidden, with no popup
    // and the window enabled.
    ASSERT_EQ(governed->mnuSchedule->actions().size(), 2);
    governed->cmdToneSchedule->click();
    governed->RunToolbarKey(QStringLiteral("cmdToneSchedule"));
    auto* button = governed->tlbMenu->findChild<QToolButton*>(QStringLiteral("cmdToneSchedule"));
    ASSERT_NE(button, nullptr);
    button->click();
    // processEvents lets a popup queued by the click show before the checks run.
    QApplication::processEvents();
    EXPECT_FALSE(governed->mnuSchedule->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(governed->isEnabled());
}

// The row editor's additions, on list C of the same window.
TEST_F(GovernedListsTest, AKeptTextBoxOffersTheLastTextForAnEmptyRow) {
    OptionListView* c = governed->lists[2];
    RowEditor* e = Editor(2);
    Model(2)->SetValue(2, "1234567");
    c->setCurrentItem(c->topLevelItem(1));  // row 2 shows its value
    EXPECT_EQ(e->text->text(), "1234567");
    // Row 4 is empty and keepsText, so the editor still shows row 2's text. Checking row 4 then
    // stores that text as its value.
    c->setCurrentItem(c->topLevelItem(3));  // row 4, empty, keeps it
    EXPECT_EQ(e->text->text(), "1234567");
    c->topLevelItem(3)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(Model(2)->Row(4).value, "1234567");
    // A row without the flag shows its own (empty) value.
    c->setCurrentItem(c->topLevelItem(2));
    EXPECT_EQ(e->text->text(), "");
}

TEST_F(GovernedListsTest, TheAutoIncrementBoxWritesItsRowAtOnceAndFollowsTheRow) {
    OptionListView* c = governed->lists[2];
    RowEditor* e = Editor(2);
    ASSERT_NE(e->rowAutoIncrement, nullptr);
    EXPECT_EQ(e->rowAutoIncrement->objectName(), "chkCAutoIncrement");
    // Checking row 1 shows and enables the box, and autoInc starts at "No".
    c->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_TRUE(e->rowAutoIncrement->isVisible());
    EXPECT_TRUE(e->rowAutoIncrement->isEnabled());
    EXPECT_EQ(Model(2)->Row(1).autoInc, "No");
    e->combo->setCurrentIndex(e->combo->findText("07"));
    // The click writes "Yes" into the row at once, and the combo's value "07" is stored with it.
    e->rowAutoIncrement->click();
    EXPECT_EQ(Model(2)->Row(1).autoInc, "Yes");
    EXPECT_EQ(Model(2)->Row(1).value, "07");
    e->rowAutoIncrement->click();
    EXPECT_EQ(Model(2)->Row(1).autoInc, "No");
    // The combo's focus leaves the default button alone while the box
    // shows; the box's focus makes Apply && Next the default.
    governed->activateWindow();
    // The default button is cleared first, so the checks see only what focus sets.
    governed->SetDefaultButton(nullptr);
    e->combo->setFocus();
    QApplication::processEvents();
    e->combo->hidePopup();
    EXPECT_EQ(governed->DefaultButton(), nullptr);
    e->rowAutoIncrement->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(governed->DefaultButton(), e->apply);
    // Other rows hide it; Clear disables it.
    c->setCurrentItem(c->topLevelItem(1));
    EXPECT_FALSE(e->rowAutoIncrement->isVisible());
    c->setCurrentItem(c->topLevelItem(0));
    e->clear->click();
    EXPECT_FALSE(e->rowAutoIncrement->isEnabled());
}

TEST_F(GovernedListsTest, TheCutFrequencyRuleDropsTheSecondDecimalBeforeTheRangeTest) {
    struct Case {
        const char* typed;
        const char* stored;  // null: refused with the message, focus kept
    };
    // Traced: "88.57" is cut to 88.5 and stored as "088.5", while "101" becomes "101.0". Limits 80
    // and 110 are inclusive, so "110" passes while "79.9", "110.1" and empty text are refused.
    const Case cases[] = {{"88.5", "088.5"}, {"88.57", "088.5"}, {"101", "101.0"}, {"110", "110.0"},
                          {"79.9", nullptr}, {"110.1", nullptr}, {"", nullptr}};
    OptionListView* c = governed->lists[2];
    RowEditor* e = Editor(2);
    governed->activateWindow();
    for (const Case& k : cases) {
        // Unchecking, clearing and checking again gives each case row 3 selected with an empty
        // value.
        c->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
        Model(2)->SetValue(3, QString());
        c->topLevelItem(2)->setCheckState(0, Qt::Checked);
        messages.clear();
        e->text->setText(QString::fromLatin1(k.typed));
        e->apply->click();
        if (k.stored) {
            EXPECT_EQ(Model(2)->Row(3).value, k.stored) << k.typed;
            EXPECT_TRUE(messages.empty()) << k.typed;
        } else {
            ASSERT_EQ(messages.size(), 1u) << k.typed;
            EXPECT_EQ(messages[0].text,
                      "Please enter a frequency between 80 MHz and 110 MHz (0.1 MHz Steps).");
            // On refusal, row 3 stays selected and focus returns to the text box.
            EXPECT_EQ(Model(2)->Selected(), 3) << k.typed;
            EXPECT_EQ(QApplication::focusWidget(), e->text) << k.typed;
        }
    }
}

TEST(RowEditorVocabularyTest, TheStationListsFillTheirCombos) {
    struct Case {
        Vocabulary vocabulary;
        int count;
        const char* first;
        const char* last;
    };
    // Each vocabulary's item count and end items. Passing 1 leaves the combo at index 1.
    const Case cases[] = {{Vocabulary::TwoDigitOrNa, 99, "01", "99"},
                          {Vocabulary::DefaultLevelFour, 5, "0 - Default", "4 - High"},
                          {Vocabulary::LevelFour, 4, "1 - Low", "4 - High"},
                          {Vocabulary::OneToFour, 4, "1", "4"},
                          {Vocabulary::OneToNine, 9, "1", "9"},
                          {Vocabulary::LevelFourAlt, 4, "1 - Low", "4 - High"}};
    for (const Case& c : cases) {
        QComboBox combo;
        LoadVocabularyCombo(&combo, c.vocabulary, 1);
        ASSERT_EQ(combo.count(), c.count) << c.first;
        EXPECT_EQ(combo.itemText(0), c.first);
        EXPECT_EQ(combo.itemText(c.count - 1), c.last);
        EXPECT_EQ(combo.currentIndex(), 1);
    }
}

TEST(RowParameterTest, TheRowNumberPlusItsOffsetInOneOrTwoDigits) {
    struct Case {
        int digits;
        int offset;
        int row;
        const char* parameter;
    };
    // The parameter is the row plus the offset, zero-padded to the digit count. Row 5 with 2
    // digits gives "05", row 10 with offset -1 gives "9", and 0 digits gives "".
    const Case cases[] = {{1, 0, 3, "3"},  {2, 0, 5, "05"},  {2, 0, 99, "99"},
                          {1, -1, 1, "0"}, {1, -1, 10, "9"}, {0, 0, 4, ""}};
    for (const Case& c : cases) {
        RowWire wire;
        wire.rowDigits = c.digits;
        wire.rowOffset = c.offset;
        EXPECT_EQ(RowParameter(wire, c.row), c.parameter) << c.digits << c.offset << c.row;
    }
}

// Reads and writes with the row's parameter go on the line as the device
// expects them.
class RowWireLineTest : public ProgrammerTest {};

TEST_F(RowWireLineTest, QueriesAndWritesCarryTheRowParameter) {
    devsim::DeviceSimulator& device = AddDevice("LQT36xx", 1);
    device.AddHandler(
        [](const std::string& line) -> std::optional<std::string> {
            // Row 2's query answers a 16-character name with a trailing star, while other ISN
            // queries get an empty reply. Writes are acknowledged, and any other line gets
            // nullopt.
            if (line == "?ISN02") return std::string("Lobby           *\r");
            if (line.rfind("?ISN", 0) == 0) return std::string();  // silent
            if (line.rfind("PISN", 0) == 0 || line.rfind("PPZC", 0) == 0) return std::string("*\r");
            return std::nullopt;
        },
        true);
    Configure(1);
    form = StartProgram(lock);
    ASSERT_NE(form, nullptr);
    // The two name rows query ?ISN and write PISN with a two-digit row parameter. The Zone row has
    // no query and writes PPZC with one digit and offset -1, so row 3 sends PPZC2 followed by its
    // value.
    const OptionListDecl names{
        "lvwNames",
        ValueColumns(3.5, 5.5, 1),
        {WithWire(TextRow(1, "One", 1750, 0),
                  {"?ISN", 16, [](const QString& v) { return v.trimmed(); }, "PISN",
                   [](const QString& v) { return v; }, 0, 0, 2, 0}),
         WithWire(TextRow(2, "Two", 1750, 0),
                  {"?ISN", 16, [](const QString& v) { return v.trimmed(); }, "PISN",
                   [](const QString& v) { return v; }, 0, 0, 2, 0}),
         WithWire(TextRow(3, "Zone", 800, 7),
                  {nullptr, 0, nullptr, "PPZC", [](const QString& v) { return v; }, 0, 0, 1, -1})}};
    OptionListModel model(names);
    {
        DeviceSession session;
        ASSERT_TRUE(PingDevice(20));
        ReadListRows(&model, {});
        model.SetValue(3, "0001234");
        EXPECT_TRUE(ProgramRun::WriteRow(&model, 2));
        EXPECT_TRUE(ProgramRun::WriteRow(&model, 3));
    }
    // Row 1's empty reply leaves its value empty. Row 2's reply is trimmed to "Lobby".
    EXPECT_EQ(model.Row(1).value, "");
    EXPECT_EQ(model.Row(2).value, "Lobby");
    std::vector<std::string> sent;
    for (const std::string& line : device.TranscriptLines())
        if (line.rfind("?ISN", 0) == 0 || line.rfind("PISN", 0) == 0 || line.rfind("PPZC", 0) == 0)
            sent.push_back(line);
    // Row 3 was not read, since it has no query, and row 1 was not written.
    EXPECT_EQ(sent, (std::vector<std::string>{"?ISN01", "?ISN02", "PISN02Lobby", "PPZC20001234"}));
}

// The alignment's second query: its own wait and, where the window asks, the
// communication message when it is silent.
class AlignmentRequeryTest : public ProgrammerTest {
  protected:
    void Open(const ProgrammerIdentity& identity) {
        devsim::DeviceSimulator& device = AddDevice("LQT36xx", 1);
        device.AddHandler(
            [this](const std::string& line) -> std::optional<std::string> {
                // Only the first ?FO is answered, with +3. The second query after PFO gets an
                // empty reply, so that query goes unanswered.
                if (line == "?FO") return foAnswers_++ == 0 ? std::string("+3*\r") : std::string();
                if (line.rfind("PFO", 0) == 0 || line.rfind("TT", 0) == 0)
                    return std::string("*\r");
                return std::nullopt;
            },
            true);
        sim = &device;
        Configure(1);
        form = StartProgram(lock);
        ASSERT_NE(form, nullptr);
        governed = new GovernedWindow(form, identity);
        governed->show();
        ASSERT_TRUE(WaitFor([this] { return governed->Loaded(); }));
        messages.clear();
        sim->ClearTranscript();
    }
    void TearDown() override {
        if (governed) governed->close();
        governed = nullptr;
        ProgrammerTest::TearDown();
    }
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const std::string& line : sim->TranscriptLines())
            if (line == "?FO" || line.rfind("PFO", 0) == 0 || line.rfind("TT", 0) == 0)
                out.push_back(line);
        return out;
    }

    GovernedWindow* governed = nullptr;
    std::atomic<int> foAnswers_{0};
};

TEST_F(AlignmentRequeryTest, ASilentSecondQueryIsReportedWhereTheWindowAsks) {
    Open(RequeryIdentity());
    governed->updFrequencyAlignment->setValue(5);
    const int32_t before = CurrentTick();
    governed->cmdFrequencyAlignment->click();
    // The second query waits out its 60 requery ticks before the alignment ends.
    EXPECT_GE(CurrentTick() - before, 60);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"?FO", "PFO+5", "?FO"}));
    // The single message is the silence report, because requerySilenceMessage is set.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(governed->cmdFrequencyAlignment->text(), "&Align");
    EXPECT_TRUE(governed->cmdClose->isEnabled());
    EXPECT_TRUE(governed->updFrequencyAlignment->isEnabled());
}

TEST_F(AlignmentRequeryTest, OtherWindowsStaySilentAboutIt) {
    Open(GovernedIdentity());
    governed->updFrequencyAlignment->setValue(5);
    governed->cmdFrequencyAlignment->click();
    // The same exchange, but this identity leaves the silence message off, so no box shows.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"?FO", "PFO+5", "?FO"}));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(governed->cmdFrequencyAlignment->text(), "&Align");
}
