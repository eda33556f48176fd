#pragma once

#include <QComboBox>
#include <functional>
#include <vector>

class QWidget;

// A form window's controls as a table: each row is one control, created in
// table (tab) order and placed in twips inside its parent.

enum class FormControlKind {
    Frame,
    Panel,
    Label,
    TextBox,
    Combo,
    DropDownCombo,  // a WideningCombo
    CheckBox,
    Button,
    Log,     // a multi-line, read-only text
    Shared,  // a control of the programmer window's frame, moved into place
};

// One control: kind, name, caption (a box's accessible name), the control it
// is placed in ("window" for the window itself, "pbxDetails" for the details
// panel), place and width (twips); a label names the control its access key
// moves to.
struct FormControlPlace {
    FormControlKind kind;
    const char* name;
    const char* caption;
    const char* parent;
    int left;
    int top;
    int width;
    int height = 0;  // 0: the kind's height
    const char* buddy = nullptr;
};

struct FormLayoutStyle {
    // Captions of frames, labels and check boxes in bold.
    bool boldCaptions = false;
    // A control the window builds itself (a list with a behaviour of its
    // own); null: the kind's plain control.
    std::function<QWidget*(const FormControlPlace& place, QWidget* parent)> make;
};

// A list that runs `droppingDown` before its entries drop down. Given its two
// widths it is narrow, and wide while it has the focus or is dropped down.
class WideningCombo : public QComboBox {
  public:
    using QComboBox::QComboBox;
    std::function<void()> droppingDown;
    void SetWidths(int narrowTwips, int wideTwips);
    // Widens or narrows it now (a hidden list keeps its width).
    void SetWide(bool wide);
    void showPopup() override;

  protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    int narrowTwips_ = 0;
    int wideTwips_ = 0;
};

// Builds the controls of `places` under `window`: each named (objectName and
// accessible name from its caption) and placed; a label reads as its current
// text and gives its buddy its access key; the tab order is the table's. A `Shared` row is a
// control the window already has (found by name): it is moved into its container, takes the caption
// and is shown. `details` is the container the name "pbxDetails" stands for (null: the window's
// child of that name). A row whose container does not exist is skipped.
void BuildFormControls(QWidget* window, QWidget* details,
                       const std::vector<FormControlPlace>& places,
                       const FormLayoutStyle& style = {});
void BuildFormControls(QWidget* window, const std::vector<FormControlPlace>& places);

// Moves a control down, or makes it taller, by a number of twips.
void MoveDownTwips(QWidget* w, int twips);
void GrowTwips(QWidget* w, int twips);
