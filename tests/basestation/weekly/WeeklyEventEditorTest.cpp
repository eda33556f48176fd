/*
 * Tests the weekly event editor KX_GEN_ToneScheduleAdd and the weekly row rules behind it.
 * EventRows builds a SettingsRows for a record by adding the rows, filling them from the record
 * and then updating their states, so ghosting is computed on filled rows. The rule tests read the
 * ghosted keys, where Apply and Next moves, and the range WeeklyEventIndex accepts. The fixture's
 * Edit opens the schedule window, selects a Monday event, clicks Edit and finds the editor among
 * the top-level widgets. The editor tests cover its caption and initial focus, Save's checks by
 * type, action and model, the single PE command and file record a save writes, and offline,
 * refused and silent-device saves.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTime>

#include "WeeklyFixture.h"
#include "basestation/weekly/KX_GEN_ToneScheduleAdd.h"
#include "basestation/weekly/WeeklyEventCodec.h"
#include "basestation/weekly/WeeklyEventEditing.h"
#include "data/RecordCodec.h"
#include "data/RecordFile.h"
#include "platform/Cp1252.h"
#include "serial/ConnectedDevice.h"
#include "support/UnnamedControls.h"
#include "vocabulary/ToneLists.h"

using devsim::ScriptedReply;
using Kind = devsim::ScriptedReply::Kind;

namespace {

// Rows of an event with a type code, action and repeat.
SettingsRows EventRows(int type, int action, int repeat) {
    // Level, Length, Pause and Duration are set to non-default values so the tests can see which
    // of them ghosting resets.
    WeeklyToneRecord r = DefaultWeeklyToneEntry(4);
    r.Type = uint8_t(type);
    r.ActionType = uint8_t(action);
    r.Repeat = uint8_t(repeat);
    r.Level = 2;
    r.Length = 3;
    r.Pause = 4;
    r.Duration = 90;
    SettingsRows rows;
    weekly::AddWeeklyEventRows(rows);
    weekly::WeeklyRowsFromRecord(r, rows);
    // Must run after the rows are filled from the record, because the ghost states depend on the
    // type, action and repeat in them.
    weekly::UpdateWeeklyEventStates(rows);
    return rows;
}

QStringList Ghosted(const SettingsRows& rows) {
    QStringList keys;
    // Keys are collected in row order, which is the order the expected lists use.
    for (int i = 0; i < rows.Count(); ++i)
        if (rows.At(i).ghosted) keys << rows.At(i).key;
    return keys;
}

TEST(WeeklyEventRulesTest, GhostingByTypeActionAndRepeat) {
    struct Case {
        int type, action, repeat;
        QStringList ghosted;
        // Key I<k> sits at row k-1, and Next skips ghosted rows. For type 9, I6 to I10 (rows 5 to
        // 9) are ghosted, so Next from row 4 lands on row 10. For type 144, I6 to I11 are ghosted,
        // so it lands on row 11.
        int nextFromType;  // row index Apply && Next lands on from row 5 (index 4)
    };
    const Case cases[] = {
        {1, 1, 3, {"I1", "I10", "I11"}, 5},
        {1, 1, 0, {"I1", "I9", "I10", "I11"}, 5},
        {59, 2, 3, {"I1", "I10", "I11"}, 5},
        {9, 1, 3, {"I1", "I6", "I7", "I8", "I9", "I10"}, 10},
        {9, 2, 0, {"I1", "I6", "I7", "I8", "I9", "I10"}, 10},  // the action is ghosted at 1
        {58, 1, 0, {"I1", "I6", "I7", "I8", "I9"}, 9},
        {58, 2, 0, {"I1", "I6", "I7", "I8", "I9", "I11"}, 9},
        {58, 3, 0, {"I1", "I6", "I7", "I8", "I9", "I11"}, 9},
        {143, 1, 3, {"I1", "I7", "I8", "I9"}, 5},
        {143, 3, 3, {"I1", "I7", "I8", "I9", "I11"}, 5},
        {144, 1, 3, {"I1", "I6", "I7", "I8", "I9", "I10", "I11"}, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << "/" << c.action << "/" << c.repeat);
        const SettingsRows rows = EventRows(c.type, c.action, c.repeat);
        EXPECT_EQ(Ghosted(rows), c.ghosted);
        EXPECT_EQ(rows.NextRow(4, true), c.nextFromType);
        // Ghosted rows are reset: I6 to I9 to "None" with code "0", I10 to "Activate" and I11 to
        // "00:00:00".
        for (const QString& key : c.ghosted) {
            if (key == "I6" || key == "I7" || key == "I8" || key == "I9") {
                EXPECT_EQ(rows.Value(key), "None");
                EXPECT_EQ(rows.Code(key), "0");
            }
            if (key == "I10") {
                EXPECT_EQ(rows.Value(key), "Activate");
            }
            if (key == "I11") {
                EXPECT_EQ(rows.Value(key), "00:00:00");
            }
        }
    }
}

TEST(WeeklyEventRulesTest, RecordNumbersStayInTheTable) {
    // The index is day * 48 + eventNo - 1, so day 6, event 48 gives 6 * 48 + 47 = 335. Days
    // outside 0 to 6 and event numbers outside 1 to 48 give no value.
    EXPECT_EQ(weekly::WeeklyEventIndex(0, 1), 0);
    EXPECT_EQ(weekly::WeeklyEventIndex(6, 48), 335);
    EXPECT_FALSE(weekly::WeeklyEventIndex(7, 1));
    EXPECT_FALSE(weekly::WeeklyEventIndex(0, 0));
    EXPECT_FALSE(weekly::WeeklyEventIndex(0, 49));
    EXPECT_FALSE(weekly::WeeklyEventIndex(-1, 5));
}

class WeeklyEventEditorTest : public WeeklyTest {
  protected:
    // The weekly window on Monday with event `eventNo` selected, and its editor.
    KX_GEN_ToneScheduleAdd* Edit(int eventNo = 5) {
        schedule = Open();
        QTreeWidget* list = schedule->lvwMessages;
        // Picks the row whose first column, read as a number, equals eventNo. If none matches,
        // Edit acts on whatever is current.
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0).toInt() == eventNo)
                list->setCurrentItem(list->topLevelItem(i));
        schedule->cmdEdit->click();
        // The editor is not returned by Edit, so it is found as the top-level widget of its class.
        // The result is null if the click opened none.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<KX_GEN_ToneScheduleAdd*>(w)) return e;
        return nullptr;
    }
    KX_GEN_ToneSchedule* schedule = nullptr;
};

TEST_F(WeeklyEventEditorTest, TheScheduleAndItsEditorNameEveryVisibleControl) {
    KX_GEN_ToneScheduleAdd* editor = Edit();
    ASSERT_TRUE(editor);
    EXPECT_EQ(UnnamedControls(schedule), QStringList());
    EXPECT_EQ(UnnamedControls(editor), QStringList());
}

TEST_F(WeeklyEventEditorTest, OpensOnTheSelectedEventWithItsCaption) {
    Device("KR6285").SetSilent(true);
    KX_GEN_ToneScheduleAdd* e = Edit(5);
    ASSERT_NE(e, nullptr);
    // The caption has two spaces before the day name.
    EXPECT_EQ(e->windowTitle(), "Weekly Tone & Bell Schedule -  Monday - Edit");
    EXPECT_EQ(e->RecordNo(), 5);
    // Event number 5 is shown zero-padded. The selection starts on I2, the description.
    EXPECT_EQ(e->Rows().Value("I1"), "05");
    EXPECT_EQ(e->Rows().SelectedKey(), "I2");
    EXPECT_FALSE(schedule->isEnabled());
    e->close();
    EXPECT_TRUE(schedule->isEnabled());
}

// The editor opens with the focus in the Description box, so what is typed
// at once, before any click, is the event's new description.
TEST_F(WeeklyEventEditorTest, TypingAtOnceGoesIntoTheDescription) {
    Device("KR6285").SetSilent(true);
    KX_GEN_ToneScheduleAdd* e = Edit(5);
    ASSERT_NE(e, nullptr);
    // Focus only lands once the editor is the active window, so the check waits for that first.
    QTRY_COMPARE(QApplication::activeWindow(), e);
    EXPECT_EQ(e->Rows().SelectedKey(), "I2");
    EXPECT_EQ(QApplication::focusWidget(), e->txtSettingsOptionsValue);
    // Keys go to the window handle, so they reach whichever widget holds the focus.
    for (const char c : std::string("bell 7")) QTest::keyClick(e->windowHandle(), c);
    EXPECT_EQ(e->txtSettingsOptionsValue->text(), "bell 7");
    e->close();
}

TEST_F(WeeklyEventEditorTest, SaveChecks) {
    Station("KR6285");
    struct Case {
        const char* name;
        int type;
        const char* action;
        const char* duration;
        QString model;
        bool extended;
        QString message;  // empty: accepted
        QString row;
    };
    // Each case loads a type into a new editor, sets the action and duration, and saves with any
    // question answered No. A rejected save must show the case's message and select the row named
    // for it.
    const QString dur9 = "This Alert Type requires a Duration value of 0 to 79 minutes.";
    const QString dur10 = "This Alert Type requires a Duration value of 1 second to 8 minutes.";
    const QString dur95 = "This Alert Type requires a Duration value of 1 minute to 16 hours.";
    const Case cases[] = {
        {"9 zero", 9, "Activate", "00:00:00", "KR6285", true, dur9, "I11"},
        {"9 79 min", 9, "Activate", "01:19:00", "KR6285", true, "", ""},
        {"9 above", 9, "Activate", "01:19:01", "KR6285", true, dur9, "I11"},
        {"10 8 min", 58, "Activate", "00:08:00", "KR6285", true, "", ""},
        {"10 zero", 58, "Activate", "00:00:00", "KR6285", true, dur10, "I11"},
        {"95 16 h", 143, "Activate", "16:00:00", "KR6285", true, "", ""},
        {"95 zero", 143, "Activate", "00:00:00", "KR6285", true, dur95, "I11"},
        {"95 deactivate", 143, "Deactivate", "00:00:00", "KR6285", true,
         "This Action is not applicable", "I10"},
        {"DMX 16", 64, "Activate", "00:00:00", "DMX/JG-RUF-537", true,
         "This Alert Type is not supported by the DMX/JG-RUF-537.", "I5"},
        {"N/A 9", 9, "Activate", "00:01:00", "N/A", true,
         "This Alert Type is not supported by the N/A.", "I5"},
        {"plain 11", 59, "Activate", "00:00:00", "LQT3355", false,
         "The LQT3355 does not support the selected Alert Type.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KX_GEN_ToneScheduleAdd* e = Edit(5);
        ASSERT_NE(e, nullptr);
        // Model and format are globals read by Save, so each case sets them after the window's
        // load and restores the model afterwards.
        gDetectedModel = c.model;
        gExtendedToneEventFormat = c.extended;
        WeeklyToneRecord r = DefaultWeeklyToneEntry(4);
        r.Type = uint8_t(c.type);
        r.Active = true;
        weekly::WeeklyRowsFromRecord(r, e->Rows());
        e->Rows().Set("I10", c.action, ActivationActionText(QString(c.action), false));
        e->Rows().Set("I11", c.duration);
        // A description is filled in so that only the checked type, action or duration can be the
        // cause of a rejection.
        e->Rows().Set("I2", "x");
        messages.clear();
        Answer(msg::kResultNo);  // to a question, if any
        const bool saved = e->Save();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(saved);
        } else {
            EXPECT_FALSE(saved);
            ASSERT_FALSE(messages.empty());
            EXPECT_TRUE(messages[0].text.startsWith(c.message)) << messages[0].text.toStdString();
            if (!c.row.isEmpty()) {
                EXPECT_EQ(e->Rows().SelectedKey(), c.row);
            }
            e->close();
        }
        schedule->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gDetectedModel = "KR6285";
    }
}

// The default event is inactive, so Save asks about it. Answering No refuses the save and moves
// the selection to I12.
TEST_F(WeeklyEventEditorTest, InactiveEventAnsweredNoSelectsActive) {
    Station("KR6285");
    KX_GEN_ToneScheduleAdd* e = Edit(5);
    Answer(msg::kResultNo);
    EXPECT_FALSE(e->Save());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("This scheduled event is not activated."));
    EXPECT_EQ(e->Rows().SelectedKey(), "I12");
}

TEST_F(WeeklyEventEditorTest, EditAndSaveSendsOneEntryAndWritesTheRecord) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    gExtendedToneEventFormat = true;
    KX_GEN_ToneScheduleAdd* e = Edit(5);
    // Clearing Off Line makes the save talk to the device.
    schedule->chkOffLine->setChecked(false);
    ApplyRow(e, "I2", "Morning bell");
    ApplyRow(e, "I3", "07:30 AM");
    ApplyRow(e, "I4", "7");
    // The zone is stored zero-padded as "07".
    EXPECT_EQ(e->Rows().Value("I4"), "07");
    ApplyRow(e, "I5", "03 - Embedded - Lock Down Emergency");
    ApplyRow(e, "I6", "2");
    ApplyRow(e, "I7", "3");
    ApplyRow(e, "I8", "4");
    ApplyRow(e, "I9", "1 Seconds");
    ApplyRow(e, "I12", "Yes");
    sim.ClearTranscript();
    messages.clear();
    ASSERT_TRUE(e->Save());
    EXPECT_TRUE(messages.empty());
    // The record built from the edited rows is the reference for both the PE text and the file
    // bytes.
    const WeeklyToneRecord expected = weekly::WeeklyRecordFromRows(e->Rows());
    std::vector<std::string> pe;
    for (const std::string& l : Commands(sim))
        if (l.rfind("PE", 0) == 0) pe.push_back(l);
    ASSERT_EQ(pe.size(), 1u);
    EXPECT_EQ(pe[0], "PE" + platform::ToCp1252(
                                EncodeWeeklyToneEvent(expected, 4, WeeklyGroup::BaseStation))
                                .toStdString());
    // Event 5 on Monday is index 4 (0 * 48 + 4), the index passed to the encoder above.
    EXPECT_EQ(pe[0], "PE2050730332Y0741");
    QFile file(WeeklyFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Index 4 begins at byte 4 * 100 = 400 of the file.
    EXPECT_EQ(file.readAll().mid(400, 100), EncodeRecord(expected));
    EXPECT_EQ(gWeeklyToneEvents[4].Description.Trimmed(), "Morning bell");
    QTreeWidgetItem* row = schedule->lvwMessages->currentItem();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(1), "Morning bell");
    EXPECT_EQ(row->text(2), "Yes");
    EXPECT_EQ(row->text(3), "07:30 AM");
    EXPECT_EQ(row->text(4), "07");
    // The device accepted the entry, so nothing is left pending for upload.
    EXPECT_FALSE(schedule->mDeviceUploadRequired);
    EXPECT_TRUE(schedule->isEnabled());
}

TEST_F(WeeklyEventEditorTest, OfflineSilentAndRefusedSaves) {
    struct Case {
        const char* name;
        bool offline;
        bool supported;
        std::function<void(devsim::DeviceSimulator&)> fault;
        int answer;  // to AskUpdateFileOnly
        bool saved;
        bool marked;
        bool portOpened;
    };
    // Offline saves write the file without opening the port. Only a supported schedule is marked
    // as needing upload. A refused PE answered No leaves the file unchanged and the editor open.
    const Case cases[] = {
        {"offline supported", true, true, {}, 0, true, true, false},
        {"offline unsupported", true, false, {}, 0, true, false, false},
        {"refused, No", false, true, {}, msg::kResultNo, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        devices.clear();
        devsim::DeviceSimulator& sim = Station("KR6285");
        // Set before Edit for the window's load, and set again after it so Save sees the case's
        // own value.
        gWeeklyScheduleSupported = c.supported;
        WeeklyToneTable table;
        FillDefaultWeeklyTable(table);
        ASSERT_TRUE(WriteRecordTable(WeeklyFile(), table, QString()));
        // The file bytes before the save, so a change can be detected by comparison.
        const QByteArray before = [&] {
            QFile f(WeeklyFile());
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        KX_GEN_ToneScheduleAdd* e = Edit(5);
        ASSERT_NE(e, nullptr);
        schedule->chkOffLine->setChecked(c.offline);
        e->Rows().Set("I12", "Yes", "1");
        gWeeklyScheduleSupported = c.supported;
        if (c.fault) c.fault(sim);
        if (c.answer) {
            // The refusal is scripted for the exact PE text this save will send.
            const QString entry = EncodeWeeklyToneEvent(weekly::WeeklyRecordFromRows(e->Rows()), 4,
                                                        WeeklyGroup::BaseStation);
            sim.Script("PE" + platform::ToCp1252(entry).toStdString(), ScriptedReply(Kind::Refuse));
        }
        sim.ClearTranscript();
        messages.clear();
        if (c.answer) Answer(c.answer);
        EXPECT_EQ(e->Save(), c.saved);
        EXPECT_EQ(schedule->mDeviceUploadRequired, c.marked);
        EXPECT_EQ(!sim.TranscriptLines().empty(), c.portOpened);
        QFile f(WeeklyFile());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The file changes exactly when the save reports success.
        EXPECT_EQ(f.readAll() != before, c.saved);
        if (!c.saved) {
            EXPECT_TRUE(e->isVisible());
            e->close();
        }
        // Cleared so the schedule's close does not ask about uploading.
        schedule->mDeviceUploadRequired = false;
        schedule->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The save itself, for a device that answered the connection and then
// stays silent.
class SavingEditor : public KX_GEN_ToneScheduleAdd {
  public:
    using KX_GEN_ToneScheduleAdd::KX_GEN_ToneScheduleAdd;
    using KX_GEN_ToneScheduleAdd::SaveRecordFromList;
};

TEST_F(WeeklyEventEditorTest, DeviceSilentAtTheSaveStillWritesTheFile) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    KX_GEN_ToneScheduleAdd* e = Edit(5);
    ASSERT_NE(e, nullptr);
    schedule->chkOffLine->setChecked(false);
    // Parented to the schedule window, and deleted by the test before the editor closes.
    auto* saving = new SavingEditor(schedule);
    saving->Rows().Set("I12", "Yes", "1");
    sim.SetSilent(true);
    messages.clear();
    // The save still succeeds and writes the file even though the device is silent, and it reports
    // the lost connection with one message.
    EXPECT_TRUE(saving->SaveRecordFromList());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Communication cannot be established. "));
    EXPECT_TRUE(schedule->mDeviceUploadRequired);  // the file now differs from the device
    WeeklyToneRecord written;
    ASSERT_TRUE(ReadRecordAt(WeeklyFile(), 5, written));
    EXPECT_TRUE(written.Active);
    // The port is left closed after the failed exchange.
    EXPECT_FALSE(gCommPort->PortOpen());
    delete saving;
    e->close();
}

}  // namespace
