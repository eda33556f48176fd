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

// One control: kind, name, caption, the control it is placed in ("window"
// for the window itself, "pbxDetails" for the details panel), place and width
// (twips); a label names the control it is the caption of.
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

// Creates and places the controls of `places` under `window`. Labels read as
// their current text; every other control is named by its caption. Labels
// with a buddy give it their access key. The tab order is the table's.
void BuildFormControls(QWidget* window, const std::vector<FormControlPlace>& places);

// Moves a control down, or makes it taller, by a number of twips.
void MoveDownTwips(QWidget* w, int twips);
void GrowTwips(QWidget* w, int twips);
