/*
 * Drives EventSettingsPanel through a real, shown widget tree. The fixture writes four events to
 * an ".eve" record file in the test's program folder and reads them back into a table. It then
 * builds a member list, a message line edit and a named frame around the panel. The lookup lambda
 * returns copies from that table, so every event the panel loads comes through the file round
 * trip, and panel edits never reach the stored records. Tests act through mouse clicks, key
 * presses or direct panel calls, then check the rows, the message box, the copied command and the
 * editor layout.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <memory>
#include <vector>

#include "basestation/events/EventSettingsPanel.h"
#include "basestation/events/EventTestSupport.h"
#include "data/RecordFile.h"
#include "platform/Twips.h"
#include "support/ProgramFolderTest.h"

namespace {

// Each list item shows the event id, zero-padded to three digits, in column 1, and the panel is
// told to read this column to find the selected event.
constexpr int kIdColumn = 1;

// A stand-in for the system window in events mode: the event list, the
// message box and the panel's frame, with the events read from an ".eve".
class EventPanelTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // Sizing to kEventSlots leaves every slot past the first four as a default record, so the
        // whole table is encoded and written, not just the filled entries.
        std::vector<EventRecord> file(kEventSlots);
        file[0] = MakeEvent(3, QStringLiteral("41179200030"), {}, 1);
        file[1] =
            MakeEvent(4, QStringLiteral("0511112710321543300030"), QStringLiteral(" Board "), 2);
        file[2] = MakeEvent(1, QStringLiteral("31150721204591"), {}, 3);
        // A type-13 Message holds its text in the first 64 characters and the address after them,
        // which is why "Word" is padded to 64; EmailEventShowsItsTextOnly depends on this split.
        file[3] = MakeEvent(13, Zeros(24),
                            QStringLiteral("Word").leftJustified(64) + QStringLiteral("a@b.c"), 4);
        const QString path = Folder() + QStringLiteral("/Fixture.eve");
        // ASSERT stops the test if the write or read fails, since every later check would
        // otherwise compare against default records.
        ASSERT_TRUE(data::RecordFile(path, kRecordLength<EventRecord>)
                        .WriteAll(EncodeRecordTable(file), QString())
                        .Ok());
        // The table is reset to kEventSlots default entries before ReadRecordTable fills it.
        table.assign(kEventSlots, EventRecord{});
        ASSERT_TRUE(ReadRecordTable(path, table));

        window = std::make_unique<QWidget>();
        window->resize(900, 600);
        lvwMembers = new QTreeWidget(window.get());
        lvwMembers->setColumnCount(2);
        lvwMembers->setGeometry(0, 0, 300, 300);
        // Items are added in id order 001 to 004, so list row n shows the event the tests expect
        // from table index n (row 1 is the type-4 message board event).
        for (int id = 1; id <= 4; ++id)
            new QTreeWidgetItem(
                lvwMembers,
                {QStringLiteral("Event"), QStringLiteral("%1").arg(id, 3, 10, QLatin1Char('0'))});
        txtMessage = new QLineEdit(window.get());
        txtMessage->setGeometry(0, 320, 300, 24);
        auto* frame = new QWidget(window.get());
        frame->setObjectName(QStringLiteral("fraEventsSettings"));
        frame->setGeometry(310, 0, 580, 500);
        // The mode callback reads mMode on every call, so a test may change mMode after
        // construction and the panel sees the new value.
        panel = new EventSettingsPanel(frame, [this] { return mMode; });
        // Out-of-range indices give nullopt instead of reading past the vector; an in-range index
        // returns the record by value, which is why
        // AnEditChangesTheCopiedCommandButNotTheStoredEvent finds table[0] unchanged.
        lookup = [this](int index) -> std::optional<EventRecord> {
            if (index < 0 || index >= static_cast<int>(table.size())) return std::nullopt;
            return table[static_cast<std::size_t>(index)];
        };
        // Whenever the panel decides the list selection changed, this reloads the selected row's
        // event into the rows and its message into txtMessage.
        panel->WatchEventList(lvwMembers, [this] {
            panel->LoadSelectedEvent(lvwMembers, kIdColumn, lookup, txtMessage);
        });
        EventRecord first;
        // SetUpPanel writes the event it loads into first; with row 0 current that is the type-3
        // event.
        panel->SetUpPanel(lvwMembers, kIdColumn, lookup, first);
        window->show();
        // Synthetic clicks in ClickMember need the widgets shown and laid out, or visualItemRect
        // gives no usable position.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Clicks the row's centre in the viewport, so selection goes through the same mouse press and
    // release path a user takes.
    void ClickMember(int row) {
        const QRect rect = lvwMembers->visualItemRect(lvwMembers->topLevelItem(row));
        QTest::mouseClick(lvwMembers->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // C5 holds the event type name the tests compare against.
    QString C5() const { return panel->Rows().Value(QStringLiteral("C5")); }

    int mMode = 0;
    std::vector<EventRecord> table;
    std::unique_ptr<QWidget> window;
    QTreeWidget* lvwMembers = nullptr;
    QLineEdit* txtMessage = nullptr;
    EventSettingsPanel* panel = nullptr;
    EventLookup lookup;
};

}  // namespace

TEST_F(EventPanelTest, SetUpShowsTheFirstEventWithTheEventTypeRowLocked) {
    EXPECT_EQ(C5(), QStringLiteral("Beacon Light"));
    EXPECT_TRUE(txtMessage->text().isEmpty());
    EXPECT_EQ(panel->lvwSettingsOptions->topLevelItem(0)->text(0),
              QStringLiteral("01 - Event Type"));
    EXPECT_EQ(panel->lvwSettingsOptions->topLevelItem(1)->text(0), QStringLiteral("02 - Color"));
    // Selection starts on I3, not on the type row, even though the type row is listed first.
    EXPECT_EQ(panel->Rows().SelectedKey(), QStringLiteral("I3"));
    panel->editor->SelectRow(0);
    // Selecting the type row shows its combo with the current type, but the combo is locked so the
    // type of a stored event cannot be changed here.
    EXPECT_TRUE(panel->editor->ComboLocked());
    EXPECT_EQ(panel->editor->cmbSettingsOptionsValue->currentText(),
              QStringLiteral("Beacon Light"));
}

TEST_F(EventPanelTest, EmptyListLoadsEntryZeroAsAStoredToneEvent) {
    // With the list empty there is no selected item; SetUpPanel still fills first, here as a
    // type-2 event that comes from no table entry.
    lvwMembers->clear();
    EventRecord first;
    panel->SetUpPanel(lvwMembers, kIdColumn, lookup, first);
    EXPECT_EQ(first.EventType, 2);
    EXPECT_EQ(C5(), QStringLiteral("Stored Tone/Voice/Alert"));
}

TEST_F(EventPanelTest, MouseReleaseAndArrowKeysReloadButOtherKeysDoNot) {
    ClickMember(1);
    EXPECT_EQ(C5(), QStringLiteral("Message Board"));
    EXPECT_EQ(txtMessage->text(), QStringLiteral("Board"));
    lvwMembers->setFocus();
    QTest::keyClick(lvwMembers, Qt::Key_Down);
    EXPECT_EQ(C5(), QStringLiteral("Voice Paging"));
    QTest::keyClick(lvwMembers, Qt::Key_Up);
    EXPECT_EQ(C5(), QStringLiteral("Message Board"));
    // PageDown moves the current item away from row 1, but unlike Up and Down it must not reload,
    // so C5 still shows the row 1 event.
    QTest::keyClick(lvwMembers, Qt::Key_PageDown);
    EXPECT_NE(lvwMembers->currentItem(), lvwMembers->topLevelItem(1));
    EXPECT_EQ(C5(), QStringLiteral("Message Board"));
}

TEST_F(EventPanelTest, EmailEventShowsItsTextOnly) {
    // Row 3 is the type-13 event; only the trimmed text part before offset 64 reaches txtMessage,
    // never the address.
    ClickMember(3);
    EXPECT_EQ(txtMessage->text(), QStringLiteral("Word"));
}

TEST_F(EventPanelTest, AnEditChangesTheCopiedCommandButNotTheStoredEvent) {
    // Beacon light: select "Timeout (Seconds)", type 90, apply, copy.
    panel->editor->SelectRow(panel->Rows().IndexOf(QStringLiteral("I6")));
    panel->editor->txtSettingsOptionsValue->setFocus();
    panel->editor->txtSettingsOptionsValue->selectAll();
    // The row's key filter drops the "x"; Return applies, zero-fills "90" to five digits and moves
    // on to I7.
    QTest::keyClicks(panel->editor->txtSettingsOptionsValue, QStringLiteral("90x"));
    QTest::keyClick(panel->editor->txtSettingsOptionsValue, Qt::Key_Return);
    EXPECT_EQ(panel->Rows().Value(QStringLiteral("I6")), QStringLiteral("00090"));
    EXPECT_EQ(panel->Rows().SelectedKey(), QStringLiteral("I7"));
    const QString copied = panel->CopyCommand(txtMessage);
    EXPECT_EQ(QApplication::clipboard()->text(), copied);
    EXPECT_EQ(copied, QStringLiteral("ST Format: ST479000902*\r\nCD Format: CD40002*\r\n"));
    // The stored record keeps its original timeout because the lookup handed the panel a copy.
    EXPECT_EQ(table[0].Settings.Text().left(11), QStringLiteral("41179200030"));
    // Loading the event again shows the stored value.
    ClickMember(0);
    EXPECT_EQ(panel->Rows().Value(QStringLiteral("I6")), QStringLiteral("00030"));
}

TEST_F(EventPanelTest, ApplyAndNextPassesGhostedRows) {
    ClickMember(2);  // voice paging: repeat 4, pause 5
    ASSERT_EQ(panel->Rows().SelectedKey(), QStringLiteral("I3"));
    panel->editor->SelectRow(panel->Rows().IndexOf(QStringLiteral("I4")));
    panel->editor->cmbSettingsOptionsValue->setCurrentIndex(0);  // "None"
    // Setting Repeat to "None" ghosts Pause (I5) and resets it to "None"; Apply && Next then skips
    // the ghosted row, so selection lands on I6, not I5.
    QTest::mouseClick(panel->editor->cmdApplySettingsOptions, Qt::LeftButton);
    EXPECT_TRUE(panel->Rows().Find(QStringLiteral("I5"))->ghosted);
    EXPECT_EQ(panel->Rows().Value(QStringLiteral("I5")), QStringLiteral("None"));
    EXPECT_EQ(panel->Rows().SelectedKey(), QStringLiteral("I6"));
    // The last row applies and gives the list the focus.
    panel->editor->SelectRow(panel->Rows().Count() - 1);
    QTest::mouseClick(panel->editor->cmdApplySettingsOptions, Qt::LeftButton);
    // On the last row Apply && Next leaves the selection where it is.
    EXPECT_EQ(panel->Rows().Selected(), panel->Rows().Count() - 1);
}

TEST_F(EventPanelTest, DeleteReloadsTheSelectedEvent) {
    ClickMember(1);
    panel->editor->SelectRow(panel->Rows().IndexOf(QStringLiteral("I14")));
    panel->editor->txtSettingsOptionsValue->setText(QStringLiteral("5"));
    // The edit is applied to the rows only and is never stored, so a reload must undo it.
    panel->editor->ApplyAndNext();
    EXPECT_EQ(panel->Rows().Value(QStringLiteral("I14")), QStringLiteral("00005"));
    txtMessage->setText(QStringLiteral("typed"));
    delete lvwMembers->topLevelItem(0);
    // Deleting item 0 removes event 001 from the list, so the new first row is event 002.
    lvwMembers->setCurrentItem(lvwMembers->topLevelItem(0));  // event 002
    // The reload replaces the rows from the stored event, bringing I14 back to "00030", but it
    // must not overwrite what was typed in txtMessage.
    panel->ReloadAfterDelete(lvwMembers, kIdColumn, lookup);
    EXPECT_EQ(panel->Rows().Value(QStringLiteral("I14")), QStringLiteral("00030"));
    EXPECT_EQ(txtMessage->text(), QStringLiteral("typed"));
}

TEST_F(EventPanelTest, LaterTypesShowTheirQuickRowsFromRowTwo) {
    struct Case {
        int type;
        QStringList captions;  // the type rows
    };
    const Case cases[] = {
        {6,
         {"02 - Mode", "03 - Answer Mode", "04 - Alert Volume", "05 - Station Volume",
          "06 - Audio Output Mode", "07 - Timeout (Seconds)", "08 - Station Squelch Level",
          "09 - Console Squelch Level"}},
        {7, {"02 - Alert Type", "03 - Repeat", "04 - Pause", "05 - CTCSS", "06 - Console Volume"}},
        {8, {"02 - Pager Type", "03 - Baud Rate", "04 - Function"}},
        {9, {"02 - Pre-Programmed Alert", "03 - Repeat", "04 - Telephone Number"}},
        {10, {"02 - Telephone Number"}},
        {11,
         {"02 - Voice Event", "03 - Pre-Programmed Alert Event", "04 - Beacon Event",
          "05 - Message Board Event"}},
        {12,
         {"02 - Event 1", "03 - Event 2", "04 - Event 3", "05 - Event 4", "06 - Event 5",
          "07 - Event 6", "08 - Event 7", "09 - Event 8"}},
        {13, {"02 - Email Address"}},
    };
    for (const Case& c : cases) {
        // Thirty blanks load each type with its default settings; the first caption, the common
        // type row, is removed below so only the type's own rows, numbered from 02, are compared.
        panel->LoadEvent(MakeEvent(c.type, Blanks(30)));
        QStringList captions = Captions(panel->Rows());
        captions.removeFirst();
        EXPECT_EQ(captions, c.captions) << c.type;
        // Each type from 6 to 13 has no command to copy, so CopyCommand returns this fixed text.
        EXPECT_EQ(panel->CopyCommand(txtMessage), QStringLiteral("Command Not Available\r\n"));
    }
}

// "Apply && Next" has a row of its own under the editors: no editor reaches
// under it or past its right edge, the widest list included.
TEST_F(EventPanelTest, NoValueEditorReachesUnderApplyAndNext) {
    QWidget* apply = panel->editor->cmdApplySettingsOptions;
    int widest = 0;
    for (int type = 1; type <= 13; ++type) {
        panel->LoadEvent(MakeEvent(type, Blanks(30)));
        for (int row = 0; row < panel->Rows().Count(); ++row) {
            panel->editor->SelectRow(row);
            QWidget* shown = panel->editor->VisibleEditor();
            // Rows for which no editor is shown are skipped; they cannot overlap the button.
            if (!shown) continue;
            EXPECT_FALSE(shown->geometry().intersects(apply->geometry()))
                << "type " << type << ", " << panel->Rows().Caption(row).toStdString();
            EXPECT_LE(shown->geometry().right(), apply->geometry().right())
                << "type " << type << ", " << panel->Rows().Caption(row).toStdString();
            widest = std::max(widest, shown->width());
        }
    }
    // The widest editor across all 13 types is pinned to exactly 3100 twips, so any layout change
    // that widens an editor fails here even if it still fits.
    EXPECT_EQ(widest, platform::TwipsToPixels(3100));  // "Pre-Programmed Alert"
}
