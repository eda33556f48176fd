#pragma once

#include <optional>

#include "core/BusyPointer.h"
#include "programmers/framework/shell/ProgrammerWindow.h"

// A device run's hold on its programmer window: disabled with the busy
// pointer while the run goes; given back (enabled, default pointer) when
// released or when the hold ends.
class RunHold {
  public:
    explicit RunHold(ProgrammerWindow* window) : window_(window) {}
    void Set(bool busy) {
        if (busy) {
            if (!guard_) guard_.emplace(window_);
            ShowBusyPointer();
        } else {
            guard_.reset();
            ShowDefaultPointer();
        }
    }

  private:
    ProgrammerWindow* window_;
    std::optional<ProgrammerWindow::BusyGuard> guard_;
};
