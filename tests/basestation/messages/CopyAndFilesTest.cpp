/*
 * Tests the messages window's Copy button and its Save As and Open commands against record files
 * written in the test folder, checking both the files and the messages shown. CopyTest adds two
 * helpers to the shared fixture: Record reads one numbered record back from a page's default file,
 * and Copy drives the real controls. Dialog answers are queued with Answer before a click, and the
 * texts shown are read from messages afterwards. FilesTest puts a responder in place of the
 * database file dialog that logs each dialog and answers from the choices queue. TearDown removes
 * that responder and resets the dialog state.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "MessagesFixture.h"
#include "basestation/messages/MessageSlotCodec.h"
#include "core/DatabaseFileDialog.h"
#include "data/DataFolders.h"
#include "data/FileLayer.h"
#include "data/RecordFile.h"
#include "data/ScheduledPages.h"
#include "data/Settings.h"
#include "serial/ConnectedDevice.h"

namespace {

class CopyTest : public MessagesTest {
  protected:
    // Reads record n of the page's default file into a value-initialized R. A failed read is
    // reported as a test failure, but r is still returned unchanged.
    template <class R>
    R Record(TableKind kind, int n) {
        R r;
        EXPECT_TRUE(ReadRecordAt(DefaultFilePath(kind), n, r));
        return r;
    }
    // Selects the row of a slot, sets the range and clicks Copy.
    void Copy(int page, int source, const QString& from, const QString& to) {
        QTreeWidget* list = window->lvwMessages[page];
        // Matches the number in column 0 against source. If no row matches, the current row is
        // left as it was; if several match, the last one stays selected.
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (FieldNumber(list->topLevelItem(i)->text(0)) == source)
                list->setCurrentItem(list->topLevelItem(i));
        window->txtMessageFromID[page]->setText(from);
        window->txtMessageToID[page]->setText(to);
        window->cmdCopyMessage[page]->click();
    }
};

}  // namespace

// Source slot 3 has DeviceID 100. With the increment box ticked, copy n gets 100 + (n - 3), so
// slot 4 gets 101 and slot 6 gets 103. The keyword is copied as it is, and the file grows to six
// 100-byte records.
TEST_F(CopyTest, FreeTextCopiesCountTheDeviceIdUp) {
    std::vector<FreeTextMessageRecord> records;
    for (int n = 1; n <= 3; ++n) records.push_back(BlankFreeTextRecord(n));
    records[2].DeviceID = 100;
    records[2].Keyword.Set(QStringLiteral("KEY"));
    WriteFile(TableKind::FreeText, records);
    // A capacity of 49 keeps the target range 004–006 inside the page's limit.
    gMaxFreeTextMessages = 49;
    Open("KR6285");
    window->tabMessages->setCurrentIndex(kFreeTextPage);
    window->chkIncrementDeviceID[kFreeTextPage]->setChecked(true);
    // The single Yes is consumed by the confirmation, which is the only message expected.
    Answer(msg::kResultYes);
    Copy(kFreeTextPage, 3, "004", "006");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Are you sure you want to copy the selected message to messages 004 through 006 ?");
    for (int n : {4, 5, 6}) {
        const auto r = Record<FreeTextMessageRecord>(TableKind::FreeText, n);
        EXPECT_EQ(r.No, n);
        EXPECT_EQ(r.DeviceID, 100 + n - 3);
        EXPECT_EQ(r.Keyword.Trimmed(), "KEY");
    }
    EXPECT_EQ(window->lvwMessages[kFreeTextPage]->topLevelItemCount(), 6);
    // After the copy, the source row "03" is selected again.
    EXPECT_EQ(window->lvwMessages[kFreeTextPage]->currentItem()->text(0), "03");
    EXPECT_EQ(data::FileLength(DefaultFilePath(TableKind::FreeText)), 6 * 100);
}

// A code of 1234567 counts up by one for each target, giving 1234568 to 1234570. A code of
// 9999999, already at the seven-digit limit, is copied unchanged to all three slots.
TEST_F(CopyTest, WirelessCodesCountUpBelowTheLimitOnly) {
    struct Case {
        int32_t code;
        std::vector<int32_t> copies;
    };
    for (const Case& c :
         {Case{1234567, {1234568, 1234569, 1234570}}, Case{9999999, {9999999, 9999999, 9999999}}}) {
        SCOPED_TRACE(c.code);
        std::vector<WirelessMessageRecord> records{BlankWirelessRecord(1)};
        records[0].Code = c.code;
        records[0].DeviceID = 7;
        WriteFile(TableKind::Wireless, records);
        gMaxWirelessMessages = 500;
        Open("KR6285");
        window->tabMessages->setCurrentIndex(kWirelessPage);
        window->chkIncrementSecondaryData[kWirelessPage]->setChecked(true);
        Answer(msg::kResultYes);
        Copy(kWirelessPage, 1, "002", "004");
        for (int n = 2; n <= 4; ++n) {
            const auto r = Record<WirelessMessageRecord>(TableKind::Wireless, n);
            EXPECT_EQ(r.Code, c.copies[n - 2]);
            EXPECT_EQ(r.DeviceID, 7);  // its box was not ticked
        }
        // The window is deleted after each case, so the next Open builds a fresh one from the
        // rewritten file.
        delete window;
        window = nullptr;
    }
}

// Ten records with a capacity of 99. Each case must show exactly one message starting with the
// expected text. Source 5 lies inside 3–7; 5 is above 3; 100 is above 99; the lower end is empty;
// an upper end of 000 counts as missing.
TEST_F(CopyTest, RangeChecksAndTheirMessages) {
    std::vector<MessageTextRecord> records;
    for (int n = 1; n <= 10; ++n) records.push_back(BlankTextRecord(n));
    WriteFile(TableKind::Pabx, records);
    gMaxPabxMessages = 99;
    Open("KR6285");
    window->tabMessages->setCurrentIndex(kPabxPage);
    struct Case {
        int source;
        const char* from;
        const char* to;
        const char* message;
        QLineEdit* KX_PPM_MainMessages::*focus;
    };
    const char* kInside = "Copied message can not be within the target messages range";
    const char* kInverted = "Invalid target messages range. Lower end can not be higher";
    const char* kTooHigh = "Invalid target messages range. Upper end can not be higher";
    const char* kNumber = "Please enter message number.";
    const Case cases[] = {
        {5, "003", "007", kInside, nullptr},  {2, "005", "003", kInverted, nullptr},
        {2, "005", "100", kTooHigh, nullptr}, {2, "", "004", kNumber, nullptr},
        {2, "004", "000", kNumber, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from + std::string("-") + c.to);
        messages.clear();
        Copy(kPabxPage, c.source, c.from, c.to);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.startsWith(c.message)) << messages[0].text.toStdString();
    }
    // None of the refused ranges wrote anything, so the file still holds ten records.
    EXPECT_EQ(data::FileLength(DefaultFilePath(TableKind::Pabx)), 10 * 100);
    // The PABX page has no increment boxes: a copy changes the slot only.
    messages.clear();
    Answer(msg::kResultYes);
    // Copying past the end extends the file to 12 records, and each copy takes its target slot's
    // number.
    Copy(kPabxPage, 2, "011", "012");
    EXPECT_EQ(Record<MessageTextRecord>(TableKind::Pabx, 12).No, 12);
    // No still reselects the source row.
    Answer(msg::kResultNo);
    Copy(kPabxPage, 4, "020", "021");
    EXPECT_EQ(window->lvwMessages[kPabxPage]->currentItem()->text(0), "04");
    // The No answer wrote nothing, so the length still reflects the twelve records from the
    // earlier copy.
    EXPECT_EQ(data::FileLength(DefaultFilePath(TableKind::Pabx)), 12 * 100);
}

// ValidateRangeBox clamps a range box to the page capacity and pads it to three digits.
TEST_F(CopyTest, RangeBoxesKeepToTheCapacity) {
    gMaxPabxMessages = 99;
    Open("KR6285");
    window->tabMessages->setCurrentIndex(kPabxPage);
    QLineEdit* from = window->txtMessageFromID[kPabxPage];
    QLineEdit* to = window->txtMessageToID[kPabxPage];
    to->setText("250");
    window->ValidateRangeBox(kPabxPage, to);
    // Setting the upper box to 250 gives 099, the capacity, and also fills the empty lower box
    // with 001.
    EXPECT_EQ(to->text(), "099");
    EXPECT_EQ(from->text(), "001");
    from->setText("250");
    // An over-large lower end is reset to 001, not clamped to 099.
    window->ValidateRangeBox(kPabxPage, from);
    EXPECT_EQ(from->text(), "001");
    from->setText("7");
    window->ValidateRangeBox(kPabxPage, from);
    EXPECT_EQ(from->text(), "007");
    from->clear();
    window->ValidateRangeBox(kPabxPage, from);
    // An empty box stays empty and is not padded.
    EXPECT_EQ(from->text(), "");
    // Only digits reach the box.
    from->setFocus();
    QTest::keyClicks(from, "1a2");
    EXPECT_EQ(from->text(), "12");
}

// Alarm records are 150 bytes each.
TEST_F(CopyTest, CopiesThatCannotBeWritten) {
    std::vector<AlarmMessageRecord> alarms{BlankAlarmRecord(1), BlankAlarmRecord(2)};
    alarms[1].DeviceID = 998;
    WriteFile(TableKind::Alarm, alarms);
    gMaxAlarmMessages = 24;
    Open("KR6285");
    window->chkIncrementDeviceID[kAlarmPage]->setChecked(true);
    // Device IDs counted past 999 are refused before anything is written.
    Answer(msg::kResultYes);
    // From DeviceID 998, slot 3 would get 999 and slot 4 would get 1000. The second value is out
    // of range, so the whole copy is refused after the confirmation, leaving two messages and two
    // records.
    Copy(kAlarmPage, 2, "003", "004");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].icon, msg::kExclamation);
    EXPECT_TRUE(messages[1].text.contains("999"));
    EXPECT_EQ(data::FileLength(DefaultFilePath(TableKind::Alarm)), 2 * 150);
    // A source past the end of the file: the file message, nothing written.
    messages.clear();
    // The arguments are the source, the lower end and the upper end, with both flags false. Source
    // 5 lies past the two records in the file.
    EXPECT_FALSE(window->CopyMessageToRange(5, 6, 7, false, false));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error reading database record.");
    EXPECT_EQ(data::FileLength(DefaultFilePath(TableKind::Alarm)), 2 * 150);
    // A deleted file: nothing written, no message.
    ASSERT_TRUE(data::RemoveFile(DefaultFilePath(TableKind::Alarm)).Ok());
    messages.clear();
    // With the file gone, the call fails without a message and does not recreate the file.
    EXPECT_FALSE(window->CopyMessageToRange(1, 3, 4, false, false));
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(data::FileExists(DefaultFilePath(TableKind::Alarm)));
    // Without a selected row Copy does nothing.
    window->lvwMessages[kAlarmPage]->clear();
    window->cmdCopyMessage[kAlarmPage]->click();
    EXPECT_TRUE(messages.empty());
}

namespace {

class FilesTest : public CopyTest {
  protected:
    // Resetting dlgDBPath keeps an initial folder left by an earlier test from reaching this one.
    void SetUp() override {
        CopyTest::SetUp();
        dlgDBPath() = DatabaseFileDialog{};
        // Logs the save flag, the filters as "description|pattern" pairs joined by '|', and
        // InitDir. It then pops the front of choices; an empty queue yields nullopt, which the
        // window treats as a cancelled dialog.
        SetDatabaseFileDialogResponder([this](bool save, const DatabaseFileDialog& d) {
            QStringList filters;
            for (const FileDialogFilter& f : d.Filter) filters << f.description + "|" + f.pattern;
            dialogs.push_back({save, filters.join('|'), d.InitDir});
            std::optional<QString> answer;
            if (!choices.empty()) {
                answer = choices.front();
                choices.erase(choices.begin());
            }
            return answer;
        });
    }
    void TearDown() override {
        // The responder is removed before the dialog state is reset, so no later dialog reaches a
        // destroyed fixture.
        SetDatabaseFileDialogResponder(nullptr);
        dlgDBPath() = DatabaseFileDialog{};
        CopyTest::TearDown();
    }
    struct Dialog {
        bool save;
        QString filter;
        QString initDir;
    };
    std::vector<Dialog> dialogs;
    std::vector<std::optional<QString>> choices;
    // Builds a path in the "other" subfolder of the test folder.
    QString Other(const QString& name) const { return Folder() + "/other/" + name; }
};

}  // namespace

TEST_F(FilesTest, SaveAsAndOpenOfThePabxPage) {
    std::vector<MessageTextRecord> records{BlankTextRecord(1), BlankTextRecord(2)};
    records[0].Message.Set(QStringLiteral("First"));
    WriteFile(TableKind::Pabx, records);
    ASSERT_TRUE(QDir().mkpath(Folder() + "/other"));
    const QString current = DefaultFilePath(TableKind::Pabx);
    Open("KR6285");
    window->tabMessages->setCurrentIndex(kPabxPage);
    struct Case {
        std::optional<QString> choice;
        const char* message;  // start of the message, "" for none
        bool becomesCurrent;
    };
    // Filling taken.pbx with "old" makes any overwrite visible.
    ASSERT_TRUE(data::ReplaceFile(Other("taken.pbx"), QByteArray("old"), QString()).Ok());
    // Each case goes in order: cancel; an upper-case extension; no extension; the current file
    // itself; an existing file; and finally a new file that becomes current.
    const Case cases[] = {
        {std::nullopt, "", false},
        {Other("copy.PBX"), "Selected file extension (.PBX) is not allowed.", false},
        {Other("copy"), "Selected file extension", false},
        {current, "Save As file name can not be the same", false},
        {Other("taken.pbx"), "", false},  // the overwrite question, answered No
        {Other("copy.pbx"), "", true},
    };
    // The overwrite question of "taken.pbx" gets its default answer, No.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice.value_or("cancel").toStdString());
        messages.clear();
        choices = {c.choice};
        window->cmdSaveAs->click();
        // An empty message text means the messages are not checked for that case.
        if (*c.message) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_TRUE(messages[0].text.startsWith(c.message)) << messages[0].text.toStdString();
        }
        EXPECT_EQ(CurrentFilePath(TableKind::Pabx), c.becomesCurrent ? *c.choice : current);
    }
    EXPECT_EQ(dialogs.front().filter, "PABX Messages Database  (*.pbx)|*.pbx");
    EXPECT_TRUE(dialogs.front().save);
    QByteArray taken;
    ASSERT_TRUE(data::ReadWholeFile(Other("taken.pbx"), taken).Ok());
    EXPECT_EQ(taken, "old");
    QByteArray a, b;
    ASSERT_TRUE(data::ReadWholeFile(current, a).Ok());
    ASSERT_TRUE(data::ReadWholeFile(Other("copy.pbx"), b).Ok());
    // The Save As copy must be byte-for-byte equal to the current file.
    EXPECT_EQ(a, b);
    EXPECT_EQ(window->txtFileName->text(), Other("copy.pbx"));

    // The same path in other letter case is not the current file: no refusal
    // (here a file system that tells letter cases apart: a new copy).
    messages.clear();
    choices = {Other("Copy.pbx")};
    window->cmdSaveAs->click();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(CurrentFilePath(TableKind::Pabx), Other("Copy.pbx"));
    // The next dialog starts in the folder of the file last made current, with a trailing slash.
    EXPECT_EQ(dialogs.back().initDir, Folder() + "/other/");

    // Yes replaces an existing file and makes it current.
    messages.clear();
    choices = {Other("taken.pbx")};
    Answer(msg::kResultYes);
    window->cmdSaveAs->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              Other("taken.pbx") + " already exist. Are you sure you want to overwrite it?");
    EXPECT_EQ(CurrentFilePath(TableKind::Pabx), Other("taken.pbx"));
    ASSERT_TRUE(data::ReadWholeFile(Other("taken.pbx"), taken).Ok());
    // Before this save, the current file was Copy.pbx, itself a copy of the original, so taken.pbx
    // now holds the original bytes a.
    EXPECT_EQ(taken, a);

    // Open makes another file current and lists it; the next dialog starts
    // in its folder.
    std::vector<MessageTextRecord> three{BlankTextRecord(1), BlankTextRecord(2),
                                         BlankTextRecord(3)};
    // A three-record file is written so that Open can be checked by the row count.
    ASSERT_TRUE(WriteRecordTable(Folder() + "/third.pbx", three, QString()));
    choices = {Folder() + "/third.pbx"};
    window->cmdOpen->click();
    EXPECT_FALSE(dialogs.back().save);
    EXPECT_EQ(CurrentFilePath(TableKind::Pabx), Folder() + "/third.pbx");
    EXPECT_EQ(window->lvwMessages[kPabxPage]->topLevelItemCount(), 3);
    // Cancelling Open keeps third.pbx current, and the dialog opens in its folder.
    choices = {std::nullopt};
    window->cmdOpen->click();
    EXPECT_EQ(dialogs.back().initDir, Folder() + "/");
    EXPECT_EQ(CurrentFilePath(TableKind::Pabx), Folder() + "/third.pbx");
}

TEST_F(FilesTest, OpenOnTheSchedulePageListsTheShownDay) {
    // Record k gets the description "E(k+1)". The expected texts show day 2 starting at record
    // 200, whose description is "E201".
    std::array<ScheduledPageRecord, kScheduledPageCount> table{};
    for (int k = 0; k < kScheduledPageCount; ++k) {
        table[k].EventNo = int16_t(k % 100 + 1);
        table[k].Description.Set(QStringLiteral("E%1").arg(k + 1));
    }
    ASSERT_TRUE(WriteRecordTable(Folder() + "/week.spg", table, QString()));
    Open("KR6285");
    window->tabMessages->setCurrentIndex(kScheduledPage);
    window->cmbWeekDay->setCurrentIndex(2);  // Wednesday
    choices = {Folder() + "/week.spg"};
    window->cmdOpen->click();
    EXPECT_EQ(dialogs.back().filter, "Scheduled Paging Activation Database  (*.spg)|*.spg");
    EXPECT_EQ(gSettings.ScheduledPagingFile.Trimmed(), Folder() + "/week.spg");
    EXPECT_EQ(window->lvwMessages[kScheduledPage]->topLevelItem(0)->text(1), "E201");
    // Open loads the whole table into gScheduledPages, not only the day shown.
    EXPECT_EQ(gScheduledPages[250].Description.Trimmed(), "E251");
}

TEST_F(FilesTest, AFailedSaveAsCopyIsReportedAndKeepsThePath) {
    WriteFile(TableKind::Pabx, std::vector<MessageTextRecord>{BlankTextRecord(1)});
    const QString current = DefaultFilePath(TableKind::Pabx);
    Open("KR6285");
    window->tabMessages->setCurrentIndex(kPabxPage);
    // Fails only the rename step for the copy.pbx path, with EIO; every other file step returns 0
    // and proceeds.
    data::SetFileFaultForTests([](data::FileStep step, const QString& path) {
        return step == data::FileStep::Rename && path.contains("copy.pbx") ? EIO : 0;
    });
    choices = {Folder() + "/copy.pbx"};
    window->cmdSaveAs->click();
    // The hook is cleared right after the click, so later file steps in the test and in teardown
    // run normally.
    data::SetFileFaultForTests({});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].icon, msg::kCritical);
    EXPECT_EQ(CurrentFilePath(TableKind::Pabx), current);
    EXPECT_FALSE(data::FileExists(Folder() + "/copy.pbx"));
}
