#pragma once

#include <QGroupBox>
#include <vector>

#include "programmers/framework/device/BitBoxes.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;

// A combo box over the low bits of a frame's mask (the display type): its
// entries' item data are the value of those bits, and the boxes follow it
// (box i is bit i + bits). Named, captioned and placed in twips.
struct MaskComboDecl {
    const char* comboName;  // "cmbDisplayConfiguration"
    const char* labelName;  // "lblDisplayConfiguration"
    const char* caption;    // "Display Type:"
    void (*fill)(QComboBox* combo, int listIndex);
    int bits;  // how many low bits it stands for
    QRect label;
    QRect combo;
};

// How a frame of bit boxes is named and laid out (twips, inside the frame).
struct BitBoxFrameDecl {
    const char* frameName;     // "fraDeviceConfiguration"
    const char* caption;       // with the leading blanks the title box sits over
    const char* titleBoxName;  // "chkProgramDeviceConfiguration"
    const char* boxName;       // "chkDeviceConfiguration": boxes are boxName_index
    const char* clearName;     // "cmdClearDeviceConfiguration"
    const char* clearCaption;  // "Clear All", "Clear Selected"
    bool counted;              // the clear button shows "Clear Checked (n)"
    // Columns: boxes at columnLefts[column], top + line x step. A scrolling
    // column: the boxes in one column of an inner panel inside an outer
    // panel (the names) with a scroll bar.
    std::vector<int> columnLefts;
    int top;
    int step;
    int boxWidth;
    const char* outerName = nullptr;  // set for a scrolling column
    const char* innerName = nullptr;
    const char* scrollName = nullptr;
    int boxHeight = 0;                     // 0: 255
    const MaskComboDecl* combo = nullptr;  // the low bits' combo (null: none)
};

// The page of a scroll bar running 0 to 100 over an inner panel `inner`
// high seen through a viewport `viewport` high: the share of the panel the
// viewport shows, at least 1. A panel the viewport shows whole (a frame with
// no height yet among them) has no scroll range: its page is the whole 100.
int ScrollPageStep(int inner, int viewport);

// A frame of check boxes whose states travel as a mask: the frame-title box
// that decides whether the frame is programmed, the boxes from their table,
// the clear button and, for a long list, the scrolling column.
class BitBoxFrame : public QGroupBox {
    Q_OBJECT
  public:
    // `outer` is the place of the scrolling panel (unused for columns);
    // `clear` the place of the clear button.
    BitBoxFrame(QWidget* parent, const BitBoxFrameDecl& decl, const std::vector<BitBoxDecl>& boxes,
                const QRect& place, const QRect& outer, const QRect& clear);

    QCheckBox* titleBox;
    std::vector<QCheckBox*> boxes;  // by index
    QPushButton* clearButton;
    QWidget* outerPanel = nullptr;
    QWidget* innerPanel = nullptr;
    QScrollBar* scrollBar = nullptr;
    QLabel* comboLabel = nullptr;
    QComboBox* combo = nullptr;

    std::vector<bool> Bits() const;
    // The mask the frame stands for, `bitCount` bits: the combo's value in
    // the low bits, box i at bit i + the combo's bits.
    std::vector<bool> MaskBits(int bitCount = 16) const;
    // The combo and boxes from a mask (the combo: its first entry, then the
    // entry of the low bits' value).
    void SetMaskBits(const std::vector<bool>& bits);
    // "Clear All": the combo's first entry and every box unchecked.
    void ClearAll();
    // The clear button, the combo with its label and the shown boxes (their
    // checks kept); a hidden box stays disabled.
    void SetControlsEnabled(bool enabled);
    void SetBits(const std::vector<bool>& bits);
    int CheckedCount() const;
    // "Clear Checked (n)" on the clear button of a counted frame.
    void ShowCheckedCount();

  private:
    void Scroll(int value);
    const BitBoxFrameDecl& decl_;
    std::vector<bool> hidden_;  // by index: boxes declared hidden
    int hiddenLines_ = 0;       // lines of a scrolling column below its viewport
};
