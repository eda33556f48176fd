// The continuous programming cycles shown in a programmer window: the
// status label's texts and colours, the beeps, the pointer and the window
// held disabled from the first cycle to the end.
#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <optional>

#include "core/BusyPointer.h"
#include "platform/Beep.h"
#include "programmers/framework/shell/ProgrammerWindow.h"

namespace {

// Counts every beep made by any continuous view in the process and is never reset here;
// ContinuousBeepsForTests reads it.
int gContinuousBeeps = 0;

// Normal has no fixed colour: it takes the palette's button text colour for the label.
QColor StatusColourOf(StatusColour colour, const QWidget* label) {
    switch (colour) {
        case StatusColour::DarkRed:
            return QColor(0xC0, 0, 0);
        case StatusColour::DarkGreen:
            return QColor(0, 0x80, 0);
        case StatusColour::Normal:
            break;
    }
    return QApplication::palette(label).color(QPalette::ButtonText);
}

// Adapts the shared continuous-cycle driver to one window: status goes to lblInfo, the failure
// flag is the window's mProgrammingFailed, and disabling is held in a BusyGuard.
class WindowContinuousView : public ContinuousView {
  public:
    explicit WindowContinuousView(ProgrammerWindow* window) : window_(window) {}

    void SetStatus(const QString& text, StatusColour colour) override {
        Colour(colour);
        window_->lblInfo->setText(text);
        window_->lblInfo->show();
    }
    void ResetStatusColour() override { Colour(StatusColour::Normal); }
    void Beep() override {
        ++gContinuousBeeps;
        platform::Beep();
    }
    void SetBusyPointer(bool busy) override {
        if (busy)
            ShowBusyPointer();
        else
            ShowDefaultPointer();
    }
    // busy_ holds at most one guard: a second disable keeps the first guard, and enabling ends it.
    void EnableWindow(bool enabled) override {
        if (enabled)
            busy_.reset();
        else if (!busy_)
            busy_.emplace(window_);
    }
    bool ProgrammingFailed() const override { return window_->mProgrammingFailed; }
    void ClearProgrammingFailed() override { window_->mProgrammingFailed = false; }

  private:
    // Only the WindowText role of a copy of the label's palette is changed, so the label's other
    // colours stay as they were.
    void Colour(StatusColour colour) {
        QPalette palette = window_->lblInfo->palette();
        palette.setColor(QPalette::WindowText, StatusColourOf(colour, window_->lblInfo));
        window_->lblInfo->setPalette(palette);
    }

    ProgrammerWindow* window_;
    std::optional<ProgrammerWindow::BusyGuard> busy_;
};

}  // namespace

int ProgrammerWindow::ContinuousBeepsForTests() { return gContinuousBeeps; }

// The view lives only for this call, so any BusyGuard it still holds ends when the driver returns.
bool ProgrammerWindow::ProgramContinuously(const ContinuousSpec& spec, bool firstResult) {
    UseOwnAcceptedDevices();
    WindowContinuousView view(this);
    return ::ProgramContinuously(view, spec, firstResult);
}
