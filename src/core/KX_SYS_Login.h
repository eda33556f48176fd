#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QWidget;

// The administrator login window, shown modally over the main window. OK
// logs the administrator in when the password matches; the opener reads
// gAdminLoggedIn afterwards.
class KX_SYS_Login : public QDialog {
    Q_OBJECT
  public:
    explicit KX_SYS_Login(QWidget* parent = nullptr);

    // Shows the window modally and returns gAdminLoggedIn.
    static bool ShowLogin(QWidget* owner);

    QWidget* clb_Menu;
    QToolBar* tlbMenu;
    QWidget* panel;
    QLabel* lblPassword;
    QLineEdit* txtPassword;
    QLineEdit* txtDummy;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

  private:
    QAction* AddToolButton(const QString& key, const QString& caption, int icon,
                           QPushButton* target);
    void PressOk();
    void PressCancel();
};
