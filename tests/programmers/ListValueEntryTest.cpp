// The value editors of every list window the program registers, one case per
// kind of value box: a value typed or picked reaches its row (leaving the
// box, Return, Program) and a box reached with Tab takes what is typed.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <set>

#include "ProgrammerFixture.h"
#include "platform/TaskWindow.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/lists/ListProgrammerWindow.h"
#include "programmers/framework/lists/OptionListView.h"
#include "shell/Startup.h"
#include "shell/TaskWindowFactory.h"

namespace {

const QString kFmMessage =
    QStringLiteral("Please enter a frequency between 80 MHz and 110 MHz (0.1 MHz Steps).");

// What the user types into a text box of a rule, and what the box holds once
// left (`limit` digits for the zero-padded boxes).
struct TypedText {
    QString typed;
    std::function<QString(int limit)> left;
};

TypedText Typed(const RowDecl& row) {
    auto same = [](const QString& t) { return [t](int) { return t; }; };
    switch (row.rule) {
        case TextRule::ClampTo299:
            return {"345", same("299")};
        case TextRule::ZeroPad:
            return {"30", [](int limit) { return QString("30").rightJustified(limit, '0'); }};
        case TextRule::CapcodeLimit:
            return {"0", same("0000001")};
        case TextRule::FmFrequency:
            return {"88.5", same("088.50")};
        case TextRule::FmFrequencyCut:
            return {"88.5", same("088.5")};
        case TextRule::None:
            break;
    }
    switch (row.filter) {
        case KeyFilterKind::Digits:
            return {"42", same("42")};
        case KeyFilterKind::Decimal:
            return {"4.2", same("4.2")};
        case KeyFilterKind::None:
            break;
    }
    return {"Bells A", same("Bells A")};
}

bool Refuses(const RowDecl& row) {
    return row.rule == TextRule::FmFrequency || row.rule == TextRule::FmFrequencyCut;
}

// One value box of a list: the first row of each kind the window lets the
// user check.
struct Box {
    QString window;
    int list;
    int row;
    QString kind;
    QString Name() const {
        return QStringLiteral("%1 list %2 row %3 (%4)").arg(window).arg(list).arg(row).arg(kind);
    }
};

QString KindOf(const OptionListDecl& list, const RowDecl& row) {
    if (list.IsCapcodeList()) return "capcode";
    switch (row.editor) {
        case EditorKind::Combo:
        case EditorKind::Channel:
            return "combo";
        case EditorKind::ColourLevels:
            return "colour levels";
        case EditorKind::Text:
            return QStringLiteral("text rule %1 filter %2 %3")
                .arg(static_cast<int>(row.rule))
                .arg(static_cast<int>(row.filter))
                .arg(row.storesOnLeave ? "stored on leaving" : "");
        default:
            return QString();
    }
}

}  // namespace

class ListValueEntryTest : public ProgrammerTest {
  protected:
    void SetUp() override {
        ProgrammerTest::SetUp();
        Configure(0);
        form = StartProgram(lock);
        ASSERT_NE(form, nullptr);
    }
    void TearDown() override {
        Close();
        ProgrammerTest::TearDown();
    }

    // The list windows the program registers.
    static QStringList ListWindows() {
        QStringList names;
        for (const QString& name : RegisteredTaskWindows()) {
            TaskWindowContext context;
            context.mainWindow = nullptr;  // made to be asked, never shown
            QWidget* w = CreateTaskWindow(name, context);
            if (qobject_cast<ListProgrammerWindow*>(w)) names << name;
            delete w;
        }
        return names;
    }

    // Opens the window with every configuration and option box checked and
    // the channel table confirmed, so that every row may be checked.
    ListProgrammerWindow* Open(const QString& name) {
        Close();
        TaskWindowContext context;
        context.mainWindow = form;
        list = qobject_cast<ListProgrammerWindow*>(CreateTaskWindow(name, context));
        if (!list) return nullptr;
        platform::ShowTaskWindow(list, form);
        if (!WaitFor([this] { return list->Loaded(); })) return nullptr;
        list->chkProgramDeviceConfiguration->setChecked(true);
        for (QCheckBox* box : list->chkDeviceConfiguration)
            if (box->isEnabled()) box->setChecked(true);
        list->chkProgramDeviceOptions->setChecked(true);
        for (QCheckBox* box : list->chkDeviceOptions)
            if (box->isEnabled()) box->setChecked(true);
        list->SetChannelFrequencyConfirmed(true);
        list->activateWindow();
        if (!QTest::qWaitForWindowActive(list)) ADD_FAILURE() << "the window is not active";
        messages.clear();
        return list;
    }
    void Close() {
        if (!list) return;
        list->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        list = nullptr;
    }

