/*
 * Drives the events schedule window's weekday assignment and its two editors, the event editor and
 * the template editor, against daily and weekly record files that WriteFiles puts in the default
 * set before the window opens. WriteFiles must run before Open so the window loads those records.
 * SelectTemplate and SelectEvent then set the list selections that the commands and editors read.
 * Each test checks three places together: the file bytes, the in-memory table gDailyTemplates, and
 * the window's rows, counts and activity log. Shown messages are collected in messages, and Answer
 * is given before each action that asks a question.
 */
#include <QApplication>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "basestation/eventschedule/EventScheduleWindows.h"
#include "basestation/eventschedule/ScheduleEditors.h"
#include "basestation/eventschedule/ScheduleWindowFixture.h"

// Fixture adding helpers that write the default-set files and set the window's selections; Open,
// messages, Answer and the file helpers come from ScheduleWindowTest.
class ScheduleEditorsTest : public ScheduleWindowTest {
  protected:
    // Template 3 event 12 at 08:30 AM with ID 7 (active); template 5 has one
    // active event; the weekly file's reserved bytes hold data.
    void WriteFiles() {
        // Starts from the default tables, so every record not set below keeps its default values.
        std::vector<DailyTemplateEvent> daily = evs::DefaultDailyTemplates();
        // TemplateElement(3, 12) is the 0-based element of template 3 event 12: with 99 events per
        // template that is (3 - 1) * 99 + 12 - 1 = 209, which is record 210 on disk.
        DailyTemplateEvent& e = daily[evs::TemplateElement(3, 12)];
        e.Time = evs::TimeFromText("08:30 AM");
        e.SystemEventID = 7;
        e.Active = true;
        e.EventDescription.Set("Lunch");
        // Template 5 gets one active event, so applying it needs no confirmation, unlike template
        // 2, whose events all stay inactive.
        daily[evs::TemplateElement(5, 1)].SystemEventID = 4;
        daily[evs::TemplateElement(5, 1)].Active = true;
        ASSERT_TRUE(WriteRecordTable(DefaultPath(TableKind::DailyTemplate), daily, QString()));
        std::vector<WeeklyAssignment> weekly = evs::DefaultWeeklyAssignments();
        // Filling the reserved field lets the apply test prove that the window carries the other
        // bytes of each weekly record through unchanged.
        for (WeeklyAssignment& w : weekly) w.Reserved6.Set("kept as it is in the file");
        ASSERT_TRUE(WriteRecordTable(DefaultPath(TableKind::WeeklyAssignment), weekly, QString()));
    }
    // Template rows are in template order, so template t is row t - 1; OnTemplateClick is called
    // directly so the events list reloads for the new selection.
    void SelectTemplate(KX_GEN_EventsSchedule& w, int t) {
        w.lvwScheduleTemplates->setCurrentItem(w.lvwScheduleTemplates->topLevelItem(t - 1));
        w.OnTemplateClick();
    }
    // Finds the event by the number in column 0 rather than by row position; when no row matches,
    // the current item stays as it was.
    void SelectEvent(KX_GEN_EventsSchedule& w, int e) {
        for (int i = 0; i < w.lvwScheduleTemplateEvents->topLevelItemCount(); ++i)
            if (w.lvwScheduleTemplateEvents->topLevelItem(i)->text(0).toInt() == e)
                w.lvwScheduleTemplateEvents->setCurrentItem(
                    w.lvwScheduleTemplateEvents->topLevelItem(i));
    }
    // Rows().IndexOf maps a row key such as "I3" to the row index that SelectRow takes.
    static void Pick(KX_SettingsEditorWindow& editor, const QString& key) {
        editor.editor->SelectRow(editor.Rows().IndexOf(key));
    }
};

