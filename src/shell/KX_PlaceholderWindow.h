#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

// Stands in for a task window that is not part of the program yet: a plain
// window named after it. It behaves like the window on the main window's
// side: it is owned by its opener and, when told its opener through
// mLoadingForm, enables and focuses it when it closes.
class KX_PlaceholderWindow : public QWidget {
    Q_OBJECT
  public:
    KX_PlaceholderWindow(const QString& windowName, QWidget* loadingForm);

    QPointer<QWidget> mLoadingForm;
    QLabel* lblMessage;
    QPushButton* cmdClose;

  protected:
    void closeEvent(QCloseEvent* event) override;
};
