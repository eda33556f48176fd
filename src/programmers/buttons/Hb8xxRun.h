#pragma once

#include <QString>

class FormView;

// The HB-8xx read and programming runs: the four data blocks between the
// device and the window's fields, by firmware. The runs reach the fields
// through the window's FormView and the window's own routines through
// these hooks.

namespace hb8xx {

class RunHooks {
  public:
    virtual ~RunHooks() = default;
    // Window disabled with the busy pointer, or enabled with the default one.
    virtual void SetBusy(bool busy) = 0;
    virtual void SetReadingDevice(bool reading) = 0;
    virtual void SetProgrammingFailed() = 0;
    // The row's "program" box is offered (its own enabled state).
    virtual bool RowOffered(int row) const = 0;
    // The device list's entry of a model text; its first entry for "N/A".
    virtual void SelectDevice(const QString& model) = 0;
    virtual void ApplyModelSlots(const QString& model) = 0;
    virtual void ShowAlertRepeatControls(int txMode) = 0;
    virtual void InsertSerialNumber(int row, const QString& find) = 0;
    // The up-down's value, shown in the alignment box.
    virtual void SetAlignment(int value) = 0;
    virtual void EnableAlignment(bool enabled) = 0;
    // The transmitter mode list, which firmware from 1.04 lets the user change.
    virtual void EnableTxOperationMode(bool enabled) = 0;
    virtual void FocusMessage(int row) = 0;
};

// Row control names: "txtCapcode_3".
QString RowField(const char* base, int row);

// Fills the window from the device; true when a device answered and was
// accepted.
bool ReadDeviceSettings(FormView& form, RunHooks& hooks);
// Writes the window's settings into the device (a factory reset first when
// asked); true when the run reached its end, failed writes included.
bool ProgramDeviceSettings(FormView& form, RunHooks& hooks);

}  // namespace hb8xx
