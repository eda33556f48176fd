#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

// The please-wait window: one line of bold text over the window that started a
// long operation. At most one exists; the hourglass is on while it exists.
class KX_SYS_LoadingMessage : public QWidget {
    Q_OBJECT
  public:
    // The one window, created (and the hourglass shown) on first use.
    static KX_SYS_LoadingMessage* Instance();
    // True while the window exists.
    static bool Exists();
    // Destroys the window (the arrow comes back).
    static void Unload();

    // Shows Text over ParentForm. Width and Height (twips) resize the window
    // when greater than 0. Does nothing while the window is already shown.
    void ShowLoadMessage(const QString& text, QWidget* parentForm, int width, int height);

    ~KX_SYS_LoadingMessage() override;

    QLabel* lblMessage;

  private:
    KX_SYS_LoadingMessage();
    static QPointer<KX_SYS_LoadingMessage>& Current();
};

// Shows the please-wait window for the lifetime of this object; the window is
// destroyed again only by the object that made it.
class PleaseWait {
  public:
    PleaseWait(const QString& text, QWidget* parentForm);
    ~PleaseWait();
    PleaseWait(const PleaseWait&) = delete;
    PleaseWait& operator=(const PleaseWait&) = delete;

  private:
    bool made_ = false;
};
