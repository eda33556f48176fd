// The Program run of the custom alerts window against the alert receiver:
// statuses per row, refusals before anything is sent, the in-use question,
// the rate switch of older PA controllers and the ending on every path.
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTreeWidget>

#include "core/ErrorLog.h"
#include "data/ScheduledPages.h"
#include "data/Settings.h"
#include "programmers/customalerts/AlertsFixture.h"
#include "serial/DeviceConnection.h"
#include "serial/LinkSession.h"
#include "serial/clsSerialCommAPI.h"
#include "shell/ShellClock.h"
#include "shell/Startup.h"
#include "support/ScheduledEntry.h"

namespace {

using W = KX_GEN_CustomAlertsProgrammer;
using Block = devsim::AlertReceiver::BlockAnswer;
using Word = devsim::AlertReceiver::WordAnswer;

class AlertRunTest : public AlertsTest {
  protected:
    void Open(const std::string& model = "LQT30xx", const std::string& firmware = {},
              const QString& openerName = "KX_GEN_LQT30xxProgrammer") {
        AddAlertDevice(model, firmware);
        ASSERT_NE(OpenAlerts(openerName, QString::fromStdString(model)), nullptr);
        messages.clear();
        sim->ClearTranscript();
    }
    void Program() {
        sim->ClearTranscript();
        alerts->cmdProgram->click();
    }
    // The device's lines of the run without wakes, identification and frames.
    std::vector<std::string> Words() const {
        std::vector<std::string> out;
        for (const std::string& line : ExchangeLines())
            if (line[0] != '#') out.push_back(line);
        return out;
    }
    void RemoveEveryRow() {
        while (alerts->RowCount() > 0) {
            alerts->SelectRow(0);
            alerts->cmdRemove->click();
        }
    }
    bool AnyFrameSent() const {
        return !receiver->Headers().empty() || receiver->FramesReceived() > 0;
    }
    // The ending's state: the port closed, on the configured settings.
    void ExpectPortPutBack() {
        EXPECT_FALSE(gCommPort->PortOpen());
        EXPECT_EQ(gCommPort->Settings(), "38400,N,8,1");
        EXPECT_TRUE(alerts->isEnabled());
    }
};

}  // namespace

