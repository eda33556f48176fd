// Measures a full read and a full programming run of an LQT3485 corridor
// light (firmware 1.04, every word) against the simulator at 115200 baud
// with no reply latency, and compares each with the line time of its bytes
// both ways (10 bits a byte) plus the run's own pauses (1 tick after each
// step caption, 1 before "!FD"), reported apart. The read has no fixed
// pause. Target: at most 1.2 x the line time plus the pauses.
#include <QElapsedTimer>
#include <memory>
#include <vector>

#include "BenchProgram.h"
#include "RegisterBench.h"
#include "data/DataFolders.h"
#include "data/Settings.h"
#include "devsim/SimClock.h"
#include "devsim/devices/Lights.h"
#include "platform/ProgramFolder.h"
#include "programmers/framework/jobs/ListRowsIO.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/lights/KX_GEN_LQT3485Programmer.h"
#include "programmers/lights/LightProgrammer.h"
#include "programmers/lights/LightReader.h"
#include "programmers/lights/LightTables.h"
#include "serial/AcceptedDevices.h"
#include "serial/LinkSession.h"

namespace {

constexpr double kCorridorFirmware = 1.04;
constexpr int kLenses = 4;

// The run's view with nothing on the screen: Supervision programmed.
class CorridorQuietView : public QuietProgramView {
  public:
    bool ProgramConfiguration() const override { return true; }
    bool Configured(int box) const override { return box == 0; }
    std::vector<bool> ConfigurationForWrite() override {
        std::vector<bool> bits(12, false);
        bits[0] = true;
        return bits;
    }
    bool ProgramOptions() const override { return false; }
    std::vector<bool> OptionBits() const override { return std::vector<bool>(16, false); }
};

bool Features(int feature) { return CorridorFeatureSupported(feature, kCorridorFirmware); }

}  // namespace

int main(int argc, char** argv) {
    BenchProgram program(argc, argv);
    StartLinkOnCom1({AcceptedDevice("LQT3485", 1.02)});

    devsim::DeviceSimulator sim(devsim::ProfileFor("LQT3485"));
    devsim::ModelProfile profile = sim.Profile();
    profile.firmware = "1.04";
    sim.SetProfile(profile);
    auto device = devsim::MakeCorridorLight(kCorridorFirmware);
    for (int n = 1; n <= 9; ++n) device->SetCell("FSF" + std::to_string(n), "4511250");
    device->SetCell("CM", "0001");
    device->Install(sim);
    const auto clock = devsim::SimClock::Install(sim);
    if (!sim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
    OpenCommPort(*gCommPort, 1, "115200,N,8,1");

    std::vector<std::unique_ptr<OptionListModel>> owned;
    std::vector<OptionListModel*> models;
    for (int i = kLightGeneral; i <= kLightWireless; ++i) {
        owned.push_back(std::make_unique<OptionListModel>(LightOptionList(i, kLenses)));
        models.push_back(owned.back().get());
    }
    bool all = true;
    {
        LinkSession session;
        sim.ClearTranscript();
        QElapsedTimer timer;
        timer.start();
        const LightReadResult result =
            ReadLight(models, "00000000", Features, [] { return ReadChannelTable(); });
        const double ms = timer.nsecsElapsed() / 1e6;
        SetPortOpen(false, false);
        all &= Report("corridor read", result.accepted && !result.failed, ms,
                      Bytes(sim, *device, devsim::MakeCorridorLight, kCorridorFirmware), 0);
    }
    {
        // Every row that holds a value after the read checked.
        for (OptionListModel* model : models)
            for (int r = 1; r <= model->RowCount(); ++r)
                if (!model->Row(r).value.isEmpty() && !model->RowDeclOf(r).check.never)
                    model->SetChecked(r, true);
        LinkSession session;
        sim.ClearTranscript();
        CorridorQuietView view;
        QElapsedTimer timer;
        timer.start();
        const RunOutcome outcome = ProgramLight(models, view, Features);
        const double ms = timer.nsecsElapsed() / 1e6;
        SetPortOpen(false, false);
        // One tick after each step caption, one before "!FD".
        all &= Report("corridor run", outcome == RunOutcome::Done && !view.failed, ms,
                      Bytes(sim, *device, devsim::MakeCorridorLight, kCorridorFirmware),
                      view.captions + 1);
    }
    sim.Stop();
    delete gCommPort;
    return all ? 0 : 1;
}
