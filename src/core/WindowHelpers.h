#pragma once

#include <QFont>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QScreen;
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

// The room a window's frame takes around its client area (pixels): the
// frame the window system draws, and never less than the designed frame (a
// 3-pixel border, the caption above), so that a window placed before it is
// framed, or framed more thinly, still keeps its title bar on the screen.
QMargins FrameRoom(const QWidget* window);

// Where the client area of a window goes below the main window (pixels):
// its frame, `frame` around `client`, placed by BelowMainFormPosition on the
// work area (the screen less its task bars).
QPoint ClientBelowMainForm(const QRect& workArea, const QRect& mainFrame, const QSize& client,
                           const QMargins& frame);

// Places a window below the registered main window (nothing without one),
// frame and title bar on the work area of the main window's screen.
void PositionBelowMainForm(QWidget* form);

// A window's frame moved onto the work area: in from the right and bottom
// edges, then from the left and top ones, so that a frame larger than the
// work area keeps its title bar and left edge on it.
QRect FrameOnWorkArea(const QRect& frame, const QRect& workArea);

// The screen a window stands on; the primary screen for a window not yet
// placed on one (or none).
QScreen* ScreenOf(const QWidget* window);

// Moves a window whose frame (FrameRoom around its client area) leaves the
// work area of its screen back onto it; a window on the work area stays.
void KeepFrameOnWorkArea(QWidget* window);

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
