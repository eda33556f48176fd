// The calendar event editor: its rows and ghosting by type, the checks of
// Save, the record it writes, and the calendar window it works for.
#include <gtest/gtest.h>

#include <QDataStream>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <set>

#include "CalendarToneFixture.h"
#include "basestation/calendar/CalendarEventEditing.h"
#include "basestation/calendar/KX_GEN_ToneScheduleCalendarlAdd.h"
#include "basestation/settingslist/ApplySettingsRow.h"

using namespace cal;

namespace {

// A record made by BlankCalendarEvent(5, kNoDate), with the given type, action and repeat and a
// fixed level 3, length 2, pause 4 and zone 7. The tests expect event number 5 to show as I1 "05"
// and zone 7 as I4 "007", and an FM-on event to keep level 3.
CalendarToneRecord Event(int type, int action = 1, int repeat = 1) {
    CalendarToneRecord r = BlankCalendarEvent(5, kNoDate);
    r.Type = uint8_t(type);
    r.ActionType = uint8_t(action);
    r.Repeat = uint8_t(repeat);
    r.Level = 3;
    r.Length = 2;
    r.Pause = 4;
    r.Zone = 7;
    return r;
}

// Builds the rows as the editor would: the weekly event rows first, then the record's values, and
// UpdateCalendarEventStates last, so the ghosting it sets is based on the values already in place.
SettingsRows RowsOf(const CalendarToneRecord& r) {
    SettingsRows rows;
    weekly::AddWeeklyEventRows(rows);
    CalendarRowsFromRecord(r, rows);
    UpdateCalendarEventStates(rows);
    return rows;
}

// Collects the ghosted keys as std::string in a std::set, so one EXPECT_EQ against a set literal
// checks the whole ghosted set regardless of row order.
std::set<std::string> Ghosted(const SettingsRows& rows) {
    std::set<std::string> keys;
    for (int i = 0; i < rows.Count(); ++i)
        if (rows.At(i).ghosted) keys.insert(rows.At(i).key.toStdString());
    return keys;
}

}  // namespace

