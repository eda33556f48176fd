// Measures a synchronized clock's read and programming run (JG6xxx at 3.00:
// serial number, frequency, Rx deviation and mode with both indicators)
// against the simulator at 115200 baud with no reply latency, and compares
// each with the line time of its bytes both ways (10 bits a byte) plus the
// run's own waits: none in the read; 5, 5, 1 and 1 ticks before the four
// writes of the run, each up to one tick longer. Target: at most 1.2 x the
// line time plus the waits at their longest.
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>

#include "BenchProgram.h"
#include "RegisterBench.h"
#include "devsim/devices/Clock.h"
#include "platform/ProgramFolder.h"
#include "programmers/buttons/ClockForm.h"
#include "programmers/buttons/ClockRun.h"
#include "programmers/framework/form/FormBinder.h"
#include "vocabulary/MessageDeviceCombos.h"
#include "vocabulary/RadioCombos.h"

namespace {

class QuietClockHooks : public syncclock::RunHooks {
  public:
    void SetBusy(bool) override {}
    void SetProgrammingFailed() override { failed = true; }
    void FocusField(const QString&) override { refused = true; }
    bool failed = false;
    bool refused = false;
};

std::unique_ptr<devsim::RegisterDevice> MakeAnalogClock(double firmware) {
    return devsim::MakeClock("JG6xxx", firmware);
}

}  // namespace

int main(int argc, char** argv) {
    BenchProgram program(argc, argv);
    StartLinkOnCom1({AcceptedDevice("JG6xxx", 2.15)});

    constexpr double kFirmware = 3.00;
    devsim::DeviceSimulator sim(devsim::ProfileFor("JG6xxx"));
    devsim::ModelProfile profile = sim.Profile();
    profile.firmware = "3.00";
    sim.SetProfile(profile);
    auto device = devsim::MakeClock("JG6xxx", kFirmware);
    device->SetCell("F", "4561250");
    device->SetCell("D", "7");
    device->SetCell("M", "5");
    device->Install(sim);
    if (!sim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
    OpenCommPort(*gCommPort, 1, "115200,N,8,1");

    QuietFormPage page(syncclock::Layout());
    LoadDeviationCombo(page.Page()->findChild<QComboBox*>(QStringLiteral("cmbRxDeviation")), 1, 9,
                       4);
    LoadClockTypeCombo(page.Page()->findChild<QComboBox*>(QStringLiteral("cmbMode")), -1, false);
    LoadClockFamilyCombo(page.Page()->findChild<QComboBox*>(QStringLiteral("cmbCompatibility")), -1,
                         false);
    FormBinder form(page.Page(), syncclock::Fields());
    form.Bind();
    QuietClockHooks hooks;
    bool all = true;
    {
        sim.ClearTranscript();
        QElapsedTimer timer;
        timer.start();
        const bool ok = syncclock::ReadDeviceSettings(form, hooks);
        const double ms = timer.nsecsElapsed() / 1e6;
        const bool filled = form.Text(QStringLiteral("txtFrequency")) == "456.1250" &&
                            form.Text(QStringLiteral("cmbMode")) == "Analog - Power" &&
                            form.Checked(QString::fromLatin1(syncclock::kLowBatteryBox));
        all &= Report("read", ok && filled, ms, Bytes(sim, *device, MakeAnalogClock, kFirmware), 0);
    }
    {
        form.SetText(QStringLiteral("txtFrequency"), QStringLiteral("462.5000"));
        for (const char* box :
             {"chkRxDeviation", "chkMode", syncclock::kLowBatteryBox, syncclock::kNoSyncBox})
            form.SetChecked(QString::fromLatin1(box), true);
        sim.ClearTranscript();
        QElapsedTimer timer;
        timer.start();
        const bool ok = syncclock::ProgramDeviceSettings(form, hooks);
        const double ms = timer.nsecsElapsed() / 1e6;
        const bool written = device->Cell("M") == "D" && device->Cell("F") == "4625000";
        // 5 + 5 + 1 + 1 ticks; each wait may last one tick more (it ends
        // at a tick edge after its count), so 12 to 16 ticks.
        all &= Report("run", ok && written && !hooks.failed && !hooks.refused, ms,
                      Bytes(sim, *device, MakeAnalogClock, kFirmware), 12, 16);
    }
    sim.Stop();
    delete gCommPort;
    return all ? 0 : 1;
}
