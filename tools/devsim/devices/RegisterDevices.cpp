#include "devsim/devices/RegisterDevices.h"

#include <cstring>
#include <fstream>

#include "devsim/DeviceSimulator.h"
#include "devsim/devices/PaController.h"

namespace devsim {
namespace {

class RegisterFamily : public MemoryFamily {
  public:
    RegisterFamily(DeviceSimulator& simulator, std::unique_ptr<RegisterDevice> device,
                   std::string transcript)
        : simulator_(simulator), device_(std::move(device)), transcript_(std::move(transcript)) {}
    ~RegisterFamily() override {
        if (transcript_.empty()) return;
        std::ofstream out(transcript_);
        for (const std::string& line : simulator_.TranscriptLines()) out << line << '\n';
    }
    bool LoadMemoryLine(const std::string& line) override {
        const auto eq = line.find('=');
        if (eq == std::string::npos || eq == 0) return false;
        device_->SetCell(line.substr(0, eq), line.substr(eq + 1));
        return true;
    }
    std::vector<std::string> MemoryLines() const override {
        std::vector<std::string> lines;
        for (const auto& [key, value] : device_->Memory()) lines.push_back(key + "=" + value);
        return lines;
    }

  private:
    DeviceSimulator& simulator_;
    std::unique_ptr<RegisterDevice> device_;
    std::string transcript_;
};

}  // namespace

std::unique_ptr<RegisterDevice> MakeRegisterDevice(const std::string& model, double firmware) {
    if (model == "LQT3355" || model == "LQT3385") return MakePaController(firmware);
    return nullptr;
}

std::shared_ptr<MemoryFamily> InstallRegisterFamily(DeviceSimulator& simulator,
                                                    const std::string& model, int argc,
                                                    char** argv) {
    std::string firmware;
    std::string transcript;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--firmware")) firmware = argv[i + 1];
        if (!std::strcmp(argv[i], "--transcript")) transcript = argv[i + 1];
    }
    ModelProfile profile = simulator.Profile();
    if (!firmware.empty()) profile.firmware = firmware;
    simulator.SetProfile(profile);
    std::unique_ptr<RegisterDevice> device =
        MakeRegisterDevice(model, std::atof(profile.firmware.c_str()));
    if (!device) return nullptr;
    device->Install(simulator);
    return std::make_shared<RegisterFamily>(simulator, std::move(device), transcript);
}

}  // namespace devsim
