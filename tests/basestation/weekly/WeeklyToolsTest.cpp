/*
 * Covers the tools around the weekly schedule window: how the test-tone parameters come from a
 * row's cells, copying one day onto another offline and online, opening and Save As of schedule
 * files, setting the device clock, and sending the highlighted row as a test tone. The fixture
 * writes a schedule whose Monday has marked events and scripts file dialogs. It records each
 * dialog request so the tests can check filters, save mode and start folder. Message box answers
 * are queued with Answer before the click that asks.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>

#include "WeeklyFixture.h"
#include "basestation/weekly/WeeklyTestTone.h"
#include "core/DatabaseFileDialog.h"
#include "data/RecordCodec.h"
#include "data/RecordFile.h"
#include "serial/ConnectedDevice.h"

using devsim::ScriptedReply;
using Kind = devsim::ScriptedReply::Kind;

namespace {

// Builds the twelve cells in window order: number, description, active, time, zone, type, then
// level, length, repeat, pause, duration and action. Only the tone cells vary per case.
QStringList Row(const QString& type, const QString& duration, const QString& action,
                const QString& level = "1", const QString& length = "None",
                const QString& repeat = "None", const QString& pause = "None") {
    return {"01",  "",     "Yes",  "08:00 AM", "07",     type,
            level, length, repeat, pause,      duration, action};
}

// Joins the four parameters as decimal text; every expected parameter here is a single digit, so
// the result is four characters long.
std::string Digits(const ToneActivationRecord& r) {
    return std::to_string(r.Parameter1) + std::to_string(r.Parameter2) +
           std::to_string(r.Parameter3) + std::to_string(r.Parameter4);
}

// Each case checks only the four parameters; the zone cell "07" always becomes Number 7, and the
// type must match the function parsed from the same row. An unreadable duration gives all zeros.
TEST(WeeklyTestToneTest, ParametersFromTheRowCells) {
    struct Case {
        QStringList row;
        std::string lengthLevelRepeatPause;
    };
    const Case cases[] = {
        {Row("09 - Alert 09 / Countdown", "00:05:30", "Activate"), "0503"},
        {Row("10 - Device Activation", "00:01:30", "Activate"), "1009"},
        {Row("10 - Device Activation", "00:00:00", "Activate Until Deactivated"), "1000"},
        {Row("10 - Device Activation", "00:00:00", "Deactivate"), "0000"},
        {Row("95 - Activate FM Receiver", "01:30:00", "Activate", "2"), "0209"},
        {Row("95 - Activate FM Receiver", "00:00:00", "Activate Until Deactivated", "2"), "9299"},
        {Row("95 - Activate FM Receiver", "00:00:00", "Deactivate", "2"), "0200"},
        {Row("96 - Deactivate FM Receiver", "00:00:00", "Activate"), "0000"},
        {Row("03 - Embedded - Lock Down Emergency", "00:00:00", "Activate", "3", "2", "4",
             "1 Second"),
         "2341"},
        {Row("11 - Alert 11 (Custom)", "00:00:00", "Activate", "7", "None", "240", "20 Seconds"),
         "0199"},
        {Row("09 - Alert 09 / Countdown", "00:xx:3y", "Activate"), "0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.join('|').toStdString());
        const ToneActivationRecord r = TestToneActivation(c.row);
        EXPECT_EQ(Digits(r), c.lengthLevelRepeatPause);
        EXPECT_EQ(r.Number, 7);
        EXPECT_EQ(r.Type, RowToneFunction(c.row));
    }
}

class WeeklyToolsTest : public WeeklyTest {
  protected:
    // Clears the dialog responder and the dialog's remembered path so no scripted answer or start
    // folder leaks into the next test.
    void TearDown() override {
        SetDatabaseFileDialogResponder(nullptr);
        dlgDBPath() = DatabaseFileDialog{};
        WeeklyTest::TearDown();
    }
    // Marks every third of the first 48 records (Monday): 16 events, i = 0..45, timed at 7 + i / 6
    // hours and i minutes (i = 45 gives 14:45), with zone i + 2 and description "Bell i".
    WeeklyToneTable WriteMonday() {
        WeeklyToneTable table;
        FillDefaultWeeklyTable(table);
        for (int i = 0; i < 48; i += 3) {
            table[i].Active = true;
            table[i].Description.Set(QStringLiteral("Bell %1").arg(i));
            table[i].Time = TimeToRecordDate(QTime(7 + i / 6, i));
            table[i].Zone = int16_t(i + 2);
        }
        EXPECT_TRUE(WriteRecordTable(WeeklyFile(), table, QString()));
        return table;
    }
    static QByteArray FileBytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A null path stands for Cancel. The filters are flattened as "description|pattern" pairs so
    // one string can be compared.
    void AnswerDialog(std::optional<QString> path) {
        SetDatabaseFileDialogResponder([this, path](bool save, const DatabaseFileDialog& d) {
            QStringList filters;
            for (const FileDialogFilter& f : d.Filter) filters << f.description + "|" + f.pattern;
            dialogs.push_back({filters.join('|'), save, d.InitDir});
            return path;
        });
    }
    struct Dialog {
        QString filter;
        bool save;
        QString folder;
    };
    std::vector<Dialog> dialogs;
    // Counts the lines that start with the prefix; rfind at position 0 only matches there.
    static int Count(const std::vector<std::string>& lines, const std::string& prefix) {
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
};

// Index 2 selects Wednesday. The window is offline here, so the copy changes only the file and
// marks an upload as required without sending any command.
TEST_F(WeeklyToolsTest, CopyFromMondayOntoWednesdayOffline) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    WriteMonday();
    KX_GEN_ToneSchedule* window = Open();
    window->cmbWeekDay->setCurrentIndex(2);
    sim.ClearTranscript();
    Answer(msg::kResultYes);
    window->cmdCopyFrom->click();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0].text,
              "Are you sure you want to copy the schedule from Monday to Wednesday ?");
    const QByteArray bytes = FileBytes(WeeklyFile());
    // Records are 100 bytes and a day is 48 records, so Wednesday starts at byte 96 * 100 and must
    // equal Monday's first 48 records.
    EXPECT_EQ(bytes.mid(96 * 100, 48 * 100), bytes.left(48 * 100));
    EXPECT_EQ(Column(window->lvwMessages, 1).count("Bell 3"), 1);
    EXPECT_EQ(window->cmbWeekDay->currentText(), "Wednesday");
    EXPECT_TRUE(window->mDeviceUploadRequired);
    EXPECT_TRUE(Commands(sim).empty());
    // The pending upload makes closing ask about the modified schedule; answering No lets the
    // close go through.
    messages.clear();
    Answer(msg::kResultNo);
    EXPECT_TRUE(window->close());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("The schedule has have been modified"));
}

// Online, the first Yes confirms the copy onto Tuesday and the second answer decides the upload
// question. Either way the upload flag ends cleared. The device sees commands only when the answer
// is Yes.
TEST_F(WeeklyToolsTest, CopyFromOnlineUploadsWhenAskedTo) {
    for (int answer : {msg::kResultNo, msg::kResultYes}) {
        SCOPED_TRACE(answer);
        devices.clear();
        devsim::DeviceSimulator& sim = Station("KR6285");
        WriteMonday();
        KX_GEN_ToneSchedule* window = Open();
        window->chkOffLine->setChecked(false);
        window->cmbWeekDay->setCurrentIndex(1);
        sim.ClearTranscript();
        messages.clear();
        Answer(msg::kResultYes);
        Answer(answer);
        window->cmdCopyFrom->click();
        ASSERT_GE(messages.size(), 2u);
        EXPECT_EQ(messages[1].text,
                  "New schedule for Tuesday must be uploaded to KR6285. Upload now? ");
        const QByteArray bytes = FileBytes(WeeklyFile());
        EXPECT_EQ(bytes.mid(48 * 100, 48 * 100), bytes.left(48 * 100));
        EXPECT_FALSE(window->mDeviceUploadRequired);
        const std::vector<std::string> sent = Commands(sim);
        // Yes uploads the whole week, 336 PE lines, after one ?VM for the connection. The slot is
        // never queried with ?A.
        EXPECT_EQ(Count(sent, "PE"), answer == msg::kResultYes ? 336 : 0);
        EXPECT_EQ(Count(sent, "?VM"), answer == msg::kResultYes ? 1 : 0);
        EXPECT_EQ(Count(sent, "?A"), 0);
        EXPECT_EQ(messages.size(), 2u);
        window->close();
    }
}

// The device stays silent, so the window opens without a device answer. Choosing a new name
// creates it with 336 default records, makes it current and saves the settings. It also resets
// both day selectors to Monday, which leaves Copy From disabled.
TEST_F(WeeklyToolsTest, OpenMakesTheChosenFileCurrentAndSavesIt) {
    Device("KR6285").SetSilent(true);
    WriteMonday();
    KX_GEN_ToneSchedule* window = Open();
    window->cmbWeekDay->setCurrentIndex(3);
    const QString other = Folder() + "/other.tgw";
    AnswerDialog(other);
    window->cmdOpen->click();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].filter, "Weekly Tone & Bell Schedule (*.tgw)|*.tgw");
    EXPECT_FALSE(dialogs[0].save);
    // The dialog starts in the weekly folder only when the current file has a folder part;
    // afterwards the remembered start folder is the chosen file's folder with a trailing slash.
    EXPECT_EQ(dialogs[0].folder, QFileInfo(WeeklyFile()).absolutePath().isEmpty()
                                     ? QString()
                                     : KindFolder(TableKind::WeeklyTone));
    EXPECT_EQ(window->txtFileName->text(), other);
    EXPECT_EQ(QFile(other).size(), 336 * 100);  // a new name is created with defaults
    EXPECT_EQ(window->cmbWeekDay->currentText(), "Monday");
    EXPECT_EQ(window->cmbCopyWeekDay->currentText(), "Monday");
    EXPECT_FALSE(window->cmdCopyFrom->isEnabled());
    EXPECT_EQ(dlgDBPath().InitDir, Folder() + "/");
    // Blanking the setting and reloading proves the new file name was written to the settings
    // file, not just held in memory.
    gSettings.WeeklyToneFile.Set(QString());
    ASSERT_TRUE(LoadSettings());
    EXPECT_EQ(WeeklyFile(), other);

    AnswerDialog(std::nullopt);  // Cancel changes nothing
    window->cmdOpen->click();
    EXPECT_EQ(window->txtFileName->text(), other);
}

// Each rejected choice leaves the current file and the existing file untouched. A name equal to
// the current file is refused even when reached through "./" or a symlink. An existing file is
// kept because no Yes is queued, so the overwrite question gets its default No.
TEST_F(WeeklyToolsTest, SaveAsCases) {
    Device("KR6285").SetSilent(true);
    WriteMonday();
    const QString current = WeeklyFile();
    const QByteArray original = FileBytes(current);
    const QString existing = Folder() + "/existing.tgw";
    const QString link = Folder() + "/link.tgw";
    ASSERT_TRUE(QFile::link(current, link));
    struct Case {
        const char* name;
        QString chosen;
        QString message;
        bool copied;
    };
    const QString dotted = QFileInfo(current).absolutePath() + "/./Default.tgw";
    const Case cases[] = {
        {"wrong extension", Folder() + "/copy.txt",
         "Selected file extension (.txt) is not allowed.", false},
        {"same path", current, "Save As file name can not be the same", false},
        {"same file with ./", dotted, "Save As file name can not be the same", false},
        {"same file through a link", link, "Save As file name can not be the same", false},
        {"existing file, default No", existing, existing + " already exist.", false},
        {"new file", Folder() + "/new.tgw", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            QFile f(existing);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        gSettings.WeeklyToneFile.Set(current);
        KX_GEN_ToneSchedule* window = Open();
        messages.clear();
        AnswerDialog(c.chosen);
        window->cmdSaveAs->click();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_TRUE(messages[0].text.startsWith(c.message)) << messages[0].text.toStdString();
        }
        EXPECT_EQ(FileBytes(current), original);
        EXPECT_EQ(window->txtFileName->text(), c.copied ? c.chosen : current);
        if (c.copied) {
            EXPECT_EQ(FileBytes(c.chosen), original);
        } else {
            EXPECT_EQ(FileBytes(existing), "old");
        }
        window->close();
    }

    // No current file shown: nothing; the current file gone: silent, path kept.
    KX_GEN_ToneSchedule* window = Open();
    // With the file name box empty Save As opens no dialog. With a name whose file does not exist
    // it shows no message, keeps the name and creates nothing.
    dialogs.clear();
    AnswerDialog(Folder() + "/again.tgw");
    window->txtFileName->clear();
    window->cmdSaveAs->click();
    EXPECT_TRUE(dialogs.empty());
    window->txtFileName->setText(Folder() + "/gone.tgw");
    messages.clear();
    window->cmdSaveAs->click();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(window->txtFileName->text(), Folder() + "/gone.tgw");
    EXPECT_FALSE(QFile::exists(Folder() + "/again.tgw"));
}

// The simulated clock starts at 2020-01-01, so the clock line shows that date before the click and
// a different one after it. Setting the time sends a 15-character line starting with T and ending
// in UW, then re-reads the clock with QT.
TEST_F(WeeklyToolsTest, SetDateAndTimeRefreshesTheClockLine) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    weekly->SetClock(Moment(2020, 1, 1, 0, 0, 0));
    KX_GEN_ToneSchedule* window = Open();
    EXPECT_TRUE(window->txtDateTime->text().contains("01/01/20"));
    sim.ClearTranscript();
    window->cmdSetDateTime->click();
    const std::vector<std::string> sent = Commands(sim);
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2].size(), 15u);
    EXPECT_EQ(sent[sent.size() - 2].front(), 'T');
    EXPECT_EQ(sent[sent.size() - 2].substr(13), "UW");
    EXPECT_EQ(sent.back(), "QT");
    EXPECT_FALSE(window->txtDateTime->text().contains("01/01/20"));
    EXPECT_NE(window->txtDateTime->text(), "N/A");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Date and time updated succesfully.");

    // When the device refuses the clock line, the QT re-read is skipped and the error message is
    // shown instead.
    sim.SetFeatureReply(devsim::Feature::SystemClock, Kind::Refuse);
    sim.ClearTranscript();
    messages.clear();
    window->cmdSetDateTime->click();
    EXPECT_EQ(Count(Commands(sim), "QT"), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error updating date and time.");
}

// Record 0 is highlighted on open, so the test tone is built from its zone 7 and tone fields. The
// button and window are enabled again afterwards.
TEST_F(WeeklyToolsTest, TestToneSendsTheHighlightedRow) {
    devsim::DeviceSimulator& sim = Station("KR6285");
    WeeklyToneTable table;
    FillDefaultWeeklyTable(table);
    table[0].Zone = 7;
    table[0].Type = 1;
    table[0].Length = 2;
    table[0].Level = 3;
    table[0].Repeat = 4;
    table[0].Pause = 1;
    ASSERT_TRUE(WriteRecordTable(WeeklyFile(), table, QString()));
    KX_GEN_ToneSchedule* window = Open();
    sim.ClearTranscript();
    window->cmdTest->click();
    EXPECT_EQ(sim.LastAccepted(devsim::Feature::Tone), "GM012314007");
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(window->cmdTest->isEnabled());
    EXPECT_TRUE(window->isEnabled());

    // A device without schedule support: neither wake nor activation.
    gWeeklyScheduleSupported = gCalendarScheduleSupported = false;
    devsim::ModelProfile profile = sim.Profile();
    profile.queries.erase("?TG");
    profile.queries.erase("?TC");
    sim.SetProfile(profile);
    sim.ClearTranscript();
    window->cmdTest->click();
    const std::vector<std::string> sent = sim.TranscriptLines();
    EXPECT_EQ(Count(sent, "GM"), 0);
    EXPECT_EQ(Count(sent, "?VM"), 1);  // the connection only
}

// On this model a countdown (type 9) in the highlighted row sends no G command at all and shows no
// message.
TEST_F(WeeklyToolsTest, TestToneOfACountdownOnAPaControllerSendsNothing) {
    devsim::DeviceSimulator& sim = Station("LQT3355");
    WeeklyToneTable table;
    FillDefaultWeeklyTable(table);
    table[0].Type = 9;
    ASSERT_TRUE(WriteRecordTable(WeeklyFile(), table, QString()));
    KX_GEN_ToneSchedule* window = Open();
    sim.ClearTranscript();
    window->cmdTest->click();
    EXPECT_EQ(Count(Commands(sim), "G"), 0);
    EXPECT_TRUE(messages.empty());
}

}  // namespace
