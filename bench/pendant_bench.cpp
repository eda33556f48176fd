// Measures a pendant's block read and block programming run against the
// simulator at 115200 baud with no reply latency, and compares each with the
// line time of its bytes both ways (10 bits a byte) plus the run's own
// pauses: the read's closing 20 ticks; the run's one tick before each of
// PDC01, PDC03 and PDC04 (each one to two ticks). Target: at most 1.2 x the
// line time plus the pauses at their longest.
#include <QElapsedTimer>
#include <QHash>
#include <cstdio>
#include <memory>

#include "BenchProgram.h"
#include "LineTime.h"
#include "data/DataFolders.h"
#include "data/Settings.h"
#include "devsim/DeviceSimulator.h"
#include "devsim/devices/Pendant.h"
#include "platform/ProgramFolder.h"
#include "programmers/buttons/PendantRun.h"
#include "programmers/framework/jobs/FormView.h"
#include "serial/AcceptedDevices.h"
#include "serial/KX_SerialComm.h"

namespace {

// Pauses are counted in ticks and turned into milliseconds at this length, so the read's 20 ticks
// come to 1000 ms.
constexpr double kTickMs = 50.0;

// The bytes both ways of the lines the simulator received: each line and its
// CR out; the reply of the device map (replayed on a copy) or of the
// simulator's identification.
long long Bytes(const devsim::DeviceSimulator& sim, const devsim::RegisterDevice& device) {
    // The replies are rebuilt from a copy holding the device's memory after the step, so replaying
    // the transcript leaves the installed device's cells untouched.
    auto copy = devsim::MakePendant("HNZ-59", device.Firmware());
    for (const auto& [key, value] : device.Memory()) copy->SetCell(key, value);
    const devsim::ModelProfile profile = sim.Profile();
    long long bytes = 0;
    for (const std::string& line : sim.TranscriptLines()) {
        // Each line the simulator received adds its own characters plus one for its CR.
        bytes += static_cast<long long>(line.size()) + 1;
        if (line.empty())
            bytes += 4;  // "?99" CR
        else if (line == "?VM")
            bytes += static_cast<long long>(profile.modelText.size()) + 2;
        else if (line == "?V ")
            bytes += static_cast<long long>(profile.firmware.size()) + 2;
        else if (auto reply = copy->Handle(line))
            bytes += static_cast<long long>(reply->size());
    }
    return bytes;
}

bool Report(const char* name, bool ok, double ms, long long bytes, int shortestTicks,
            int longestTicks) {
    const double line = LineMs(bytes);
    // The target takes the longest pauses: with 100 ms of line time and 21 ticks, 1.2 x (100 +
    // 1050) = 1380 ms.
    const double target = 1.2 * (line + longestTicks * kTickMs);
    std::printf(
        "%-12s %s %8.1f ms; %4lld bytes, line time %5.1f ms; pauses %6.1f-%6.1f ms; "
        "target %7.1f ms -> %s\n",
        name, ok ? "ok    " : "FAILED", ms, bytes, line, shortestTicks * kTickMs,
        longestTicks * kTickMs, target, ms <= target ? "met" : "NOT met");
    // Only the step's own result is returned; a missed target is printed but does not change the
    // exit code.
    return ok;
}

// The window's fields in memory, nothing on the screen.
class QuietForm : public FormView {
  public:
    // Fields live in hashes, so a field never set reads as empty text, unchecked, position -1 or
    // no codes.
    QString Text(const QString& f) const override { return texts.value(f); }
    void SetText(const QString& f, const QString& t) override { texts[f] = t; }
    bool Checked(const QString& f) const override { return checks.value(f); }
    void SetChecked(const QString& f, bool c) override { checks[f] = c; }
    int Position(const QString& f) const override { return positions.value(f, -1); }
    void SetPosition(const QString& f, int p) override { positions[f] = p; }
    std::vector<int> Codes(const QString& f) const override { return codes.value(f); }
    bool IsOpen(const QString&) const override { return true; }
    void SetOpen(const QString&, bool) override {}
    bool IsLocked(const QString&) const override { return false; }
    bool IsVisible(const QString&) const override { return true; }
    void SetVisible(const QString&, bool) override {}
    void SetCaption(const QString& t) override { caption = t; }
    QString Caption() const override { return caption; }
    void ShowCaption() override {}
    void StartProgress(int) override {}
    void StepProgress() override {}
    void HideProgress() override {}
    // The block run's failed steps are recorded here for the caller to inspect after the run.
    void MarkStepFailed() override { failed = true; }
    void DeviceIdentified(bool) override {}
    bool SerialLocked() const override { return false; }
    // The serial number goes through the txtSerialNumber text field, so the run's reads and writes
    // of it share one value.
    QString Serial() const override { return Text("txtSerialNumber"); }
    void SetSerial(const QString& s) override { SetText("txtSerialNumber", s); }
    bool SerialAutoIncrement() const override { return false; }
    QString SerialIncrement() const override { return "01"; }
    bool ProgramConfiguration() const override { return false; }
    bool Configured(int) const override { return false; }
    std::vector<bool> ConfigurationForWrite() override { return {}; }
    bool ProgramOptions() const override { return false; }
    std::vector<bool> OptionBits() const override { return {}; }