TEST_F(ScheduleEditorsTest, WeekdayTemplateApplyAndRemoval) {
    WriteFiles();
    KX_GEN_EventsSchedule& w = Open();
    const QString wta = DefaultPath(TableKind::WeeklyAssignment);
    // The weekly file's bytes before any change, used both to prove that a declined apply writes
    // nothing and that removal restores every byte.
    const QByteArray before = FileBytes(wta);

    // A template without active events asks; No changes nothing.
    SelectTemplate(w, 2);
    // Row 2 of the weekdays list is Tuesday, the list starting at Sunday.
    w.lvwWeekdays->setCurrentItem(w.lvwWeekdays->topLevelItem(2));
    messages.clear();
    // No is the reply to the question asked because template 2 has no active events; the file and
    // the change flag must then stay untouched.
    Answer(msg::kResultNo);
    w.OnApplyToWeekly();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(FileBytes(wta), before);
    EXPECT_FALSE(w.mScheduleChanged);

    // Template 05 (active events) on Tuesday: only record 3's TemplateNo.
    SelectTemplate(w, 5);
    w.lvwWeekdays->setCurrentItem(w.lvwWeekdays->topLevelItem(2));
    messages.clear();
    // No Answer is set here: template 5 has an active event, so no question comes and messages
    // must stay empty.
    w.OnApplyToWeekly();
    EXPECT_TRUE(messages.empty());
    const QByteArray after = FileBytes(wta);
    ASSERT_EQ(after.size(), before.size());
    // Every byte is compared except offset 104, so only the template number written for Tuesday
    // may differ, and the reserved text from WriteFiles must survive.
    for (int i = 0; i < after.size(); ++i) {
        if (i == 100 + 4) continue;
        EXPECT_EQ(after[i], before[i]) << i;
    }
    // The byte holds the template number itself, 5, not its text "05".
    EXPECT_EQ(after[104], 5);
    QTreeWidgetItem* tuesday = w.lvwWeekdays->topLevelItem(2);
    EXPECT_EQ(tuesday->text(1), "05");
    EXPECT_EQ(tuesday->text(2), QStringLiteral("\u2022\u2022\u2022"));
    EXPECT_EQ(tuesday->foreground(2).color(), evs::ColorFromValue(16744576));
    // Any applied change sets mScheduleChanged, which the close path later reads to decide whether
    // to ask about uploading.
    EXPECT_TRUE(w.mScheduleChanged);
    EXPECT_TRUE(w.cmdClearWeekdayAssignment->isEnabled());
    EXPECT_TRUE(w.ActivityLogText().endsWith("Template 05 applied to Tuesday\r\n"));

    // Removal: entry 6 names template 05, the row reads None, button off.
    w.mScheduleChanged = false;
    messages.clear();
    // Yes answers the removal question, whose text names the weekday.
    Answer(msg::kResultYes);
    w.OnClearWeekdayAssignment();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Are you sure you want to remove the template assignment for Tuesday ?");
    EXPECT_TRUE(w.ActivityLogText().endsWith("Template assignment 05 removed from Tuesday\r\n"));
    EXPECT_EQ(tuesday->text(1), "None");
    EXPECT_EQ(tuesday->foreground(1).color(), QColor(192, 192, 192));
    EXPECT_EQ(tuesday->text(2), "");
    EXPECT_FALSE(w.cmdClearWeekdayAssignment->isEnabled());
    EXPECT_TRUE(w.mScheduleChanged);
    // Removal writes template number 0 back, and since Tuesday's record held 0 at the start, the
    // file matches the original byte for byte.
    EXPECT_EQ(FileBytes(wta), before);
    // Nothing to remove: no question.
    messages.clear();
    // Tuesday now has no assignment, so the method returns without asking.
    w.OnClearWeekdayAssignment();
    EXPECT_TRUE(messages.empty());
}

