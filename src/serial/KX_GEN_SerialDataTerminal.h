#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolBar;

// "Serial Data Terminal": the user types one protocol line, sends it to the
// device on the configured port and reads the answer. The log shows the
// newest entry first.
class KX_GEN_SerialDataTerminal : public QWidget {
    Q_OBJECT
  public:
    explicit KX_GEN_SerialDataTerminal(QWidget* parent = nullptr);

    // The log as written (CR LF line ends, each reply with its own CR).
    const QString& ResponseText() const { return log_; }

    QLabel* lblCommand;
    QLineEdit* txtCommand;
    QPushButton* cmdSend;
    QPlainTextEdit* txtResponse;
    QPushButton* cmdClear;
    QPushButton* cmdClose;
    QToolBar* tlbMenu;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Send();
    void AddEntry(const QString& entry);
    void EndSend();

    QString log_;
};
