/*
 * Runs the continuous-programming cycles after a first run. Each cycle waits for the programmed
 * device to stop answering, then waits for a new one to answer, then calls spec.program. The
 * ContinuousView shows the status, pointer, beeps and window enabling, and carries the
 * programming-failed flag between runs. Every ending except a refusal beeps three times and
 * re-enables the window.
 */
#include "programmers/framework/jobs/ContinuousProgramming.h"

#include "platform/PumpEvents.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "serial/AcceptedDevices.h"
#include "serial/DeviceConnection.h"
#include "serial/KX_SerialComm.h"
#include "serial/TickCounter.h"

namespace {

const QString kContinuousDisconnect = QStringLiteral("Disconnect Programmed Device.");
const QString kContinuousConnectNext =
    QStringLiteral("Connect Next Device... Waiting for Connection...");
const QString kContinuousTimedOut = QStringLiteral("Continuous Programming Timed Out.");
const QString kContinuousFailed = QStringLiteral("Continuous Programming Failed.");

// Pings at every multiple of `every` ticks until the device stops answering
// or the wait ends; true when it still answered at the end. A multiple
// passed while an event ran is pinged as soon as the loop comes back, once.
bool StillAnswering(int every) {
    // One session spans the whole wait, so the port stays open until return.
    DeviceSession session;
    clsDelay delay;
    delay.InitDelay(kDisconnectWaitTicks);
    int lastSlot = -1;
    while (!delay.DelayExpired()) {
        // With every = 10, ticks 0 to 9 fall in slot 0 and ticks 10 to 19 in slot 1, so one ping
        // goes out per ten ticks.
        const int slot = delay.CurrentValue() / every;
        if (slot != lastSlot) {
            lastSlot = slot;
            if (!PingDevice(kContinuousPingTicks)) return false;
        }
        platform::PumpEvents();
    }
    return true;
}

bool NextDeviceAnswers() {
    DeviceSession session;
    // Up to kConnectPings pings of kContinuousPingTicks each; the first answer ends the wait.
    for (int i = 0; i < kConnectPings; ++i) {
        if (PingDevice(kContinuousPingTicks)) return true;
        platform::PumpPendingEvents();
    }
    return false;
}

}  // namespace

bool ProgramContinuously(ContinuousView& view, const ContinuousSpec& spec, bool firstResult) {
    bool result = firstResult;
    // Without a successful first run, it returns at once with no beeps.
    if (!result) {
        view.EnableWindow(true);
        return false;
    }
    while (result) {
        view.EnableWindow(false);
        if (spec.reidentify) {
            ConnectToDevice(false, false, nullptr);
            // A refused device ends the cycles immediately, skipping the closing beeps.
            if (!CheckDetectedDevice()) {
                view.EnableWindow(true);
                if (spec.refusalFocus) spec.refusalFocus();
                return false;
            }
        }
        view.ClearProgrammingFailed();

        view.SetStatus(kContinuousDisconnect, StatusColour::DarkRed);
        view.Beep();
        view.SetBusyPointer(true);
        // A non-positive pingEvery is turned into 1, so the slot division never divides by zero.
        const bool stayed = StillAnswering(spec.pingEvery > 0 ? spec.pingEvery : 1);
        view.SetBusyPointer(false);
        view.ResetStatusColour();
        // A device still answering after the whole wait counts as a time-out.
        if (stayed) {
            result = false;
            view.SetStatus(kContinuousTimedOut, StatusColour::Normal);
            break;
        }

        view.Beep();
        view.SetStatus(kContinuousConnectNext, StatusColour::DarkGreen);
        view.SetBusyPointer(true);
        const bool next = NextDeviceAnswers();
        view.SetBusyPointer(false);
        view.ResetStatusColour();
        if (!next) {
            result = false;
            view.SetStatus(kContinuousTimedOut, StatusColour::Normal);
            break;
        }

        view.SetStatus(QString(), StatusColour::Normal);
        result = spec.program();
        // A run counts as failed when program returns false or when the window's flag shows an
        // unacknowledged write.
        if (!result || view.ProgrammingFailed()) {
            result = false;
            view.SetStatus(kContinuousFailed, StatusColour::Normal);
        }
    }
    // Reached by a break or by a failed run: three beeps, with events processed around each, then
    // the window is enabled.
    for (int i = 0; i < 3; ++i) {
        platform::PumpPendingEvents();
        view.Beep();
        platform::PumpPendingEvents();
    }
    view.EnableWindow(true);
    return result;
}
