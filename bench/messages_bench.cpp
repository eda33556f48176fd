// Measures a 96-slot alarm table download and upload (alarm input module)
// against the simulator at 115200 baud with no reply latency, and compares
// the time with the line time of the bytes that crossed the line both ways;
// the transfers have no fixed waits. Target: within 1.1 x of line time.
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

#include "BenchProgram.h"
#include "LineTime.h"
#include "basestation/messages/MessageSlotCodec.h"
#include "data/RecordFile.h"
#include "devsim/DeviceSimulator.h"
#include "devsim/MessageSlots.h"
#include "platform/ProgramFolder.h"
#include "serial/ConnectedDevice.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkTiming.h"
#include "serial/SlotTransfer.h"
#include "serial/clsSerialCommAPI.h"

namespace {
struct QuietView : TransferView {
    void BeginProgress(int) override {}
    void SetProgress(int, const QString&) override {}
    void EndProgress(const QString&) override {}
    void SetTransferBusy(bool) override {}
};

}  // namespace

int main(int argc, char** argv) {
    BenchProgram program(argc, argv);
    devsim::DeviceSimulator sim(devsim::ProfileFor("KR8285"));
    auto tables = devsim::InstallMessageSlots(sim, "KR8285");
    if (!sim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
    BenchProgram::StartLink();
    OpenCommPort(*gCommPort, 1, "115200,N,8,1");
    SetPortOpen(false, false);
    gDetectedModel = "KR8285";
    const int kSlots = 96;
    QuietView view;

    // Upload of a file of 96 records.
    std::vector<AlarmMessageRecord> records;
    for (int n = 1; n <= kSlots; ++n) {
        AlarmMessageRecord r = BlankAlarmRecord(n);
        r.DeviceID = int16_t(n);
        r.Message.Set(QStringLiteral("Alarm message %1").arg(n));
        records.push_back(r);
    }
    const QString path = program.Folder() + "/bench.alm";
    WriteRecordTable(path, records, QString());
    SlotUploadSpec up;
    up.count = kSlots;
    up.path = path;
    up.recordLength = kRecordLength<AlarmMessageRecord>;
    up.line = [](int p, const QByteArray& bytes) {
        return AlarmSlotLine("KR8285", DecodeRecord<AlarmMessageRecord>(bytes), p, kSlots);
    };
    QElapsedTimer timer;
    timer.start();
    const bool uploaded = RunSlotUpload(up, view);
    const double uploadMs = timer.nsecsElapsed() / 1e6;
    const long uploadBytes = kSlots * (1 + 3 + 79 + 1 + 1 + 2);  // line, CR, "*" CR

    // Download of the same 96 slots.
    std::vector<AlarmMessageRecord> table(kSlots);
    SlotDownloadSpec down;
    down.count = kSlots;
    down.readable = true;
    down.requested = true;
    down.readSlot = [](int n) -> std::optional<QString> {
        const SlotRead r = AlarmSlotRead("KR8285", n);
        const QString value = QueryDevice(r.command, r.parameter, r.replyLength, kSlotReadTicks);
        if (value.isEmpty()) return std::nullopt;
        return value;
    };
    down.store = [&](int n, const QString& value) {
        auto r = ParseAlarmSlot("KR8285", n, value);
        if (r) table[n - 1] = *r;
        return r.has_value();
    };
    timer.restart();
    const DownloadOutcome outcome = RunSlotDownload(down, view);
    const double downloadMs = timer.nsecsElapsed() / 1e6;
    const long downloadBytes = kSlots * (1 + 3 + 1 + 1 + 79 + 2);  // query, CR, reply

    PartTime upload;
    upload.Bytes(uploadBytes);
    ReportRun("upload", uploaded, uploadMs, upload.Ms());
    PartTime download;
    download.Bytes(downloadBytes);
    ReportRun("download", outcome == DownloadOutcome::Completed, downloadMs, download.Ms());
    delete gCommPort;
    return uploaded && outcome == DownloadOutcome::Completed ? 0 : 1;
}
