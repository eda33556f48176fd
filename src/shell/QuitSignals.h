#pragma once

// Ends the program through its event loop when the system asks it to stop
// (SIGTERM, SIGINT, SIGHUP), so it ends as a quit does: the main window's
// orderly end runs and the instance lock is released. The handler only
// writes a byte into a pipe; the event loop reads it.

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

class QuitSignals : public QObject {
  public:
    // Installs the handlers; a signal the program was started with ignored
    // (nohup, a background job) stays ignored. A signal then runs `stop` from
    // the event loop; by default every running event loop is told to end.
    explicit QuitSignals(std::function<void()> stop = {});
    // Puts the former handlers back.
    ~QuitSignals() override;
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // True once a stop signal came: the main loop should not be started any
    // more.
    bool Received() const { return received_; }

  private:
    void OnSignal();

    std::function<void()> stop_;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    bool received_ = false;
};