TEST_F(ScheduleEditorsTest, EventEditorLoadsAndSavesItsRecord) {
    WriteFiles();
    KX_GEN_EventsSchedule& w = Open();
    SelectTemplate(w, 3);
    SelectEvent(w, 12);
    // Template 3 has exactly one active event, event 12, so the count reads 1.
    EXPECT_EQ(w.txtActiveEvetCount->text(), "1");
    // The editor takes its template and event from the window's selections, so those must be set
    // before it is built.
    KX_GEN_EventsScheduleEventAdd editor(&w);
    // Record numbers are 1-based: (3 - 1) * 99 + 12 = 210.
    EXPECT_EQ(editor.RecordNo(), 210);
    EXPECT_EQ(editor.windowTitle(), "Events Schedule -  Template 03 - Event 12 - Edit");
    EXPECT_EQ(editor.Rows().Value("I1"), "12");
    EXPECT_EQ(editor.Rows().Value("I2"), "Lunch");
    EXPECT_EQ(editor.Rows().Value("I3"), "08:30 AM");
    // The ID is shown padded to three digits, so 7 reads "007".
    EXPECT_EQ(editor.Rows().Value("I4"), "007");
    // The editor opens with the description row selected, not the event-number row.
    EXPECT_EQ(editor.Rows().SelectedKey(), "I2");

    // 2:05 PM in the picker, "12" typed as the ID.
    Pick(editor, "I3");
    // Time rows use the date-time picker; 14:05 is stored and then shown in 12-hour form as "02:05
    // PM".
    editor.dtpSettingsOptionsValue->setTime(QTime(14, 5));
    // ApplyAndNext stores the control's value in the selected row and moves the selection to the
    // next row, here I4.
    editor.editor->ApplyAndNext();
    EXPECT_EQ(editor.Rows().Value("I3"), "02:05 PM");
    EXPECT_EQ(editor.Rows().SelectedKey(), "I4");
    editor.txtSettingsOptionsValue->setText("12");
    editor.editor->ApplyAndNext();
    EXPECT_EQ(editor.Rows().Value("I4"), "012");
    // Save writes record 210 to the daily file and then updates the window's row and active count.
    ASSERT_TRUE(editor.Save());
    DailyTemplateEvent saved;
    ASSERT_TRUE(ReadRecordAt(DefaultPath(TableKind::DailyTemplate), 210, saved));
    EXPECT_EQ(evs::TimeText(saved.Time), "02:05 PM");
    EXPECT_EQ(saved.SystemEventID, 12);
    EXPECT_EQ(saved.TemplateColor, 49152);  // whole element written
    QTreeWidgetItem* row = w.lvwScheduleTemplateEvents->currentItem();
    EXPECT_EQ(row->text(3), "02:05 PM");
    EXPECT_EQ(row->text(4), "012");
    // A nonzero ID keeps the event active, so the count stays at 1.
    EXPECT_EQ(w.txtActiveEvetCount->text(), "1");  // still active
    EXPECT_TRUE(w.mScheduleChanged);

    // "000" makes it inactive: "No" in blue, the count one less.
    KX_GEN_EventsScheduleEventAdd second(&w);
    Pick(second, "I4");
    // ID "000" is what makes the event inactive when saved.
    second.txtSettingsOptionsValue->setText("000");
    second.editor->ApplyAndNext();
    ASSERT_TRUE(second.Save());
    EXPECT_EQ(row->text(2), "No");
    EXPECT_EQ(row->foreground(2).color(), QColor(0, 0, 255));
    EXPECT_EQ(w.txtActiveEvetCount->text(), "0");
    // Element 209 is the record 210 just saved.
    EXPECT_FALSE(bool(gDailyTemplates[209].Active));

    // A write that fails: the message, memory unchanged, the window stays.
    KX_GEN_EventsScheduleEventAdd third(&w);
    third.show();
    Pick(third, "I4");
    third.txtSettingsOptionsValue->setText("44");
    third.editor->ApplyAndNext();
    // The fault hook makes every write step fail with EIO and lets every other step succeed, so
    // Save fails only when it writes the record.
    data::SetFileFaultForTests([](data::FileStep step, const QString&) {
        return step == data::FileStep::Write ? EIO : 0;
    });
    messages.clear();
    EXPECT_FALSE(third.Save());
    // The hook is cleared before any assertion, so a failing check cannot leave writes failing for
    // later tests.
    data::SetFileFaultForTests({});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error accessing database file.");
    // Element 209 still holds ID 0 from the second editor's save: the failed write leaves memory
    // as it was, without the 44.
    EXPECT_EQ(gDailyTemplates[209].SystemEventID, 0);
    // On failure the editor stays open so the entry is not lost.
    EXPECT_TRUE(third.isVisible());
    third.close();
}

