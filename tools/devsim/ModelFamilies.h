#pragma once

// The device families a model answers, installed on a simulator in the order
// orbek-devsim uses, so a test talks to the same device a user walks.

#include <memory>
#include <string>
#include <vector>

#include "devsim/DeviceSimulator.h"
#include "devsim/SimFamily.h"

namespace devsim {

// Installs every family the model has (alert receiver, message tables,
// station tables, calendar schedule, register device, events schedule,
// gateway tables) and returns them, memory empty, in that order.
std::vector<std::shared_ptr<MemoryFamily>> InstallModelFamilies(DeviceSimulator& sim,
                                                                const std::string& model);

}  // namespace devsim
