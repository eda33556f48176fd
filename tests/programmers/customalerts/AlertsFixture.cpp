#include "programmers/customalerts/AlertsFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <QtEndian>

#include "core/DatabaseFileDialog.h"
#include "data/Settings.h"
#include "platform/TaskWindow.h"
#include "serial/AcceptedDevices.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkTiming.h"
#include "serial/clsSerialCommAPI.h"
#include "shell/TaskWindowFactory.h"

void AlertsTest::SetUp() {
    ProgrammerTest::SetUp();
    InstallReceivePoll();
    gReplyLine.clear();
    gReplyComplete = gPingReply = false;
    gReceiverIdle = true;
    gSelectedModel.clear();
    // Each dialog is recorded; an empty queue answers with no paths, the same as a queued cancel.
    SetFilesDialogResponder([this](bool multiple, const DatabaseFileDialog& dialog) {
        QStringList filters;
        for (const FileDialogFilter& f : dialog.Filter) filters << f.description;
        dialogs.push_back({multiple, dialog.DialogTitle, dialog.InitDir, filters});
        if (choices.empty()) return std::optional<QStringList>();
        std::optional<QStringList> next = choices.front();
        choices.pop_front();
        return next;
    });
}

void AlertsTest::TearDown() {
    SetFilesDialogResponder(nullptr);
    // The window is closed and its deferred deletion flushed before the opener it was shown
    // against is released.
    if (alerts && alerts->isVisible()) alerts->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    opener.reset();
    LinkTiming::Instance().SetPollHandler(nullptr);
    ProgrammerTest::TearDown();
    receiver.reset();
    gSelectedModel.clear();
}

devsim::DeviceSimulator& AlertsTest::AddAlertDevice(const std::string& model,
                                                    const std::string& firmware) {
    devsim::DeviceSimulator& device = AddDevice(model, 1);
    // An empty firmware keeps the model profile's own value.
    if (!firmware.empty()) {
        devsim::ModelProfile profile = device.Profile();
        profile.firmware = firmware;
        device.SetProfile(profile);
    }
    receiver = devsim::AlertReceiver::Install(device);
    sim = &device;
    Configure(1);
    OpenCommPort(*gCommPort, 1, QStringLiteral("38400,N,8,1"));
    // The settings stay configured but the port is left closed, which is the state
    // ExpectPortPutBack checks for after a run.
    SetPortOpen(false, false);
    return device;
}

KX_GEN_CustomAlertsProgrammer* AlertsTest::OpenAlerts(const QString& openerName,
                                                      const QString& acceptedModel) {
    opener = std::make_unique<QWidget>();
    opener->setObjectName(openerName);
    opener->show();
    // The accepted list is replaced by this one model, so no earlier test's entries carry over.
    gSupportedDevices = {AcceptedDevice(acceptedModel, 1.00)};
    TaskWindowContext context;
    context.loadingForm = opener.get();
    alerts = qobject_cast<KX_GEN_CustomAlertsProgrammer*>(
        CreateTaskWindow(QStringLiteral("KX_GEN_CustomAlertsProgrammer"), context));
    if (!alerts) return nullptr;
    platform::ShowTaskWindow(alerts, opener.get());
    // The QPointer is checked first because it turns null if the window is deleted while the wait
    // runs.
    WaitFor([this] { return alerts && alerts->Loaded(); }, 10000);
    return alerts;
}

void AlertsTest::AddFiles(const QStringList& paths) {
    // The choice has to be queued before the click, because the click opens the dialog that takes
    // it from the front of the queue.
    Choose(paths);
    alerts->cmdAdd->click();
}

QByteArray AlertsTest::WavBytes(int dataBytes, int sampleRate, int channels, int bits, int format) {
    QByteArray bytes;
    const auto u32 = [&bytes](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        bytes.append(b, 4);
    };
    const auto u16 = [&bytes](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        bytes.append(b, 2);
    };
    bytes.append("RIFF");
    // The RIFF size counts everything after itself: 100 data bytes give 136, a 144-byte file minus
    // the 8 bytes of "RIFF" and this field.
    u32(static_cast<quint32>(36 + dataBytes));
    bytes.append("WAVEfmt ");
    u32(16);
    u16(static_cast<quint16>(format));
    u16(static_cast<quint16>(channels));
    u32(static_cast<quint32>(sampleRate));
    // The byte rate for mono 8-bit at 8000 Hz is 8000 * 1 * 8 / 8 = 8000; stereo doubles it to
    // 16000.
    u32(static_cast<quint32>(sampleRate * channels * bits / 8));
    u16(static_cast<quint16>(channels * bits / 8));
    u16(static_cast<quint16>(bits));
    bytes.append("data");
    u32(static_cast<quint32>(dataBytes));
    for (int i = 0; i < dataBytes; ++i) {
        // The values run from 1 to 251 and never reach 0; i = 3 would give 4, which is written as
        // 3, so the data never holds 04h.
        const int value = i % 251 + 1;
        bytes.append(static_cast<char>(value == 4 ? 3 : value));
    }
    return bytes;
}

QString AlertsTest::WriteWav(const QString& name, int dataBytes, int sampleRate, int channels,
                             int bits, int format) {
    return WriteFile(name, WavBytes(dataBytes, sampleRate, channels, bits, format));
}

QString AlertsTest::WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = Folder() + QStringLiteral("/audio/") + name;
    QDir().mkpath(Folder() + QStringLiteral("/audio"));
    QFile file(path);
    // EXPECT rather than ASSERT: a failed open is recorded and the path is still returned.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QStringList AlertsTest::Column(int column) const {
    QStringList texts;
    // Without a window the list is empty.
    if (!alerts) return texts;
    for (int i = 0; i < alerts->RowCount(); ++i) texts << alerts->Row(i)->text(column);
    return texts;
}

QStringList AlertsTest::MessageTexts() const {
    QStringList texts;
    for (const MessageRequest& m : messages) texts << m.text;
    return texts;
}
