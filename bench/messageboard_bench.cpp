// Measures a full read and a full programming run of an LQT80xx message
// board against the simulator at 115200 baud with no reply latency, and
// compares each with the line time of its bytes both ways (10 bits a byte)
// plus the run's own pauses (1 tick after each step caption, 1 before
// "!FD"), reported apart. The read has no fixed pause. Target: at most 1.2 x
// the line time plus the pauses.
#include <QElapsedTimer>
#include <memory>
#include <vector>

#include "BenchProgram.h"
#include "RegisterBench.h"
#include "data/DataFolders.h"
#include "data/Settings.h"
#include "devsim/SimClock.h"
#include "devsim/devices/MessageBoard.h"
#include "platform/ProgramFolder.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/messageboard/MessageBoardProgrammer.h"
#include "programmers/messageboard/MessageBoardReader.h"
#include "programmers/messageboard/MessageBoardRows.h"
#include "serial/AcceptedDevices.h"
#include "serial/LinkSession.h"

namespace {

constexpr double kBoardFirmware = 1.52;

// The run's view with nothing on the screen: the configuration word as
// read, the options word programmed with no box checked.
class BoardQuietView : public QuietProgramView {
  public:
    bool ProgramConfiguration() const override { return false; }
    bool Configured(int) const override { return true; }
    std::vector<bool> ConfigurationForWrite() override { return {}; }
    bool ProgramOptions() const override { return true; }
    std::vector<bool> OptionBits() const override { return std::vector<bool>(16, false); }
};

}  // namespace

int main(int argc, char** argv) {
    BenchProgram program(argc, argv);
    StartLinkOnCom1({AcceptedDevice("LQT805x", 1.00)});

    devsim::DeviceSimulator sim(devsim::ProfileFor("LQT805x"));
    auto device = devsim::MakeMessageBoard(kBoardFirmware);
    for (int n = 1; n <= 9; ++n) device->SetCell("FSF" + std::to_string(n), "4511250");
    device->Install(sim);
    const auto clock = devsim::SimClock::Install(sim);
    if (!sim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
    OpenCommPort(*gCommPort, 1, "115200,N,8,1");

    std::vector<std::unique_ptr<OptionListModel>> owned;
    std::vector<OptionListModel*> models;
    for (int i = kBoardGeneral; i <= kBoardWireless; ++i) {
        owned.push_back(std::make_unique<OptionListModel>(MessageBoardOptionList(i)));
        models.push_back(owned.back().get());
    }
    bool all = true;
    {
        LinkSession session;
        sim.ClearTranscript();
        QElapsedTimer timer;
        timer.start();
        const ListReadResult result = ReadMessageBoard(models, "00000000");
        const double ms = timer.nsecsElapsed() / 1e6;
        SetPortOpen(false, false);
        all &= Report("full read", result.accepted && !result.failed, ms,
                      Bytes(sim, *device, devsim::MakeMessageBoard, kBoardFirmware), 0);
    }
    {
        // Every row that holds a value after the read checked.
        for (OptionListModel* model : models)
            for (int r = 1; r <= model->RowCount(); ++r)
                if (!model->Row(r).value.isEmpty() && !model->RowDeclOf(r).check.never)
                    model->SetChecked(r, true);
        LinkSession session;
        sim.ClearTranscript();
        BoardQuietView view;
        QElapsedTimer timer;
        timer.start();
        const RunOutcome outcome = ProgramMessageBoard(models, view);
        const double ms = timer.nsecsElapsed() / 1e6;
        SetPortOpen(false, false);
        // One tick after each step caption, one before "!FD".
        all &= Report("full run", outcome == RunOutcome::Done && !view.failed, ms,
                      Bytes(sim, *device, devsim::MakeMessageBoard, kBoardFirmware),
                      view.captions + 1);
    }
    sim.Stop();
    delete gCommPort;
    return all ? 0 : 1;
}
