#include "shell/QuitSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 3> kStopSignals = {SIGTERM, SIGINT, SIGHUP};

// The pipe's write end for the handler (-1: none), and the actions the
// handlers replaced (installed[i] false: left as it was).
volatile std::sig_atomic_t gWriteEnd = -1;
std::array<struct sigaction, kStopSignals.size()> gFormer{};
std::array<bool, kStopSignals.size()> gInstalled{};

void OnStopSignal(int) {
    const int saved = errno;
    const char byte = 1;
    if (gWriteEnd >= 0 && ::write(gWriteEnd, &byte, 1) < 0) {
        // A full pipe already holds a stop.
    }
    errno = saved;
}

}  // namespace

QuitSignals::QuitSignals(std::function<void()> stop) : stop_(std::move(stop)) {
    if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) != 0) {
        pipe_[0] = pipe_[1] = -1;
        return;
    }
    gWriteEnd = pipe_[1];
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { OnSignal(); });
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
        struct sigaction current {};
        gInstalled[i] = ::sigaction(kStopSignals[i], nullptr, &current) == 0 &&
                        current.sa_handler != SIG_IGN &&
                        ::sigaction(kStopSignals[i], &action, &gFormer[i]) == 0;
    }
}

QuitSignals::~QuitSignals() {
    if (pipe_[0] < 0) return;
    for (std::size_t i = 0; i < kStopSignals.size(); ++i)
        if (gInstalled[i]) ::sigaction(kStopSignals[i], &gFormer[i], nullptr);
    gInstalled = {};
    gWriteEnd = -1;
    notifier_.reset();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void QuitSignals::OnSignal() {
    char bytes[16];
    while (::read(pipe_[0], bytes, sizeof bytes) > 0) {
    }
    received_ = true;
    if (stop_)
        stop_();
    else
        // Every loop ends, a message's included; a loop started later
        // returns at once.
        QCoreApplication::exit(0);
}