    // The value boxes of every registered list window, one per list and kind.
    std::vector<Box> Boxes(const std::function<bool(RowEditor*, const RowDecl&)>& keep) {
        std::vector<Box> boxes;
        for (const QString& name : ListWindows()) {
            if (!Open(name)) {
                ADD_FAILURE() << name.toStdString() << " does not open";
                continue;
            }
            for (size_t l = 0; l < list->editors.size(); ++l) {
                RowEditor* editor = list->editors[l];
                if (!editor->List()->isVisible()) continue;
                std::set<QString> kinds;
                const OptionListDecl& decl = editor->Model()->Decl();
                for (const RowDecl& row : decl.rows) {
                    const QString kind = KindOf(decl, row);
                    if (kind.isEmpty() || kinds.count(kind) || !list->RowRuleHolds(row) ||
                        !keep(editor, row))
                        continue;
                    kinds.insert(kind);
                    boxes.push_back({name, static_cast<int>(l), row.number, kind});
                }
            }
        }
        return boxes;
    }

    // Opens the box's window (when another is open), checks its row and
    // shows its editor with the focus in it.
    RowEditor* Reach(const Box& box) {
        if (!list || list->objectName() != box.window)
            if (!Open(box.window)) return nullptr;
        RowEditor* editor = list->editors[static_cast<size_t>(box.list)];
        // (A drop-down list closed by the case before gives the activation
        // back late on this platform.)
        QApplication::processEvents();
        list->activateWindow();
        if (!QTest::qWaitForWindowActive(list)) ADD_FAILURE() << "the window is not active";
        editor->RowCheckChanged(box.row, true);
        QApplication::processEvents();
        messages.clear();
        return editor;
    }

    // The user changes the editor of the checked row without leaving it;
    // returns the row Value the change stands for (empty: nothing to change).
    static QString Edit(RowEditor* editor, const RowDecl& row, const QString& typed = {}) {
        if (editor->IsCapcodes() || row.editor == EditorKind::Text) {
            QLineEdit* box = editor->text;
            box->setFocus();
            box->selectAll();
            const QString text = typed.isEmpty()
                                     ? editor->IsCapcodes() ? QString("1234567") : Typed(row).typed
                                     : typed;
            QTest::keyClicks(box, text);
            return box->text();
        }
        QComboBox* combo =
            row.editor == EditorKind::ColourLevels ? editor->colourLevels.front() : editor->combo;
        if (combo->count() < 2) return QString();
        combo->setFocus();
        const bool last = combo->currentIndex() + 1 >= combo->count();
        QTest::keyClick(combo, last ? Qt::Key_Up : Qt::Key_Down);
        if (row.editor == EditorKind::Channel) return QString::number(combo->currentData().toInt());
        if (row.editor != EditorKind::ColourLevels) return combo->currentText();
        QStringList parts;
        for (QComboBox* level : editor->colourLevels) parts << level->currentText();
        return parts.join(", ");
    }

    // Runs `body` on each value box `keep` takes, its row checked and its
    // editor shown.
    void ForEachBox(const std::function<bool(RowEditor*, const RowDecl&)>& keep,
                    const std::function<void(const Box&, RowEditor*, const RowDecl&)>& body) {
        const std::vector<Box> boxes = Boxes(keep);
        ASSERT_FALSE(boxes.empty());
        for (const Box& b : boxes) {
            SCOPED_TRACE(b.Name().toStdString());
            RowEditor* editor = Reach(b);
            ASSERT_NE(editor, nullptr);
            body(b, editor, editor->Model()->RowDeclOf(b.row));
        }
    }

    // What the row holds once the edit is stored: the box's text after its
    // rule, or what the editor shows.
    static QString Stored(RowEditor* editor, const RowDecl& row, const QString& edited) {
        if (editor->IsCapcodes() || row.editor != EditorKind::Text) return edited;
        return Typed(row).left(row.limit);
    }

    // A refused frequency: its message once, the focus back in its box.
    void ExpectRefused(RowEditor* editor) {
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, kFmMessage);
        EXPECT_EQ(QApplication::focusWidget(), editor->text);
    }

    ListProgrammerWindow* list = nullptr;
};

