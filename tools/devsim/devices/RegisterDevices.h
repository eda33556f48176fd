#pragma once

#include <memory>
#include <string>

#include "devsim/RegisterDevice.h"
#include "devsim/SimFamily.h"

namespace devsim {

class DeviceSimulator;

// The register device of a model (a PA controller, the PA speaker, an HB-8XX, ...), or null.
std::unique_ptr<RegisterDevice> MakeRegisterDevice(const std::string& model, double firmware);

// For the simulator program: installs the register device of the model as a
// memory family (memory lines "key=value"), gated by the firmware of the
// simulator's profile. Null for models without a device map.
std::shared_ptr<MemoryFamily> InstallRegisterFamily(DeviceSimulator& simulator,
                                                    const std::string& model);

// A register device's memory as a family of its own (lines "key=value").
std::shared_ptr<MemoryFamily> RegisterMemoryFamily(std::unique_ptr<RegisterDevice> device);

}  // namespace devsim
