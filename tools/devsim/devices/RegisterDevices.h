#pragma once

#include <memory>
#include <string>

#include "devsim/RegisterDevice.h"

namespace devsim {

class DeviceSimulator;

// The register device a simulator plays for its model, with the command-line
// options of the simulator program: --firmware VERSION (also the "?V "
// answer), --memory FILE (cells "key=value" loaded at start), --dump FILE
// (cells written when the simulator stops) and --transcript FILE (every line
// received, written when it stops). Null device for models without a map.
class RegisterInstall {
  public:
    RegisterInstall(DeviceSimulator& simulator, const std::string& model, int argc, char** argv);
    ~RegisterInstall();
    RegisterDevice* Device() const { return device_.get(); }

  private:
    DeviceSimulator& simulator_;
    std::unique_ptr<RegisterDevice> device_;
    std::string dump_;
    std::string transcript_;
};

// The register device of a model ("LQT3355", "LQT3385"), or null.
std::unique_ptr<RegisterDevice> MakeRegisterDevice(const std::string& model, double firmware);

}  // namespace devsim
