#pragma once

#include <QString>
#include <functional>

class FormView;

// The device routines of the pendant window: the wake with its button
// prompts, the read and the programming run, in block mode (data blocks
// "DC01" to "DC05") or per setting ("?F", "PF", ...) as the model and its
// firmware say. They reach the window's fields through its FormView.

namespace pendant {

// What the routines ask of the window besides its fields.
struct PendantHooks {
    // Enables or disables the window (the prompts are answered with it enabled).
    std::function<void(bool enabled)> enableWindow;
    // Enables or disables one control.
    std::function<void(const QString& field, bool enabled)> enableControl;
    // Selects the entry of a list by its text; no such entry leaves none.
    std::function<void(const QString& field, const QString& text)> selectText;
};

inline constexpr const char* kHoldPromptText =
    "For HNZ-58, press and hold the the Pendant button.\r\n"
    "For HNZ-59, press and hold the the 3rd (from left) Pendant button.\r\n"
    "Press Ok when ready.\r\n";
inline const QString kHoldPrompt = QString::fromLatin1(kHoldPromptText);
inline const QString kReleasePrompt = QStringLiteral("Release Pendant button.");

// One ping of 10 ticks; when it goes unanswered, the press-and-hold prompt.
// Then up to five pings of 10 ticks, stopping at the first answer, and the
// release prompt when the first ping was unanswered. True when a ping of the
// five was answered. Shows no message when none was.
bool WakePendant(const PendantHooks& hooks);

// Whether a model at a firmware version speaks in data blocks (HNZ-59 from
// 2.2, HNZ-58 from 2.5).
bool BlockMode(const QString& model, double version);
// The capcode rows of a model: HNZ-58 3, HNZ-59 4, any other 0.
int CapcodeRows(const QString& model);

// Whether the test transmission is offered for a model at a firmware
// version: HNZ-58 from 2.4, HNZ-59 from 2.11, any other model always.
bool TestTransmissionSupported(const QString& model, double version);

// The baud rate and pager type digit of the per-setting words, and back.
int SettingDigit(const QString& baud, const QString& pagerType);
QString DigitBaud(const QString& digit);
QString DigitPagerType(const QString& digit);

// Reads the connected pendant into the window. True when a device answered,
// was accepted and the reads ran to their end.
bool ReadDeviceSettings(FormView& view, const PendantHooks& hooks);

// Writes what the user opened or checked. True after "Done !" (a device
// answered and was accepted); a write that is not acknowledged marks its step
// failed and sets `programmingFailed`, and the run goes on.
bool ProgramDeviceSettings(FormView& view, const PendantHooks& hooks, bool& programmingFailed);

}  // namespace pendant
