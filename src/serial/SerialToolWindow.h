#pragma once

#include <QIcon>
#include <QString>
#include <functional>
#include <initializer_list>

class QPlainTextEdit;
class QPushButton;
class QToolBar;
class QWidget;

// Pieces the small serial tool windows (monitor, terminal, coverage test)
// share.

// A fixed-size dialog window of the given designed (client) size in twips,
// without minimise and maximise buttons.
void MakeFixedDialog(QWidget* window, const QString& caption, int widthTwips, int heightTwips);

// The locked multi-line log box on a grey background, with a vertical scroll
// bar, named name and heard as "Responses".
QPlainTextEdit* MakeLockedLogBox(QWidget* parent, const QString& name);

// One tool bar button: it runs the hidden command button of the same name.
// A tool row without a button is a separator.
struct ToolButtonSpec {
    QPushButton* button;  // hidden command button; its objectName keys the action
    const char* tip;
    const char* image;  // "Close" or "Help" (any key of the image source when one is given)
    const char* caption = nullptr;  // text beside the picture
    const char* key = nullptr;      // the action's objectName when it differs from the button's
};

// The picture of an image key (a main window's image lists).
using ToolImageSource = std::function<QIcon(const QString& key)>;

// The tool bar "tlbMenu" across the top of the window, one action per
// button; the actions carry the button names as objectName.
QToolBar* MakeCommandToolBar(QWidget* window, std::initializer_list<ToolButtonSpec> buttons);
// The same with the pictures taken from an image source, and captions shown
// beside them.
QToolBar* MakeCommandToolBar(QWidget* window, std::initializer_list<ToolButtonSpec> buttons,
                             const ToolImageSource& images);

// A hidden command button named name with caption; with cancel, Esc in the
// window clicks it.
QPushButton* MakeHiddenCommand(QWidget* window, const QString& name, const QString& caption,
                               bool cancel = false);

// The main window (the placement anchor, or the registered main window
// services); null while there is none.
QWidget* ToolMainWindow();

// When a tool window closes: with enable the main window is enabled; an
// enabled, visible main window gets the focus.
void RefocusMainWindow(bool enable);
