#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// The About window: the program's name and version, the connected device
// and the list of supported models. It only displays; "&Ok" closes it.
class KX_SYS_About : public QWidget {
    Q_OBJECT
  public:
    explicit KX_SYS_About(QWidget* parent = nullptr);

    QPlainTextEdit* txtAbout;
    QPlainTextEdit* txtSystemInfo;
    QPlainTextEdit* txtComatibleDevices;
    QPushButton* cmdOk;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    bool placed_ = false;
};
