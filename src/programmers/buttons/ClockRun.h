#pragma once

#include <QString>
#include <optional>

class FormView;

// The synchronized clocks' read and programming runs: one query and one
// write per setting ("?S"/"PS", "?F"/"PF", "?R", "?D"/"PD", "?M"/"PM") by
// family and firmware. The runs reach the fields through the window's
// FormView and the window itself through these hooks.

namespace syncclock {

class RunHooks {
  public:
    virtual ~RunHooks() = default;
    // Window disabled with the busy pointer, or enabled with the default one.
    virtual void SetBusy(bool busy) = 0;
    virtual void SetProgrammingFailed() = 0;
    // After a refusal: the window given back and the focus on the field.
    virtual void FocusField(const QString& field) = 0;
};

// Mode codes of the mode list: the analog modes and the two digital ones.
inline constexpr int kAnalogBattery = 1;
inline constexpr int kAnalogBatteryMultiSync = 2;
inline constexpr int kAnalogPower = 3;
inline constexpr int kAnalogPowerBuzzer = 4;
inline constexpr int kDigitalLed = 11;
inline constexpr int kDigitalLcd = 12;
// Codes of the compatibility list.
inline constexpr int kFamilyJg = 1;
inline constexpr int kFamilyZob = 2;

// Codes 11 and 12 are digital; every other mode is analog.
bool IsDigitalMode(int code);
// The analog clocks by their identity (JG6xxx, JG-ZOB-xxxx).
bool IsAnalogClock(const QString& model);

// An analog clock's mode as its digit carries it.
struct AnalogMode {
    int code = kAnalogBattery;
    bool lowBattery = false;
    bool noSync = false;
};
// The hexadecimal digit of an analog mode (none for a digital or unknown
// mode code).
std::optional<QChar> AnalogModeDigit(const AnalogMode& mode);
// The mode an analog clock's digit stands for at a firmware (its indicator
// bits count from 3.0); none for a digit that is not hexadecimal.
std::optional<AnalogMode> ReadAnalogModeDigit(const QString& digit, double firmware);

// The digital panel's digit: bit 0 the display (LCD), bit 1 the family.
struct PanelMode {
    int mode = kDigitalLed;
    int family = kFamilyJg;
};
std::optional<QChar> PanelModeDigit(const PanelMode& mode);
std::optional<PanelMode> ReadPanelModeDigit(const QString& digit);

// Reads the connected clock into the window; true when a clock answered and
// was accepted.
bool ReadDeviceSettings(FormView& form, RunHooks& hooks);
// Writes the chosen settings; true when the run ended "Done !" (failed
// writes included), false when it was canceled or refused by a check.
bool ProgramDeviceSettings(FormView& form, RunHooks& hooks);

}  // namespace syncclock
