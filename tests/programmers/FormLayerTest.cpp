// The form layer of the programmer framework: field rules, looks, the locked
// list, enable rules, the secured fields and the form view, on plain widgets.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <functional>
#include <memory>

#include "programmers/framework/form/FieldRules.h"
#include "programmers/framework/form/FormBinder.h"
#include "programmers/framework/form/SecuredFields.h"
#include "support/ProgramFolderTest.h"

namespace {

// The declarations the binder is built from, kept in a function-local static so every test binds
// the same vector. The lengths show in the results: txtSerial pads to 8 digits, txtIncrement to 2,
// and txtMessage takes at most 5 typed characters. The three entries that end in true are exactly
// the names SecuredNames returns, in this order.
const std::vector<FieldDecl>& FormFields() {
    static const std::vector<FieldDecl> fields = {
        {"txtSerial", nullptr, FieldKind::Digits, 8, FieldFilter::Digits, LeaveRule::ZeroPad},
        {"txtIncrement", nullptr, FieldKind::Digits, 2, FieldFilter::Digits, LeaveRule::ZeroPad},
        {"txtFrequency", "lblFrequency", FieldKind::Frequency, 8, FieldFilter::Decimal,
         LeaveRule::Frequency, false, true},
        {"txtMessage", nullptr, FieldKind::Text, 5},
        {"cmbMode", "lblMode", FieldKind::ComboByCode, 0, FieldFilter::None, LeaveRule::None, false,
         true},
        {"cmbType", nullptr, FieldKind::ComboByCode, 0, FieldFilter::None, LeaveRule::None, false,
         true},
    };
    return fields;
}

}  // namespace

// Builds a plain widget tree whose object names match FormFields, binds it, then shows and
// activates it so that focus changes really happen and fire the leave rules.
class FormLayerTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        form = std::make_unique<QWidget>();
        // Each declared field needs a widget with its name, because Get and the binder both find
        // widgets by object name.
        for (const char* name : {"txtSerial", "txtIncrement", "txtFrequency", "txtMessage"})
            Make<QLineEdit>(name);
        for (const char* name : {"lblFrequency", "lblMode"}) Make<QLabel>(name);
        // Both lists hold codes 0, 1 and 7 at positions 0, 1 and 2, so selecting code 7 lands on
        // position 2 and Codes returns {0, 1, 7}.
        for (const char* name : {"cmbMode", "cmbType"}) {
            auto* combo = Make<QComboBox>(name);
            combo->addItem("Zero", 0);
            combo->addItem("One", 1);
            combo->addItem("Seven", 7);
        }
        Make<QCheckBox>("chkIncrement");
        edit = Make<QPushButton>("cmdEdit");
        // The enable rule makes chkIncrement turn txtIncrement on and off, and names txtIncrement
        // as the widget that takes focus when the box is checked.
        binder = new FormBinder(form.get(), FormFields(),
                                {{"chkIncrement", {"txtIncrement"}, "txtIncrement"}});
        binder->Bind();
        // Without an active window, setFocus has no effect, so no leave rule would run and the
        // focusWidget checks would fail; the assertion stops the test if activation times out.
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    void TearDown() override {
        // Destroys the form and every child widget before the base fixture tears down.
        form.reset();
        ProgramFolderTest::TearDown();
    }
    template <class W>
    W* Make(const char* name) {
        auto* w = new W(form.get());
        w->setObjectName(name);
        return w;
    }
    template <class W>
    W* Get(const char* name) {
        return form->findChild<W*>(name);
    }
    // Types into a box and leaves it for the message box.
    void TypeAndLeave(const char* name, const QString& keys) {
        auto* box = Get<QLineEdit>(name);
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, keys);
        Get<QLineEdit>("txtMessage")->setFocus();
    }

    std::unique_ptr<QWidget> form;
    FormBinder* binder = nullptr;
    QPushButton* edit = nullptr;
};