TEST_F(AlertRunTest, RowsArePassedUntilOneFailsAndTheRestStayPending) {
    Open();
    // One frame for the first file, three for the second: its second frame,
    // a full one sent once, goes unanswered.
    AddFiles({WriteWav("a.wav", 1000), WriteWav("b.wav", 2500), WriteWav("c.wav", 100)});
    receiver->ScriptBlock(2, Block::Silent, 1);
    Program();
    EXPECT_EQ(Statuses(), QStringList({"Passed", "Failed", "Pending"}));
    EXPECT_EQ(receiver->AlertNumbers(), std::vector<int>{1});
    EXPECT_EQ(receiver->Alert(1)->size(), 1024u);
    EXPECT_EQ(receiver->Aborts(), 1);
    EXPECT_EQ(alerts->lblInfo->text(), "Canceled !");
    EXPECT_EQ(alerts->focusWidget(), alerts->lvwProgrammableAlerts);
    ExpectPortPutBack();

    // Again, all taken: every row passes; the rows stay checked.
    Program();
    EXPECT_EQ(Statuses(), QStringList({"Passed", "Passed", "Passed"}));
    EXPECT_EQ(receiver->AlertNumbers(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(alerts->Row(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(alerts->lblInfo->text(), "Done !");
    // The run read the configuration before sending.
    EXPECT_EQ(Words().front(), "?MC");
}

TEST_F(AlertRunTest, NoCheckedRowEndsQuietly) {
    Open();
    AddFiles({WriteWav("a.wav", 100)});
    alerts->Row(0)->setCheckState(0, Qt::Unchecked);
    messages.clear();
    Program();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Statuses(), QStringList{""});
    EXPECT_FALSE(AnyFrameSent());
    EXPECT_EQ(alerts->SelectedRow(), -1);
    ExpectPortPutBack();
}

TEST_F(AlertRunTest, BadInputIsRefusedBeforeAnythingIsSent) {
    Open();
    const QString invalid = "File has an invalid format";
    QByteArray wave = WavBytes(100);
    wave.replace(8, 4, "wave");
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList answers;  // Yes / No to the questions, in order
        QString refusal;
    };
    const Case cases[] = {
        {"not RIFF", QByteArray("RIFX") + WavBytes(100).mid(4), {}, invalid + "."},
        {"lower-case wave", wave, {}, invalid + " (not WAVE format)."},
        {"not PCM, No", WavBytes(100, 8000, 1, 8, 2), {"No"}, invalid + " (not a PCM format)."},
        {"stereo, No", WavBytes(100, 8000, 2), {"No"}, invalid + " (not a 1 Channel format)."},
        {"22051 Hz", WavBytes(100, 22051), {}, invalid + " (Sample Rate higher than 22050)."},
        {"16 bits", WavBytes(100, 8000, 1, 16), {}, invalid + " (Bit Rate higher than 8)."},
        {"30 bytes", WavBytes(100).left(30), {}, invalid + "."},
        {"too large, No", WavBytes(600 * 1024), {"No"}, ""},
    };
    const QString good = WriteWav("good.wav", 100);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveEveryRow();
        const QString bad = WriteFile(QStringLiteral("bad%1.wav").arg(n++), c.bytes);
        AddFiles({good, bad});
        messages.clear();
        for (const QString& a : c.answers) Answer(a == "Yes" ? msg::kResultYes : msg::kResultNo);
        Program();
        // The questions, then the refusal (none after a No to the size question).
        ASSERT_EQ(messages.size(), c.answers.size() + (c.refusal.isEmpty() ? 0u : 1u));
        for (int i = 0; i < c.answers.size(); ++i)
            EXPECT_EQ(messages[size_t(i)].icon, msg::kQuestion);
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(messages.back().text, c.refusal);
            EXPECT_EQ(messages.back().icon, msg::kExclamation);
        }
        EXPECT_FALSE(AnyFrameSent());
        EXPECT_EQ(Statuses(), QStringList({"", ""}));
        EXPECT_EQ(alerts->SelectedRow(), 1);
        EXPECT_EQ(alerts->focusWidget(), alerts->lvwProgrammableAlerts);
        ExpectPortPutBack();
    }
}

TEST_F(AlertRunTest, QuestionsAnsweredYesSendTheFile) {
    Open();
    AddFiles({WriteWav("stereo.wav", 3000, 8000, 2)});
    Answer(msg::kResultYes);
    Program();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(
        messages[0].text.endsWith("seems to be in incorrect format (1 Channel). Continue ?"));
    EXPECT_EQ(messages[0].icon, msg::kQuestion);
    EXPECT_EQ(Statuses(), QStringList{"Passed"});
    EXPECT_EQ(receiver->Alert(1)->size(), 3072u);
}

TEST_F(AlertRunTest, AFileWithoutAudioDataIsCanceled) {
    Open();
    QByteArray noData = WavBytes(100);
    noData.replace(36, 4, "junk");
    struct Case {
        const char* name;
        QByteArray bytes;
        qint64 sparseLength;  // zero bytes up to it: chunks of size 0
    };
    const Case cases[] = {
        {"no data tag", noData, 0},
        {"64 MB of empty chunks", WavBytes(0).left(36), qint64(64) << 20},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RemoveEveryRow();
        const QString path = WriteFile(QStringLiteral("nodata%1.wav").arg(n++), c.bytes);
        if (c.sparseLength > 0) {
            ASSERT_TRUE(QFile(path).resize(c.sparseLength));
        }
        AddFiles({WriteWav("a.wav", 100), path, WriteWav("c.wav", 100)});
        messages.clear();
        // Yes to the question of a file larger than its slot.
        if (c.sparseLength > 0) Answer(msg::kResultYes);
        Program();
        EXPECT_EQ(MessageTexts().back(), "Can not locate data in " + path + ".");
        EXPECT_EQ(Statuses(), QStringList({"Passed", "Canceled", "Pending"}));
        ExpectPortPutBack();
    }
}

