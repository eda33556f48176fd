#pragma once

#include <QString>
#include <cstdint>

class FormView;

// The device runs of the transmitter and repeater window, over its fields.
namespace transmitter {

// What a run needs of the window besides its fields.
class RunWindow {
  public:
    virtual ~RunWindow() = default;
    virtual FormView& Fields() = 0;
    virtual void SetReadInProgress(bool reading) = 0;
    virtual int16_t& SecondaryCount() = 0;
    // The command log: emptied, or one more line.
    virtual void ClearLog() = 0;
    virtual void AppendLog(const QString& line) = 0;
};

// How a device is read: by its data blocks (firmware 10.0 on), parameter by
// parameter (KR858-xx from 2.44, MZKD-xx from 4.09), or not at all.
enum class ReadMode { Blocks, Parameters, Nothing };
ReadMode ReadModeFor(const QString& model, double version);

// Reads the connected device into the window: wakes, identification and
// check, then the five blocks in order, each applied by its read rules. True
// when the device was accepted and the read ran to its end. The port is
// closed on every path.
bool ReadDeviceSettings(RunWindow& window);

}  // namespace transmitter
