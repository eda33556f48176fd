// Measures a full read and a full programming run of a PA controller against
// the simulator at 115200 baud with no reply latency, and compares each with
// the time the protocol allows: the line time of its bytes both ways (10 bits
// a byte) plus the run's own pauses (1 tick after each step caption and after
// the capcode list), each as long as the tick rule makes it (PartTime).
// Target: at most 1.1 x that time.
#include <QElapsedTimer>
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

#include "BenchProgram.h"
#include "LineTime.h"
#include "data/DataFolders.h"
#include "data/Settings.h"
#include "devsim/DeviceSimulator.h"
#include "devsim/devices/PaController.h"
#include "platform/ProgramFolder.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/pacontroller/PaControllerRows.h"
#include "programmers/pacontroller/PaProgrammer.h"
#include "programmers/pacontroller/PaReader.h"
#include "serial/AcceptedDevices.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/LinkTiming.h"
#include "serial/clsSerialCommAPI.h"

namespace {
// The bytes both ways of the simulator's received lines [from, to): each line
// and its CR out; the reply the device map gives (replayed on a copy), or the
// simulator's own identification and presence answers.
long long Bytes(const devsim::DeviceSimulator& sim, const devsim::RegisterDevice& device,
                double firmware, size_t from = 0, size_t to = SIZE_MAX) {
    auto copy = devsim::MakePaController(firmware);
    for (const auto& [key, value] : device.Memory()) copy->SetCell(key, value);
    long long bytes = 0;
    const devsim::ModelProfile profile = sim.Profile();
    const std::vector<std::string> lines = sim.TranscriptLines();
    for (size_t i = from; i < std::min(to, lines.size()); ++i) {
        const std::string& line = lines[i];
        bytes += static_cast<long long>(line.size()) + 1;
        if (line.empty())
            bytes += 4;  // "?99" CR
        else if (line == "?VM")
            bytes += static_cast<long long>(profile.modelText.size()) + 2;
        else if (line == "?V ")
            bytes += static_cast<long long>(profile.firmware.size()) + 2;
        else if (line == "?S")
            bytes += static_cast<long long>(profile.serial.size()) + 2;
        else if (auto reply = copy->Handle(line))
            bytes += static_cast<long long>(reply->size());
        else
            bytes += 2;  // "*" CR of the clock commands
    }
    return bytes;
}

// A run's view with nothing on the screen.
class QuietView : public PaProgramView {
  public:
    void SetCaption(const QString& text) override { caption_ = text; }
    QString Caption() const override { return caption_; }
    void ShowCaption() override {}
    void StartProgress(int) override {}
    // A step's caption is shown and its 1-tick pause follows: what the device
    // has received so far, and the caption before it.
    void StepProgress() override { steps.push_back({sim->TranscriptLines().size(), caption_}); }
    void HideProgress() override {}
    void MarkStepFailed() override { failed = true; }
    void DeviceIdentified(bool) override {}
    bool SerialLocked() const override { return false; }
    QString Serial() const override { return "00012345"; }
    void SetSerial(const QString&) override {}
    bool SerialAutoIncrement() const override { return false; }
    QString SerialIncrement() const override { return "01"; }
    bool ProgramConfiguration() const override { return true; }
    std::vector<bool> ConfigurationForWrite() override {
        std::vector<bool> bits(12, false);
        for (int b : {0, 1, 2, 5, 6, 8, 9, 10}) bits[static_cast<size_t>(b)] = true;
        return bits;
    }
    bool ProgramOptions() const override { return true; }
    std::vector<bool> OptionsForWrite(bool) override { return std::vector<bool>(16, false); }
    bool Configured(int) const override { return true; }
    std::vector<bool> OptionBits() const override { return std::vector<bool>(16, false); }
    bool FmConfigured() const override { return true; }
    int SecondaryCount() const override { return 0; }
    struct StepMark {
        size_t lines;
        QString captionBefore;
    };
    const devsim::DeviceSimulator* sim = nullptr;
    std::vector<StepMark> steps;
    bool failed = false;

  private:
    QString caption_;
};
}  // namespace

int main(int argc, char** argv) {
    BenchProgram program(argc, argv);
    EnsureDataFolders();
    LoadSettings();
    gSettings.ComPort = 1;
    gSettings.ComSettings.Set("115200,N,8,1");
    BenchProgram::StartLink();
    gSupportedDevices = {AcceptedDevice("LQT3385", 4.00)};

    devsim::DeviceSimulator sim(devsim::ProfileFor("LQT3385"));
    devsim::ModelProfile profile = sim.Profile();
    profile.firmware = "5.48";
    sim.SetProfile(profile);
    auto device = devsim::MakePaController(5.48);
    device->SetCell("CM", "0767");
    device->Install(sim);
    if (!sim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
    OpenCommPort(*gCommPort, 1, "115200,N,8,1");

    std::array<std::unique_ptr<OptionListModel>, 4> owned;
    std::vector<OptionListModel*> models(4);
    for (int i = 0; i < 4; ++i) {
        owned[static_cast<size_t>(i)] = std::make_unique<OptionListModel>(PaOptionList(i));
        models[static_cast<size_t>(i)] = owned[static_cast<size_t>(i)].get();
    }
    bool all = true;
    {
        LinkSession session;
        sim.ClearTranscript();
        QElapsedTimer timer;
        timer.start();
        const PaReadResult result = ReadPaController(models, "00000000", false);
        const double ms = timer.nsecsElapsed() / 1e6;
        SetPortOpen(false, false);
        PartTime allowed;
        allowed.Bytes(Bytes(sim, *device, 5.48));
        all &= ReportRun("full read", result.accepted, ms, allowed.Ms());
    }
    {
        for (OptionListModel* model : models)
            for (int r = 1; r <= model->RowCount(); ++r)
                if (!model->Row(r).value.isEmpty() || model->Decl().capcodes)
                    model->SetChecked(r, true);
        for (int r = 1; r <= 10; ++r) models[kPaCapcodes]->SetValue(r, "0001000");
        LinkSession session;
        sim.ClearTranscript();
        QuietView view;
        view.sim = &sim;
        QElapsedTimer timer;
        timer.start();
        const RunOutcome outcome = ProgramPaController(models, view, false);
        const double ms = timer.nsecsElapsed() / 1e6;
        SetPortOpen(false, false);
        // The lines before each caption, then its pause; the capcode list
        // ends with a pause of its own before the next caption.
        PartTime allowed;
        size_t from = 0;
        for (const QuietView::StepMark& step : view.steps) {
            allowed.Bytes(Bytes(sim, *device, 5.48, from, step.lines));
            if (step.captionBefore == QStringLiteral("Programming Capcodes...")) allowed.Pause(1);
            allowed.Pause(1);
            from = step.lines;
        }
        allowed.Bytes(Bytes(sim, *device, 5.48, from));
        all &= ReportRun("full run", outcome == RunOutcome::Done && !view.failed, ms, allowed.Ms());
    }
    sim.Stop();
    delete gCommPort;
    return all ? 0 : 1;
}
