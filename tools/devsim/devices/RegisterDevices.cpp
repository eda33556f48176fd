#include "devsim/devices/RegisterDevices.h"

#include <cstring>
#include <fstream>

#include "devsim/DeviceSimulator.h"
#include "devsim/devices/PaController.h"

namespace devsim {

std::unique_ptr<RegisterDevice> MakeRegisterDevice(const std::string& model, double firmware) {
    if (model == "LQT3355" || model == "LQT3385") return MakePaController(firmware);
    return nullptr;
}

RegisterInstall::RegisterInstall(DeviceSimulator& simulator, const std::string& model, int argc,
                                 char** argv)
    : simulator_(simulator) {
    std::string firmware;
    std::string memory;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--firmware")) firmware = argv[i + 1];
        if (!std::strcmp(argv[i], "--memory")) memory = argv[i + 1];
        if (!std::strcmp(argv[i], "--dump")) dump_ = argv[i + 1];
        if (!std::strcmp(argv[i], "--transcript")) transcript_ = argv[i + 1];
    }
    ModelProfile profile = simulator_.Profile();
    if (!firmware.empty()) profile.firmware = firmware;
    simulator_.SetProfile(profile);
    device_ = MakeRegisterDevice(model, std::atof(profile.firmware.c_str()));
    if (!device_) return;
    if (!memory.empty()) device_->LoadMemory(memory);
    device_->Install(simulator_);
}

RegisterInstall::~RegisterInstall() {
    if (device_ && !dump_.empty()) device_->DumpMemory(dump_);
    if (transcript_.empty()) return;
    std::ofstream out(transcript_);
    for (const std::string& line : simulator_.TranscriptLines()) out << line << '\n';
}

}  // namespace devsim
