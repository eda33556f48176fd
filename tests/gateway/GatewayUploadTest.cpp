/*
 * Drives the window's upload of its three tables to a simulated gateway and checks the frames the
 * gateway saw, in order. Each test starts from a gateway whose tables were downloaded into the
 * default set, so the window shows two subscriber contacts, group 3 with members 5 and 17, and an
 * active second activation. A started upload opens with "!FS", sends subscriber, group and
 * activation frames, and ends with "!FD". The tests check that this closing frame is still sent
 * when a file fault or a silent gateway cuts the run short, that the port ends closed, and that
 * mDataChanged is cleared only by a finished run. Uploads are also reached through the close
 * question, which first checks the model on the port.
 */
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <cerrno>

#include "core/DatabaseFileDialog.h"
#include "core/ShowMessage.h"
#include "data/DataFolders.h"
#include "data/FileLayer.h"
#include "gateway/GatewayFixture.h"
#include "serial/ConnectedDevice.h"
#include "serial/KX_SerialComm.h"
#include "serial/clsSerialCommAPI.h"

namespace {

using Lines = std::vector<std::string>;

// A gateway with contacts on subscribers 2 and 5, downloaded into the
// default set; the window open on it.
class GatewayUpload : public GatewayTest {
  protected:
    // The download's question is answered Yes; clearing messages afterwards means each test counts
    // only its own questions and errors.
    void SetUp() override {
        GatewayTest::SetUp();
        AddGateway();
        tables->SetContact(2, "5550002");
        tables->SetContact(5, "desk@x.io");
        tables->SetMembers(3, {5, 17});
        tables->SetActivation(2, "1-5-0000042-004-007-02-03-1-2-Fire");
        ASSERT_TRUE(OpenGateway());
        Answer(msg::kResultYes);
        gateway->cmdDownload->click();
        messages.clear();
    }
    // Upload, answering the question with Yes.
    void Upload() {
        Answer(msg::kResultYes);
        gateway->cmdUpload->click();
    }
    // Counts transcript lines that begin with the given prefix; rfind at position 0 can only match
    // at the start.
    static int Count(const Lines& lines, const char* word) {
        return int(std::count_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.rfind(word, 0) == 0; }));
    }
    // The port counts as closed when there is no port object at all.
    static bool PortOpen() { return gCommPort && gCommPort->PortOpen(); }
};

// Only subscribers 2 and 5 have contacts, so two subscriber frames go out, yet the status still
// counts all 200 slots. With 99 group frames, 200 activation frames and the two bracket lines,
// that is 1 + 2 + 99 + 200 + 1 = 303 lines. Group n sits at index 2 + n and activation n at 101 +
// n, so t[5] is group 3, and t[102] and t[103] are activations 1 and 2.
TEST_F(GatewayUpload, SendsTheThreeTablesBetweenTheBrackets) {
    gateway->mDataChanged = true;
    QStringList seen;
    // A zero-interval timer fires only when events are processed, so seen collects each distinct
    // label text that is visible whenever the upload lets the event loop run.
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const QString text = gateway->lblInfo->text();
        if (seen.isEmpty() || seen.last() != text) seen << text;
    });
    probe.start(0);
    Upload();
    probe.stop();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "The displayed subscribers, groups and activations will replace the existing data "
              "on the LQT6655. \r\nAre you sure you want to continue ? ");
    const Lines t = tables->Transcript();
    ASSERT_EQ(t.size(), size_t(1 + 2 + 99 + 200 + 1));
    EXPECT_EQ(t.front(), "!FS");
    EXPECT_EQ(t[1], "PSN002-5550002   *");
    EXPECT_EQ(t[2], "PSN005-desk@x.io *");
    EXPECT_EQ(t[3].substr(0, 6), "PSG01-");
    EXPECT_EQ(t[5].substr(0, 14), "PSG03-005-017-");
    EXPECT_EQ(t[102], "PWA001-0-1-0000000-000-000-01-00-0-0-*");
    EXPECT_EQ(t[103], "PWA002-1-5-0000042-004-007-02-03-1-2-Fire*");
    EXPECT_EQ(t.back(), "!FD");
    EXPECT_EQ(gateway->lblInfo->text(), "Done !");
    // The label stays readable inside the information strip.
    EXPECT_TRUE(gateway->lblInfo->isVisible());
    EXPECT_TRUE(gateway->pbxInfo->rect().contains(gateway->lblInfo->geometry()));
    EXPECT_TRUE(gateway->rect().contains(gateway->pbxInfo->geometry()));
    EXPECT_TRUE(seen.contains("Uploading Subscribers...200/200"));
    EXPECT_TRUE(seen.contains("Uploading Subscriber Groups...99/99"));
    EXPECT_TRUE(seen.contains("Uploading Activations...200/200"));
    EXPECT_FALSE(gateway->mDataChanged);
    EXPECT_FALSE(PortOpen());
    EXPECT_TRUE(gateway->isEnabled());
    // After the successful upload closing asks nothing.
    messages.clear();
    gateway->close();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(gateway->isVisible());
}

