#pragma once

#include <QString>
#include <functional>

// Continuous programming: after a successful run the installer swaps the
// device on the line and the same settings go into the next one. Each cycle
// waits for the programmed device to go away, then for the next one to
// answer, and programs it; the cycles end with a time-out, a failed run or a
// refused device.

// The colours of the waiting texts.
enum class StatusColour { Normal, DarkRed, DarkGreen };

// What the cycles ask of their window.
class ContinuousView {
  public:
    virtual ~ContinuousView() = default;
    // The status label shown with the text in the colour.
    virtual void SetStatus(const QString& text, StatusColour colour) = 0;
    // The label keeps its text and takes the normal colour again.
    virtual void ResetStatusColour() = 0;
    virtual void Beep() = 0;
    virtual void SetBusyPointer(bool busy) = 0;
    // The whole window; disabled from the first cycle to the end.
    virtual void EnableWindow(bool enabled) = 0;
    // The window's programming-failed flag: set by a run's unacknowledged
    // write, cleared before each further run.
    virtual bool ProgrammingFailed() const = 0;
    virtual void ClearProgrammingFailed() = 0;
};

struct ContinuousSpec {
    // The device is pinged at every multiple of this many ticks while the
    // programmed device is waited away.
    int pingEvery = 10;
    // Each cycle first identifies the device still on the line and checks it
    // against the accepted devices; a refusal ends the cycles (no beeps).
    bool reidentify = false;
    // One programming run; its result (false: cancelled or broken off).
    std::function<bool()> program;
    // Where the focus goes after a refusal (after the window is enabled).
    std::function<void()> refusalFocus = {};
};

inline constexpr int kDisconnectWaitTicks = 200;
inline constexpr int kConnectPings = 20;
inline constexpr int kContinuousPingTicks = 5;

// The cycles after a first run that returned `firstResult`. Without a
// successful first run the window is enabled at once. Returns the last run
// result (false whenever the cycles ended).
bool ProgramContinuously(ContinuousView& view, const ContinuousSpec& spec, bool firstResult);
