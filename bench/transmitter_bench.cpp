// Measures reading a transmitter and repeater by its five blocks and
// parameter by parameter, and a programming run of the five blocks, against
// the simulator at 115200 baud with no reply latency. Each is compared with
// the line time of its bytes both ways (10 bits a byte) plus the run's own
// waits, reported apart: a read ends with its 20-tick pause, a run pauses
// one tick before each block. Target: at most 1.2 x the line time plus the
// waits.
#include <QElapsedTimer>
#include <QHash>
#include <memory>

#include "BenchProgram.h"
#include "RegisterBench.h"
#include "data/DataFolders.h"
#include "data/Settings.h"
#include "devsim/devices/Transmitter.h"
#include "programmers/framework/jobs/FormView.h"
#include "programmers/transmitter/TransmitterRun.h"
#include "serial/AcceptedDevices.h"
#include "serial/LinkSession.h"

namespace {

// The window's fields with nothing on the screen: a repeater in the data
// repeater mode, every list at its first code, the boxes as loaded.
class BenchWindow : public FormView, public transmitter::RunWindow {
  public:
    BenchWindow() {
        texts_[QStringLiteral("cmbDevice")] = QStringLiteral("MZKD-xx");
        texts_[QStringLiteral("txtSerialNumber")] = QStringLiteral("00012345");
        texts_[QStringLiteral("txtTxFrequency")] = QStringLiteral("462.7500");
        texts_[QStringLiteral("txtRxFrequency")] = QStringLiteral("462.7500");
        texts_[QStringLiteral("txtTxPLTone")] = QStringLiteral("000.0");
        texts_[QStringLiteral("txtRxPLTone")] = QStringLiteral("000.0");
        texts_[QStringLiteral("txtCapcode_0")] = QStringLiteral("0000000");
        texts_[QStringLiteral("txtCapcode_1")] = QStringLiteral("0000000");
        codes_[QStringLiteral("cmbTxConfigurationMode")] = {11};
    }
    // FormView.
    QString Text(const QString& f) const override { return texts_.value(f); }
    void SetText(const QString& f, const QString& t) override { texts_[f] = t; }
    bool Checked(const QString& f) const override { return checks_.value(f); }
    void SetChecked(const QString& f, bool c) override { checks_[f] = c; }
    int Position(const QString& f) const override { return codes_.contains(f) ? 0 : -1; }
    void SetPosition(const QString&, int) override {}
    std::vector<int> Codes(const QString& f) const override {
        return codes_.value(f, std::vector<int>{1});
    }
    bool IsOpen(const QString&) const override { return true; }
    void SetOpen(const QString&, bool) override {}
    bool IsLocked(const QString&) const override { return false; }
    bool IsVisible(const QString&) const override { return true; }
    void SetVisible(const QString&, bool) override {}
    // ProgramView.
    void SetCaption(const QString& text) override { caption_ = text; }
    QString Caption() const override { return caption_; }
    void ShowCaption() override {}
    void StartProgress(int) override {}
    void StepProgress() override { ++steps; }
    void HideProgress() override {}
    void MarkStepFailed() override { failed = true; }
    void DeviceIdentified(bool) override {}
    bool SerialLocked() const override { return false; }
    QString Serial() const override { return Text(QStringLiteral("txtSerialNumber")); }
    void SetSerial(const QString& s) override { SetText(QStringLiteral("txtSerialNumber"), s); }
    bool SerialAutoIncrement() const override { return false; }
    QString SerialIncrement() const override { return QStringLiteral("01"); }
    bool ProgramConfiguration() const override { return false; }
    bool Configured(int) const override { return false; }
    std::vector<bool> ConfigurationForWrite() override { return {}; }
    bool ProgramOptions() const override { return false; }
    std::vector<bool> OptionBits() const override { return {}; }
    // RunWindow.
    FormView& Fields() override { return *this; }
    void SetReadInProgress(bool) override {}
    int16_t& SecondaryCount() override { return count_; }
    bool LogShown() const override { return true; }
    void ClearLog() override { log_.clear(); }
    void AppendLog(const QString& line) override { log_ += line; }
    void SetStepFailed() override { failed = true; }

    int steps = 0;
    bool failed = false;

  private:
    QHash<QString, QString> texts_;
    QHash<QString, bool> checks_;
    QHash<QString, std::vector<int>> codes_;
    QString caption_;
    QString log_;
    int16_t count_ = 0;
};

std::unique_ptr<devsim::RegisterDevice> MakeTransmitterAt(double firmware) {
    return devsim::MakeTransmitter("KR858-xx", firmware);
}
std::unique_ptr<devsim::RegisterDevice> MakeRepeaterAt(double firmware) {
    return devsim::MakeTransmitter("MZKD-xx", firmware);
}

struct Measured {
    bool ok;
    double ms;
    long long bytes;
};

// One read or run against a fresh simulator of the model and firmware.
Measured Measure(const std::string& model, const std::string& firmware, bool program,
                 BenchWindow& window) {
    devsim::ModelProfile profile = devsim::ProfileFor(model);
    profile.firmware = firmware;
    devsim::DeviceSimulator sim(profile);
    const double version = std::stod(firmware);
    auto device = devsim::MakeTransmitter(model, version);
    device->SetCell("SERIAL", "00012345");
    device->Install(sim);
    if (!sim.Start(platform::PortsFolder().toStdString(), 1)) return {false, 0, 0};
    OpenCommPort(*gCommPort, 1, "115200,N,8,1");
    sim.ClearTranscript();
    QElapsedTimer timer;
    timer.start();
    bool ok = false;
    {
        LinkSession session;
        ok = program ? transmitter::ProgramDeviceSettings(window)
                     : transmitter::ReadDeviceSettings(window);
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    const long long bytes =
        Bytes(sim, *device, model == "KR858-xx" ? MakeTransmitterAt : MakeRepeaterAt, version);
    sim.Stop();
    return {ok && device->Refusals().empty(), ms, bytes};
}

// One result against 1.2 x (line time + the run's waits at their longest:
// a pause of n ticks ends between n and n + 1 tick edges after it starts).
bool Print(const char* name, const Measured& m, int pauses, int pauseTicks) {
    const double waits = (pauseTicks + pauses) * kTickMs;
    const double target = 1.2 * (LineMs(m.bytes) + waits);
    std::printf(
        "%-16s %s %8.1f ms; %5lld bytes, line time %6.1f ms; waits %6.1f ms; target "
        "%7.1f ms -> %s\n",
        name, m.ok ? "ok    " : "FAILED", m.ms, m.bytes, LineMs(m.bytes), waits, target,
        m.ms <= target ? "met" : "NOT met");
    return m.ok;
}

}  // namespace

int main(int argc, char** argv) {
    BenchProgram program(argc, argv);
    StartLinkOnCom1({AcceptedDevice("KR858-xx", 1.00), AcceptedDevice("MZKD-xx", 1.00)});
    // The read's closing pause; a run's one tick before each block.
    constexpr int kReadPause = 20;
    bool all = true;
    {
        BenchWindow window;
        all &= Print("block read", Measure("KR858-xx", "10.0", false, window), 1, kReadPause);
    }
    {
        BenchWindow window;
        all &= Print("parameter read", Measure("MZKD-xx", "9.99", false, window), 1, kReadPause);
    }
    {
        BenchWindow window;
        const Measured m = Measure("MZKD-xx", "10.0", true, window);
        all &=
            Print("block run", {m.ok && !window.failed, m.ms, m.bytes}, window.steps, window.steps);
    }
    delete gCommPort;
    return all ? 0 : 1;
}
