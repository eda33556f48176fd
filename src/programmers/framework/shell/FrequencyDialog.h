#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

#include "programmers/framework/device/ProgrammerIdentity.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

// The frame both frequency dialogs share: fixed dialog centred on its
// opener, a tool bar repeating its buttons, the frequency boxes with their
// key filter and leave rule, Enter as Tab, Esc and the close box cancel,
// help at 106120, and the opener's button focused when it closes.
class FrequencyDialog : public QWidget {
    Q_OBJECT
  public:
    // The window that opened the dialog.
    QPointer<QWidget> mLoadingForm;

    QToolBar* tlbMenu;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;
    std::vector<QLineEdit*> txtSecFrequency;
    std::vector<QLabel*> lblSecFrequency;

  protected:
    FrequencyDialog(QWidget* loadingForm, const char* name, const char* caption, int width,
                    int height, std::vector<ToolbarButtonDecl> toolbar);
    // Adds a frequency box with its label at a place in twips; the box
    // stands `labelWidth` twips right of the label.
    QLineEdit* AddBox(const QString& label, int left, int top, int labelWidth);
    // The button focused on the opener when the dialog closes.
    virtual QWidget* OpenerButton() = 0;
    // Runs the button a tool-bar key names.
    void RunKey(const QString& key);

    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::vector<ToolbarButtonDecl> toolbar_;
};
