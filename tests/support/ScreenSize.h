#pragma once

// Tests on a screen of another size. The offscreen platform takes its screen
// size only when the test program starts, so a test for another size runs
// itself again in a new process of the same test program started on a
// screen of that size.

#include <QSize>
#include <QString>

// The size of the screen this test program runs on: 1280 x 900, or the
// "WIDTHxHEIGHT" of the environment variable ORBEK_TEST_SCREEN.
QSize TestScreenSize();

struct ScreenRun {
    bool passed = false;
    QString output;  // what the test printed there
};

// Runs the test now running once more, alone, in a new process whose screen
// is `size`, and waits for it to end.
ScreenRun RunCurrentTestOnScreen(const QSize& size);
