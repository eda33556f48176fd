#pragma once

// The help window: the help's pages in a text browser, with the contents,
// back and forward, and a find box. One window serves the whole program
// (see Help.h); Esc or Close hides it and it keeps its history.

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
    // folder), raised and active.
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
    void Find(bool backward);
    void SetStatus(const QString& text);

    bool placed_ = false;
};
