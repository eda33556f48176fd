#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "core/ShowMessage.h"

// What a check does when it fails: refuses (OK; the run does not start),
// asks (Yes/No, default No; Yes goes on, No stops) or acts without a word
// and goes on.
enum class CheckKind { Refusal, Question, Silent };

// One check of a window's Program ladder. `fails` may point at what failed
// (select a row) for the message that follows; `focus` runs after the
// message when the ladder stops there (for a silent check: when it fails).
struct ProgramCheck {
    std::function<bool()> applies;  // empty: always
    std::function<bool()> fails;
    std::function<QString()> message;
    std::function<void()> focus;
    CheckKind kind = CheckKind::Refusal;
    int icon = msg::kExclamation;
};

// Runs the checks in their order; false when one of them stopped the run.
bool PassProgramChecks(const std::vector<ProgramCheck>& checks);

// The Program checks of one option list, row by row: an unchecked row's
// Status emptied (a capcode row's "Inc. by" too); a checked row passes the
// channel confirmation when it is a channel row, then must hold a value
// (capcodes: one from 0000008 to 2097151), then a gate may uncheck it
// without a word. After a capcode list the capcode editor is left, so its
// box is validated.
struct ListCheck {
    int list = 0;
    int configurationBox = -1;  // the list is checked only with this box (-1: always)
    const char* emptyMessage = "Please select applicable value.";
    std::vector<int> mayBeEmpty = {};
    std::vector<int> channelRows = {};
    bool capcodes = false;
    std::function<bool(int row)> keeps = {};  // empty: every row is kept
};