TEST_F(AlertRunTest, IdsBeyondTheConfigurationAreRefused) {
    Open();
    receiver->SetMemory(4096, 4);
    QStringList five;
    for (int i = 0; i < 5; ++i) five << WriteWav(QStringLiteral("f%1.wav").arg(i), 100);
    AddFiles(five);
    Program();
    EXPECT_EQ(MessageTexts(), QStringList{"Alert Access ID can not exceed 14."});
    EXPECT_EQ(alerts->SelectedRow(), 4);
    EXPECT_FALSE(AnyFrameSent());
}

TEST_F(AlertRunTest, TheSystemEventsStationAsksBeforeOverwritingAndTakesMp3Whole) {
    gSelectedModel = "KR6235";
    Open("KR6235", {}, "KX_PPM_MainSystem");
    receiver->MarkAlertPresent(2);
    const QByteArray mp3 = QByteArray("ID3\x03") + QByteArray(2000, '\x33');
    AddFiles({WriteFile("a.mp3", mp3), WriteWav("b.wav", 100)});
    Answer(msg::kResultNo);
    Program();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text,
              "Alert Access ID 02 is already used by an existing alert.\r\n"
              "Would you like to overwrite the existing alert ?");
    EXPECT_EQ(messages[1].text, "Requested Access ID 02 is in use.");
    EXPECT_EQ(Words(), (std::vector<std::string>{"?MC", "?RIF02"}));  // none for the MP3
    EXPECT_FALSE(AnyFrameSent());
    Answer(msg::kResultYes);
    Program();
    EXPECT_EQ(Statuses(), QStringList({"Passed", "Passed"}));
    EXPECT_EQ(receiver->Alert(1)->substr(0, mp3.size()), mp3.toStdString());
    EXPECT_EQ(receiver->Alert(2)->size(), 1024u);
}

TEST_F(AlertRunTest, AnOlderPaControllerTakesTheAlertsAtTheRaisedRate) {
    Open("LQT3355", "3.50", "KX_GEN_LQT33xxProgrammer");
    receiver->SetRateCode("2");
    AddFiles({WriteWav("a.wav", 1500), WriteWav("b.wav", 100)});
    int fastFrames = 0;
    QObject::connect(gCommPort, &clsSerialCommAPI::DataTransmitted, alerts, [&](const QString& s) {
        if (s.size() == 1032 && gCommPort->Settings() == "115200,N,8,1") ++fastFrames;
    });
    Program();
    EXPECT_EQ(Statuses(), QStringList({"Passed", "Passed"}));
    EXPECT_EQ(fastFrames, 3);
    const std::vector<std::string> words = Words();
    ASSERT_GE(words.size(), 4u);
    EXPECT_EQ(words[0], "?BR");
    EXPECT_EQ(words[1], "PBR4");
    EXPECT_EQ(words.back(), "PBR2");
    EXPECT_EQ(receiver->RateCode(), "2");
    EXPECT_EQ(sim->RequiredBaud(), 0);
    ExpectPortPutBack();
}

TEST_F(AlertRunTest, RateWordsOnlyBelowFourAndTheRateIsPutBackAfterAFailure) {
    Open("LQT3355", "4.00", "KX_GEN_LQT33xxProgrammer");
    AddFiles({WriteWav("a.wav", 100)});
    Program();
    EXPECT_EQ(Statuses(), QStringList{"Passed"});
    for (const std::string& w : Words()) EXPECT_EQ(w.find("BR"), std::string::npos) << w;

    // Firmware 3.50, and the configuration read fails after "PBR4".
    alerts->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    opener.reset();
    devices.clear();
    Open("LQT3355", "3.50", "KX_GEN_LQT33xxProgrammer");
    AddFiles({WriteWav("b.wav", 100)});
    receiver->SetWordAnswer("?MC", Word::Refuse);
    messages.clear();
    Program();
    EXPECT_EQ(Words(), (std::vector<std::string>{"?BR", "PBR4", "?MC", "PBR2"}));
    EXPECT_EQ(receiver->RateCode(), "2");
    EXPECT_EQ(Statuses(), QStringList{""});
    ExpectPortPutBack();
    // The next connection finds the device at the configured rate, and the
    // settings file keeps it.
    ASSERT_TRUE(ConnectToDevice(false, false, nullptr));
    LoadSettings();
    EXPECT_EQ(gSettings.ComSettings.Trimmed(), "38400,N,8,1");
}

