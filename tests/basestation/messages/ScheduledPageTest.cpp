/*
 * Tests the scheduled-paging page. Plain TEST cases check the row helpers that format a record
 * into 13 column texts, a duration, an active colour, and read a test tone or page back from those
 * texts. ScheduledPageTest fills all kScheduledPageCount records with Entry, lets each test alter
 * some and write them as the scheduled-paging file, then opens the KR6285 window on the scheduled
 * page. The tests cover per-weekday listing of 100 records, hiding non-active entries, copying one
 * day over another in the file and in gScheduledPages, login gating, and Test Tone sending a page
 * or tone to a simulated station.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>

#include "MessagesFixture.h"
#include "basestation/messages/ScheduledPageRows.h"
#include "data/DataFolders.h"
#include "data/FileLayer.h"
#include "data/RecordFile.h"
#include "data/Settings.h"
#include "vocabulary/ToneLists.h"

namespace {

// Builds a record whose description identifies its index: index 600 gives "R601", Sunday's first
// record. EventNo cycles 1 to 100, so every day lists "001" to "100". Entry marks every record
// inactive.
ScheduledPageRecord Entry(int index) {
    ScheduledPageRecord r;
    r.EventNo = int16_t(index % 100 + 1);
    r.Zone = int16_t(index % 999 + 1);
    r.Description.Set(QStringLiteral("R%1").arg(index + 1));
    r.Message.Set(QStringLiteral("Message %1").arg(index + 1));
    // Hours run index % 24 and minutes index % 60; index 30 gives 06:30.
    r.Time = TimeToRecordDate(QTime(index % 24, index % 60));
    r.Type = 5;
    r.Level = 3;
    r.Length = 2;
    r.ActionType = 1;
    r.Active = false;
    return r;
}

class ScheduledPageTest : public MessagesTest {
  protected:
    void SetUp() override {
        MessagesTest::SetUp();
        path = DefaultFilePath(TableKind::ScheduledPaging);
        // The table is rebuilt before each test; tests change entries and then call WriteTable
        // before opening.
        for (int k = 0; k < kScheduledPageCount; ++k) table[k] = Entry(k);
    }
    // Writes the table as the current scheduled-paging file.
    void WriteTable() {
        ASSERT_TRUE(WriteRecordTable(path, table, QString()));
        // Setting the file in the settings makes the window load it, so this must happen before
        // OpenSchedule.
        gSettings.ScheduledPagingFile.Set(path);
    }
    KX_PPM_MainMessages* OpenSchedule() {
        KX_PPM_MainMessages* w = Open("KR6285");
        w->tabMessages->setCurrentIndex(kScheduledPage);
        return w;
    }
    // Reads the fixture's window, so it is valid only after OpenSchedule.
    QTreeWidget* List() const { return window->lvwMessages[kScheduledPage]; }

    QString path;
    std::array<ScheduledPageRecord, kScheduledPageCount> table{};
};

}  // namespace

TEST(ScheduledListRows, ColumnTexts) {
    struct Case {
        const char* what;
        ScheduledPageRecord entry;
        QStringList expected;
    };
    // Builds a record with fixed number, zone, texts and levels, varying only the fields the cases
    // compare.
    auto make = [](int type, int repeat, int pause, QTime time, int duration, bool active) {
        ScheduledPageRecord r;
        r.EventNo = 7;
        r.Zone = 42;
        r.Description.Set(QStringLiteral("  Lunch bell "));
        r.Message.Set(QStringLiteral(" Go home "));
        r.Time = TimeToRecordDate(time);
        r.Type = uint8_t(type);
        r.Level = 4;
        r.Length = 3;
        r.Repeat = uint8_t(repeat);
        r.Pause = uint8_t(pause);
        r.ActionType = 2;
        r.Duration = duration;
        r.Active = active;
        return r;
    };
    // Each case traces the 13 columns. Numbers are padded to three digits (7 gives "007"). Texts
    // are trimmed. Time uses a 12-hour clock (0:00 gives "12:00 AM", 13:05 gives "01:05 PM").
    // Duration in seconds is shown as minutes:seconds (125 gives "02:05", 6000 gives "100:00"). A
    // repeat of 0 shows "None" for repeat and pause. Types 95 and 97 show "None" for level,
    // length, repeat and pause.
    const Case cases[] = {
        {"tone with a repeat",
         make(5, 2, 3, QTime(9, 30), 125, true),
         {"007", "Lunch bell", "Yes", "09:30 AM", "042", DeviceFunctionText(5, true), "4", "3", "2",
          "3 Seconds", "Go home", "Activate Until Deactivated", "02:05"}},
        {"tone without a repeat",
         make(5, 0, 3, QTime(0, 0), 0, false),
         {"007", "Lunch bell", "No", "12:00 AM", "042", DeviceFunctionText(5, true), "4", "3",
          "None", "None", "Go home", "Activate Until Deactivated", "00:00"}},
        {"type above 90",
         make(95, 2, 3, QTime(13, 5), 6000, false),
         {"007", "Lunch bell", "No", "01:05 PM", "042", "95 - Activate FM Receiver", "None", "None",
          "None", "None", "Go home", "Activate Until Deactivated", "100:00"}},
        {"noon",
         make(97, 0, 0, QTime(12, 0), 59, true),
         {"007", "Lunch bell", "Yes", "12:00 PM", "042", "97 - User Defined Message", "None",
          "None", "None", "None", "Go home", "Activate Until Deactivated", "00:59"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ScheduledPageRowTexts(c.entry), c.expected);
    }
    EXPECT_EQ(ScheduledDurationText(3600), "60:00");
    // Active rows are drawn in (192, 0, 0) and inactive rows in blue.
    EXPECT_EQ(ScheduledActiveColour(true), QColor(192, 0, 0));
    EXPECT_EQ(ScheduledActiveColour(false), QColor(0, 0, 255));
}

TEST(ScheduledListRows, TestToneReadsTheRowsTexts) {
    ScheduledPageRecord r;
    r.Zone = 12;
    r.Type = 5;
    r.Length = 3;
    r.Level = 4;
    r.Repeat = 11;  // "60"
    r.Pause = 9;    // "20 Seconds"
    // The helper reads the formatted texts back into indexes: zone to Number, length to
    // Parameter1, level to Parameter2, and the repeat and pause texts back to 11 and 9.
    ScheduledTest tone = ScheduledTestFromRow(ScheduledPageRowTexts(r));
    EXPECT_FALSE(tone.isPage);
    EXPECT_EQ(tone.tone.Number, 12);
    EXPECT_EQ(tone.tone.Type, 5);
    EXPECT_EQ(tone.tone.Parameter1, 3);
    EXPECT_EQ(tone.tone.Parameter2, 4);
    EXPECT_EQ(tone.tone.Parameter3, 11);
    EXPECT_EQ(tone.tone.Parameter4, 9);

    r.Type = 97;
    r.Zone = 5;
    r.Message.Set(QStringLiteral("  Fire drill "));
    // Type 97 gives a page instead of a tone: the zone padded to "005" and the message trimmed.
    ScheduledTest page = ScheduledTestFromRow(ScheduledPageRowTexts(r));
    EXPECT_TRUE(page.isPage);
    EXPECT_EQ(page.page.DeviceID, "005");
    EXPECT_EQ(page.page.Text, "Fire drill");
}

TEST_F(ScheduledPageTest, EachWeekdayListsItsHundredRecords) {
    WriteTable();
    OpenSchedule();
    ASSERT_EQ(List()->topLevelItemCount(), 100);
    // Index 0 of the weekday box, Monday, lists records 1 to 100.
    EXPECT_EQ(List()->topLevelItem(0)->text(kScheduleNo), "001");
    EXPECT_EQ(List()->topLevelItem(0)->text(kScheduleDescription), "R1");
    EXPECT_EQ(List()->topLevelItem(99)->text(kScheduleDescription), "R100");
    EXPECT_EQ(window->txtFileName->text(), path);
    window->cmbWeekDay->setCurrentIndex(6);  // Sunday
    ASSERT_EQ(List()->topLevelItemCount(), 100);
    // Sunday, index 6, lists records 601 to 700, still numbered "001" to "100".
    EXPECT_EQ(List()->topLevelItem(0)->text(kScheduleDescription), "R601");
    EXPECT_EQ(List()->topLevelItem(99)->text(kScheduleDescription), "R700");
    EXPECT_EQ(List()->topLevelItem(99)->text(kScheduleNo), "100");
    EXPECT_TRUE(window->cmdCopyFrom->isEnabled());
    window->cmbCopyWeekDay->setCurrentIndex(6);
    // Copying a day onto itself is not allowed, so the button is disabled when both boxes name
    // Sunday.
    EXPECT_FALSE(window->cmdCopyFrom->isEnabled());
}

TEST_F(ScheduledPageTest, HidingNonActiveEntries) {
    // Records 3 and 7 are the only active ones, and record 7 gets type 98.
    table[2].Active = true;
    table[6].Active = true;
    table[6].Type = 98;
    WriteTable();
    OpenSchedule();
    window->cmdNonActive->click();
    EXPECT_FALSE(window->NonActiveShown());
    EXPECT_EQ(window->cmdNonActive->text(), "Show Non Acti&ve");
    // Hiding non-active leaves the two active rows, "003" first, drawn in the active colour.
    ASSERT_EQ(List()->topLevelItemCount(), 2);
    EXPECT_EQ(List()->topLevelItem(0)->text(kScheduleNo), "003");
    EXPECT_EQ(List()->topLevelItem(0)->foreground(kScheduleActive).color(), QColor(192, 0, 0));
    // Test Tone follows the selected row's type: 98 disables it.
    List()->setCurrentItem(List()->topLevelItem(1));
    window->ListItemClick(kScheduledPage, List()->topLevelItem(1));
    EXPECT_FALSE(window->cmdTest->isEnabled());
    List()->setCurrentItem(List()->topLevelItem(0));
    window->ListItemClick(kScheduledPage, List()->topLevelItem(0));
    EXPECT_TRUE(window->cmdTest->isEnabled());

    // A day without an active entry lists nothing; Edit and Test Tone do nothing.
    window->cmbWeekDay->setCurrentIndex(1);
    EXPECT_EQ(List()->topLevelItemCount(), 0);
    window->ApplyTestToneRule();
    EXPECT_FALSE(window->cmdTest->isEnabled());
    RequireLogin();
    // With no rows, Edit shows no login prompt, just as on the other pages.
    window->cmdEdit->click();
    EXPECT_TRUE(messages.empty());
    window->cmdNonActive->click();
    EXPECT_EQ(window->cmdNonActive->text(), "Hide Non Acti&ve");
    EXPECT_EQ(List()->topLevelItemCount(), 100);
}

TEST_F(ScheduledPageTest, CopyingADayRewritesOnlyItsRecords) {
    WriteTable();
    OpenSchedule();
    QByteArray before;
    ASSERT_TRUE(data::ReadWholeFile(path, before).Ok());
    // Marks Friday's 100 entries (indexes 400 to 499) as triggered so the copy can be seen
    // clearing them.
    for (int i = 400; i < 500; ++i) gScheduledPages[i].Triggered = 1;
    gScheduledPages[250].Triggered = 1;  // another day keeps its mark

    // Friday is record 401 to 500 and Wednesday 201 to 300, so record r after the copy comes from
    // table[r - 201].
    window->cmbWeekDay->setCurrentIndex(4);      // Friday
    window->cmbCopyWeekDay->setCurrentIndex(2);  // Wednesday
    EXPECT_TRUE(window->cmdCopyFrom->isEnabled());
    // No: nothing changes.
    Answer(msg::kResultNo);
    window->cmdCopyFrom->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Are you sure you want to copy the schedule from Wednesday to Friday ?");
    QByteArray after;
    ASSERT_TRUE(data::ReadWholeFile(path, after).Ok());
    // Refusing leaves the file byte for byte as it was.
    EXPECT_EQ(after, before);

    Answer(msg::kResultYes);
    window->cmdCopyFrom->click();
    ASSERT_TRUE(data::ReadWholeFile(path, after).Ok());
    ASSERT_EQ(after.size(), before.size());
    // Records are 150 bytes each, so record r sits at offset (r - 1) * 150; record 401 starts at
    // 60000.
    constexpr int kLength = 150;
    for (int record = 1; record <= kScheduledPageCount; ++record) {
        const QByteArray got = after.mid((record - 1) * kLength, kLength);
        if (record > 400 && record <= 500) {
            ScheduledPageRecord expected = table[record - 1 - 200];
            // A copied record takes Wednesday's fields but its Triggered byte is cleared and its
            // Reserved81 is kept from the Friday record it replaces.
            expected.Triggered = 0;
            expected.Reserved81 = table[record - 1].Reserved81;
            EXPECT_EQ(got, EncodeRecord(expected)) << "record " << record;
        } else {
            EXPECT_EQ(got, before.mid((record - 1) * kLength, kLength)) << "record " << record;
        }
    }
    // Friday's in-memory marks are cleared while Wednesday's index 250 keeps its mark.
    for (int i = 400; i < 500; ++i) EXPECT_EQ(gScheduledPages[i].Triggered, 0) << i;
    EXPECT_EQ(gScheduledPages[250].Triggered, 1);
    // Friday is listed again and shows Wednesday's entries.
    EXPECT_EQ(List()->topLevelItem(0)->text(kScheduleDescription), "R201");
}

TEST_F(ScheduledPageTest, CopyFromNeedsTheLogin) {
    WriteTable();
    OpenSchedule();
    window->cmbCopyWeekDay->setCurrentIndex(3);
    // The password is set after the window opens, so only the copy asks for it.
    RequireLogin();
    window->cmdCopyFrom->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Access to this feature"));
}

TEST_F(ScheduledPageTest, TestToneSendsAPageOrAToneActivation) {
    table[0].Type = 97;
    table[0].Zone = 5;
    table[0].Message.Set(QStringLiteral("Hello there"));
    table[1].Type = 5;
    table[1].Zone = 12;
    WriteTable();
    devsim::DeviceSimulator& sim = Station("KR6285");
    OpenSchedule();
    // Row 0 is type 97, so Test Tone sends the page text with the padded zone, "P005Hello there".
    List()->setCurrentItem(List()->topLevelItem(0));
    window->cmdTest->click();
    ASSERT_TRUE(sim.LastAccepted(devsim::Feature::Page).has_value());
    EXPECT_EQ(*sim.LastAccepted(devsim::Feature::Page), "P005Hello there");
    EXPECT_TRUE(window->isEnabled());

    List()->setCurrentItem(List()->topLevelItem(1));
    window->cmdTest->click();
    ASSERT_TRUE(sim.LastAccepted(devsim::Feature::Tone).has_value());
    ToneActivationRecord tone;
    tone.Number = 12;
    tone.Type = 5;
    // Parameters 2 and 3 come from Entry's Length and Level, so the tone is rebuilt the same way
    // and compared with what the station accepted.
    tone.Parameter1 = 2;
    tone.Parameter2 = 3;
    const ToneCommand command = BuildToneCommand("KR6285", tone);
    EXPECT_EQ(*sim.LastAccepted(devsim::Feature::Tone),
              (command.command + command.parameter).toStdString());
    EXPECT_TRUE(sim.LastAccepted(devsim::Feature::Tone)->rfind("GM", 0) == 0);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->cmdTest->isEnabled());
    // A successful page and tone leave the window enabled, Test Tone enabled and no message shown.
    EXPECT_TRUE(messages.empty());
}

TEST_F(ScheduledPageTest, TestToneWithoutAStationSendsNothing) {
    WriteTable();
    OpenSchedule();
    // With no station attached, the click is refused with the different-device message and nothing
    // is sent.
    window->cmdTest->click();
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages.back().text.startsWith("Detected device is different"));
    EXPECT_TRUE(window->isEnabled());
}
