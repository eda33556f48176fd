#pragma once

#include <QPointer>
#include <QWidget>

class EscapeKey;

// The operations a window runs (a device exchange, a file operation): while
// one runs the window is disabled and Esc no longer closes it; both come back
// when the last one ends, so operations nest. The window refuses to close
// while Running().
class WindowBusy {
  public:
    explicit WindowBusy(QWidget* window) : window_(window) {}
    void SetEscapeKey(EscapeKey* key) { escape_ = key; }

    void Begin();
    void End();
    bool Running() const { return depth_ > 0; }

    // One operation, from its construction to its end.
    class Scope {
      public:
        explicit Scope(WindowBusy& busy) : busy_(busy) { busy_.Begin(); }
        ~Scope() { busy_.End(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        WindowBusy& busy_;
    };

  private:
    QPointer<QWidget> window_;
    EscapeKey* escape_ = nullptr;
    int depth_ = 0;
    bool wasEnabled_ = true;
};