// Row keys as used below: I1 event number, I2 description, I3 time, I4 zone, I5 type, I6 level, I7
// length, I8 repeat, I9 pause, I10 action, I11 duration, I12 active. Each case gives the complete
// ghosted set, and I1 is ghosted in every case. For example, repeat 0 adds I9, the pause, and FM
// off ghosts everything from I6 to I11.
TEST(CalendarEventRows, GhostedRowsAndNeutralValuesByType) {
    using Keys = std::set<std::string>;
    struct Case {
        const char* name;
        CalendarToneRecord event;
        Keys ghosted;
    } cases[] = {
        {"tone", Event(1), {"I1", "I10", "I11"}},
        {"custom alert", Event(11), {"I1", "I10", "I11"}},
        {"custom alert 90", Event(90), {"I1", "I10", "I11"}},
        {"repeat 0", Event(1, 1, 0), {"I1", "I9", "I10", "I11"}},
        {"FM on", Event(95, 1), {"I1", "I7", "I8", "I9"}},
        {"FM on, deactivate", Event(95, 3), {"I1", "I7", "I8", "I9", "I11"}},
        {"FM off", Event(96, 2), {"I1", "I6", "I7", "I8", "I9", "I10", "I11"}},
        {"countdown", Event(98), {"I1", "I6", "I7", "I8", "I9", "I10"}},
        {"device activation", Event(99, 1), {"I1", "I6", "I7", "I8", "I9"}},
        {"device activation, until", Event(99, 2), {"I1", "I6", "I7", "I8", "I9", "I11"}},
        {"device activation, off", Event(99, 3), {"I1", "I6", "I7", "I8", "I9", "I11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsRows rows = RowsOf(c.event);
        EXPECT_EQ(Ghosted(rows), c.ghosted);
        // Every ghosted row from I6 to I9 must read "None" with code "0"; rows that are not
        // ghosted keep the record's values.
        for (const char* key : {"I6", "I7", "I8", "I9"})
            if (c.ghosted.count(key)) {
                EXPECT_EQ(rows.Value(key), "None") << key;
                EXPECT_EQ(rows.Code(key), "0") << key;
            }
        if (c.ghosted.count("I10")) {
            EXPECT_EQ(rows.Value("I10"), "Activate");
        }
        if (c.ghosted.count("I11")) {
            EXPECT_EQ(rows.Value("I11"), "00:00:00");
        }
        // These hold in every case, ghosted or not: event 5 padded to two digits and zone 7 to
        // three.
        EXPECT_EQ(rows.Value("I1"), "05");
        EXPECT_EQ(rows.Value("I4"), "007");
    }
    // The FM receiver's minutes and the countdown's seconds.
    CalendarToneRecord fm = Event(95);
    // For the FM receiver the duration is in minutes: 90 reads "01:30:00". For the countdown it is
    // in seconds: 330 reads "00:05:30". An FM-on event keeps its level, so I6 shows the record's
    // 3.
    fm.Duration = 90;
    EXPECT_EQ(RowsOf(fm).Value("I11"), "01:30:00");
    EXPECT_EQ(RowsOf(fm).Value("I6"), "3");
    CalendarToneRecord countdown = Event(98);
    countdown.Duration = 330;
    EXPECT_EQ(RowsOf(countdown).Value("I11"), "00:05:30");
}

// Each case sets duration, zone and active, recomputes states, and then expects a refusal on the
// named key or none. The countdown accepts 1 second up to 79 minutes exactly ("01:19:01" is
// refused); device activation rejects 0 unless the action is 2; the FM receiver rejects 0, accepts
// 16 hours and refuses action 3 on I10. With model "N/A", types 95 and 98 are refused; with
// "LQT30xx", 96 and 99 are refused but tone 3 passes. An active event needs a zone from 1 to 900.
TEST(CalendarEventRows, SaveChecks) {
    struct Case {
        const char* name;
        int type;
        int action;
        const char* duration;
        const char* model;
        const char* zone;
        bool active;
        const char* key;  // of the refusal; null when Save goes on
    } cases[] = {
        {"countdown 0", 98, 1, "00:00:00", "KR6285", "007", true, "I11"},
        {"countdown 1 s", 98, 1, "00:00:01", "KR6285", "007", true, nullptr},
        {"countdown 79 min", 98, 1, "01:19:00", "KR6285", "007", true, nullptr},
        {"countdown 79 min 1 s", 98, 1, "01:19:01", "KR6285", "007", true, "I11"},
        {"countdown 80 min", 98, 1, "01:20:00", "KR6285", "007", true, "I11"},
        {"activation 0", 99, 1, "00:00:00", "KR6285", "007", true, "I11"},
        {"activation 8 min", 99, 1, "00:08:00", "KR6285", "007", true, nullptr},
        {"activation until", 99, 2, "00:00:00", "KR6285", "007", true, nullptr},
        {"FM 0", 95, 1, "00:00:00", "KR6285", "007", true, "I11"},
        {"FM 16 h", 95, 1, "16:00:00", "KR6285", "007", true, nullptr},
        {"FM deactivate", 95, 3, "00:00:00", "KR6285", "007", true, "I10"},
        {"FM off", 96, 1, "00:00:00", "KR6285", "007", true, nullptr},
        {"FM on, no device", 95, 1, "01:00:00", "N/A", "007", true, "I5"},
        {"FM off, PA speaker", 96, 1, "00:00:00", "LQT30xx", "007", true, "I5"},
        {"countdown, no device", 98, 1, "00:01:00", "N/A", "007", true, "I5"},
        {"activation, PA speaker", 99, 1, "00:01:00", "LQT30xx", "007", true, "I5"},
        {"tone, PA speaker", 3, 1, "00:00:00", "LQT30xx", "007", true, nullptr},
        {"active zone 000", 3, 1, "00:00:00", "KR6285", "000", true, "I4"},
        {"active zone 901", 3, 1, "00:00:00", "KR6285", "901", true, "I4"},
        {"active zone 900", 3, 1, "00:00:00", "KR6285", "900", true, nullptr},
        {"inactive zone 000", 3, 1, "00:00:00", "KR6285", "000", false, nullptr},
    };
    // Fixed texts for the I4 and I10 refusals. The I5 text is built from the model name further
    // down.
    const std::map<std::string, QString> messages = {
        {"I4", "An active event requires a Zone / Device between 1 and 900."},
        {"I10",
         "This Action is not applicable to the selected alert type. Use the designated alert "
         "type to deactivate the FM receiver."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsRows rows = RowsOf(Event(c.type, c.action));
        rows.Set("I11", c.duration);
        rows.Set("I4", c.zone);
        // I12 is set with both its shown text and its code, "Yes"/"1" or "No"/"0".
        rows.Set("I12", c.active ? "Yes" : "No", c.active ? "1" : "0");
        // States are recomputed after the Set calls so the check sees the ghosting and values the
        // new rows imply, just as RowsOf does.
        UpdateCalendarEventStates(rows);
        const std::optional<CalendarRefusal> refusal = CheckCalendarEvent(rows, c.model);
        ASSERT_EQ(refusal.has_value(), c.key != nullptr);
        if (!refusal) continue;
        EXPECT_EQ(refusal->key.toStdString(), c.key);
        if (messages.count(c.key)) {
            EXPECT_EQ(refusal->message, messages.at(c.key));
        }
        if (std::string(c.key) == "I5") {
            EXPECT_EQ(refusal->message,
                      QString("This Alert Type is not supported by the ") + c.model + ".");
        }
    }
    // The texts of the duration refusals.
    SettingsRows rows = RowsOf(Event(98));
    EXPECT_EQ(CheckCalendarEvent(rows, "KR6285")->message,
              "This Alert Type requires a Duration value of 0 to 79 minutes.");
    rows = RowsOf(Event(99));
    EXPECT_EQ(CheckCalendarEvent(rows, "KR6285")->message,
              "This Alert Type requires a Duration value of 1 second to 8 minutes.");
    rows = RowsOf(Event(95));
    EXPECT_EQ(CheckCalendarEvent(rows, "KR6285")->message,
              "This Alert Type requires a Duration value of 1 minute to 16 hours.");
    // An empty row other than the Description.
    rows.Set("I2", "");
    rows.Set("I3", "");
    EXPECT_EQ(CheckCalendarEvent(rows, "KR6285")->key, "I3");
}

// FM on at 16:00:00 stores 960 (16 × 60 minutes). The second argument becomes Day. FM off with
// action 2 is stored with duration 0, action 1 and level 0. The countdown at 01:10:05 stores 3600
// + 600 + 5 = 4205 seconds and level 0.
TEST(CalendarEventRows, RecordOfTheRows) {
    // FM receiver on: minutes; its level kept, the digits not.
    SettingsRows rows = RowsOf(Event(95));
    rows.Set("I11", "16:00:00");
    CalendarToneRecord r = CalendarRecordFromRows(rows, 46000);
    EXPECT_EQ(r.Duration, 960);
    EXPECT_EQ(r.Level, 3);
    EXPECT_EQ(r.Length, 0);
    EXPECT_EQ(r.Day, 46000);
    // FM receiver off: no duration, "Activate", level 0.
    r = CalendarRecordFromRows(RowsOf(Event(96, 2)), 46000);
    EXPECT_EQ(r.Duration, 0);
    EXPECT_EQ(r.ActionType, 1);
    EXPECT_EQ(r.Level, 0);
    // Countdown in seconds, no level.
    rows = RowsOf(Event(98));
    rows.Set("I11", "01:10:05");
    r = CalendarRecordFromRows(rows, 46000);
    EXPECT_EQ(r.Duration, 4205);
    EXPECT_EQ(r.Level, 0);
}

namespace {

class CalendarEventEditorTest : public CalendarToneTest {
  protected:
    // Sets the detected model to one under which every type used here passes the model check, so
    // only tests that change it meet the I5 refusal.
    void SetUp() override {
        CalendarToneTest::SetUp();
        gDetectedModel = QStringLiteral("KR6285");
    }
    // The editor the calendar window's Edit opened.
    static KX_GEN_ToneScheduleCalendarlAdd* Editor() {
        // Returns the first visible top-level editor. After Save or Cancel closes it, this gives
        // nullptr, which the tests use to tell whether Save went through.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<KX_GEN_ToneScheduleCalendarlAdd*>(w))
                if (e->isVisible()) return e;
        return nullptr;
    }
    // Selects the row of an event number in the calendar window's list.
    static void SelectEvent(KX_GEN_ToneScheduleCalendar* w, int eventNo) {
        // Compares column 0 as a number, so the row "005" matches event 5. If several rows match,
        // the last one becomes current.
        for (int i = 0; i < w->lvwMessages->topLevelItemCount(); ++i)
            if (w->lvwMessages->topLevelItem(i)->text(0).toInt() == eventNo)
                w->lvwMessages->setCurrentItem(w->lvwMessages->topLevelItem(i));
    }
    // EXPECT_NE only records a failure and returns anyway, so callers ASSERT_NE on the result
    // before using it.
    KX_GEN_ToneScheduleCalendarlAdd* Edit(KX_GEN_ToneScheduleCalendar* w, int eventNo) {
        SelectEvent(w, eventNo);
        w->cmdEdit->click();
        KX_GEN_ToneScheduleCalendarlAdd* e = Editor();
        EXPECT_NE(e, nullptr);
        return e;
    }
};

// The bytes of a calendar record, built field by field.
QByteArray Bytes(double day, int eventNo, int zone, const QByteArray& description, double time,
                 int type, int length, int level, int repeat, int pause, int action, int duration,
                 bool active) {
    // Layout, little-endian: day as a double (8), event number and zone as int16 (2 + 2),
    // description padded with blanks to 25, time as a double (8), six single bytes, duration as
    // int32 (4), and active as int16 -1 or 0 (2). That is 57 bytes; 43 zero bytes bring it to the
    // 100 bytes each record takes in the file.
    QByteArray b;
    QDataStream s(&b, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s.setFloatingPointPrecision(QDataStream::DoublePrecision);
    s << day << qint16(eventNo) << qint16(zone);
    s.writeRawData(description.leftJustified(25, ' ').constData(), 25);
    s << time << quint8(type) << quint8(length) << quint8(level) << quint8(repeat) << quint8(pause)
      << quint8(action) << qint32(duration) << qint16(active ? -1 : 0);
    b.append(43, '\0');
    return b;
}

}  // namespace

// While the editor is open the calendar window is disabled, and the selection starts on I2.
// Choosing the countdown moves the selection to I11 and puts neutral values in the rows it does
// not use. Choosing a tone type moves it to I6, which then reads "1" with code "1". Cancel
// re-enables the window without marking the schedule changed.
TEST_F(CalendarEventEditorTest, ApplyAndNextPassesTheRowsTheTypeDoesNotUse) {
    KX_GEN_ToneScheduleCalendar* w = Open();
    KX_GEN_ToneScheduleCalendarlAdd* e = Edit(w, 5);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), "Calendar Tone & Bell Schedule -  1/1/28 - Edit");
    EXPECT_EQ(e->Rows().SelectedKey(), "I2");
    EXPECT_FALSE(w->isEnabled());
    ApplySettingsRow(e, "I5", "98 - Start Countdown");
    EXPECT_EQ(e->Rows().SelectedKey(), "I11");
    EXPECT_EQ(e->Rows().Value("I6"), "None");
    EXPECT_EQ(e->Rows().Value("I11"), "00:00:00");
    ApplySettingsRow(e, "I5", "03 - Embedded - Lock Down Emergency");
    EXPECT_EQ(e->Rows().SelectedKey(), "I6");
    EXPECT_EQ(e->Rows().Value("I6"), "1");
    EXPECT_EQ(e->Rows().Code("I6"), "1");
    // The same type again keeps the duration; another resets it.
    ApplySettingsRow(e, "I5", "95 - Activate FM Receiver");
    ApplySettingsRow(e, "I11", "01:30:00");
    ApplySettingsRow(e, "I5", "95 - Activate FM Receiver");
    EXPECT_EQ(e->Rows().Value("I11"), "01:30:00");
    ApplySettingsRow(e, "I5", "99 - Device Activation");
    EXPECT_EQ(e->Rows().Value("I11"), "00:00:00");
    // Zone: digits only, three of them.
    ApplySettingsRow(e, "I4", "7");
    EXPECT_EQ(e->Rows().Value("I4"), "007");
    e->cmdCancel->click();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_FALSE(w->mScheduleChanged);
}

// A record's number is day index × 100 + event number, so 7 January, day 6 of the period, event 5,
// is 605. Its bytes start at (6 × 100 + 4) × 100 because events count from 1 and each record is
// 100 bytes. With 3 to 7 January selected, only the shown day is written, and the 3rd's record
// must stay byte for byte as it was.
TEST_F(CalendarEventEditorTest, SaveWritesTheRecordOfTheShownDayAndUpdatesTheWindow) {
    const evs::CalendarPeriod p = evs::PeriodFrom(QDate(2028, 1, 1));
    WriteTone(Schedule(p.start));
    KX_GEN_ToneScheduleCalendar* w = Open();
    // 3-7 January selected: the list shows the 7th.
    w->mvwCalendar->ClickDate(QDate(2028, 1, 3), false);
    w->mvwCalendar->ClickDate(QDate(2028, 1, 7), true);
    ASSERT_EQ(w->LoadedDay(), QDate(2028, 1, 7));
    const QByteArray third = ToneFileBytes(ToneFile()).mid((2 * 100 + 4) * 100, 100);
    KX_GEN_ToneScheduleCalendarlAdd* e = Edit(w, 5);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), "Calendar Tone & Bell Schedule -  1/7/28 - Edit");
    EXPECT_EQ(e->RecordNo(), 6 * 100 + 5);
    ApplySettingsRow(e, "I2", "Assembly");
    ApplySettingsRow(e, "I3", "08:05 AM");
    ApplySettingsRow(e, "I4", "12");
    ApplySettingsRow(e, "I5", "03 - Embedded - Lock Down Emergency");
    ApplySettingsRow(e, "I6", "4");
    ApplySettingsRow(e, "I7", "2");
    ApplySettingsRow(e, "I8", "3");
    ApplySettingsRow(e, "I9", "20 Seconds");
    ApplySettingsRow(e, "I12", "Yes");
    messages.clear();
    e->cmdSave->click();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Editor(), nullptr);
    const QByteArray file = ToneFileBytes(ToneFile());
    // I6 "4" becomes level, I7 "2" length, I8 "3" repeat, and I9 "20 Seconds" pause code 9,
    // DurationTable's code for that text. Action 1 and duration 0 remain from the tone type.
    EXPECT_EQ(file.mid((6 * 100 + 4) * 100, 100),
              Bytes(evs::DateToRecordDate(QDate(2028, 1, 7)), 5, 12, "Assembly",
                    TimeToRecordDate(QTime(8, 5)), 3, 2, 4, 3, 9, 1, 0, true));
    EXPECT_EQ(file.mid((2 * 100 + 4) * 100, 100), third);
    // The row, the count and the marker follow; the window asks to upload.
    const QTreeWidgetItem* row = w->lvwMessages->currentItem();
    // Column 2 is red for an active event and blue for an inactive one (checked further down).
    // Column 9 shows the pause text.
    EXPECT_EQ(row->text(0), "005");
    EXPECT_EQ(row->text(1), "Assembly");
    EXPECT_EQ(row->text(2), "Yes");
    EXPECT_EQ(row->foreground(2).color(), QColor(192, 0, 0));
    EXPECT_EQ(row->text(9), "20 Seconds");
    EXPECT_EQ(w->txtActiveEvetCount->text(), "1");
    EXPECT_FALSE(w->pbxIndicator.At(QDate(2028, 1, 7))->isHidden());
    EXPECT_TRUE(w->mScheduleChanged);
    EXPECT_TRUE(w->isEnabled());

    // After a copy the month view selects another day while the list keeps
    // its own: the editor edits the day the list shows.
    w->mvwCalendar->SetSelectedDate(QDate(2028, 2, 1));
    e = Edit(w, 5);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->RecordNo(), 6 * 100 + 5);
    EXPECT_EQ(e->Rows().Value("I2"), "Assembly");
    // The last active event made inactive: count 0, marker hidden.
    ApplySettingsRow(e, "I12", "No");
    // The Yes answers the confirmation for saving an inactive event. Day index 31, 1 February,
    // still holds a blank zone 0, so nothing was written to the month view's day.
    Answer(msg::kResultYes);
    e->cmdSave->click();
    EXPECT_FALSE(Record(ToneFile(), 6, 5).Active);
    EXPECT_EQ(w->txtActiveEvetCount->text(), "0");
    EXPECT_TRUE(w->pbxIndicator.At(QDate(2028, 1, 7))->isHidden());
    EXPECT_EQ(w->lvwMessages->currentItem()->foreground(2).color(), QColor(0, 0, 255));
    EXPECT_EQ(Record(ToneFile(), 31, 5).Zone, 0);
}