TEST_F(ScheduleEditorsTest, EventRecordNumbers) {
    WriteFiles();
    KX_GEN_EventsSchedule& w = Open();
    // Template 99 event 99 is the last element: (99 - 1) * 99 + 99 = 9801, which is the table's
    // size.
    SelectTemplate(w, 99);
    SelectEvent(w, 99);
    KX_GEN_EventsScheduleEventAdd editor(&w);
    EXPECT_EQ(editor.RecordNo(), 9801);
    EXPECT_EQ(editor.Rows().Value("I1"), "99");
    // The event's default time shows as "12:00 AM".
    EXPECT_EQ(editor.Rows().Value("I3"), "12:00 AM");
}

TEST_F(ScheduleEditorsTest, TemplateEditorWritesItsFirstRecordOnly) {
    WriteFiles();
    std::vector<WeeklyAssignment> weekly = evs::DefaultWeeklyAssignments();
    // Thursday (weekday 4) and calendar cell 10 get template 7 so that the colour change can be
    // seen reaching them; cell 11 takes template 3 and must keep its colour.
    weekly[4].TemplateNo = 7;
    ASSERT_TRUE(WriteRecordTable(DefaultPath(TableKind::WeeklyAssignment), weekly, QString()));
    std::vector<CalendarAssignment> calendar = evs::DefaultCalendarAssignments(2028);
    calendar[10].TemplateNo = 7;
    calendar[11].TemplateNo = 3;
    ASSERT_TRUE(WriteRecordTable(DefaultPath(TableKind::CalendarAssignment), calendar, QString()));
    KX_GEN_EventsSchedule& w = Open();
    SelectTemplate(w, 7);
    const QString dte = DefaultPath(TableKind::DailyTemplate);
    const QByteArray before = FileBytes(dte);

    // The responder consumes one answer per colour dialog, front to back: cancelled, black, then
    // red.
    std::vector<std::optional<QColor>> answers = {std::nullopt, QColor(0, 0, 0), QColor(255, 0, 0)};
    evs::SetColorDialogResponderForTests([&](const QColor&) {
        const std::optional<QColor> a = answers.front();
        answers.erase(answers.begin());
        return a;
    });
    KX_GEN_EventsScheduleTemplateAdd editor(&w);
    // The template editor edits the template's first record: (7 - 1) * 99 + 1 = 595.
    EXPECT_EQ(editor.RecordNo(), 595);
    EXPECT_EQ(editor.windowTitle(), "Events Schedule -  Template 07 - Edit");
    EXPECT_EQ(editor.Rows().Value("I2"), "255, 0, 255");
    EXPECT_EQ(editor.Rows().SelectedKey(), "I2");
    // The colour row shows no text in the box; the colour appears as the box's background instead.
    EXPECT_EQ(editor.txtSettingsOptionsValue->text(), "");
    EXPECT_EQ(editor.txtSettingsOptionsValue->palette().color(QPalette::Base), QColor(255, 0, 255));
    // Cancelled: nothing changes, the colour row stays.
    editor.cmdSettingsOptionsValue->click();
    EXPECT_EQ(editor.Rows().SelectedKey(), "I2");
    EXPECT_EQ(editor.Rows().Value("I2"), "255, 0, 255");
    // Black: the swatch stays, the selection moves on.
    editor.cmdSettingsOptionsValue->click();
    EXPECT_EQ(editor.Rows().SelectedKey(), "I3");
    EXPECT_EQ(editor.Rows().Value("I2"), "255, 0, 255");
    // Red.
    Pick(editor, "I2");
    editor.cmdSettingsOptionsValue->click();
    EXPECT_EQ(editor.Rows().Value("I2"), "255, 0, 0");
    // Code holds the stored value: red alone, in the low byte, gives 255.
    EXPECT_EQ(editor.Rows().Code("I2"), "255");
    editor.txtSettingsOptionsValue->setText("Assembly days");
    editor.editor->ApplyAndNext();
    ASSERT_TRUE(editor.Save());

    const QByteArray after = FileBytes(dte);
    ASSERT_EQ(after.size(), before.size());
    // Each daily record is 100 bytes at offset (r - 1) * 100; all 9800 records other than 595 must
    // match, so the template's other events are not rewritten.
    for (int r = 1; r <= 9801; ++r) {
        if (r == 595) continue;
        ASSERT_EQ(after.mid((r - 1) * 100, 100), before.mid((r - 1) * 100, 100)) << r;
    }
    DailyTemplateEvent first;
    ASSERT_TRUE(ReadRecordAt(dte, 595, first));
    EXPECT_EQ(first.TemplateColor, 255);
    EXPECT_EQ(first.TemplateDescription.Trimmed(), "Assembly days");
    QTreeWidgetItem* row = w.lvwScheduleTemplates->currentItem();
    EXPECT_EQ(row->text(2), "Assembly days");
    EXPECT_EQ(row->foreground(1).color(), QColor(255, 0, 0));
    // Thursday's row uses template 7, so its template column takes the new colour.
    EXPECT_EQ(w.lvwWeekdays->topLevelItem(4)->foreground(2).color(), QColor(255, 0, 0));
    // Calendar indicators follow the calendar file's templates: cell 10 uses template 7 and turns
    // red, while cell 11 uses template 3 and keeps template 3's stored colour.
    EXPECT_EQ(w.pbxIndicatorNew[10]->property("colour").value<QColor>(), QColor(255, 0, 0));
    EXPECT_EQ(w.pbxIndicatorNew[11]->property("colour").value<QColor>(),
              evs::ColorFromValue(49152));
    EXPECT_TRUE(w.mScheduleChanged);
}

