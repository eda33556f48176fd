// Measures the custom alert transfer against the simulator's alert receiver
// at 115200 baud with no reply latency, on a pseudo-terminal:
//  - a 20,044-byte mono 8-bit WAV (data size 20,000 at offset 40) sent as
//    alert 11 to an LQT30xx: 20 frames, and the receiver's alert 01 must
//    hold the file's bytes 40-20,039 (04h as 05h) and 480 fill bytes;
//  - a whole 64-KB slot (4096 KB in 64 partitions): the header, 64 frames of
//    1032 bytes and the replies, 66,287 bytes on the line.
// Each is compared with the line time of its bytes both ways (10 bits a
// byte). Target: at most 1.2 x that line time.
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "BenchProgram.h"
#include "LineTime.h"
#include "core/ShowMessage.h"
#include "data/DataFolders.h"
#include "data/Settings.h"
#include "devsim/AlertReceiver.h"
#include "platform/ProgramFolder.h"
#include "programmers/customalerts/AlertTransfer.h"
#include "serial/DeviceConnection.h"
#include "serial/KX_SerialComm.h"

namespace {

// Keeps the last status label and counts the frames sent.
class ConsoleView : public AlertTransferView {
  public:
    void SetTransferBusy(bool) override {}
    void ShowTransferStatus(const QString& text) override { label = text; }
    void BeginTransferProgress(int maximum) override { frames = maximum; }
    void SetTransferProgress(int) override {}
    void EndTransferProgress() override {}
    QString label;
    int frames = 0;
};

// A mono 8-bit PCM WAV with `dataBytes` audio bytes; every byte value
// appears, 04h among them.
QByteArray Wav(int dataBytes) {
    QByteArray bytes("RIFF");
    const auto u32 = [&bytes](quint32 v) {
        for (int i = 0; i < 4; ++i) bytes.append(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    u32(36 + dataBytes);
    bytes.append("WAVEfmt ");
    u32(16);
    bytes.append("\x01\x00\x01\x00", 4);
    u32(8000);
    u32(8000);
    bytes.append("\x01\x00\x08\x00", 4);
    bytes.append("data");
    u32(dataBytes);
    for (int i = 0; i < dataBytes; ++i) bytes.append(static_cast<char>(i * 13 % 256));
    return bytes;
}

bool Measure(const char* name, ConsoleView& view, const AlertUpload& upload, long long lineBytes) {
    QElapsedTimer timer;
    timer.start();
    const bool ok = UploadAudioAlert(view, upload);
    const double ms = timer.nsecsElapsed() / 1e6;
    const double line = LineMs(lineBytes);
    std::printf("%-14s %s  %d frames, \"%s\"  %8.1f ms; line time %8.1f ms; ratio %.2f -> %s\n",
                name, ok ? "ok    " : "FAILED", view.frames, qPrintable(view.label), ms, line,
                ms / line, ms <= 1.2 * line ? "met" : "NOT met");
    return ok && ms <= 1.2 * line;
}

}  // namespace

int main(int argc, char** argv) {
    BenchProgram program(argc, argv);
    SetMessageResponder([](const MessageRequest& r) {
        std::printf("message: %s\n", qPrintable(r.text));
        return MessageAnswer{msg::kResultOk, false};
    });
    SetDefaultSettings();
    EnsureDataFolders();
    gSettings.ComPort = 1;
    gSettings.ComSettings.Set(QStringLiteral("115200,N,8,1"));
    BenchProgram::StartLink();

    devsim::DeviceSimulator sim(devsim::ProfileFor("LQT30xx"));
    const auto receiver = devsim::AlertReceiver::Install(sim);
    if (!sim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
    OpenCommPort(*gCommPort, 1, QStringLiteral("115200,N,8,1"));
    SetPortOpen(false, false);
    if (!ConnectToDevice(false, false, nullptr)) return 1;
    SetPortOpen(true, true);

    bool all = true;
    // The 20,044-byte file as alert 11.
    const QByteArray wav = Wav(20000);
    const QString path = program.Folder() + QStringLiteral("/alert.wav");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size()) return 1;
    file.close();
    ConsoleView first;
    AlertUpload upload{path, 11, QStringLiteral("Alert 11 (Custom)"), 40, 20000, 4096, 8};
    all = Measure("20,044 bytes", first, upload, 45 + 2 + 20 * (1032 + 3)) && all;
    QByteArray expected = wav.mid(40, 20000);
    expected.replace('\x04', '\x05');
    expected.append(QByteArray(480, '\x05'));
    const std::optional<std::string> stored = receiver->Alert(1);
    const bool same = stored && *stored == expected.toStdString();
    std::printf("alert 01: %zu bytes, %s\n", stored ? stored->size() : size_t(0),
                same ? "the file's bytes 40-20,039 (04h as 05h) and 480 bytes 05h" : "DIFFERENT");
    all = same && all;

    // A whole 64-KB slot.
    receiver->SetMemory(4096, 64);
    const QByteArray slotWav = Wav(65536);
    const QString slotPath = program.Folder() + QStringLiteral("/slot.wav");
    QFile slotFile(slotPath);
    if (!slotFile.open(QIODevice::WriteOnly) || slotFile.write(slotWav) != slotWav.size()) return 1;
    slotFile.close();
    ConsoleView slot;
    AlertUpload whole{slotPath, 12, QStringLiteral("Alert 12 (Custom)"), 40, 65536, 4096, 64};
    all = Measure("64-KB slot", slot, whole, 66287) && all;

    SetPortOpen(false, false);
    sim.Stop();
    return all ? 0 : 1;
}
