// Measures a full read and a full programming run of an LQT3385 PA
// controller in the legacy window (firmware 4.90 and 5.10, every row, every
// frame but the display) against the simulator at 115200 baud with no reply
// latency, and compares each with the line time of its bytes both ways (10
// bits a byte) plus the run's own pauses, reported apart: 1 tick after each
// step caption and the fixed pauses between steps; below 5.0 also 1 after
// each settings row and 2 per capcode row. The read has no fixed pause.
// Target: at most 1.2 x the line time plus the pauses.
#include <QElapsedTimer>
#include <cstdio>
#include <memory>
#include <string>

#include "RegisterBench.h"
#include "devsim/SimClock.h"
#include "devsim/devices/PaController.h"
#include "platform/ProgramFolder.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/legacy_pa_controller/LegacyPaLists.h"
#include "programmers/legacy_pa_controller/LegacyProgrammer.h"
#include "programmers/legacy_pa_controller/LegacyReader.h"
#include "serial/LinkSession.h"

namespace {

// The run's view with nothing on the screen: the configuration and options
// as read, every frame but the display's programmed.
class LegacyQuietView : public QuietProgramView, public LegacyProgramView {
  public:
    explicit LegacyQuietView(const LegacyReadResult& read) : read_(read) {}
    bool ProgramConfiguration() const override { return true; }
    bool Configured(int box) const override {
        return read_.configuration[static_cast<size_t>(box)];
    }
    std::vector<bool> ConfigurationForWrite() override { return read_.configuration; }
    bool ProgramOptions() const override { return true; }
    std::vector<bool> OptionBits() const override { return read_.options; }
    std::vector<bool> OptionsForWrite(bool clearBox13) override {
        std::vector<bool> bits = read_.options;
        if (clearBox13) bits[13] = false;
        return bits;
    }
    LegacyRunFields RunFields() const override {
        LegacyRunFields f;
        f.securityKey = read_.securityKey;
        f.rx1Open = true;
        f.rx1Frequency = read_.rx1Frequency.value_or(QStringLiteral("451.1250"));
        f.programNotified = true;
        f.notifyFrequency = read_.notifyFrequency.value_or(QStringLiteral("455.0000"));
        f.notifyCapcode = read_.notifyCapcode.value_or(QStringLiteral("0765432"));
        f.programPaired = true;
        f.pairedCapcode = QStringLiteral("012345");
        f.programCommon = true;
        f.power = read_.power;
        f.deviation = read_.deviation;
        f.ifBandwidth = read_.ifBandwidth;
        f.txBaud = QStringLiteral("1200");
        f.plTone = QStringLiteral("110.0");
        f.plLocked = false;
        f.programPrimary = true;
        f.tx1Frequency = read_.tx1Frequency.value_or(QStringLiteral("452.0000"));
        f.programSecondary = true;
        f.rx2Frequency = read_.rx2Frequency.value_or(QStringLiteral("454.0000"));
        f.tx2Frequency = read_.tx2Frequency.value_or(QStringLiteral("454.0000"));
        f.secondaryCount = read_.secondaryCount;
        return f;
    }

  private:
    const LegacyReadResult& read_;
};

int CheckedRows(OptionListModel& model) {
    int checked = 0;
    for (int r = 1; r <= model.RowCount(); ++r)
        if (!model.Row(r).value.isEmpty() && !model.RowDeclOf(r).check.never) {
            model.SetChecked(r, true);
            ++checked;
        }
    return checked;
}

bool BenchFirmware(const char* firmwareText) {
    const double firmware = std::stod(firmwareText);
    devsim::DeviceSimulator sim(devsim::ProfileFor("LQT3385"));
    devsim::ModelProfile profile = sim.Profile();
    profile.firmware = firmwareText;
    sim.SetProfile(profile);
    auto device = devsim::MakePaController(firmware);
    // A rich memory: every capcode, the channel words, the secondary list.
    for (int n = 1; n <= 8; ++n)
        device->SetCell("C" + std::to_string(n), "000100" + std::to_string(n));
    device->SetCell("CM", "0767");
    device->SetCell("O", "0461");
    device->SetCell("FR1", "4511250");
    device->SetCell("FT1", "4520000");
    device->SetCell("FR2", "4530000");
    device->SetCell("FT2", "4540000");
    device->SetCell("SVF", "4550000");
    device->SetCell(
        "FRSLIST", "03-4511250-4520000-4530000" + [] {
            std::string rest;
            for (int i = 0; i < 12; ++i) rest += "-0000000";
            return rest;
        }());
    device->Install(sim);
    const auto clock = devsim::SimClock::Install(sim);
    if (!sim.Start(platform::PortsFolder().toStdString(), 1)) return false;
    OpenCommPort(*gCommPort, 1, "115200,N,8,1");

    OptionListModel options(LegacyPaOptionList());
    OptionListModel capcodes(LegacyPaCapcodeList());
    const std::string name = std::string("legacy ") + firmwareText;
    bool all = true;
    LegacyReadResult read;
    {
        LinkSession session;
        sim.ClearTranscript();
        QElapsedTimer timer;
        timer.start();
        read = ReadLegacyPaController(&options, &capcodes, QStringLiteral("00000000"));
        const double ms = timer.nsecsElapsed() / 1e6;
        SetPortOpen(false, false);
        all &= Report((name + " read").c_str(), read.accepted, ms,
                      Bytes(sim, *device, devsim::MakePaController, firmware), 0);
    }
    {
        const int settingsRows = CheckedRows(options);
        const int capcodeRows = CheckedRows(capcodes);
        LinkSession session;
        sim.ClearTranscript();
        LegacyQuietView view(read);
        QElapsedTimer timer;
        timer.start();
        const RunOutcome outcome = ProgramLegacyPaController(&options, &capcodes, view);
        const double ms = timer.nsecsElapsed() / 1e6;
        SetPortOpen(false, false);
        // A tick after each caption (the paired capcode's comes after its
        // write) and the fixed one after the notified device; from 5.0 the
        // one before "!FD", below it the rows'.
        int pauses = view.captions + 1;
        if (firmware < 5.0)
            pauses += settingsRows + 2 * capcodeRows;
        else
            pauses += 1;
        all &= Report((name + " run").c_str(), outcome == RunOutcome::Done && !view.failed, ms,
                      Bytes(sim, *device, devsim::MakePaController, firmware), pauses);
        std::printf("%-18s %d settings rows, %d capcode rows, %d captions\n", name.c_str(),
                    settingsRows, capcodeRows, view.captions);
    }
    sim.Stop();
    return all;
}

}  // namespace

int main(int argc, char** argv) {
    BenchProgram program(argc, argv);
    StartLinkOnCom1({AcceptedDevice("LQT3385", 1.00)});
    bool all = BenchFirmware("4.90");
    all &= BenchFirmware("5.10");
    delete gCommPort;
    return all ? 0 : 1;
}
