// Adds an online range of 899 devices through the system device editor against
// the simulated station at 38400 baud and compares the time per device with
// the line time of its write line and acknowledgement.
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "basestation/system/KX_GEN_DeviceAdd.h"
#include "core/ShowMessage.h"
#include "data/RecordFile.h"
#include "data/Settings.h"
#include "data/StationTables.h"
#include "devsim/DeviceSimulator.h"
#include "devsim/StationTables.h"
#include "platform/ProgramFolder.h"
#include "serial/AcceptedDevices.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkTiming.h"
#include "serial/clsSerialCommAPI.h"

int main(int argc, char** argv) {
    // Selects the offscreen platform before QApplication is built, so the device editor's widgets
    // can exist without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // Points the program folder at the temporary directory, so the simulator's port folder and the
    // device file live there and are removed with it.
    platform::SetProgramFolderForTests(dir.path());
    devsim::DeviceSimulator sim(devsim::ProfileFor("KR6285"));
    const auto tables = devsim::InstallStationTables(sim, "KR6285");
    // If the simulator cannot start, the bench exits with 1 before the port is opened.
    if (!sim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
    gCommPort = new clsSerialCommAPI();
    LinkTiming::Instance().Start();
    InstallReceivePoll();
    gSettings.ComPort = 1;
    gSettings.ComSettings.Set(QStringLiteral("38400,N,8,1"));
    OpenCommPort(*gCommPort, 1, gSettings.ComSettings.Trimmed());
    SetPortOpen(false, false);
    gSelectedModel = QStringLiteral("KR6285");
    gSupportedDevices = {AcceptedDevice(QStringLiteral("KR6285"), 1.0)};
    int messages = 0;
    // Every message prompt is answered Yes and counted, so no prompt raised during the save stops
    // the run; the count is printed with the result.
    SetMessageResponder([&messages](const MessageRequest&) {
        ++messages;
        return MessageAnswer{msg::kResultYes, false};
    });

    const QString path = dir.path() + QStringLiteral("/Default.dev");
    gSettings.DeviceFile.Set(path);
    // An empty table of kDeviceSlots records is written to the device file and copied into
    // gDeviceTable, so the save starts from the same empty table on disk and in memory.
    std::vector<DeviceRecord> file(kDeviceSlots);
    data::RecordFile(path, kRecordLength<DeviceRecord>).WriteAll(EncodeRecordTable(file), {});
    gDeviceTable = file;

    auto* editor = new KX_GEN_DeviceAdd(nullptr);
    SettingsRows& rows = editor->Rows();
    const char* values[][3] = {{"I1", "001", ""},      {"I2", "899", ""},     {"I3", "Pager", ""},
                               {"I4", "Numeric", "1"}, {"I5", "0001000", ""}, {"I6", "001", ""},
                               {"I7", "1200", "1"},    {"I8", "POCSAG", "P"}, {"I9", "0", "0"},
                               {"I12", "None", "0"},   {"I13", "None", "0"},  {"I14", "None", "0"},
                               {"I15", "None", "0"}};
    for (const auto& v : values)
        rows.Set(QString::fromLatin1(v[0]), QString::fromLatin1(v[1]), QString::fromLatin1(v[2]));

    QElapsedTimer timer;
    timer.start();
    const bool saved = editor->Save();
    const double totalMs = timer.nsecsElapsed() / 1e6;
    const int devices = static_cast<int>(tables->Devices().size());
    // Divides by the expected 899, not by the count found on the station.
    const double perDevice = totalMs / 899;
    // 1 + 54 + 1 + 1 + 2 = 59 bytes per device; at 10 bits a byte and 38400 baud that is 59 * 10 /
    // 38400 * 1000 ≈ 15.365 ms.
    const int bytes = 1 + 54 + 1 + 1 + 2;  // "A", text, "M", CR, "*" CR
    const double lineMs = bytes * 10.0 / 38400.0 * 1000.0;
    // One poll period is added once to 1.1 times the line time to form the per-device target.
    const double poll = LinkTiming::Instance().PollInterval();
    std::printf("range of 899 devices: saved %s, on the station %d, messages %d\n",
                saved ? "yes" : "no", devices, messages);
    std::printf("time per device: %.3f ms; line time of its bytes: %.3f ms; poll period: %.0f ms\n",
                perDevice, lineMs, poll);
    std::printf("target (1.1 x line time + one poll period): %.3f ms -> %s\n", 1.1 * lineMs + poll,
                perDevice <= 1.1 * lineMs + poll ? "met" : "NOT met");
    delete editor;
    delete gCommPort;
    // The exit code depends only on the save succeeding and the station holding exactly 899
    // devices; the timing target is printed but not enforced.
    return saved && devices == 899 ? 0 : 1;
}