// Without the group file the run stops after the subscribers but still sends the closing "!FD",
// and the changes stay marked for a later upload.
TEST_F(GatewayUpload, AMissingGroupFileEndsTheRunAfterTheSubscribers) {
    gateway->mDataChanged = true;
    ASSERT_TRUE(data::RemoveFile(DefaultSgp()).Ok());
    Upload();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "File could not be found and could not be uploaded to LQT6655. ");
    const Lines t = tables->Transcript();
    EXPECT_EQ(Count(t, "PSN"), 2);
    EXPECT_EQ(Count(t, "PSG"), 0);
    EXPECT_EQ(Count(t, "PWA"), 0);
    EXPECT_EQ(t.back(), "!FD");
    EXPECT_EQ(gateway->lblInfo->text(), "Canceled !");
    EXPECT_TRUE(gateway->mDataChanged);
}

// The extra contacts and the fresh download give the window five subscribers to send. Frame 3 goes
// unanswered, is sent once more, and then the run ends with one communication message and no group
// or activation frame.
TEST_F(GatewayUpload, AGatewaySilentFromTheThirdSubscriberGetsNoFurtherTable) {
    for (int n = 1; n <= 5; ++n) tables->SetContact(n, "555000" + std::to_string(n));
    Answer(msg::kResultYes);
    gateway->cmdDownload->click();
    messages.clear();
    gateway->mDataChanged = true;
    tables->SilentFromFrame(3);
    Upload();
    ASSERT_EQ(messages.size(), 2u);  // the question and one communication message
    const Lines t = tables->Transcript();
    EXPECT_EQ(Count(t, "PSN"), 4);  // 1, 2, and 3 with its retry
    EXPECT_EQ(Count(t, "PSG") + Count(t, "PWA"), 0);
    EXPECT_EQ(t.back(), "!FD");
    EXPECT_EQ(tables->FrameStarts(), 1);
    EXPECT_EQ(tables->FlashWrites(), 1);
    EXPECT_EQ(gateway->lblInfo->text(), "Canceled !");
    EXPECT_TRUE(gateway->mDataChanged);
    EXPECT_FALSE(PortOpen());
}

// The fault blocks opening only the activation file, so the subscribers and all 99 groups are sent
// before the run stops; the message names that file, and the closing frame is still sent.
TEST_F(GatewayUpload, AFileErrorAfterTheStartStillClosesTheProgrammingRun) {
    gateway->mDataChanged = true;
    data::SetFileFaultForTests([](data::FileStep step, const QString& path) {
        return step == data::FileStep::Open && path.endsWith(".swa") ? EACCES : 0;
    });
    Upload();
    data::SetFileFaultForTests({});
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text, "Please confirm the file " + DefaultSwa() +
                                    " exists and that you have the appropriate access "
                                    "permissions.");
    const Lines t = tables->Transcript();
    EXPECT_EQ(t.front(), "!FS");
    EXPECT_EQ(Count(t, "PSG"), 99);
    EXPECT_EQ(Count(t, "PWA"), 0);
    EXPECT_EQ(t.back(), "!FD");
    EXPECT_FALSE(PortOpen());
    EXPECT_TRUE(gateway->mDataChanged);
    EXPECT_TRUE(gateway->isEnabled());
}

