#pragma once

#include <string>

#include "devsim/RegisterDevice.h"

// What a simulated device answers one line, "<none>" when it stays silent:
// lets a device map be checked line by line without a port.
inline std::string DeviceReply(devsim::RegisterDevice& d, const std::string& line) {
    return d.Handle(line).value_or("<none>");
}
