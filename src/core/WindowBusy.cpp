/*
 * Counts nested operations: only the outermost Begin disables the window and its Esc key, and only
 * the last End restores the window's earlier state.
 */
#include "core/WindowBusy.h"

#include "core/EscapeKey.h"

void WindowBusy::Begin() {
    if (depth_++ > 0 || !window_) return;
    wasEnabled_ = window_->isEnabled();
    window_->setEnabled(false);
    if (escape_) escape_->setEnabled(false);
}

void WindowBusy::End() {
    // An End without a matching Begin leaves the depth at 0 and changes nothing.
    if (depth_ == 0 || --depth_ > 0 || !window_) return;
    window_->setEnabled(wasEnabled_);
    if (escape_) escape_->setEnabled(true);
}
