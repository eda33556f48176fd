#pragma once

// The help window: the help's pages in a text browser, with the contents,
// back and forward, and a find box. One window serves the whole program
// (see Help.h); Esc or Close hides it and it keeps its history. It opens
// beside the window that asked, so that the reader sees both.

#include <QRect>
#include <QSize>
#include <QTextBrowser>
#include <QWidget>

#include "core/HelpTable.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The browser fills the contents page's topic lists from the table as it
// loads the page.
class HelpBrowser : public QTextBrowser {
  public:
    explicit HelpBrowser(QWidget* parent);
    void SetTable(const HelpTable& table) { table_ = table; }
    QVariant loadResource(int type, const QUrl& name) override;

  private:
    HelpTable table_;
};

class HelpWindow : public QWidget {
  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the window at a topic ("page#anchor", a path under the help
    // folder), raised and active. It goes beside the asking window (the
    // active one) when it would cover it, else it stays where the user left
    // it.
    void ShowTopic(const HelpTable& table, const QString& target);

    QPushButton* cmdContents;
    QPushButton* cmdBack;
    QPushButton* cmdForward;
    QLineEdit* txtFind;
    QPushButton* cmdFindNext;
    QPushButton* cmdFindPrevious;
    QPushButton* cmdClose;
    HelpBrowser* txtTopic;
    QLabel* lblStatus;

  private:
    void Place(const QWidget* asker);
    void Find(bool backward);
    void SetStatus(const QString& text);

    bool placed_ = false;
    QSize preferred_;  // the size the user chose (or the first one)
    QSize placedAt_;   // the size the last placing gave the window
};

// Where the help window's frame goes beside an asking window's frame
// `asker`, on `workArea` (all in pixels): to the right, left, below or above
// it, the first side where the whole `preferred` frame fits; else on the side
// that leaves the largest frame of at least `smallest`, made smaller to fit;
// else, when no side has that room, a frame of at least `smallest` against
// the side where it covers the least of the asker, kept on the work area.
QRect HelpFrameBeside(const QRect& asker, const QSize& preferred, const QSize& smallest,
                      const QRect& workArea);
