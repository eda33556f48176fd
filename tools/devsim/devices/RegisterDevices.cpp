/*
 * Maps a model name to its register device and wraps that device as a memory family that reads and
 * writes "key=value" lines. MakeRegisterDevice compares the name exactly against each known model,
 * hands it to that family's factory, and returns null for any other name. InstallRegisterFamily
 * reads the firmware number from the simulator's profile text, builds the device and installs it
 * on the simulator before wrapping it. RegisterMemoryFamily wraps a device without installing it.
 * The family owns the device, so loaded lines go straight into its cells.
 */
#include "devsim/devices/RegisterDevices.h"

#include <cstdlib>

#include "devsim/DeviceSimulator.h"
#include "devsim/devices/Clock.h"
#include "devsim/devices/Dmx588.h"
#include "devsim/devices/Hb8xx.h"
#include "devsim/devices/Intercom.h"
#include "devsim/devices/Lights.h"
#include "devsim/devices/MessageBoard.h"
#include "devsim/devices/PaController.h"
#include "devsim/devices/PaSpeaker.h"
#include "devsim/devices/Pendant.h"
#include "devsim/devices/Transmitter.h"

namespace devsim {
namespace {

// Owns the device; memory loads go through SetCell and saves come from Memory().
class RegisterFamily : public MemoryFamily {
  public:
    explicit RegisterFamily(std::unique_ptr<RegisterDevice> device) : device_(std::move(device)) {}
    // Splits at the first '=', so "A=b=c" sets A to "b=c" and "A=" sets A to empty. A line with no
    // '=' or with an empty key is rejected without touching the device.
    bool LoadMemoryLine(const std::string& line) override {
        const auto eq = line.find('=');
        if (eq == std::string::npos || eq == 0) return false;
        device_->SetCell(line.substr(0, eq), line.substr(eq + 1));
        return true;
    }
    // One line per entry of Memory(), in that container's iteration order.
    std::vector<std::string> MemoryLines() const override {
        std::vector<std::string> lines;
        for (const auto& [key, value] : device_->Memory()) lines.push_back(key + "=" + value);
        return lines;
    }

  private:
    std::unique_ptr<RegisterDevice> device_;
};

}  // namespace

std::unique_ptr<RegisterDevice> MakeRegisterDevice(const std::string& model, double firmware) {
    if (model == "LQT3355" || model == "LQT3385") return MakePaControllerFor(model, firmware);
    if (model == "LQT30xx") return MakePaSpeaker(firmware);
    if (model == "HB-8XX") return MakeHb8xx(firmware);
    if (model == "HNZ-58" || model == "HNZ-59") return MakePendant(model, firmware);
    if (model == "JG6xxx" || model == "JG-ZOB-xxxx" || model == "NUM_PNL")
        return MakeClock(model, firmware);
    if (model == "LQT36xx") return MakeIntercom(firmware);
    if (model == "KR858-xx" || model == "MZKD-xx") return MakeTransmitter(model, firmware);
    if (model == "DMX-588") return MakeDmx588(firmware);
    if (model == "LQT805x") return MakeMessageBoard(firmware);
    if (model == "LQT3435") return MakeBeaconLight(firmware);
    if (model == "LQT3433") return MakeWiredLight(firmware);
    if (model == "LQT3485") return MakeCorridorLight(firmware);
    return nullptr;
}

std::shared_ptr<MemoryFamily> RegisterMemoryFamily(std::unique_ptr<RegisterDevice> device) {
    return std::make_shared<RegisterFamily>(std::move(device));
}

std::shared_ptr<MemoryFamily> InstallRegisterFamily(DeviceSimulator& simulator,
                                                    const std::string& model) {
    // atof gives 0.0 for text with no leading number and reads only the leading part, so "9.5x"
    // becomes 9.5.
    std::unique_ptr<RegisterDevice> device =
        MakeRegisterDevice(model, std::atof(simulator.Profile().firmware.c_str()));
    if (!device) return nullptr;
    // Install runs before the move, because the move leaves the local pointer null.
    device->Install(simulator);
    return std::make_shared<RegisterFamily>(std::move(device));
}

}  // namespace devsim