// Worked cases: "12" pads to "00000012"; in "12x4" the filter drops the x, so "124" becomes
// "00000124"; "462.75" becomes "462.7500"; "1000" is shown as "1000.0000" but raises one message
// and keeps focus in the box.
TEST_F(FormLayerTest, LeavingABoxRunsItsRule) {
    struct Case {
        const char* box;
        QString typed;
        QString shown;
        size_t messages;
        bool focusKept;
    };
    const std::vector<Case> cases = {
        {"txtSerial", "12", "00000012", 0, false},
        {"txtSerial", "", "00000000", 0, false},
        {"txtSerial", "12x4", "00000124", 0, false},  // the letter never reaches the box
        {"txtIncrement", "", "00", 0, false},
        {"txtIncrement", "7", "07", 0, false},
        {"txtFrequency", "", "000.0000", 0, false},
        {"txtFrequency", "0", "000.0000", 0, false},
        {"txtFrequency", "462.75", "462.7500", 0, false},
        {"txtFrequency", "1000", "1000.0000", 1, true},
    };
    for (const Case& c : cases) {
        messages.clear();
        TypeAndLeave(c.box, c.typed);
        // Lets queued events run, so a message box and the return of focus have happened before
        // the checks.
        QTest::qWait(0);
        EXPECT_EQ(Get<QLineEdit>(c.box)->text(), c.shown) << c.box << " " << c.typed.toStdString();
        EXPECT_EQ(messages.size(), c.messages) << c.typed.toStdString();
        EXPECT_EQ(QApplication::focusWidget() == Get<QLineEdit>(c.box), c.focusKept)
            << c.typed.toStdString();
    }
}

// Calls ApplyLeaveRule directly, with no typing and no focus change.
TEST_F(FormLayerTest, RulesOfFieldsNotTyped) {
    QLineEdit box;
    box.setText("N/A");
    FieldDecl frequency{
        "x", nullptr, FieldKind::Frequency, 8, FieldFilter::Decimal, LeaveRule::Frequency, true};
    // With acceptsNotApplicable set, "N/A" is kept and the call returns true. Once it is cleared,
    // the same text becomes "000.0000".
    EXPECT_TRUE(ApplyLeaveRule(&box, frequency));
    EXPECT_EQ(box.text(), "N/A");
    frequency.acceptsNotApplicable = false;
    ApplyLeaveRule(&box, frequency);
    EXPECT_EQ(box.text(), "000.0000");

    box.setText("67");
    ApplyLeaveRule(&box,
                   {"x", nullptr, FieldKind::PlTone, 5, FieldFilter::Decimal, LeaveRule::PlTone});
    // A PL tone of length 5 pads "67" to three digits and one decimal.
    EXPECT_EQ(box.text(), "067.0");
    FieldDecl clamp{"x", nullptr, FieldKind::Digits, 2, FieldFilter::Digits, LeaveRule::Clamp};
    clamp.clampLow = 1;
    clamp.clampHigh = 15;
    // The clamp to 1..15 maps 40 to 15, 0 to 1, empty to 1, and leaves 9 as it is.
    for (auto [in, out] : std::vector<std::pair<QString, QString>>{
             {"40", "15"}, {"0", "1"}, {"", "1"}, {"9", "9"}}) {
        box.setText(in);
        ApplyLeaveRule(&box, clamp);
        EXPECT_EQ(box.text(), out) << in.toStdString();
    }
    // A locked box keeps its text.
    box.setText("12");
    box.setReadOnly(true);
    ApplyLeaveRule(&box,
                   {"x", nullptr, FieldKind::Digits, 8, FieldFilter::Digits, LeaveRule::ZeroPad});
    EXPECT_EQ(box.text(), "12");
}

TEST_F(FormLayerTest, LengthLimitActsOnTypedKeysOnly) {
    auto* message = Get<QLineEdit>("txtMessage");
    message->setFocus();
    // Only five characters of "Room B" are accepted, because the limit is the length of 5 in
    // txtMessage's declaration.
    QTest::keyClicks(message, "Room B");
    EXPECT_EQ(message->text(), "Room ");
    // Text set by the program is never cut.
    message->setText("Room B00000012");
    EXPECT_EQ(binder->Text("txtMessage"), "Room B00000012");
    // Selected text may be typed over.
    message->selectAll();
    QTest::keyClicks(message, "Hall");
    EXPECT_EQ(message->text(), "Hall");
}

