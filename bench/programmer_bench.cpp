// Measures a full read and a full programming run of a PA controller and of
// a beacon light, a full programming run of a PA speaker, a full read and a
// full programming run (every list) of an intercom station and the read and
// run of a wired beacon light, against the simulator at 115200 baud with no
// reply latency, and compares each with the line time of its bytes both ways
// (10 bits a byte) plus the run's own pauses (1 tick a group
// caption, 1 before "!FD", and the PA controller's tick after its capcodes),
// reported apart. Target: at most 1.2 x the line time plus the pauses.
#include <QElapsedTimer>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>

#include "BenchProgram.h"
#include "LineTime.h"
#include "RegisterBench.h"
#include "data/DataFolders.h"
#include "data/Settings.h"
#include "devsim/DeviceSimulator.h"
#include "devsim/devices/Intercom.h"
#include "devsim/devices/Lights.h"
#include "devsim/devices/PaController.h"
#include "devsim/devices/PaSpeaker.h"
#include "platform/ProgramFolder.h"
#include "programmers/framework/jobs/ListRowsIO.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/intercom/IntercomProgrammer.h"
#include "programmers/intercom/IntercomReader.h"
#include "programmers/intercom/IntercomRows.h"
#include "programmers/lights/LightProgrammer.h"
#include "programmers/lights/LightReader.h"
#include "programmers/lights/LightTables.h"
#include "programmers/lights/WiredLightIO.h"
#include "programmers/lights/WiredLightTables.h"
#include "programmers/pacontroller/PaControllerRows.h"
#include "programmers/pacontroller/PaProgrammer.h"
#include "programmers/pacontroller/PaReader.h"
#include "programmers/paspeaker/PaSpeakerProgrammer.h"
#include "programmers/paspeaker/PaSpeakerReader.h"
#include "programmers/paspeaker/PaSpeakerRows.h"
#include "serial/AcceptedDevices.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/LinkTiming.h"
#include "serial/clsSerialCommAPI.h"

namespace {

// A run's view with nothing on the screen.
class QuietView : public QuietProgramView, public PaProgramView {
  public:
    QuietView(int bitCount, std::vector<int> boxes) : bitCount_(bitCount), boxes_(boxes) {}
    bool ProgramConfiguration() const override { return true; }
    std::vector<bool> ConfigurationForWrite() override {
        std::vector<bool> bits(static_cast<size_t>(bitCount_), false);
        for (int b : boxes_) bits[static_cast<size_t>(b)] = true;
        return bits;
    }
    bool ProgramOptions() const override { return true; }
    std::vector<bool> OptionsForWrite(bool) override { return std::vector<bool>(16, false); }
    bool Configured(int) const override { return true; }
    std::vector<bool> OptionBits() const override { return std::vector<bool>(16, false); }
    bool FmConfigured() const override { return true; }
    int SecondaryCount() const override { return 0; }

  private:
    int bitCount_;
    std::vector<int> boxes_;
};

// The intercom station's run: the directory and zone options on.
class QuietStationView : public QuietView, public IntercomProgramView {
  public:
    QuietStationView() : QuietView(16, {1}) {}
    std::vector<bool> OptionBits() const override {
        std::vector<bool> bits(13, false);
        bits[7] = bits[8] = true;
        return bits;
    }
    void StationIdAdvanced() override {}
    void StationIdAtEnd() override {}
};

// Every row that holds a value checked, every capcode given one.
void CheckEveryRow(const std::vector<OptionListModel*>& models, OptionListModel* capcodes) {
    for (OptionListModel* model : models)
        for (int r = 1; r <= model->RowCount(); ++r)
            if (!model->Row(r).value.isEmpty() || model == capcodes) model->SetChecked(r, true);
    for (int r = 1; r <= capcodes->RowCount(); ++r) capcodes->SetValue(r, "0001000");
}

std::vector<OptionListModel*> Models(std::vector<std::unique_ptr<OptionListModel>>& owned,
                                     const std::function<const OptionListDecl&(int)>& list,
                                     int count) {
    std::vector<OptionListModel*> models;
    for (int i = 0; i < count; ++i) {
        owned.push_back(std::make_unique<OptionListModel>(list(i)));
        models.push_back(owned.back().get());
    }
    return models;
}
}  // namespace

