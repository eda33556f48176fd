#pragma once

#include "serial/KX_SerialComm.h"
#include "serial/clsSerialCommAPI.h"

// Notes whether gCommPort is open and puts that state back when it goes out
// of scope, on every path out of a device operation.
class PortStateGuard {
  public:
    PortStateGuard() : wasOpen_(gCommPort && gCommPort->PortOpen()) {}
    ~PortStateGuard() { SetPortOpen(wasOpen_, false); }
    PortStateGuard(const PortStateGuard&) = delete;
    PortStateGuard& operator=(const PortStateGuard&) = delete;

  private:
    bool wasOpen_;
};

// Closes gCommPort when it goes out of scope, on every path out of a device
// operation that ends with the port closed.
class PortCloseGuard {
  public:
    PortCloseGuard() = default;
    ~PortCloseGuard() { SetPortOpen(false, false); }
    PortCloseGuard(const PortCloseGuard&) = delete;
    PortCloseGuard& operator=(const PortCloseGuard&) = delete;
};
