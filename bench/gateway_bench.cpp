// Measures the gateway tables' transfers against the simulator at 115200
// baud with no reply latency: the full download (200 "?SN", 99 "?SG", 200
// "?WA" with empty messages; 55,287 bytes both ways) and the full upload
// (200 "PSN", 99 "PSG", 200 "PWA" with empty messages between "!FS" and
// "!FD"; 52,903 bytes both ways). Compares each with the line time of its
// bytes (10 bits a byte). Target: at most 1.2 x that line time.
// Then the radio settings: a read (wakes, identification, "?S", nine "?FSF",
// five rows and "?FS1") against its line time, and a full run (serial
// number, nine channels, five rows) against its line time plus its one-tick
// pauses (three captions and the one before "!FD"), reported apart.
#include <QElapsedTimer>
#include <cstdio>

#include "BenchProgram.h"
#include "LineTime.h"
#include "RegisterBench.h"
#include "core/ShowMessage.h"
#include "data/DataFolders.h"
#include "data/RecordFile.h"
#include "data/Settings.h"
#include "devsim/GatewayTables.h"
#include "devsim/devices/Gateway.h"
#include "gateway/GatewayDecl.h"
#include "gateway/GatewayRadio.h"
#include "gateway/GatewayTransfers.h"
#include "platform/ProgramFolder.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/jobs/ProgramView.h"
#include "serial/AcceptedDevices.h"
#include "serial/DeviceConnection.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"

namespace {

// The transfers show nothing here.
class NoView : public TransferView {
  public:
    void BeginProgress(int) override {}
    void SetProgress(int, const QString&) override {}
    void EndProgress(const QString&) override {}
    void SetTransferBusy(bool) override {}
};

// The radio run's view: nothing on the screen, the serial box unlocked, no
// configuration or option boxes.
class QuietRadioView : public QuietProgramView {
  public:
    bool ProgramConfiguration() const override { return false; }
    bool Configured(int) const override { return false; }
    std::vector<bool> ConfigurationForWrite() override { return {}; }
    bool ProgramOptions() const override { return false; }
    std::vector<bool> OptionBits() const override { return {}; }
};

}  // namespace

int main(int argc, char** argv) {
    BenchProgram program(argc, argv);
    SetMessageResponder([](const MessageRequest& r) {
        std::printf("message: %s\n", qPrintable(r.text));
        return MessageAnswer{msg::kResultYes, false};
    });
    SetDefaultSettings();
    EnsureDataFolders();
    gSettings.ComPort = 1;
    gSettings.ComSettings.Set(QStringLiteral("115200,N,8,1"));
    BenchProgram::StartLink();

    devsim::DeviceSimulator sim(devsim::ProfileFor("LQT6655"));
    const auto tables = devsim::GatewayTables::Install(sim);
    for (int n = 1; n <= 200; ++n) tables->SetContact(n, "5551234");
    if (!sim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
    OpenCommPort(*gCommPort, 1, QStringLiteral("115200,N,8,1"));
    SetPortOpen(false, false);
    if (!ConnectToDevice(true, false, nullptr)) return 1;

    NoView view;
    bool all = true;
    // "?SN" + 3 + CR out, 17 + "*" CR back (26); "?SG" + 2 + CR, 405 + 2
    // (413); "?WA" + 3 + CR, "!WA001-" + 30 field characters + "*" CR (46).
    all &= ReportAgainstLineTime(
        "gateway download",
        [&] {
            SubscriberTable subscribers = gw::DefaultSubscribers();
            GroupRecordTable groups = gw::DefaultGroups();
            ActivationRecordTable activations = gw::DefaultActivations();
            return gw::DownloadSubscriberTable(subscribers, 200, view) ==
                       DownloadOutcome::Completed &&
                   gw::DownloadGroupTable(groups, 99, view) == DownloadOutcome::Completed &&
                   gw::DownloadActivationTable(activations, 200, view) ==
                       DownloadOutcome::Completed;
        },
        200LL * 26 + 99LL * 413 + 200LL * 46);
    // The downloaded tables as the files of a set, every subscriber with a
    // contact. "PSN" frames of 18 + CR with "*" CR back (21); "PSG" 406 + CR
    // (409); "PWA" 38 + CR (41); "!FS" and "!FD" 4 + 2 each.
    SubscriberTable subscribers = gw::DefaultSubscribers();
    for (auto& s : subscribers) s.ContactDetails.Set(QStringLiteral("5551234"));
    GroupRecordTable groups = gw::DefaultGroups();
    ActivationRecordTable activations = gw::DefaultActivations();
    const gw::GatewayFileSet files{platform::ProgramFolder() + "/Bench.sub",
                                   platform::ProgramFolder() + "/Bench.sgp",
                                   platform::ProgramFolder() + "/Bench.swa"};
    if (!WriteRecordTable(files.subscribers, subscribers, QString()) ||
        !WriteRecordTable(files.groups, groups, QString()) ||
        !WriteRecordTable(files.activations, activations, QString()))
        return 1;
    all &= ReportAgainstLineTime(
        "gateway upload",
        [&] { return gw::UploadGatewayTables(files, subscribers, groups, activations, view); },
        200LL * 21 + 99LL * 409 + 200LL * 41 + 2 * 6);
    // The radio settings, on the same gateway.
    auto radio = devsim::MakeGateway(1.00);
    for (int n = 1; n <= 9; ++n) radio->SetCell("FSF" + std::to_string(n), "4511250");
    radio->SetCell("FS1", "072");
    radio->Install(sim);
    gSupportedDevices = {AcceptedDevice(QStringLiteral("LQT6655"), 1.00)};
    OptionListModel rows(GatewayRadioList());
    {
        LinkSession session;
        sim.ClearTranscript();
        QElapsedTimer timer;
        timer.start();
        const GatewayReadResult result = ReadGatewayRadio(&rows, QStringLiteral("00000000"));
        const double ms = timer.nsecsElapsed() / 1e6;
        SetPortOpen(false, false);
        all &= Report("radio read", result.accepted && result.channelsConfirmed, ms,
                      Bytes(sim, *radio, devsim::MakeGateway, 1.00), 0);
    }
    {
        for (int r = 1; r <= 5; ++r) rows.SetChecked(r, true);
        LinkSession session;
        sim.ClearTranscript();
        QuietRadioView view;
        QElapsedTimer timer;
        timer.start();
        const RunOutcome outcome = ProgramGatewayRadio(&rows, view);
        const double ms = timer.nsecsElapsed() / 1e6;
        SetPortOpen(false, false);
        // One tick after each group caption, one before "!FD".
        all &= Report("radio run", outcome == RunOutcome::Done && !view.failed, ms,
                      Bytes(sim, *radio, devsim::MakeGateway, 1.00), view.captions + 1);
    }
    sim.Stop();
    return all ? 0 : 1;
}