// With a gateway that never answers, nothing is written to it and the upload returns false with a
// single message.
TEST_F(GatewayUpload, ASilentWakeSendsNothing) {
    sim->SetSilent(true);
    EXPECT_FALSE(gateway->UploadGatewayTables());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(tables->Transcript().empty());
    EXPECT_EQ(gateway->lblInfo->text(), "Canceled !");
    EXPECT_FALSE(PortOpen());
}

// The close question is answered Yes, but the port reports another model, so the upload is refused
// with a further message. Nothing is transmitted, and the window stays open with its changes.
TEST_F(GatewayUpload, TheCloseQuestionChecksTheDeviceBeforeUploading) {
    gateway->mDataChanged = true;
    // Another model on the port: refused, the window stays with its changes.
    devices.clear();
    AddDevice("KR6285", 1);
    Answer(msg::kResultYes);
    gateway->close();
    EXPECT_TRUE(gateway->isVisible());
    EXPECT_TRUE(gateway->mDataChanged);
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0].text,
              "Subscribers, groups or activations data has been modified and must be uploaded "
              "for changes to take effect. Upload now? ");
    EXPECT_TRUE(tables->Transcript().empty());
    // No: the window closes.
    messages.clear();
    Answer(msg::kResultNo);
    gateway->close();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_FALSE(gateway->isVisible());
}

// A Yes to the close question runs the upload and keeps the window open; the cleared change flag
// lets the second close go through without a question.
TEST_F(GatewayUpload, YesToTheCloseQuestionUploadsAndStaysOpen) {
    gateway->mDataChanged = true;
    Answer(msg::kResultYes);
    gateway->close();
    EXPECT_TRUE(gateway->isVisible());
    EXPECT_EQ(tables->FlashWrites(), 1);
    EXPECT_FALSE(gateway->mDataChanged);
    messages.clear();
    gateway->close();
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(gateway->isVisible());
}

// The tables of gateway A downloaded, saved as another set, opened again and
// uploaded into a factory gateway B: B holds A's tables but for the cells
// that travel in no frame or come back changed.
TEST_F(GatewayUpload, RoundTripIntoAFactoryGateway) {
    tables->SetActivation(3, "1-7-0001000-003-010-01-05-0-1-Low");  // call digit "7" reads as 3
    tables->SetMembers(99, {1, 2, 200});
    Answer(msg::kResultYes);
    gateway->cmdDownload->click();
    const Lines a = tables->MemoryLines();
    const QString site = Folder() + "/Site.sub";
    // Save As writes the downloaded tables under Site.sub and Open reads them back, so the upload
    // below sends what those files hold.
    SetDatabaseFileDialogResponder(
        [&](bool, const DatabaseFileDialog&) { return std::optional<QString>(site); });
    gateway->cmdSaveAs->click();
    gateway->cmdOpen->click();
    SetDatabaseFileDialogResponder({});
    EXPECT_EQ(gateway->txtFileName->text(), site);
    // A fresh gateway takes the first one's place, and the upload writes Site's tables into it.
    devices.clear();
    AddGateway();
    messages.clear();
    Upload();
    EXPECT_EQ(gateway->lblInfo->text(), "Done !");
    Lines b = tables->MemoryLines();
    ASSERT_EQ(a.size(), b.size());
    Lines expected = a;
    // Activation 3 arrived with digit "7", was read as type 3 and is written back as "1", so its
    // line is the only expected difference.
    for (std::string& line : expected)
        if (line.rfind("wa 003=", 0) == 0) line = "wa 003=1-1-0001000-003-010-01-05-0-1-Low";
    EXPECT_EQ(b, expected);
}

}  // namespace
