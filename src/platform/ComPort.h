#pragma once

#include <QString>

namespace platform {

// Maps a COM number to a device node: the symlink "comN" in the ports folder
// when it exists, else COM1-4 -> /dev/ttyS0-3, COM5-12 -> /dev/ttyUSB0-7,
// COM13-16 -> /dev/ttyACM0-3. Returns "" for an unmapped number.
QString ResolveComPort(int comNumber);

}  // namespace platform
