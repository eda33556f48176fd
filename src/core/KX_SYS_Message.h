#pragma once

#include <QDialog>

#include "core/ShowMessage.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

// The program's own message window. ShowMessage makes one for each message,
// fills it, shows it modally and destroys it.
class KX_SYS_Message : public QDialog {
    Q_OBJECT
  public:
    explicit KX_SYS_Message(QWidget* parent = nullptr);
    ~KX_SYS_Message() override;

    // Lays the window out for one message: height, icon, buttons, text,
    // caption, check box, default button and time-out.
    void Fill(const MessageRequest& request);

    // Shows the window modally, owned by and centred on the window it
    // belongs to (Owner). Returns the code of the way it closed, or 0 when it
    // went away without an answer.
    int ShowMe();

    // The window a message belongs to: the active window; when there is none
    // for a moment (a file dialog or a message just closed), the window that
    // was active last and is still there, or the nearest shown window that
    // opened it; before any window was active, the main window. Null when no
    // such window is shown.
    static QWidget* Owner();

    // Shows the window without waiting: it keeps neither the pointer nor
    // the answer, takes no focus and deletes itself once it closes.
    void ShowAsNotice();

    // The button that Escape presses in this window, or null.
    QPushButton* CancelButton() const { return cancelButton_; }

    QLabel* lblMessageText;
    QLabel* pic_Critical;
    QLabel* pic_Question;
    QLabel* pic_Exclamation;
    QLabel* pic_Information;
    QCheckBox* chkOption;
    QPushButton* cmd_Ok;
    QPushButton* cmd_Cancel;
    QPushButton* cmd_Yes;
    QPushButton* cmd_No;
    QTimer* tmrTimeOut;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    QLabel* MakeIcon(const char* name, int standardPixmap);
    QPushButton* MakeButton(const char* name, const QString& caption, int code);
    QPushButton* ButtonForCode(int code) const;
    bool HandleKey(QKeyEvent* key);
    void Finish(int code);

    QPushButton* cancelButton_ = nullptr;
    int savedPointer_ = 0;
    bool notice_ = false;
};
