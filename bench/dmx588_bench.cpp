// Measures a full read and a full programming run of a DMX-588 data
// receiver against the simulator at 115200 baud with no reply latency, and
// compares each with the line time of its bytes both ways (10 bits a byte)
// plus the run's own pauses (1 tick after each step caption, 1 before
// "!FD"), reported apart. The read has no fixed pause. Target: at most 1.2 x
// the line time plus the pauses.
#include <QElapsedTimer>
#include <memory>
#include <vector>

#include "BenchProgram.h"
#include "RegisterBench.h"
#include "data/ChannelTable.h"
#include "data/DataFolders.h"
#include "data/Settings.h"
#include "devsim/SimClock.h"
#include "devsim/devices/Dmx588.h"
#include "platform/ProgramFolder.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/receiver/Dmx588Rows.h"
#include "programmers/receiver/Dmx588Run.h"
#include "serial/AcceptedDevices.h"
#include "serial/LinkSession.h"

namespace {

// The run's view with nothing on the screen: Operation Preferences
// programmed with boxes 0, 3 and 4.
class ReceiverQuietView : public QuietProgramView {
  public:
    bool ProgramConfiguration() const override { return false; }
    bool Configured(int) const override { return false; }
    std::vector<bool> ConfigurationForWrite() override { return {}; }
    bool ProgramOptions() const override { return true; }
    std::vector<bool> OptionBits() const override {
        return {true, false, false, true, true, false, false};
    }
};

}  // namespace

int main(int argc, char** argv) {
    BenchProgram program(argc, argv);
    StartLinkOnCom1({AcceptedDevice("DMX-588", 1.00)});

    devsim::DeviceSimulator sim(devsim::ProfileFor("DMX-588"));
    auto device = devsim::MakeDmx588(1.00);
    device->SetCell("CM", "0019");
    for (int n = 1; n <= 9; ++n) device->SetCell("FSF" + std::to_string(n), "4511250");
    device->Install(sim);
    const auto clock = devsim::SimClock::Install(sim);
    if (!sim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
    OpenCommPort(*gCommPort, 1, "115200,N,8,1");

    std::vector<std::unique_ptr<OptionListModel>> owned;
    std::vector<OptionListModel*> models;
    for (int i = 0; i < kDmxListCount; ++i) {
        owned.push_back(std::make_unique<OptionListModel>(Dmx588OptionList(i)));
        models.push_back(owned.back().get());
    }
    bool all = true;
    {
        LinkSession session;
        sim.ClearTranscript();
        QElapsedTimer timer;
        timer.start();
        const ReceiverReadResult result = ReadDmx588(models, "00000000");
        const double ms = timer.nsecsElapsed() / 1e6;
        SetPortOpen(false, false);
        all &= Report("full read", result.accepted && !result.failed, ms,
                      Bytes(sim, *device, devsim::MakeDmx588, 1.00), 0);
    }
    {
        // Every row but RSSI checked, the channels confirmed by the read.
        for (OptionListModel* model : {models[kDmxGeneral], models[kDmxWireless]})
            for (int r = 1; r <= model->RowCount(); ++r)
                if (!(model == models[kDmxWireless] && r == kDmxRssiRow))
                    model->SetChecked(r, true);
        LinkSession session;
        sim.ClearTranscript();
        ReceiverQuietView view;
        QElapsedTimer timer;
        timer.start();
        const RunOutcome outcome = ProgramDmx588(models, view);
        const double ms = timer.nsecsElapsed() / 1e6;
        SetPortOpen(false, false);
        // One tick after each step caption, one before "!FD".
        all &= Report("full run", outcome == RunOutcome::Done && !view.failed, ms,
                      Bytes(sim, *device, devsim::MakeDmx588, 1.00), view.captions + 1);
    }
    sim.Stop();
    delete gCommPort;
    return all ? 0 : 1;
}
