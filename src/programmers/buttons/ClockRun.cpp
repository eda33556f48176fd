/*
 * Reads a synchronized clock's settings into its window and programs them back over the serial
 * link. Both runs go through RunInFrame, which holds the window busy through Hold. Both start with
 * WakeAndIdentifyClock, and the model and firmware then read from gDetectedModel and
 * gDetectedVersion decide which queries, checks and steps follow. A read sends ?S, ?F, ?R, ?D and
 * ?M; a program run counts its steps, passes PassClockChecks and writes through ClockStep. The
 * public mode-digit functions convert between form codes and the clock's single mode character.
 */
#include "programmers/buttons/ClockRun.h"

#include <optional>
#include <vector>

#include "core/TextRoutines.h"
#include "platform/PumpEvents.h"
#include "programmers/buttons/ClockForm.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/FormView.h"
#include "programmers/framework/jobs/ProgramChecks.h"
#include "programmers/framework/jobs/RunFrame.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "serial/DeviceMessages.h"
#include "serial/KX_SerialComm.h"
#include "serial/TickCounter.h"

namespace syncclock {

namespace {

const QString kPanel = QStringLiteral("NUM_PNL");
// Analog clocks below this firmware are not asked for their Rx deviation.
constexpr double kDeviationFirmware = 2.15;
// Analog clocks below this firmware get no mode read and no mode step, and the checks refuse mode
// programming for them.
constexpr double kModeFirmware = 2.18;
// Below this firmware, indicator bits in an analog mode digit read as off, and the checks refuse
// the indicators and the multi-sync and power-buzzer modes.
constexpr double kIndicatorFirmware = 3.0;
constexpr int kWordTicks = 20;
constexpr long long kLargestSerial = 99999999LL;

QString F(const char* name) { return QString::fromLatin1(name); }

// Pads to at least eight digits, so 1234 becomes 00001234; a longer number is not cut.
QString EightDigits(long long value) {
    return QStringLiteral("%1").arg(value, 8, 10, QLatin1Char('0'));
}

// The wake of both runs (up to five pings), the identification and its
// check; the version and model boxes filled when accepted.
bool WakeAndIdentifyClock(FormView& form) {
    if (!WakeDevice(5, 10)) {
        ShowCommunicationError();
        return false;
    }
    ConnectToDevice(false, false, nullptr);
    if (!CheckDetectedDevice()) return false;
    form.SetText(F("txtVersion"), VersionText(gDetectedVersion));
    form.SetText(F("txtDevice"), gDetectedModel);
    return true;
}

QString ClockQuery(const char* word, int length) {
    return Query(QString::fromLatin1(word), QString(), length, kWordTicks).value;
}

// A write with one retry after a bare CR; true when acknowledged.
bool ClockWrite(const QString& word, const QString& value, int ticks = kWordTicks) {
    return Command(word, value, ticks);
}

void ReadMode(FormView& form, const QString& model, double firmware) {
    // A panel reply is one digit that carries both the mode and the compatibility family.
    if (model == kPanel) {
        const std::optional<PanelMode> mode = ReadPanelModeDigit(ClockQuery("?M", 1));
        if (!mode) return;
        // The digital mode opens the compatibility box, so it comes first.
        form.SelectCode(F("cmbMode"), mode->mode, CodeStart::NoEntry);
        form.SelectCode(F("cmbCompatibility"), mode->family, CodeStart::NoEntry);
        return;
    }
    // Analog clocks below kModeFirmware, and models of neither kind, keep the cleared mode that
    // ReadClock left.
    if (!IsAnalogClock(model) || firmware < kModeFirmware) return;
    const std::optional<AnalogMode> mode = ReadAnalogModeDigit(ClockQuery("?M", 1), firmware);
    if (!mode) return;
    // Both boxes follow the decoded digit; below kIndicatorFirmware the decoder reports them off.
    form.SetChecked(F(kNoSyncBox), mode->noSync);
    form.SetChecked(F(kLowBatteryBox), mode->lowBattery);
    form.SelectCode(F("cmbMode"), mode->code, CodeStart::NoEntry);
}

// The model and firmware checks of a run; false when one refused (its
// message shown, the focus on the field to correct). `extraSteps` gets the
// mode step of the model.
bool PassClockChecks(FormView& form, RunHooks& hooks, const QString& model, double firmware,
                     int* extraSteps) {
    const QString version = VersionText(firmware);
    const std::optional<int> mode = form.Code(F("cmbMode"));
    const QString modeText = form.Text(F("cmbMode"));
    const bool modeChecked = form.Checked(F("chkMode"));
    const bool analog = IsAnalogClock(model);
    const bool panel = model == kPanel;
    auto focus = [&hooks](const char* field) {
        return [&hooks, field] { hooks.FocusField(F(field)); };
    };
    auto text = [](QString message) { return [message] { return message; }; };
    auto analogMode = [&] { return analog && modeChecked; };
    auto modeGated = [&] { return analogMode() && firmware >= kModeFirmware; };
    const QString notForModel = modeText + QStringLiteral(" mode is not applicable to ") + model;
    // Each entry gives two predicates, the refusal message and a focus action. For example, an
    // analog clock at firmware 2.16 with Program Mode checked meets both predicates of the first
    // entry, so the run is refused with the mode-not-applicable message and the focus goes to
    // chkMode.
    const std::vector<ProgramCheck> checks = {
        {analogMode, [&] { return firmware < kModeFirmware; },
         text(QStringLiteral("Mode programming is not applicable to ") + model +
              QStringLiteral(" version ") + version + QLatin1Char('.')),
         focus("chkMode")},
        {modeGated, [&] { return mode && IsDigitalMode(*mode); },
         text(notForModel + QStringLiteral(". Please select an applicable Mode.")),
         focus("cmbMode")},
        {modeGated,
         [&] {
             return firmware < kIndicatorFirmware && mode &&
                    (*mode == kAnalogBatteryMultiSync || *mode == kAnalogPowerBuzzer);
         },
         text(notForModel + QStringLiteral(" version ") + version + QLatin1Char('.')),
         focus("cmbMode")},
        {modeGated,
         [&] {
             return firmware < kIndicatorFirmware &&
                    (form.Checked(F(kLowBatteryBox)) || form.Checked(F(kNoSyncBox)));
         },
         text(QStringLiteral("Analog clock indicators are not applicable to ") + model +
              QStringLiteral(" version ") + version + QLatin1Char('.')),
         focus(kLowBatteryBox)},
        {[&] { return analog; }, [&] { return form.Checked(F("chkCompatibility")); },
         text(QStringLiteral("Digital Clock Compatibility is not applicable to ") + model +
              QLatin1Char('.')),
         focus("chkCompatibility")},
        {[&] { return panel; }, [&] { return !modeChecked || !mode; },
         text(QStringLiteral("Please select an applicable Mode.")), focus("chkMode")},
        {[&] { return panel; },
         [&] { return mode && (*mode == kAnalogBattery || *mode == kAnalogPower); },
         text(notForModel + QStringLiteral(". Please select an applicable Mode.")),
         focus("cmbMode")},
        {[&] { return panel; },
         [&] { return !form.Checked(F("chkCompatibility")) || !form.Code(F("cmbCompatibility")); },
         text(QStringLiteral("Please select Digital Clock Compatibility.")),
         focus("chkCompatibility")},
    };
    if (!PassProgramChecks(checks)) return false;
    *extraSteps = modeGated() || panel ? 1 : 0;
    return true;
}

// One step: the bar, the caption, the wait, the write; a write that is not
// acknowledged (or has nothing to send) marks the step failed.
bool ClockStep(FormView& form, RunHooks& hooks, const QString& caption, int wait,
               const QString& word, const std::optional<QString>& value) {
    // The caption and bar advance before the write, so a failed step still moves the bar.
    form.SetCaption(caption);
    form.StepProgress();
    PauseTicks(wait);
    // A missing value sends nothing and counts as a failed step.
    if (value && ClockWrite(word, *value)) return true;
    form.MarkStepFailed();
    hooks.SetProgrammingFailed();
    return false;
}

std::optional<QString> CodeValue(const FormView& form, const char* field) {
    const std::optional<int> code = form.Code(F(field));
    if (!code) return std::nullopt;
    return QString::number(*code);
}

// A panel needs both the mode and the compatibility code; an analog clock combines the mode code
// with the two indicator boxes.
std::optional<QString> ModeValue(const FormView& form, const QString& model) {
    const std::optional<int> mode = form.Code(F("cmbMode"));
    if (!mode) return std::nullopt;
    std::optional<QChar> digit;
    if (model == kPanel) {
        const std::optional<int> family = form.Code(F("cmbCompatibility"));
        if (!family) return std::nullopt;
        digit = PanelModeDigit({*mode, *family});
    } else {
        digit =
            AnalogModeDigit({*mode, form.Checked(F(kLowBatteryBox)), form.Checked(F(kNoSyncBox))});
    }
    if (!digit) return std::nullopt;
    return QString(*digit);
}

// The window held for one run, given back on every way out.
std::function<void(bool)> Hold(RunHooks& hooks) {
    // Captures hooks by reference, so the returned function must not be called after hooks is
    // gone.
    return [&hooks](bool busy) { hooks.SetBusy(busy); };
}

// The settings of an accepted clock into the window.
void ReadClock(FormView& form) {
    const QString model = gDetectedModel;
    const double firmware = gDetectedVersion;

    // An empty serial reply keeps the box's own leading number, re-padded to eight digits.
    const QString serial = ClockQuery("?S", 8);
    form.SetText(F("txtSerialNumber"),
                 serial.isEmpty() ? EightDigits(LeadingWholeNumber(form.Text(F("txtSerialNumber"))))
                                  : serial);
    const QString frequency = ClockQuery("?F", 7);
    // Only a reply of exactly seven digits replaces the frequency box.
    if (frequency.size() == 7 && IsDigits(frequency))
        form.SetText(F("txtFrequency"), DottedFrequency(frequency));
    form.SetText(F("txtRSSI"), QStringLiteral("N/A"));
    const QString rssi = ClockQuery("?R", 3);
    // The reply is shown as a negative number, so 085 becomes -85.
    if (IsDigits(rssi))
        form.SetText(F("txtRSSI"), QStringLiteral("-") + QString::number(rssi.trimmed().toInt()));

    // Each combo is reset to position -1 before its query, so a skipped or unreadable query leaves
    // it there rather than at a value from an earlier read.
    form.SetPosition(F("cmbRxDeviation"), -1);
    // Every model except an analog clock below kDeviationFirmware is asked for its deviation.
    if (!IsAnalogClock(model) || firmware >= kDeviationFirmware) {
        const QString deviation = ClockQuery("?D", 1);
        if (IsDigits(deviation))
            form.SelectCode(F("cmbRxDeviation"), deviation.toInt(), CodeStart::NoEntry);
    }
    form.SetPosition(F("cmbCompatibility"), -1);
    form.SetPosition(F("cmbMode"), -1);
    form.SetChecked(F(kLowBatteryBox), false);
    form.SetChecked(F(kNoSyncBox), false);
    ReadMode(form, model, firmware);
}

// The steps of a programming run; false when the clock did not answer,
// was refused or a check refused the run (nothing written then).
bool ProgramClock(FormView& form, RunHooks& hooks) {
    // Each enabled step counts one. With serial, frequency and reset on and deviation off, steps
    // is 3, and a mode step makes the bar 4 long.
    const bool serial = !form.SerialLocked();
    const bool frequency = form.IsVisible(F("txtFrequency")) && !form.IsLocked(F("txtFrequency"));
    const bool deviation = form.Checked(F("chkRxDeviation"));
    const bool reset = form.Checked(F("chkContinuousProgrammingModeReset"));
    int steps = serial + frequency + deviation + reset;
    // Identification comes first because the checks and the mode step depend on the detected model
    // and firmware.
    if (!WakeAndIdentifyClock(form)) {
        form.SetCaption(QStringLiteral("Canceled !"));
        form.ShowCaption();
        return false;
    }
    const QString model = gDetectedModel;
    const double firmware = gDetectedVersion;
    int modeSteps = 0;
    if (!PassClockChecks(form, hooks, model, firmware, &modeSteps)) return false;
    form.StartProgress(steps + modeSteps);
    form.SetCaption(QString());
    form.ShowCaption();
    // Lets the window draw the cleared caption and the new bar before the serial exchanges start.
    platform::PumpPendingEvents();

    // QString() is an empty but present value, so the reset step still calls the write with ?XR.
    if (reset)
        ClockStep(form, hooks, QStringLiteral("Resetting Device... "), 5, QStringLiteral("?XR"),
                  QString());
    if (serial) {
        const QString number = form.Serial();
        // The serial advances only after an acknowledged write: 00001234 with increment 5 becomes
        // 00001239, while 99999999 plus 1 is left as it is.
        if (ClockStep(form, hooks, QStringLiteral("Programming Serial Number... "), 5,
                      QStringLiteral("PS"), number) &&
            form.SerialAutoIncrement()) {
            const long long next =
                LeadingWholeNumber(number) + LeadingWholeNumber(form.SerialIncrement());
            // Eight digits at most: the largest number is not advanced.
            if (next <= kLargestSerial) form.SetSerial(EightDigits(next));
        }
    }
    if (frequency)
        ClockStep(form, hooks, QStringLiteral("Programming Frequency..."), 5, QStringLiteral("PF"),
                  form.Text(F("txtFrequency")).remove(QLatin1Char('.')));
    // A failed deviation step is followed by a 20-tick pause before the mode step.
    if (deviation && !ClockStep(form, hooks, QStringLiteral("Programming Rx Deviation..."), 1,
                                QStringLiteral("PD"), CodeValue(form, "cmbRxDeviation")))
        PauseTicks(20);
    if (model == kPanel)
        ClockStep(form, hooks, QStringLiteral("Programming Compatibility & Mode..."), 1,
                  QStringLiteral("PM"), ModeValue(form, model));
    else if (IsAnalogClock(model) && firmware >= kModeFirmware && form.Checked(F("chkMode")))
        ClockStep(form, hooks, QStringLiteral("Programming Mode..."), 1, QStringLiteral("PM"),
                  ModeValue(form, model));
    // Returns true even when steps failed; those failures are reported through MarkStepFailed and
    // SetProgrammingFailed, not through this result.
    return true;
}

}  // namespace

bool IsDigitalMode(int code) { return code == kDigitalLed || code == kDigitalLcd; }

bool IsAnalogClock(const QString& model) {
    return model == QLatin1String("JG6xxx") || model == QLatin1String("JG-ZOB-xxxx");
}

// The mode code gives a base value of 0 to 3, plus 4 for low battery and 8 for no sync, written as
// one uppercase hex digit. Power buzzer with both indicators gives 3+4+8 = 15, so F.
std::optional<QChar> AnalogModeDigit(const AnalogMode& mode) {
    int value = 0;
    switch (mode.code) {
        case kAnalogBattery:
            value = 0;
            break;
        case kAnalogPower:
            value = 1;
            break;
        case kAnalogBatteryMultiSync:
            value = 2;
            break;
        case kAnalogPowerBuzzer:
            value = 3;
            break;
        default:
            return std::nullopt;
    }
    if (mode.lowBattery) value += 4;
    if (mode.noSync) value += 8;
    return QString::number(value, 16).toUpper().at(0);
}

// Reverses AnalogModeDigit: B (11) at firmware 3.0 sets no sync, leaves 3 and gives the
// power-buzzer code. Below kIndicatorFirmware the bits are still subtracted but read as off.
std::optional<AnalogMode> ReadAnalogModeDigit(const QString& digit, double firmware) {
    bool ok = false;
    int d = digit.trimmed().toInt(&ok, 16);
    if (!ok || digit.trimmed().isEmpty() || d < 0) return std::nullopt;
    AnalogMode mode;
    const bool indicators = firmware >= kIndicatorFirmware;
    if (d > 7) {
        mode.noSync = indicators;
        d -= 8;
    }
    if (d > 3) {
        mode.lowBattery = indicators;
        d -= 4;
    }
    static const int kCodes[] = {kAnalogBattery, kAnalogPower, kAnalogBatteryMultiSync,
                                 kAnalogPowerBuzzer};
    // Hex 10 (16) leaves 8 after both subtractions and is refused.
    if (d > 3) return std::nullopt;  // more than one digit
    mode.code = kCodes[d];
    return mode;
}

std::optional<QChar> PanelModeDigit(const PanelMode& mode) {
    if (!IsDigitalMode(mode.mode)) return std::nullopt;
    if (mode.family != kFamilyJg && mode.family != kFamilyZob) return std::nullopt;
    // Bit 0 is LCD and bit 1 is the ZOB family, so LCD on a ZOB panel is 3.
    const int digit = (mode.mode == kDigitalLcd ? 1 : 0) + (mode.family == kFamilyZob ? 2 : 0);
    return QChar('0' + digit);
}

std::optional<PanelMode> ReadPanelModeDigit(const QString& digit) {
    if (digit.size() != 1 || digit[0] < QLatin1Char('0') || digit[0] > QLatin1Char('3'))
        return std::nullopt;
    const int d = digit[0].unicode() - '0';
    return PanelMode{d & 1 ? kDigitalLcd : kDigitalLed, d & 2 ? kFamilyZob : kFamilyJg};
}

bool ReadDeviceSettings(FormView& form, RunHooks& hooks) {
    bool accepted = false;
    // The read counts as done only when the run ended and the clock was accepted.
    const bool ended = RunInFrame(form, RunKind::Read, Hold(hooks), [&] {
        accepted = WakeAndIdentifyClock(form);
        if (accepted) ReadClock(form);
    });
    return ended && accepted;
}

bool ProgramDeviceSettings(FormView& form, RunHooks& hooks) {
    bool done = false;
    const bool ended =
        RunInFrame(form, RunKind::Program, Hold(hooks), [&] { done = ProgramClock(form, hooks); });
    // Done ! is shown whenever ProgramClock returned true, even if some steps were marked failed.
    if (!ended || !done) return false;
    form.SetCaption(QStringLiteral("Done !"));
    form.HideProgress();
    return true;
}

}  // namespace syncclock
