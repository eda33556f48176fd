#pragma once

#include <QSize>
#include <QStringList>

class QWidget;

// The named controls of a window that the window or a parent panel cuts off:
// every control visible in the window must lie inside its parent (and so
// inside the client area). Controls inside scrolling views and tool bars are
// placed by those and not looked at; `allowed` names controls that stand
// outside on purpose (a panel moved by a scroll bar). A control wholly left of
// or above its parent is kept out of sight on purpose and not looked at.
// Each entry reads "name x,y wxh in parent wxh".
QStringList ControlsCutOff(QWidget* window, const QStringList& allowed = {});

// The outer size in pixels a window has with the designed frame.
QSize DesignOuterPixels(const QWidget* window);