    QHash<QString, QString> texts;
    QHash<QString, bool> checks;
    QHash<QString, int> positions;
    // Each listed combo box offers these codes, one per position; other fields have none.
    QHash<QString, std::vector<int>> codes{{"cmbPower", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
                                           {"cmbDeviation", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
                                           {"cmbIFBandwidth", {0, 1, 2}}};
    QString caption;
    bool failed = false;
};

}  // namespace

int main(int argc, char** argv) {
    BenchProgram program(argc, argv);
    EnsureDataFolders();
    LoadSettings();
    gSettings.ComPort = 1;
    gSettings.ComSettings.Set("115200,N,8,1");
    BenchProgram::StartLink();
    gSupportedDevices = {AcceptedDevice("HNZ-59", 2.10)};

    devsim::DeviceSimulator sim(devsim::ProfileFor("HNZ-59"));
    devsim::ModelProfile profile = sim.Profile();
    // The profile's firmware is raised to match the 2.2 device so the identification reply and the
    // device map agree.
    profile.firmware = "2.20";
    sim.SetProfile(profile);
    auto device = devsim::MakePendant("HNZ-59", 2.2);
    for (int n = 1; n <= 4; ++n) {
        // Cell n gets "000100" followed by n, so CAP4 holds "0001004"; the read check below
        // expects it in txtCapcode_3, as the form's capcode fields count from 0.
        device->SetCell("CAP" + std::to_string(n), "000100" + std::to_string(n));
        device->SetCell("MSG" + std::to_string(n), "ROOM " + std::to_string(n));
    }
    device->Install(sim);
    if (!sim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
    OpenCommPort(*gCommPort, 1, "115200,N,8,1");

    QuietForm form;
    pendant::PendantHooks hooks;
    hooks.enableWindow = [](bool) {};
    hooks.enableControl = [](const QString&, bool) {};
    // Values the read selects are written straight into the form's texts, where Text() later finds
    // them.
    hooks.selectText = [&form](const QString& field, const QString& text) {
        form.texts[field] = text;
    };
    bool all = true;
    {
        // The transcript is cleared so Bytes counts only this step's lines.
        sim.ClearTranscript();
        QElapsedTimer timer;
        timer.start();
        const bool ok = pendant::ReadDeviceSettings(form, hooks);
        const double ms = timer.nsecsElapsed() / 1e6;
        all &= Report("block read", ok && form.Text("txtCapcode_3") == "0001004", ms,
                      Bytes(sim, *device), 20, 21);
    }
    {
        // The baud type and all four capcode fields (numbered 0 to 3) are checked so the run
        // programs each of them.
        form.checks["chkProgramBaudType"] = true;
        for (int n = 0; n < 4; ++n)
            form.checks[QStringLiteral("chkProgramCapcode_%1").arg(n)] = true;
        sim.ClearTranscript();
        bool failed = false;
        QElapsedTimer timer;
        timer.start();
        const bool ok = pendant::ProgramDeviceSettings(form, hooks, failed);
        const double ms = timer.nsecsElapsed() / 1e6;
        // Three pauses of one to two ticks each give 3 to 6 ticks.
        all &= Report("block run", ok && !failed, ms, Bytes(sim, *device), 3, 6);
    }
    sim.Stop();
    delete gCommPort;
    // The exit code is nonzero when either step failed.
    return all ? 0 : 1;
}