int main(int argc, char** argv) {
    BenchProgram program(argc, argv);
    StartLinkOnCom1({AcceptedDevice("LQT3385", 4.00)});

    devsim::DeviceSimulator sim(devsim::ProfileFor("LQT3385"));
    devsim::ModelProfile profile = sim.Profile();
    profile.firmware = "5.48";
    sim.SetProfile(profile);
    auto device = devsim::MakePaController(5.48);
    device->SetCell("CM", "0767");
    device->Install(sim);
    if (!sim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
    OpenCommPort(*gCommPort, 1, "115200,N,8,1");

    std::vector<std::unique_ptr<OptionListModel>> owned;
    const std::vector<OptionListModel*> models = Models(owned, PaOptionList, 4);
    bool all = true;
    {
        LinkSession session;
        sim.ClearTranscript();
        QElapsedTimer timer;
        timer.start();
        const PaReadResult result = ReadPaController(models, "00000000", false);
        const double ms = timer.nsecsElapsed() / 1e6;
        SetPortOpen(false, false);
        all &= Report("full read", result.accepted, ms,
                      Bytes(sim, *device, devsim::MakePaController, 5.48), 0);
    }
    {
        CheckEveryRow(models, models[kPaCapcodes]);
        LinkSession session;
        sim.ClearTranscript();
        QuietView view(12, {0, 1, 2, 5, 6, 8, 9, 10});
        QElapsedTimer timer;
        timer.start();
        const RunOutcome outcome = ProgramPaController(models, view, false);
        const double ms = timer.nsecsElapsed() / 1e6;
        SetPortOpen(false, false);
        // One tick after each caption, one after the capcode list, one
        // before "!FD".
        all &= Report("full run", outcome == RunOutcome::Done, ms,
                      Bytes(sim, *device, devsim::MakePaController, 5.48), view.captions + 2);
    }
    sim.Stop();
    SetPortOpen(false, false);

    // The PA speaker: read to fill the rows, then the measured run.
    gSupportedDevices = {AcceptedDevice("LQT30xx", 1.00)};
    devsim::DeviceSimulator speakerSim(devsim::ProfileFor("LQT30xx"));
    profile = speakerSim.Profile();
    profile.firmware = "1.06";
    speakerSim.SetProfile(profile);
    auto speaker = devsim::MakePaSpeaker(1.06);
    speaker->SetCell("CM", "007B");
    speaker->SetCell("DM", "1012Good morning");
    for (int n = 1; n <= 9; ++n) speaker->SetCell("FSF" + std::to_string(n), "4511250");
    speaker->Install(speakerSim);
    if (!speakerSim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
    std::vector<std::unique_ptr<OptionListModel>> speakerOwned;
    const std::vector<OptionListModel*> speakerModels =
        Models(speakerOwned, PaSpeakerOptionList, kSpkListCount);
    {
        LinkSession session;
        const SpeakerReadResult result = ReadPaSpeaker(speakerModels, "00000000");
        SetPortOpen(false, false);
        all &= result.accepted && !result.failed;
    }
    {
        CheckEveryRow(speakerModels, speakerModels[kSpkCapcodes]);
        LinkSession session;
        speakerSim.ClearTranscript();
        QuietView view(16, {0, 1, 3, 4, 5, 6});
        QElapsedTimer timer;
        timer.start();
        const RunOutcome outcome = ProgramPaSpeaker(speakerModels, view);
        const double ms = timer.nsecsElapsed() / 1e6;
        SetPortOpen(false, false);
        // One tick after each group caption, one before "!FD".
        all &= Report("speaker full run", outcome == RunOutcome::Done && !view.failed, ms,
                      Bytes(speakerSim, *speaker, devsim::MakePaSpeaker, 1.06), view.captions + 1);
    }
    speakerSim.Stop();

    // The intercom station: a full read with the directory and the zones.
    gSupportedDevices = {AcceptedDevice("LQT36xx", 1.03)};
    devsim::DeviceSimulator stationSim(devsim::ProfileFor("LQT36xx"));
    profile = stationSim.Profile();
    profile.firmware = "1.04";
    stationSim.SetProfile(profile);
    auto station = devsim::MakeIntercom(1.04);
    station->SetCell("CM", "0002");
    station->SetCell("O", "0180");
    for (int n = 1; n <= 99; ++n)
        station->SetCell((n < 10 ? "ISN0" : "ISN") + std::to_string(n),
                         "Station " + std::to_string(n));
    for (int n = 1; n <= 9; ++n) station->SetCell("FSF" + std::to_string(n), "4511250");
    station->Install(stationSim);
    if (!stationSim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
    std::vector<std::unique_ptr<OptionListModel>> stationOwned;
    const std::vector<OptionListModel*> stationModels =
        Models(stationOwned, IntercomOptionList, kIcmListCount);
    {
        LinkSession session;
        stationSim.ClearTranscript();
        QElapsedTimer timer;
        timer.start();
        const IntercomReadResult result = ReadIntercom(stationModels, "00000000");
        const double ms = timer.nsecsElapsed() / 1e6;
        SetPortOpen(false, false);
        all &= Report("intercom full read", result.accepted && !result.failed, ms,
                      Bytes(stationSim, *station, devsim::MakeIntercom, 1.04), 0);
    }
    {
        // Every list: the 99 names, the ten zones, the channel table and the
        // FM record.
        CheckEveryRow(stationModels, stationModels[kIcmCapcodes]);
        for (int r = 1; r <= stationModels[kIcmZones]->RowCount(); ++r) {
            stationModels[kIcmZones]->SetChecked(r, true);
            stationModels[kIcmZones]->SetValue(r, "0002000");
        }
        LinkSession session;
        stationSim.ClearTranscript();
        QuietStationView view;
        QElapsedTimer timer;
        timer.start();
        const RunOutcome outcome = ProgramIntercom(stationModels, view);
        const double ms = timer.nsecsElapsed() / 1e6;
        SetPortOpen(false, false);
        const long long bytes = Bytes(stationSim, *station, devsim::MakeIntercom, 1.04);
        std::printf("intercom run: %lld bytes on the line\n", bytes);
        // One tick after each group caption, one before "!FD".
        all &= Report("intercom full run", outcome == RunOutcome::Done && !view.failed, ms, bytes,
                      view.captions + 1);
    }
    stationSim.Stop();

    // The wired beacon light: the ten queries, then every row but the
    // read-only one written.
    gSupportedDevices = {AcceptedDevice("LQT3433", 1.00)};
    devsim::DeviceSimulator wiredSim(devsim::ProfileFor("LQT3433"));
    auto wired = devsim::MakeWiredLight(1.00);
    wired->SetCell("DS", "000001");
    wired->Install(wiredSim);
    if (!wiredSim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
    OptionListModel wiredRows(WiredVisualList());
    {
        LinkSession session;
        wiredSim.ClearTranscript();
        QElapsedTimer timer;
        timer.start();
        const ReadOutcome result = ReadWiredLight(&wiredRows, "00000000");
        const double ms = timer.nsecsElapsed() / 1e6;
        SetPortOpen(false, false);
        all &= Report("wired light read", result.accepted && !result.failed, ms,
                      Bytes(wiredSim, *wired, devsim::MakeWiredLight, 1.00), 0);
    }
    {
        for (int r = 1; r < kWiredSoftwareRow; ++r) wiredRows.SetChecked(r, true);
        LinkSession session;
        wiredSim.ClearTranscript();
        QuietView view(0, {});
        QElapsedTimer timer;
        timer.start();
        const RunOutcome outcome = ProgramWiredLight(&wiredRows, view);
        const double ms = timer.nsecsElapsed() / 1e6;
        SetPortOpen(false, false);
        // One tick after each of the two captions, one before "!FD".
        all &= Report("wired light run", outcome == RunOutcome::Done && !view.failed, ms,
                      Bytes(wiredSim, *wired, devsim::MakeWiredLight, 1.00), view.captions + 1);
    }
    wiredSim.Stop();
    // The beacon light: the full read (41 queries), then every row checked
    // and the measured run.
    gSupportedDevices = {AcceptedDevice("LQT3435", 1.00)};
    devsim::DeviceSimulator beaconSim(devsim::ProfileFor("LQT3435"));
    auto beacon = devsim::MakeBeaconLight(1.00);
    beacon->SetCell("CM", "0001");
    for (int n = 1; n <= 9; ++n) beacon->SetCell("FSF" + std::to_string(n), "4511250");
    beacon->Install(beaconSim);
    if (!beaconSim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
    std::vector<std::unique_ptr<OptionListModel>> beaconOwned;
    const std::vector<OptionListModel*> beaconModels = Models(
        beaconOwned, [](int list) -> const OptionListDecl& { return LightOptionList(list, 1); }, 4);
    {
        LinkSession session;
        beaconSim.ClearTranscript();
        QElapsedTimer timer;
        timer.start();
        const LightReadResult result = ReadLight(
            beaconModels, "00000000", [](int) { return true; }, [] { return ReadChannelTable(); });
        const double ms = timer.nsecsElapsed() / 1e6;
        SetPortOpen(false, false);
        all &= Report("beacon full read", result.accepted && !result.failed, ms,
                      Bytes(beaconSim, *beacon, devsim::MakeBeaconLight, 1.00), 0);
    }
    {
        CheckEveryRow(beaconModels, beaconModels[kLightCapcodes]);
        LinkSession session;
        beaconSim.ClearTranscript();
        QuietView view(12, {0});
        QElapsedTimer timer;
        timer.start();
        const RunOutcome outcome = ProgramLight(beaconModels, view, [](int) { return true; });
        const double ms = timer.nsecsElapsed() / 1e6;
        SetPortOpen(false, false);
        // One tick after each group caption, one before "!FD".
        all &= Report("beacon full run", outcome == RunOutcome::Done && !view.failed, ms,
                      Bytes(beaconSim, *beacon, devsim::MakeBeaconLight, 1.00), view.captions + 1);
    }
    beaconSim.Stop();
    delete gCommPort;
    return all ? 0 : 1;
}
