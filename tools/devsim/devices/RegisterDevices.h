#pragma once

#include <memory>
#include <string>

#include "devsim/RegisterDevice.h"
#include "devsim/SimFamily.h"

namespace devsim {

class DeviceSimulator;

// The register device of a model ("LQT3355", "LQT3385"), or null.
std::unique_ptr<RegisterDevice> MakeRegisterDevice(const std::string& model, double firmware);

// For the simulator program: installs the register device of the model as a
// memory family (memory lines "key=value") and takes its options:
// --firmware VERSION (also the "?V " answer) and --transcript FILE (every
// line received, written when the family goes, after the simulator
// stopped). Null for models without a device map.
std::shared_ptr<MemoryFamily> InstallRegisterFamily(DeviceSimulator& simulator,
                                                    const std::string& model, int argc,
                                                    char** argv);

}  // namespace devsim