// Answering No to the inactive-event question saves nothing. The question defaults to No, and the
// selection moves to I12 so the user can change it. Next, a type the "N/A" model does not run is
// refused on I5, also without writing. Closing without a save leaves mScheduleChanged false.
TEST_F(CalendarEventEditorTest, AnInactiveEventIsSavedOnlyAfterAYes) {
    KX_GEN_ToneScheduleCalendar* w = Open();
    KX_GEN_ToneScheduleCalendarlAdd* e = Edit(w, 3);
    ASSERT_NE(e, nullptr);
    const QByteArray before = ToneFileBytes(ToneFile());
    ApplySettingsRow(e, "I2", "Quiet");
    messages.clear();
    Answer(msg::kResultNo);
    e->cmdSave->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "This scheduled event is not activated.\r\nAre you sure you want to continue? ");
    EXPECT_EQ(messages[0].defaultButton, msg::kResultNo);
    EXPECT_EQ(e->Rows().SelectedKey(), "I12");
    EXPECT_EQ(ToneFileBytes(ToneFile()), before);
    // A type the station's model does not run is refused on the Type row.
    gDetectedModel = QStringLiteral("N/A");
    ApplySettingsRow(e, "I5", "96 - Deactivate FM Receiver");
    messages.clear();
    e->cmdSave->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "This Alert Type is not supported by the N/A.");
    EXPECT_EQ(e->Rows().SelectedKey(), "I5");
    EXPECT_EQ(ToneFileBytes(ToneFile()), before);
    e->close();
    EXPECT_FALSE(w->mScheduleChanged);
}

