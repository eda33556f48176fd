#pragma once

class QWidget;

// Makes Enter act as Tab in a window: an Enter pressed in the window or any of
// its controls is dropped and a Tab is sent instead, which moves the focus to
// the next control. One shared filter serves every window that asks for it.
void EnableEnterAsTab(QWidget* window);
void DisableEnterAsTab(QWidget* window);
