#pragma once

#include <QString>
#include <functional>
#include <vector>

class QWidget;

// A form-style window's controls as a table: each row names a control, its
// kind, caption, container and place, and the window builds them all with
// one call. Rows come in creation (tab) order.

enum class FormControlKind { Frame, Panel, Label, TextBox, Combo, CheckBox, Button, Shared };

struct FormControlPlace {
    FormControlKind kind;
    const char* name;
    const char* caption;  // a box's accessible name
    const char* parent;   // a control built before it, or the window's details panel
    int left;             // twips, within the parent
    int top;
    int width;
    int height = 0;               // 0: the kind's height
    const char* buddy = nullptr;  // a label: the control its access key moves to
};

struct FormLayoutStyle {
    // Captions of frames, labels and check boxes in bold.
    bool boldCaptions = false;
    // A control the window builds itself (a list with a behaviour of its
    // own); null: the kind's plain control.
    std::function<QWidget*(const FormControlPlace& place, QWidget* parent)> make;
};

// Builds the controls of `places` under `window`: each named (objectName and
// accessible name from its caption) and placed; a label reads as its current
// text and gives its buddy its access key. A `Shared` row is a control the
// window already has (found by name): it is moved into its container, takes
// the caption and is shown. `details` is the container the name "pbxDetails"
// stands for.
void BuildFormControls(QWidget* window, QWidget* details,
                       const std::vector<FormControlPlace>& places,
                       const FormLayoutStyle& style = {});
