// Measures an HB-856's block read and block programming run (firmware 1.16,
// all six slots) against the simulator at 115200 baud with no reply latency,
// and compares each with the line time of its bytes both ways (10 bits a
// byte) plus the run's own pauses: the read's closing 20 ticks; the run's
// one tick before each of DC01, DC02 and DC04. Target: at most 1.2 x the
// line time plus the pauses at their longest.
#include <QElapsedTimer>
#include <string>

#include "BenchProgram.h"
#include "RegisterBench.h"
#include "devsim/devices/Hb8xx.h"
#include "platform/ProgramFolder.h"
#include "programmers/buttons/Hb8xxCombos.h"
#include "programmers/buttons/Hb8xxForm.h"
#include "programmers/buttons/Hb8xxRun.h"
#include "programmers/buttons/Hb8xxTables.h"
#include "programmers/framework/form/FormBinder.h"

namespace {

// The window's controls built from its layout, never shown, with the lists
// loaded as the window loads them.
class QuietHb8xxForm {
  public:
    QuietHb8xxForm() : page_(Places()) {
        hb8xx::LoadWindowLists(page_.Page());
        binder_.Bind();
    }
    FormBinder& View() { return binder_; }

  private:
    static std::vector<FormControlPlace> Places() {
        std::vector<FormControlPlace> places = hb8xx::Layout();
        for (int row = 0; row < hb8xx::kMessageRows; ++row)
            for (const FormControlPlace& p : hb8xx::MessageRowLayout(row)) places.push_back(p);
        return places;
    }
    QuietFormPage page_;
    FormBinder binder_{page_.Page(), hb8xx::Fields(), {}};
};

// The window's routines the runs call: every slot offered, the alignment in
// its box, nothing else.
class QuietHooks : public hb8xx::RunHooks {
  public:
    explicit QuietHooks(FormView& form) : form_(form) {}
    void SetBusy(bool) override {}
    void SetReadingDevice(bool) override {}
    void SetProgrammingFailed() override { failed = true; }
    bool RowOffered(int) const override { return true; }
    void SelectDevice(const QString& model) override {
        const std::vector<int> codes = form_.Codes(QStringLiteral("cmbDevice"));
        form_.SetPosition(QStringLiteral("cmbDevice"), 0);
        for (int at = 0; at < static_cast<int>(codes.size()); ++at) {
            form_.SetPosition(QStringLiteral("cmbDevice"), at);
            if (form_.Text(QStringLiteral("cmbDevice")) == model) return;
        }
        form_.SetPosition(QStringLiteral("cmbDevice"), 0);
    }
    void ApplyModelSlots(const QString&) override {}
    void ShowAlertRepeatControls(int) override {}
    void InsertSerialNumber(int, const QString&) override {}
    void SetAlignment(int value) override {
        form_.SetText(QStringLiteral("txtFrequencyAlignment"), QString::number(value));
    }
    void EnableAlignment(bool) override {}
    void FocusMessage(int) override {}
    bool failed = false;

  private:
    FormView& form_;
};

std::unique_ptr<devsim::RegisterDevice> MakeHb8xxDevice(double firmware) {
    return devsim::MakeHb8xx(firmware);
}

}  // namespace

int main(int argc, char** argv) {
    BenchProgram program(argc, argv);
    StartLinkOnCom1({AcceptedDevice("HB-8XX", 1.00)});

    constexpr double kFirmware = 1.16;
    devsim::DeviceSimulator sim(devsim::ProfileFor("HB-8XX"));
    devsim::ModelProfile profile = sim.Profile();
    profile.firmware = "1.16";
    sim.SetProfile(profile);
    auto device = devsim::MakeHb8xx(kFirmware);
    device->SetCell("SERIAL", "00012345");
    device->SetCell("MODELCODE", "03");
    device->SetCell("ALIGN", "+3");
    for (int n = 1; n <= 6; ++n) {
        const std::string s = std::to_string(n);
        device->SetCell("CAP" + s, "012340" + s);
        device->SetCell("MSG" + s, "Room " + s + " - call");
        device->SetCell("ACT" + s, "1");
    }
    device->Install(sim);
    if (!sim.Start(platform::PortsFolder().toStdString(), 1)) return 1;
    OpenCommPort(*gCommPort, 1, "115200,N,8,1");

    QuietHb8xxForm quiet;
    FormBinder& form = quiet.View();
    QuietHooks hooks(form);
    bool all = true;
    {
        sim.ClearTranscript();
        QElapsedTimer timer;
        timer.start();
        const bool ok = hb8xx::ReadDeviceSettings(form, hooks);
        const double ms = timer.nsecsElapsed() / 1e6;
        const bool filled = form.Text(QStringLiteral("txtCapcode_5")) == "0123406" &&
                            form.Text(QStringLiteral("cmbDevice")) == "HB-856";
        all &= Report("block read", ok && filled, ms,
                      Bytes(sim, *device, MakeHb8xxDevice, kFirmware), 20, 21);
    }
    {
        for (int row = 0; row < hb8xx::kMessageRows; ++row)
            form.SetChecked(hb8xx::RowField("chkProgramCapcode", row), true);
        sim.ClearTranscript();
        QElapsedTimer timer;
        timer.start();
        const bool ok = hb8xx::ProgramDeviceSettings(form, hooks);
        const double ms = timer.nsecsElapsed() / 1e6;
        all &= Report("block run", ok && !hooks.failed, ms,
                      Bytes(sim, *device, MakeHb8xxDevice, kFirmware), 3);
    }
    sim.Stop();
    delete gCommPort;
    return all ? 0 : 1;
}