TEST_F(AlertRunTest, ABaseStationOpenerLetsTimerExchangesRunBetweenFilesOnly) {
    struct Case {
        std::string model;
        const char* opener;
        int yields;
    };
    const Case cases[] = {{"KR6285", "KX_PPM_MainSystem", 2},
                          {"LQT30xx", "KX_GEN_LQT30xxProgrammer", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        // The station's alerts are numbered from 01 when it is the model chosen.
        gSelectedModel = c.model == "KR6285" ? QStringLiteral("KR6285") : QString();
        Open(c.model, {}, c.opener);
        QObject owner;
        int yields = 0;
        LinkSession::AddYieldHandler(&owner, [&yields] { ++yields; });
        AddFiles({WriteWav("a.wav", 3000), WriteWav("b.wav", 3000), WriteWav("c.wav", 3000)});
        Program();
        EXPECT_EQ(Statuses(), QStringList({"Passed", "Passed", "Passed"}));
        EXPECT_EQ(yields, c.yields);
        alerts->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        opener.reset();
        devices.clear();
    }
}

// With the station on the line a scheduled page that comes due while a file
// is sent waits for the pause before the next file and goes out there, in
// its minute; one whose minute ends while a file is on the line is never put
// among the frames and the error log says it was not sent.
TEST_F(AlertRunTest, APageDueDuringAFileGoesOutBetweenFilesOrIsLoggedAsNotSent) {
    gSelectedModel = QStringLiteral("KR6235");
    AddAlertDevice("KR6235");
    form = StartProgram(lock);
    ASSERT_NE(form, nullptr);
    ASSERT_NE(OpenAlerts("KX_PPM_MainSystem", "KR6235"), nullptr);
    AddFiles({WriteWav("a.wav", 8 * 1024), WriteWav("b.wav", 1000)});
    form->tmrSeconds->setInterval(1);
    form->tmrSeconds->start();
    sim->SetReplyDelayMs(10);
    struct Case {
        const char* name;
        bool minuteEndsInFile;
    };
    const Case cases[] = {{"in its minute", false}, {"minute over", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(ErrorLogFile());
        // 08:00 (a Monday) comes with the first data frame of the first
        // file; the next minute, in one case, with its fourth.
        const int framesBefore = receiver->FramesReceived();
        SetShellClockForTests([this, &c, framesBefore] {
            const int frames = receiver->FramesReceived() - framesBefore;
            const QTime time = frames < 1                          ? QTime(7, 59, 58)
                               : c.minuteEndsInFile && frames >= 4 ? QTime(8, 1, 0)
                                                                   : QTime(8, 0, 30);
            return QDateTime(QDate(2026, 1, 5), time);
        });
        gScheduledPages = {};
        SetScheduledPage(0, 1, 5, QTime(8, 0), "Bell");
        // Yes to overwriting the alerts the first case stored.
        for (std::size_t i = 0; i < receiver->AlertNumbers().size(); ++i) Answer(msg::kResultYes);
        Program();
        SetShellClockForTests({});
        gScheduledPages = {};
        EXPECT_EQ(Statuses(), QStringList({"Passed", "Passed"}));
        // The page, when it went out, lies between the two files' frames.
        const std::vector<std::string> lines = sim->TranscriptLines();
        std::vector<std::size_t> headers;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind("#header", 0) == 0) headers.push_back(i);
        ASSERT_EQ(headers.size(), 2u);
        const auto page = std::find(lines.begin(), lines.end(), "P005Bell");
        EXPECT_EQ(page != lines.end(), !c.minuteEndsInFile);
        if (page != lines.end()) {
            EXPECT_GT(std::size_t(page - lines.begin()), headers[0] + 8);  // after 8 frames
            EXPECT_LT(std::size_t(page - lines.begin()), headers[1]);
        }
        QFile log(ErrorLogFile());
        const QByteArray logged = log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
        EXPECT_EQ(
            logged.contains("the entry due at 08:00 for zone 005 (page \"Bell\") was not sent"),
            c.minuteEndsInFile)
            << logged.toStdString();
    }
}