TEST_F(FormLayerTest, OpenAndClosedLooks) {
    auto* frequency = Get<QLineEdit>("txtFrequency");
    auto* label = Get<QLabel>("lblFrequency");
    // The box and its label start disabled, so the test can show that opening enables both of them
    // again.
    frequency->setEnabled(false);
    label->setEnabled(false);
    // Closing makes the box read-only with a grey style sheet, and the binder then reports it as
    // locked rather than open.
    binder->SetOpen("txtFrequency", false);
    EXPECT_TRUE(frequency->isReadOnly());
    EXPECT_TRUE(frequency->styleSheet().contains("rgb(224, 224, 224)"));
    EXPECT_TRUE(binder->IsLocked("txtFrequency"));
    EXPECT_FALSE(binder->IsOpen("txtFrequency"));
    binder->SetOpen("txtFrequency", true);
    EXPECT_FALSE(frequency->isReadOnly());
    EXPECT_TRUE(frequency->styleSheet().isEmpty());
    EXPECT_TRUE(frequency->isEnabled());
    EXPECT_TRUE(label->isEnabled());
    EXPECT_TRUE(binder->IsOpen("txtFrequency"));
}

TEST_F(FormLayerTest, LockedListShowsItsEntryAndRefusesChanges) {
    auto* combo = Get<QComboBox>("cmbMode");
    combo->setCurrentIndex(1);
    binder->SetOpen("cmbMode", false);
    combo->setFocus();
    // Keys, a wheel notch, a click and F4 all try to change or drop down the list; none of them
    // may move it off "One" or show the popup.
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End, Qt::Key_S})
        QTest::keyClick(combo, key);
    // A vertical delta of -120 is one wheel notch downward.
    QWheelEvent wheel(QPointF(5, 5), combo->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(combo, &wheel);
    QTest::mouseClick(combo, Qt::LeftButton);
    QTest::keyClick(combo, Qt::Key_F4);
    EXPECT_EQ(combo->currentIndex(), 1);
    EXPECT_EQ(combo->currentText(), "One");
    EXPECT_FALSE(combo->view()->isVisible());
    // The program still selects; an unlocked list takes keys again.
    EXPECT_TRUE(binder->SelectCode("cmbMode", 7, CodeStart::FirstEntry));
    EXPECT_EQ(combo->currentIndex(), 2);
    binder->SetOpen("cmbMode", true);
    QTest::keyClick(combo, Qt::Key_Up);
    EXPECT_EQ(combo->currentIndex(), 1);
}

TEST_F(FormLayerTest, EnableRuleFollowsItsCheckBox) {
    auto* check = Get<QCheckBox>("chkIncrement");
    auto* increment = Get<QLineEdit>("txtIncrement");
    increment->setEnabled(false);
    Get<QLineEdit>("txtSerial")->setFocus();
    // The first click checks the box, enables txtIncrement and moves focus to it. The second click
    // disables the box again, and focus stays on txtSerial.
    check->click();
    EXPECT_TRUE(increment->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), increment);
    Get<QLineEdit>("txtSerial")->setFocus();
    check->click();
    EXPECT_FALSE(increment->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), Get<QLineEdit>("txtSerial"));
    // A checked state set by the program also applies the rule.
    check->setChecked(true);
    EXPECT_TRUE(increment->isEnabled());
}