TEST_F(CalendarEventEditorTest, AFailedWriteLeavesTheWindowAsItWas) {
    // Event 2 is made active on the period's first day so a count of 1 and a shown marker can be
    // checked after the failed save.
    const evs::CalendarPeriod p = evs::PeriodFrom(QDate(2028, 1, 1));
    cal::CalendarToneTable t = Schedule(p.start);
    Activate(t, p, p.start, 2);
    WriteTone(t);
    KX_GEN_ToneScheduleCalendar* w = Open();
    KX_GEN_ToneScheduleCalendarlAdd* e = Edit(w, 2);
    ASSERT_NE(e, nullptr);
    ApplySettingsRow(e, "I12", "No");
    ApplySettingsRow(e, "I2", "Changed");
    const QStringList before = [&] {
        QStringList texts;
        for (int c = 0; c < 12; ++c) texts << w->lvwMessages->currentItem()->text(c);
        return texts;
    }();
    // The hook returns EIO only for the Write step, so the reads before and after succeed. It is
    // cleared right after the click so the later Record read works.
    data::SetFileFaultForTests([](data::FileStep step, const QString&) {
        return step == data::FileStep::Write ? EIO : 0;
    });
    messages.clear();
    Answer(msg::kResultYes);
    e->cmdSave->click();
    data::SetFileFaultForTests({});
    // Two messages: the inactive-event confirmation, then the write error. The editor stays open
    // with its values, and the list row, count, marker, change flag and stored record all stay as
    // before the Save.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "Error accessing database file.");
    EXPECT_EQ(Editor(), e);  // still open with its values
    EXPECT_EQ(e->Rows().Value("I2"), "Changed");
    for (int c = 0; c < 12; ++c) EXPECT_EQ(w->lvwMessages->currentItem()->text(c), before[c]);
    EXPECT_EQ(w->txtActiveEvetCount->text(), "1");
    EXPECT_FALSE(w->pbxIndicator.At(p.start)->isHidden());
    EXPECT_FALSE(w->mScheduleChanged);
    EXPECT_TRUE(Record(ToneFile(), 0, 2).Active);
    e->close();
}
