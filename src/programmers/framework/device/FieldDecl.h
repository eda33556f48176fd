#pragma once

#include <QString>
#include <vector>

// One field of a form-style programmer window, as data: the control it is,
// how keys and leaving the box treat its text, whether it is one of the
// guarded radio fields, and where the read and program runs find its value.

enum class FieldKind {
    Text,         // free text
    Digits,       // a number shown zero-padded to its maximum length
    Frequency,    // "000.0000" MHz
    PlTone,       // "000.0" Hz
    ComboByCode,  // a list whose entry is chosen and written as its item data
    ComboByText,  // a list whose entry is chosen and written as its text
    CheckBox,
    Display,  // shown, never typed into
};

// What a key press may put into a text box.
enum class FieldFilter { None, Digits, Decimal };

// What happens to a text box's text when the focus leaves it.
enum class LeaveRule {
    None,
    ZeroPad,    // its numeric value in as many digits as the maximum length
    Frequency,  // empty or 0: "000.0000" silently; above 0: checked, the focus kept on refusal
    PlTone,     // its numeric value as "000.0"
    Clamp,      // its numeric value held between clampLow and clampHigh
    // Its numeric value held at most at clampHigh, then zero-padded to the
    // maximum length.
    ClampPadded,
};

// Where a run finds a field's value: a field of a data block, or a setting
// of its own (query word, reply length, write word, ticks of both).
struct FieldBinding {
    int block = 0;  // data block number; 0: none
    const char* query = nullptr;
    int replyLength = 0;
    const char* write = nullptr;
    int ticks = 0;
};

struct FieldDecl {
    const char* control;
    const char* label = nullptr;  // the label that is opened and closed with it
    FieldKind kind = FieldKind::Text;
    int maxLength = 0;  // typed characters; 0: no limit
    FieldFilter filter = FieldFilter::None;
    LeaveRule leave = LeaveRule::None;
    bool acceptsNotApplicable = false;  // a frequency box may hold "N/A"
    bool secured = false;               // opened only by the window's unlock
    int clampLow = 0;
    int clampHigh = 0;
    FieldBinding binding = {};
    // A locked frequency box is still written "000.0000" as the focus passes.
    bool formatsWhenLocked = false;
    // A frequency box that must hold a frequency while this answers true (a
    // zero is refused like any value out of range); null: never required.
    bool (*required)() = nullptr;
};

// A check box that governs other controls: they are enabled exactly while it
// is checked, and checking it moves the focus to `focus` (when given).
struct EnableRule {
    const char* check;
    std::vector<const char*> controls;
    const char* focus = nullptr;
};
