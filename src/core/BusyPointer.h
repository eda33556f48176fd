#pragma once

// The program-wide mouse pointer is a state, not a counter: either the
// hourglass (busy) or the default arrow. Showing the hourglass twice and the
// arrow once gives the arrow.
namespace pointer {
enum Shape : int { kDefault = 0, kHourglass = 11 };
}

void ShowBusyPointer();
void ShowDefaultPointer();

// The pointer in force now, and setting it back to a value read earlier.
int ScreenPointer();
void SetScreenPointer(int shape);