TEST_F(FormLayerTest, SecuredFieldsUnlockOnceAndDisableEdit) {
    for (const QString& name : binder->SecuredNames()) binder->SetOpen(name, false);
    EXPECT_EQ(binder->SecuredNames(), (std::vector<QString>{"txtFrequency", "cmbMode", "cmbType"}));
    auto* secured = new SecuredFields(binder, edit);
    secured->SetEditQuestion("Edit these fields?");
    // Answering No to the edit question leaves every secured field locked, and exactly one message
    // is asked.
    Answer(msg::kResultNo);
    edit->click();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_FALSE(secured->Unlocked());
    EXPECT_TRUE(binder->IsLocked("txtFrequency"));

    Get<QComboBox>("cmbMode")->setEnabled(false);
    Get<QComboBox>("cmbType")->setEnabled(false);
    // The policy decides each field: Open opens txtFrequency; UnlockOnly removes the lock on
    // cmbMode but leaves it disabled; Leave keeps cmbType locked. After unlocking, the edit button
    // is disabled.
    secured->Unlock([](const QString& name) {
        if (name == "cmbMode") return SecuredOpen::UnlockOnly;
        if (name == "cmbType") return SecuredOpen::Leave;
        return SecuredOpen::Open;
    });
    EXPECT_TRUE(binder->IsOpen("txtFrequency"));
    EXPECT_FALSE(binder->IsLocked("cmbMode"));
    EXPECT_FALSE(Get<QComboBox>("cmbMode")->isEnabled());
    EXPECT_TRUE(binder->IsLocked("cmbType"));
    EXPECT_FALSE(edit->isEnabled());
}

TEST_F(FormLayerTest, FollowersRunOnEverySelectionOnce) {
    auto* combo = Get<QComboBox>("cmbMode");
    combo->setCurrentIndex(1);
    std::vector<int> seen;
    // The follower records the position at each call, so both the count and the order of calls are
    // checked.
    binder->Follow("cmbMode", [&] { seen.push_back(combo->currentIndex()); });
    struct Step {
        const char* how;
        std::function<void()> select;
        std::vector<int> seen;
    };
    // Setting the entry already shown still runs the follower once, and -1 twice runs it twice.
    // SelectCode with FirstEntry runs it for position 0 and then for 2. Position 9 is past the
    // list and runs nothing. The user's Up from 2 runs it once at 1.
    const std::vector<Step> steps = {
        // The entry already shown, as a read brings it.
        {"same entry", [&] { binder->SetPosition("cmbMode", 1); }, {1}},
        {"another entry", [&] { binder->SetPosition("cmbMode", 2); }, {2}},
        {"no entry twice",
         [&] {
             binder->SetPosition("cmbMode", -1);
             binder->SetPosition("cmbMode", -1);
         },
         {-1, -1}},
        {"by code, start entry first",
         [&] { binder->SelectCode("cmbMode", 7, CodeStart::FirstEntry); },
         {0, 2}},
        {"past the list", [&] { binder->SetPosition("cmbMode", 9); }, {}},
        {"the user",
         [&] {
             combo->setFocus();
             QTest::keyClick(combo, Qt::Key_Up);
         },
         {1}},
    };
    for (const Step& step : steps) {
        seen.clear();
        step.select();
        EXPECT_EQ(seen, step.seen) << step.how;
    }
    // Another list keeps its own signal only.
    seen.clear();
    // A selection on cmbType must not run the follower that is tied to cmbMode.
    binder->SetPosition("cmbType", Get<QComboBox>("cmbType")->currentIndex());
    EXPECT_TRUE(seen.empty());
}

TEST_F(FormLayerTest, BinderIsTheFormView) {
    FormView& view = *binder;
    EXPECT_EQ(view.Codes("cmbType"), (std::vector<int>{0, 1, 7}));
    // Position -1 has no code, so Code gives nullopt. Position 2 gives 7, and position 9 is
    // ignored.
    view.SetPosition("cmbType", -1);
    EXPECT_EQ(view.Code("cmbType"), std::nullopt);
    view.SetPosition("cmbType", 2);
    EXPECT_EQ(view.Code("cmbType"), 7);
    view.SetPosition("cmbType", 9);  // past the list: unchanged
    EXPECT_EQ(view.Position("cmbType"), 2);
    view.SetText("chkIncrement", "Program Button &1");
    EXPECT_EQ(view.Text("chkIncrement"), "Program Button &1");
    // The accessible name is the text without the & mnemonic marker.
    EXPECT_EQ(Get<QCheckBox>("chkIncrement")->accessibleName(), "Program Button 1");
    view.SetChecked("chkIncrement", true);
    EXPECT_TRUE(view.Checked("chkIncrement"));
    view.SetVisible("txtSerial", false);
    EXPECT_FALSE(view.IsVisible("txtSerial"));
    // An unknown field name gives empty text.
    EXPECT_EQ(view.Text("noSuchField"), "");
}

