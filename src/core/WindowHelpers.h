#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QWidget;

// Tahoma 8.25, the font every window is designed in.
QFont DesignFont(bool bold = false);

// Moves the focus to a control only when it is enabled and visible; does
// nothing otherwise (also for a null control).
void SetFocusSafe(QWidget* control);

// The main window registers itself here when it is built, so that child
// windows can place themselves below it. A null window clears it.
void SetMainFormForPlacement(QWidget* mainForm);
QWidget* MainFormForPlacement();

// Where a window goes below the main window, all in twips: horizontally
// centred on the main window and 100 twips below it, kept on the screen with
// 750 twips free above the screen bottom; a coordinate of 0 or less gives 100.
QPoint BelowMainFormPosition(const QRect& mainFormTwips, const QSize& formTwips,
                             const QSize& screenTwips);

// Places a window below the registered main window (nothing without one).
void PositionBelowMainForm(QWidget* form);

// The rectangle the task bar keeps on a screen: the strip between the screen's
// full and available geometry (pixels); empty when nothing is kept.
QRect TaskbarRect(const QRect& screen, const QRect& available);

// Height in pixels of the task bar's rectangle on the primary screen. A task
// bar that hides itself keeps no strip, so it reads as 0 either way.
int GetTaskbarHeight(bool zeroWhenAutoHide);

// Shows the folder browser with Title, starting at InitialFolder; the chosen
// folder's path, or "" when the user cancels.
QString BrowseForFolder(QWidget* owner, const QString& title, const QString& initialFolder);

// Makes a text box a password box: "*" for each character, at most maxLength
// characters.
void MakePasswordBox(QLineEdit* box, int maxLength);

// Places the check box that switches a frame on in the blanks that open the
// frame's caption: the box ends just before the caption's first letter, in
// whatever font and style the caption is drawn.
void PlaceOverTitleBlanks(QGroupBox* frame, QCheckBox* check);
