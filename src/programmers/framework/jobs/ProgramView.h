#pragma once

#include <QString>
#include <vector>

// What a programming run asks of its window: the status label and progress
// bar, the production controls and the boxes. Every programmer window is
// one; a device's run may ask more through a view of its own built on it.
class ProgramView {
  public:
    virtual ~ProgramView() = default;
    virtual void SetCaption(const QString& text) = 0;
    virtual QString Caption() const = 0;
    virtual void ShowCaption() = 0;
    virtual void StartProgress(int maximum) = 0;  // 0 to maximum, value 0, shown
    virtual void StepProgress() = 0;
    virtual void HideProgress() = 0;
    // Appends " - Failed." to the status label and waits 20 ticks.
    virtual void MarkStepFailed() = 0;
    // The device was identified (accepted or not): version box and captions.
    virtual void DeviceIdentified(bool accepted) = 0;
    // Serial number box.
    virtual bool SerialLocked() const = 0;
    virtual QString Serial() const = 0;
    virtual void SetSerial(const QString& serial) = 0;
    virtual bool SerialAutoIncrement() const = 0;
    virtual QString SerialIncrement() const = 0;
    // How many digits the serial number box holds (an advanced serial number
    // never goes past them).
    virtual int SerialDigits() const { return 8; }
    // Device Configuration: whether it is programmed, a box's state, the
    // boxes as written. Operation Preferences: whether they are programmed.
    virtual bool ProgramConfiguration() const = 0;
    virtual bool Configured(int box) const = 0;
    virtual std::vector<bool> ConfigurationForWrite() = 0;
    virtual bool ProgramOptions() const = 0;
    // The Operation Preferences boxes as they stand.
    virtual std::vector<bool> OptionBits() const = 0;
};