TEST(RgbColorTextTest, RedFirst) {
    // RgbColorText reads red from the low byte, then green, then blue: 0x000080FF gives 255, 128,
    // 0.
    EXPECT_EQ(RgbColorText(0x000080FF), "255, 128, 0");
    EXPECT_EQ(RgbColorText(0xFF0000), "0, 0, 255");
}

TEST_F(ScheduleEditorsTest, EditButtonsOpenTheEditorsByName) {
    // Registers the window classes so that the edit commands can create the editors by name.
    RegisterEventScheduleWindows();
    WriteFiles();
    KX_GEN_EventsSchedule& w = Open();
    w.show();
    SelectTemplate(w, 3);
    SelectEvent(w, 12);
    // OnEditEvent opens the editor as a separate top-level window; the loop below finds it among
    // the application's top-level widgets.
    w.OnEditEvent();
    KX_GEN_EventsScheduleEventAdd* editor = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<KX_GEN_EventsScheduleEventAdd*>(top)) editor = e;
    ASSERT_NE(editor, nullptr);
    // While an editor is open, mMode is 2 and the schedule window is disabled.
    EXPECT_EQ(w.mMode, 2);
    EXPECT_FALSE(w.isEnabled());
    EXPECT_EQ(editor->RecordNo(), 210);
    EXPECT_TRUE(w.ActivityLogText().endsWith("Template 03, Event 12 edited\r\n"));
    editor->close();
    // The closed editor is deleted later; delivering the DeferredDelete events carries that out,
    // after which the window is enabled again.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isEnabled());

    w.OnEditTemplate();
    EXPECT_FALSE(w.isEnabled());
    EXPECT_TRUE(w.ActivityLogText().endsWith("Template 03 edited\r\n"));
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<KX_GEN_EventsScheduleTemplateAdd*>(top)) top->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isEnabled());
}