namespace {

// A form view that records the list selections it is asked for.
class FakeFormView : public FormView {
  public:
    // Entry 0 carries the code -1, so selecting -1 is found at position 0.
    std::vector<int> codes = {-1, 3, 4, 5};
    int position = 2;
    // Records every SetPosition call in order, including the start selection SelectCode makes
    // before it searches.
    std::vector<int> selections;

    QString Text(const QString&) const override { return {}; }
    void SetText(const QString&, const QString&) override {}
    bool Checked(const QString&) const override { return false; }
    void SetChecked(const QString&, bool) override {}
    int Position(const QString&) const override { return position; }
    // Stores the position so that Code, which reads Position and Codes, reports the last selection
    // made.
    void SetPosition(const QString&, int p) override {
        position = p;
        selections.push_back(p);
    }
    std::vector<int> Codes(const QString&) const override { return codes; }
    bool IsOpen(const QString&) const override { return true; }
    void SetOpen(const QString&, bool) override {}
    bool IsLocked(const QString&) const override { return false; }
    bool IsVisible(const QString&) const override { return true; }
    void SetVisible(const QString&, bool) override {}
    void SetCaption(const QString&) override {}
    QString Caption() const override { return {}; }
    void ShowCaption() override {}
    void StartProgress(int) override {}
    void StepProgress() override {}
    void HideProgress() override {}
    void MarkStepFailed() override {}
    void DeviceIdentified(bool) override {}
    bool SerialLocked() const override { return false; }
    QString Serial() const override { return {}; }
    void SetSerial(const QString&) override {}
    bool SerialAutoIncrement() const override { return false; }
    QString SerialIncrement() const override { return {}; }
    bool ProgramConfiguration() const override { return false; }
    bool Configured(int) const override { return false; }
    std::vector<bool> ConfigurationForWrite() override { return {}; }
    bool ProgramOptions() const override { return false; }
    std::vector<bool> OptionBits() const override { return {}; }
};

}  // namespace

// SelectCode first selects the start (0, or -1 for NoEntry), then the entry holding the code.
// FirstEntry 5 gives {0, 3}. FirstEntry 9 stays on 0, whose code is -1, and returns false. NoEntry
// 4 gives {-1, 2}. NoEntry 9 stays on -1, so Code gives nullopt.
TEST(FormViewTest, SelectByCodeStartsWhereAsked) {
    struct Case {
        CodeStart start;
        int code;
        bool found;
        std::vector<int> selections;
        std::optional<int> selectedCode;
    };
    const std::vector<Case> cases = {
        {CodeStart::FirstEntry, 5, true, {0, 3}, 5},
        {CodeStart::FirstEntry, 9, false, {0}, -1},
        {CodeStart::FirstEntry, -1, true, {0}, -1},
        {CodeStart::NoEntry, 4, true, {-1, 2}, 4},
        {CodeStart::NoEntry, 9, false, {-1}, std::nullopt},
    };
    for (const Case& c : cases) {
        FakeFormView view;
        EXPECT_EQ(view.SelectCode("cmb", c.code, c.start), c.found) << c.code;
        EXPECT_EQ(view.selections, c.selections) << c.code;
        EXPECT_EQ(view.Code("cmb"), c.selectedCode) << c.code;
    }
    // With an empty list, SelectCode returns false and makes no selection at all, not even the
    // start one.
    FakeFormView empty;
    empty.codes.clear();
    empty.position = -1;
    EXPECT_FALSE(empty.SelectCode("cmb", 0, CodeStart::FirstEntry));
    EXPECT_TRUE(empty.selections.empty());
}
