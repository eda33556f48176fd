// Measures the base-station table transfers against the simulator at 115200
// baud with no reply latency: download and upload of devices 1-899 and of
// 998 events. Compares each with the line time of its bytes both ways (10
// bits a byte). Target: at most 1.1 x that line time.
#include <QElapsedTimer>
#include <cstdio>
#include <functional>

#include "BenchProgram.h"
#include "LineTime.h"
#include "basestation/system/KX_GEN_DeviceAdd.h"
#include "basestation/system/StationRecordLines.h"
#include "basestation/system/StationTransfer.h"
#include "core/ShowMessage.h"
#include "data/RecordFile.h"
#include "data/Settings.h"
#include "data/StationTables.h"
#include "devsim/StationTables.h"
#include "platform/ProgramFolder.h"
#include "serial/AcceptedDevices.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/LinkTiming.h"
#include "serial/clsSerialCommAPI.h"

namespace {

// The transfers have no fixed waits: the time allowed is the line time.
bool Report(const char* name, const std::function<bool()>& run, long long bytes) {
    QElapsedTimer timer;
    timer.start();
    const bool ok = run();
    PartTime allowed;
    allowed.Bytes(bytes);
    return ReportRun(name, ok, timer.nsecsElapsed() / 1e6, allowed.Ms());
}

std::string Pad3(int n) {
    char s[8];
    std::snprintf(s, sizeof s, "%03d", n);
    return s;
}
}  // namespace

int main(int argc, char** argv) {
    BenchProgram program(argc, argv);
    BenchProgram::StartLink();
    bool all = true;

    {  // Devices 1-899.
        devsim::DeviceSimulator sim(devsim::ProfileFor("KR6285"));
        auto tables = devsim::InstallStationTables(sim, "KR6285");
        std::vector<DeviceRecord> records;
        for (int id = 1; id <= 899; ++id) {
            DeviceRecord d{};
            d.DeviceID = int16_t(id);
            d.Code = id;
            d.Description.Set(QString("Device %1").arg(id));
            d.DialOutPhone.Set("");
            d.TypeCode.Set("1");
            d.FormatCode.Set("P");
            d.BaudCode.Set("1");
            d.ModeCode.Set("0");
            for (auto* g : {&d.Group1, &d.Group2, &d.Group3, &d.Group4}) g->Set(" ");
            d.SpecialCommand.Set("");
            d.InUse = true;
            records.push_back(d);
        }
        if (!sim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
        OpenCommPort(*gCommPort, 1, "115200,N,8,1");
        SetPortOpen(true, true);
        LinkSession session;
        // Upload: "A" + 54 + "M" CR out, "*" CR back.
        all &= Report(
            "device upload", [&] { return UploadDevices("KR6285", records); }, 899LL * (57 + 2));
        std::vector<DeviceRecord> table;
        // Download: "?NNNN" CR out, "A" + 54 + "M*" CR back, and the closing "?99".
        all &= Report(
            "device download", [&] { return DownloadDevices("KR6285", table); },
            899LL * (6 + 58) + 6 + 4);
        SetPortOpen(false, false);
        sim.Stop();
    }
    {  // 998 events.
        devsim::DeviceSimulator sim(devsim::ProfileFor("KR6235"));
        auto tables = devsim::InstallStationTables(sim, "KR6235");
        std::vector<EventRecord> records;
        long long textBytes = 0;
        for (int id = 1; id <= 999; ++id) {
            if (id == kReservedEventId) continue;
            EventRecord e{};
            e.EventID = int16_t(id);
            e.Description.Set(QString("Event %1").arg(id));
            e.Code = id;
            e.EventType = 4;
            e.EventMode.Set("1");
            e.Settings.Set("0001");
            e.Message.Set("Message " + QString::fromStdString(Pad3(id)));
            e.InUse = true;
            records.push_back(e);
            textBytes += BuildEventUploadBytes(e).size();
        }
        if (!sim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
        OpenCommPort(*gCommPort, 1, "115200,N,8,1");
        SetPortOpen(true, true);
        LinkSession session;
        // Upload: "PEV" + text CR out, "*" CR back; "!FS" and "!FD".
        all &= Report(
            "event upload", [&] { return UploadEvents(records); },
            textBytes + 998LL * (3 + 1 + 2) + 2 * (4 + 2));
        std::vector<EventRecord> table;
        // Download: "?EV00x" CR out, "!EV" + text + "*" CR back, and the closing "?99".
        all &= Report(
            "event download", [&] { return DownloadEvents(table); },
            textBytes + 998LL * (7 + 5) + 7 + 4);
        SetPortOpen(false, false);
        sim.Stop();
    }
    {  // An online range of devices 1-899 added in the system device editor.
        devsim::DeviceSimulator sim(devsim::ProfileFor("KR6285"));
        auto tables = devsim::InstallStationTables(sim, "KR6285");
        if (!sim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
        gSettings.ComPort = 1;
        gSettings.ComSettings.Set(QStringLiteral("115200,N,8,1"));
        OpenCommPort(*gCommPort, 1, gSettings.ComSettings.Trimmed());
        SetPortOpen(false, false);
        gSelectedModel = QStringLiteral("KR6285");
        gSupportedDevices = {AcceptedDevice(QStringLiteral("KR6285"), 1.0)};
        SetMessageResponder([](const MessageRequest&) { return MessageAnswer{msg::kResultNo}; });
        const QString path = program.Folder() + QStringLiteral("/Default.dev");
        gSettings.DeviceFile.Set(path);
        gDeviceTable.assign(kDeviceSlots, DeviceRecord{});
        data::RecordFile(path, kRecordLength<DeviceRecord>)
            .WriteAll(EncodeRecordTable(gDeviceTable), QString());
        auto* editor = new KX_GEN_DeviceAdd(nullptr);
        const char* rows[][3] = {
            {"I1", "001", ""},      {"I2", "899", ""},     {"I3", "Pager", ""},
            {"I4", "Numeric", "1"}, {"I5", "0001000", ""}, {"I6", "001", ""},
            {"I7", "1200", "1"},    {"I8", "POCSAG", "P"}, {"I9", "0", "0"},
            {"I12", "None", "0"},   {"I13", "None", "0"},  {"I14", "None", "0"},
            {"I15", "None", "0"}};
        for (const auto& r : rows)
            editor->Rows().Set(QString::fromLatin1(r[0]), QString::fromLatin1(r[1]),
                               QString::fromLatin1(r[2]));
        // "A" + 54 + "M" CR out, "*" CR back; the identification is extra.
        all &= Report(
            "editor range", [&] { return editor->Save() && tables->Devices().size() == 899; },
            899LL * (57 + 2));
        delete editor;
        SetMessageResponder(nullptr);
        sim.Stop();
    }
    delete gCommPort;
    return all ? 0 : 1;
}
