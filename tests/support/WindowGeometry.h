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

// Whether a composite control (a list, a tool bar, a combo) places the
// widget; the scroll area of a window smaller than designed does not count,
// it holds the window's controls as they were placed.
bool PlacedByItsParent(const QWidget* widget);
// Whether the widget is the scroll area of a window smaller than designed,
// one of its parts (viewport, scroll bars) or the client it scrolls.
bool PartOfWindowScrolling(const QWidget* widget);

// The outer size in pixels a window has with the designed frame.
QSize DesignOuterPixels(const QWidget* window);
