#pragma once

#include <functional>

class ProgramView;

// What a frame runs: a read of the device or a programming run.
enum class RunKind { Read, Program };

// The frame every programmer window's read and programming run goes
// through: the window held by `hold` (true at the start, false on every way
// out), the status label emptied, then `body` on the watched line
// (RunOnWatchedLine: the port closed after it on every path). A device gone
// part-way ends `body` there: what it had put into the window stays, the
// status label shows "Error reading device." or "Error programming device."
// with the progress bar hidden, `whenGone` runs, and the communication
// message follows once. False when the device was gone.
bool RunInFrame(ProgramView& view, RunKind kind, const std::function<void(bool busy)>& hold,
                const std::function<void()>& body, const std::function<void()>& whenGone = {});