TEST_F(ListValueEntryTest, ProgramFirstTakesTheValueBeingEditedIntoItsRow) {
    ForEachBox([](RowEditor*, const RowDecl& row) { return row.editor != EditorKind::Display; },
               [this](const Box& b, RowEditor* editor, const RowDecl& row) {
                   OptionListModel* model = editor->Model();
                   // A status from an earlier run does not stay beside a new value.
                   model->SetStatus(b.row, "Passed");
                   const QString edited = Edit(editor, row);
                   if (edited.isEmpty()) return;
                   ASSERT_NE(model->Row(b.row).value, edited) << "the edit is not pending";
                   list->RunToolbarKey("cmdProgram");
                   EXPECT_EQ(model->Row(b.row).value, Stored(editor, row, edited));
                   EXPECT_EQ(model->Row(b.row).status, "");
                   if (editor->IsCapcodes() || !Refuses(row)) return;
                   // A refused value stops Program at its message.
                   Edit(editor, row, "79.9");
                   messages.clear();
                   list->RunToolbarKey("cmdProgram");
                   ExpectRefused(editor);
                   EXPECT_EQ(model->Row(b.row).value, Stored(editor, row, edited));
                   editor->Show(true);  // the refused entry given up
               });
}

TEST_F(ListValueEntryTest, LeavingABoxForApplyAndNextRunsItsRule) {
    ForEachBox(
        [](RowEditor* editor, const RowDecl& row) {
            return !editor->AppliesOnLeave() &&
                   (editor->IsCapcodes() || (row.editor == EditorKind::Text &&
                                             (row.rule != TextRule::None || row.storesOnLeave)));
        },
        [this](const Box& b, RowEditor* editor, const RowDecl& row) {
            OptionListModel* model = editor->Model();
            const QString left =
                editor->IsCapcodes() ? QString("0000012") : Typed(row).left(row.limit);
            Edit(editor, row, editor->IsCapcodes() ? QString("12") : Typed(row).typed);
            editor->apply->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(editor->text->text(), left);
            // A box that stores on leaving keeps the text over another row's.
            if (row.storesOnLeave) {
                editor->RowClicked(b.row == 1 ? 2 : 1);
                editor->RowClicked(b.row);
                EXPECT_EQ(editor->text->text(), left);
                EXPECT_EQ(model->Row(b.row).value, left);
            }
            if (editor->IsCapcodes() || !Refuses(row)) return;
            // A refused frequency, then the click on Apply && Next that
            // follows: the message once, nothing stored, the row kept.
            Edit(editor, row, "79.9");
            messages.clear();
            QTest::mouseClick(editor->apply, Qt::LeftButton);
            ExpectRefused(editor);
            EXPECT_EQ(model->Selected(), b.row);
        });
}

TEST_F(ListValueEntryTest, ReturnStoresTheValueLikeApplyAndNext) {
    // Return in the capcode box and in the colour levels before the last
    // moves the focus on: the value waits for Apply && Next or Program.
    ForEachBox(
        [](RowEditor* editor, const RowDecl& row) {
            return !(editor->IsCapcodes() && !editor->AppliesOnLeave()) &&
                   row.editor != EditorKind::ColourLevels && row.editor != EditorKind::Display &&
                   !Refuses(row);
        },
        [](const Box& b, RowEditor* editor, const RowDecl& row) {
            const QString edited = Edit(editor, row);
            if (edited.isEmpty()) return;
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            QTest::keyClick(focused, Qt::Key_Return);
            EXPECT_EQ(editor->Model()->Row(b.row).value, Stored(editor, row, edited));
        });
}

TEST_F(ListValueEntryTest, ABoxReachedWithTabOrBacktabTakesWhatIsTyped) {
    ForEachBox(
        [](RowEditor* editor, const RowDecl& row) {
            return editor->IsCapcodes() ||
                   (row.editor == EditorKind::Text && row.filter == KeyFilterKind::Digits);
        },
        [this](const Box&, RowEditor* editor, const RowDecl& row) {
            QLineEdit* box = editor->text;
            // Away and back in both directions, through whatever is next to
            // the box (a combo that drops its list down, a button, a list).
            for (Qt::Key away : {Qt::Key_Tab, Qt::Key_Backtab}) {
                SCOPED_TRACE(away == Qt::Key_Tab ? "Tab, Backtab" : "Backtab, Tab");
                Edit(editor, row, editor->IsCapcodes() ? QString("1234567") : Typed(row).typed);
                const Qt::Key back = away == Qt::Key_Tab ? Qt::Key_Backtab : Qt::Key_Tab;
                auto modifiers = [](Qt::Key key) {
                    return key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier;
                };
                QTest::keyClick(box, away, modifiers(away));
                QWidget* popup = QApplication::activePopupWidget();
                QWidget* there = popup ? popup->focusWidget() : QApplication::focusWidget();
                ASSERT_NE(there, nullptr);
                ASSERT_NE(there, box);
                QTest::keyClick(there, back, modifiers(back));
                // A closed drop-down list gives the window back its activation.
                ASSERT_TRUE(QTest::qWaitForWindowActive(list));
                ASSERT_EQ(QApplication::focusWidget(), box);
                QTest::keyClicks(box, "7");
                EXPECT_EQ(box->text(), "7");
            }
        });
}
