/*
 * Tests for the weekly tone schedule window run against simulated devices. They cover opening it
 * from the main window's menu, the active-slot query at load, the clock caption layout, short and
 * overlong schedule files, day switching, detail columns and sorting, slot-combo focus rules,
 * closing by Escape and the upload question on close. Most tests use the WeeklyTest helpers:
 * Device or Station add a simulator, Open shows the window, Commands returns what the simulator
 * received, and messages collects message requests. MainWindowOpenTest instead starts the whole
 * program with its lock path, timers, tray and program end overridden, and TearDown undoes each
 * override.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "WeeklyFixture.h"
#include "data/DeviceEventFiles.h"
#include "data/RecordFile.h"
#include "shell/InstanceLock.h"
#include "shell/KX_MainForm.h"
#include "shell/MenuTable.h"
#include "shell/Startup.h"

using devsim::ScriptedReply;
using Kind = devsim::ScriptedReply::Kind;
using Lines = std::vector<std::string>;

namespace {

// The bytes of a default record: event n, zone 1, blank description, 12:00
// AM, type 1, length 0, level 1, repeat 0, pause 0, action 1, no duration,
// inactive, reserved blanks.
QByteArray DefaultRecordBytes(int eventNo) {
    // The pieces add up to 49 bytes (1+1+2+25+8+6+4+2), which is the width the tests compare at
    // the start of each 100-byte record; the rest of the record is not checked.
    QByteArray b;
    // One byte holds the event number, so the 1 to 48 used by the tests fit as they are.
    b += char(eventNo);
    b += '\0';
    b += QByteArray("\x01\x00", 2);
    b += QByteArray(25, ' ');
    b += QByteArray(8, '\0');
    b += QByteArray("\x01\x00\x01\x00\x00\x01", 6);
    b += QByteArray(4, '\0');
    b += QByteArray(2, '\0');
    return b;
}

// Adds nothing to WeeklyTest and only gives these tests their own suite name.
class ToneScheduleWindowTest : public WeeklyTest {};

// The window opened from the main window's legacy "JG-RUF-537" item.
class MainWindowOpenTest : public WeeklyTest {
  protected:
    // The run folder is created before the lock path points into it. The program-end hook is
    // replaced by a lambda that does nothing, and all three main-form timer periods are set to
    // 3600000.
    void SetUp() override {
        WeeklyTest::SetUp();
        QDir().mkpath(Folder() + "/run");
        InstanceLock::SetPathForTests(Folder() + "/run/Orbek.lock");
        SetProgramEndForTests([] {});
        KX_MainForm::SetTimerPeriodsForTests(3600000, 3600000, 3600000);
        KX_MainForm::SetTrayAvailableForTests(true);
    }
    // Other visible top-level windows are closed, and their deferred deletes are flushed, before
    // the form is deleted. The second flush removes what the form's own deletion posted. Each
    // override from SetUp is then reset to its empty or zero value.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != form && w->isVisible()) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete form;
        form = nullptr;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        KX_MainForm::SetTimerPeriodsForTests(0, 0, 0);
        KX_MainForm::SetTrayAvailableForTests(std::nullopt);
        SetProgramEndForTests({});
        InstanceLock::SetPathForTests(QString());
        WeeklyTest::TearDown();
    }
    // Owned by the fixture and handed to StartProgram, so it lives for the whole test.
    InstanceLock lock;
    KX_MainForm* form = nullptr;
};

// The weekly file is removed so the window has to create the default file itself. The transcript
// and messages are cleared after StartProgram, so only what the window's opening sends and shows
// is checked.
TEST_F(MainWindowOpenTest, LegacyItemOpensTheWindowOnTheDeviceSlotClockAndDefaultFile) {
    devsim::DeviceSimulator& sim = AddDevice("DMX/JG-RUF-537");
    weekly = devsim::WeeklySchedule::Install(sim);
    weekly->SetActiveSlot(3);
    weekly->SetClock(Moment(2026, 12, 10, 13, 5, 9));
    ASSERT_TRUE(SaveSettings());
    CreateDefaultDeviceFile();
    QFile::remove(WeeklyFile());
    form = StartProgram(lock);
    ASSERT_NE(form, nullptr);
    sim.ClearTranscript();
    messages.clear();

    form->RunMenuItem(MenuId::WirelessLegacyDevices, 1);
    auto* window = qobject_cast<KX_GEN_ToneSchedule*>(form->LastOpenedWindow());
    ASSERT_NE(window, nullptr);
    // The load sends exactly these four queries, in this order, to a device that answers.
    EXPECT_EQ(Commands(sim), (Lines{"?A", "?E101", "?D", "?T"}));
    EXPECT_EQ(window->cmbSlot->currentText(), "3");
    EXPECT_EQ(window->ActiveSlot(), 3);
    // The simulator clock 13:05:09 on 2026-12-10 is shown in 12-hour form with the weekday and a
    // two-digit year.
    EXPECT_EQ(window->txtDateTime->text(), "Thursday, 12/10/26 01:05:09 PM");
    EXPECT_TRUE(gExtendedToneEventFormat);
    EXPECT_EQ(window->txtFileName->text(), DefaultFilePath(TableKind::WeeklyTone));

    QFile file(DefaultFilePath(TableKind::WeeklyTone));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // 336 records of 100 bytes each, which is 7 days of 48 events. Record 335, the last one, holds
    // event number 48.
    ASSERT_EQ(bytes.size(), 336 * 100);
    EXPECT_EQ(bytes.left(49), DefaultRecordBytes(1));
    EXPECT_EQ(bytes.mid(335 * 100, 49), DefaultRecordBytes(48));
    // The list shows one day at a time, Monday first, so it has 48 rows.
    EXPECT_EQ(window->lvwMessages->topLevelItemCount(), 48);
    EXPECT_EQ(window->cmbWeekDay->currentText(), "Monday");
    EXPECT_TRUE(messages.empty());
    // The main form stays disabled while the window is open and is enabled again by its close,
    // which also clears mLoadingForm.
    EXPECT_FALSE(form->isEnabled());

    window->close();
    EXPECT_TRUE(form->isEnabled());
    EXPECT_TRUE(window->mLoadingForm.isNull());
}

// Each case's reply to "?A" decides the slot. 3 is kept as it is. 0, 5 or no answer make the
// window send PA1, show 1 and save slot 1. When PA1 is refused, the combo is left empty and the
// saved slot stays 0.
TEST_F(ToneScheduleWindowTest, SlotQueryAtLoadFillsTheComboOrActivatesSlotOne) {
    struct Case {
        const char* name;
        std::optional<ScriptedReply> answer;
        bool refusePa;
        QString combo;
        bool paSent;
        int savedSlot;
    };
    const Case cases[] = {
        {"3", ScriptedReply(Kind::Answer, "3*\r"), false, "3", false, 0},
        {"0", ScriptedReply(Kind::Answer, "0*\r"), false, "1", true, 1},
        {"5", ScriptedReply(Kind::Answer, "5*\r"), false, "1", true, 1},
        {"silent", ScriptedReply(Kind::Silent), false, "1", true, 1},
        {"PA refused", ScriptedReply(Kind::Answer, "0*\r"), true, "", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh station per case, with the saved slot reset to 0, so savedSlot reflects only
        // this case's load.
        devices.clear();
        devsim::DeviceSimulator& sim = Station("KR6285");
        gSettings.ActiveWeeklySlot = 0;
        if (c.answer) sim.Script("?A", *c.answer);
        if (c.refusePa) sim.Script("PA1", ScriptedReply(Kind::Refuse));
        messages.clear();
        KX_GEN_ToneSchedule* window = Open();
        EXPECT_EQ(window->cmbSlot->currentText(), c.combo);
        const Lines sent = Commands(sim);
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "PA1") > 0, c.paSent);
        EXPECT_EQ(gSettings.ActiveWeeklySlot, c.savedSlot);
        EXPECT_TRUE(window->isEnabled());
        window->cmdEdit->click();
        // With no slot chosen, Edit is refused with a message; otherwise it switches mMode to 2.
        if (c.combo.isEmpty()) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, "Please select active slot.");
            EXPECT_EQ(messages[0].icon, 64);
        } else {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(window->mMode, 2);
        }
        // Windows other than the opener are closed and deleted, so the next case's Open starts
        // from a fresh window.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != opener.get() && w->isVisible()) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Unlike a silent reply to "?A" alone, a device that is silent from the start gets no commands at
// all. The window falls back to slot 1 and "N/A", and the port is closed again after the load.
TEST_F(ToneScheduleWindowTest, SilentDeviceGivesSlotOneWithoutCommands) {
    devsim::DeviceSimulator& sim = Device("KR6285");
    sim.SetSilent(true);
    gExtendedToneEventFormat = true;
    KX_GEN_ToneSchedule* window = Open();
    EXPECT_EQ(window->cmbSlot->currentText(), "1");
    EXPECT_EQ(window->ActiveSlot(), 1);
    EXPECT_EQ(window->txtDateTime->text(), "N/A");
    EXPECT_TRUE(gExtendedToneEventFormat);  // kept from before
    EXPECT_TRUE(Commands(sim).empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(gCommPort->PortOpen());
}

// "Last Date & Time Read from Device:" is drawn whole, with a gap before
// the value, and the longest clock text fits the value box.
TEST_F(ToneScheduleWindowTest, ClockCaptionKeepsItsGapBeforeTheValue) {
    Device("KR6285").SetSilent(true);
    KX_GEN_ToneSchedule* window = Open();
    QLabel* caption = window->lblDateTime;
    // The right edge of the caption text is its x plus the text's advance. It must not pass the
    // label's right(), which QRect places one pixel inside the edge, hence the +1.
    const int captionRight =
        caption->x() + caption->fontMetrics().horizontalAdvance(caption->text());
    EXPECT_LE(captionRight, caption->geometry().right() + 1);
    // At least 4 pixels separate the caption text from the value box.
    EXPECT_GE(window->txtDateTime->x() - captionRight, 4);
    const QString longest = QStringLiteral("Wednesday, 12/10/26 01:05:09 PM");
    // The longest clock text, with a 4-pixel margin on each side, must fit inside the value box.
    EXPECT_LE(window->txtDateTime->fontMetrics().horizontalAdvance(longest),
              window->txtDateTime->width() - 2 * 4);
    EXPECT_LT(window->txtDateTime->geometry().right(), window->cmdSetDateTime->x());
}

TEST_F(ToneScheduleWindowTest, ShortAndOverlongFiles) {
    Device("KR6285").SetSilent(true);
    // Ten records: Monday's first ten come from the file, the rest are empty.
    WeeklyToneTable table;
    FillDefaultWeeklyTable(table);
    table[0].Active = true;
    // Only the first ten Monday records are written, and only the first one is active.
    std::vector<WeeklyToneRecord> ten(table.begin(), table.begin() + 10);
    ASSERT_TRUE(WriteRecordTable(WeeklyFile(), ten, QString()));
    KX_GEN_ToneSchedule* window = Open();
    QTreeWidget* list = window->lvwMessages;
    ASSERT_EQ(list->topLevelItemCount(), 48);
    const QStringList numbers = Column(list, 0);
    // The 38 rows without a file record show event number "00" (48 - 10).
    EXPECT_EQ(numbers.count("00"), 38);
    EXPECT_EQ(Column(list, 4).count("01"), 48);  // zone 0 shown as 1
    // The button's text flips to "Show Non Active" once inactive rows are hidden, and only active
    // event 01 remains.
    window->cmdNonActive->click();
    EXPECT_EQ(window->cmdNonActive->text(), "Show Non Active");
    EXPECT_EQ(Column(list, 0), QStringList{"01"});
    window->close();

    // One record more than the 336 a week holds.
    std::vector<WeeklyToneRecord> tooMany(337, table[0]);
    ASSERT_TRUE(WriteRecordTable(WeeklyFile(), tooMany, QString()));
    messages.clear();
    window = Open();
    ASSERT_FALSE(messages.empty());  // each read of Monday refuses the file
    for (const MessageRequest& m : messages) {
        EXPECT_EQ(m.text, "Error reading database record.");
        EXPECT_EQ(m.icon, 16);
    }
    // The refused file keeps its 337 records; the window never rewrites it.
    EXPECT_EQ(QFile(WeeklyFile()).size(), 337 * 100);  // never overwritten
}

TEST_F(ToneScheduleWindowTest, DaysDetailsAndSorting) {
    Device("KR6285").SetSilent(true);
    WeeklyToneTable table;
    FillDefaultWeeklyTable(table);
    // Index 2 * 48 + 4 = 100 is Wednesday's fifth event, which appears at row 4 once Wednesday is
    // shown.
    table[2 * 48 + 4].Description.Set(QStringLiteral("Wednesday five"));
    ASSERT_TRUE(WriteRecordTable(WeeklyFile(), table, QString()));
    KX_GEN_ToneSchedule* window = Open();
    QTreeWidget* list = window->lvwMessages;
    // On Monday, Copy From starts disabled. It is enabled after switching to Wednesday and
    // disabled again when the copy source is also Wednesday.
    EXPECT_FALSE(window->cmdCopyFrom->isEnabled());
    EXPECT_TRUE(list->isColumnHidden(4));
    EXPECT_TRUE(list->isColumnHidden(11));
    window->cmbWeekDay->setCurrentIndex(2);
    EXPECT_EQ(Column(list, 1).indexOf("Wednesday five"), 4);
    EXPECT_TRUE(window->cmdCopyFrom->isEnabled());
    window->cmbCopyWeekDay->setCurrentIndex(2);
    EXPECT_FALSE(window->cmdCopyFrom->isEnabled());

    window->cmdDetails->click();
    EXPECT_EQ(window->cmdDetails->text(), "Hide Details");
    // Details shows column 4, but column 11 stays hidden.
    EXPECT_FALSE(list->isColumnHidden(4));
    EXPECT_TRUE(list->isColumnHidden(11));

    // Emitting sectionClicked stands in for a click on the header. The first click on column 0
    // sorts descending (48 first) and the second ascending.
    const auto clickColumn = [list](int c) { emit list->header()->sectionClicked(c); };
    clickColumn(0);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "48");
    clickColumn(0);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "01");
}

// Index 1 of the slot combo is "2", and choosing a slot other than the active one enables the
// activate button.
TEST_F(ToneScheduleWindowTest, SlotComboReturnsToTheActiveSlotWhenTheFocusLeaves) {
    Station("KR6285");
    weekly->SetActiveSlot(1);
    KX_GEN_ToneSchedule* window = Open();
    QApplication::setActiveWindow(window);
    window->activateWindow();
    window->cmbSlot->setFocus();
    platform::PumpPendingEvents();
    ASSERT_EQ(QApplication::focusWidget(), window->cmbSlot);
    window->cmbSlot->setCurrentIndex(1);
    EXPECT_TRUE(window->cmdActivateSlot->isEnabled());

    // Moving the focus to the activate button keeps the choice, and returning it to the combo
    // makes 2 the window's active slot.
    window->cmdActivateSlot->setFocus();  // to Switch: the choice stays
    EXPECT_EQ(window->cmbSlot->currentText(), "2");
    window->cmbSlot->setFocus();  // focus back: 2 becomes the window's slot
    EXPECT_EQ(window->ActiveSlot(), 2);
    window->cmbSlot->setCurrentIndex(2);
    // When the focus leaves for any other control, the combo drops the pending "3" and returns to
    // "2".
    window->lvwMessages->setFocus();  // anywhere else: back to the active slot
    EXPECT_EQ(window->cmbSlot->currentText(), "2");
    EXPECT_FALSE(window->cmdActivateSlot->isEnabled());
}

TEST_F(ToneScheduleWindowTest, EscClosesButNotWhileAnExchangeRuns) {
    Station("KR6285");
    // A close asked for while the load talks to the device is refused.
    bool closedDuringLoad = true;
    // A zero-delay timer fires while Open is still processing events during the load's device
    // exchange. The close it asks for must be refused.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* t = qobject_cast<KX_GEN_ToneSchedule*>(w)) {
                EXPECT_TRUE(t->ExchangeRunning());
                closedDuringLoad = t->close();
            }
    });
    KX_GEN_ToneSchedule* window = Open();
    EXPECT_FALSE(closedDuringLoad);
    // A QPointer turns null once the window is deleted, which shows that Escape both closed it and
    // scheduled its deletion.
    QPointer<KX_GEN_ToneSchedule> alive = window;
    ASSERT_TRUE(window->isVisible());
    EXPECT_FALSE(window->ExchangeRunning());
    EXPECT_FALSE(opener->isEnabled());
    QApplication::setActiveWindow(window);
    QTest::keyClick(window, Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_TRUE(opener->isEnabled());
}

TEST_F(ToneScheduleWindowTest, ClosingWithChangesAsksToUpload) {
    Device("KR6285").SetSilent(true);
    KX_GEN_ToneSchedule* window = Open();
    // A pending upload makes close ask whether to upload. Answering No still lets the window
    // close.
    window->mDeviceUploadRequired = true;
    Answer(msg::kResultNo);
    EXPECT_TRUE(window->close());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "The schedule has have been modified and must be uploaded for your changes to take "
              "effect. Upload now? ");
    EXPECT_EQ(messages[0].defaultButton, 6);
}

}  // namespace
