#pragma once

namespace platform {

// The system's short warning sound (nothing without a window system).
void Beep();

}  // namespace platform
