// Every form window whose fields follow a list sets their states from what a
// read brought: a second read of another device that shows the same list
// entries as the first still applies the states of its own firmware and model.
#include <QApplication>
#include <QPushButton>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devsim/devices/RegisterDevices.h"
#include "programmers/ProgrammerFixture.h"
#include "programmers/framework/form/FieldRules.h"
#include "programmers/framework/shell/ProgrammerWindow.h"
#include "shell/Startup.h"

namespace {

struct SimulatedDevice {
    const char* model;
    const char* firmware;
    std::map<std::string, std::string> memory;
};

// A control after the second read: enabled or not, locked or not, shown
// or not, where it matters.
struct ControlState {
    const char* control;
    std::optional<bool> enabled;
    std::optional<bool> locked = std::nullopt;
    std::optional<bool> shown = std::nullopt;
};

struct ReadCase {
    const char* name;
    int menuItem;
    SimulatedDevice first;
    SimulatedDevice second;
    std::vector<ControlState> after;
};

constexpr int kHb8xxItem = 11;
constexpr int kClockItem = 16;
constexpr int kTransmitterItem = 23;

const std::map<std::string, std::string> kHb856 = {
    {"SERIAL", "00012345"}, {"MODELCODE", "03"}, {"TXMODE", "0"}};

}  // namespace

class FormReadStatesTest : public ProgrammerTest {
  protected:
    // The device on COM 1, replacing the one before (the port is closed
    // between two runs, so the next run opens the new one).
    void Plug(const SimulatedDevice& device) {
        if (!devices.empty()) devices.back()->Stop();
        devsim::DeviceSimulator& sim = AddDevice(device.model, 1);
        devsim::ModelProfile profile = sim.Profile();
        profile.firmware = device.firmware;
        profile.serial = "00012345";
        sim.SetProfile(profile);
        maps.push_back(devsim::MakeRegisterDevice(device.model, std::stod(device.firmware)));
        for (const auto& [cell, value] : device.memory) maps.back()->SetCell(cell, value);
        maps.back()->Install(sim);
    }
    ProgrammerWindow* OpenItem(int item) {
        Configure(1);
        form = StartProgram(lock);
        if (!form) return nullptr;
        form->RunMenuItem(MenuId::WirelessDevices, item);
        auto* opened = qobject_cast<ProgrammerWindow*>(form->LastOpenedWindow());
        if (!opened || !WaitFor([opened] { return opened->isVisible(); })) return nullptr;
        // The opening sequence runs once the window is shown.
        QApplication::processEvents();
        return opened;
    }
    void TearDown() override {
        ProgrammerTest::TearDown();
        maps.clear();  // after the simulators that call them
    }

    std::vector<std::unique_ptr<devsim::RegisterDevice>> maps;
};

TEST_F(FormReadStatesTest, ASecondReadSetsTheStatesOfWhatItRead) {
    const std::vector<ReadCase> cases = {
        // Both reads show "MZKD-xx" and "Data Repeater"; the fields of
        // firmware 10.0 close for the transmitter at 3.50.
        {"transmitter",
         kTransmitterItem,
         {"MZKD-xx", "10.0", {{"SERIAL", "00012345"}, {"TYPE", "1"}, {"MODE", "11"}}},
         {"KR858-xx", "3.50", {{"O", "1"}}},
         {{"cmbTxConfigurationMode", true, false},
          {"cmbTxMode", false, true},
          {"cmbTxType", false, true},
          {"txtTxFrequency", std::nullopt, true},
          {"cmbTxDeviation", false, true},
          {"cmbTxBaudRate", true, false},
          {"cmbTxPolarity", true, false},
          {"txtTxModeNA", std::nullopt, std::nullopt, true},
          {"txtTxBaudRateNA", std::nullopt, std::nullopt, false},
          {"cmbDelayedActivation", true, false}}},
        {"HB-8xx below the transmitter mode firmware",
         kHb8xxItem,
         {"HB-8XX", "1.16", kHb856},
         {"HB-8XX", "1.03", kHb856},
         {{"cmbTxOperationMode", false}, {"cmbReceiverType", true, false}}},
        {"HB-8xx from the transmitter mode firmware",
         kHb8xxItem,
         {"HB-8XX", "1.03", kHb856},
         {"HB-8XX", "1.16", kHb856},
         {{"cmbTxOperationMode", true, false}}},
        {"clock",
         kClockItem,
         {"NUM_PNL", "1.00", {{"M", "1"}}},
         {"JG6xxx", "2.18", {{"M", "1"}}},
         {{"chkCompatibility", false}}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Plug(c.first);
        ProgrammerWindow* window = OpenItem(c.menuItem);
        ASSERT_NE(window, nullptr);
        window->cmdRead->click();
        Plug(c.second);
        window->cmdRead->click();
        EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0].text.toStdString());
        EXPECT_TRUE(window->isEnabled());
        for (const ControlState& s : c.after) {
            auto* control = window->findChild<QWidget*>(QString::fromLatin1(s.control));
            ASSERT_NE(control, nullptr) << s.control;
            if (s.enabled) {
                EXPECT_EQ(control->isEnabled(), *s.enabled) << s.control;
            }
            if (s.locked) {
                EXPECT_EQ(FieldLocked(control), *s.locked) << s.control;
            }
            if (s.shown) {
                EXPECT_EQ(control->isVisibleTo(window), *s.shown) << s.control;
            }
        }
        TearDown();
        SetUp();
    }
}
