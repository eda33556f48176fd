#pragma once

#include <QString>
#include <functional>

class QPushButton;
class QWidget;

// The production commands of the form-style programmers (buttons, pendants,
// clocks, transmitters), as data: each window gives its texts, words, wake
// pattern and focus.

// How a factory reset wakes the device before it identifies it.
struct ResetWake {
    // A first ping of this many ticks before the wakes (0: none). When it
    // goes unanswered, `holdPrompt` (if any) is shown first, and once a later
    // wake is answered "Release Pendant button." follows.
    int firstPingTicks = 0;
    const char* holdPrompt = nullptr;
    int pings = 5;  // wakes, stopping at the first answered
    int pingTicks = 10;
    // No wake answered: the communication message, or nothing.
    bool silentWhenAbsent = true;
};

struct FormResetSpec {
    const char* question = "Are you sure you want to reset the device to the factory defaults?";
    ResetWake wake;
    int wordTicks =
        40;  // the window's reset word (from its service settings) is sent with these ticks
    int pauseTicks = 10;  // after the word, acknowledged or not
    // After the device acknowledged the reset: the window's boxes back to
    // their factory state.
    std::function<void()> acknowledged = {};
    QWidget* askFocus = nullptr;  // before the question and when it is declined
    QWidget* endFocus = nullptr;  // after the reset
};

// What a failed wake does in a transmission test.
enum class TestPingFailure { MarkStepFailed, CommunicationError };

struct TestTransmissionSpec {
    // The parameter of "TT" that starts the test, and the one that ends it.
    std::function<QString()> start;
    QString stop = QStringLiteral("0");
    // The text shown (Cancel only, closing itself after 30 s) while it runs.
    std::function<QString()> message;
    // The firmware gate on the identified device (empty: every device), and
    // what a device it refuses gets (empty: the not-supported message).
    std::function<bool()> supported = {};
    std::function<void()> refusal = {};
    QPushButton* button = nullptr;  // disabled while the test runs
    QWidget* focus = nullptr;       // the focus before and after
    bool disableWindow = false;
    TestPingFailure pingFailure = TestPingFailure::MarkStepFailed;
};

inline constexpr int kTestTransmissionMs = 30000;
