#include "platform/PumpEvents.h"

#include <QCoreApplication>
#include <QTimer>

namespace platform {
namespace {
constexpr int kWakeBoundMs = 5;
bool gDeferInput = false;

QEventLoop::ProcessEventsFlags Flags(QEventLoop::ProcessEventsFlags base) {
    return gDeferInput ? base | QEventLoop::ExcludeUserInputEvents : base;
}
}  // namespace

void SetUserInputDeferred(bool deferred) { gDeferInput = deferred; }
bool UserInputDeferred() { return gDeferInput; }

void PumpEvents() {
    // A precise single-shot timer bounds the sleep, so a wait never hangs even
    // when no other timer is running.
    static QTimer* wake = [] {
        auto* t = new QTimer(QCoreApplication::instance());
        t->setSingleShot(true);
        t->setTimerType(Qt::PreciseTimer);
        return t;
    }();
    wake->start(kWakeBoundMs);
    QCoreApplication::processEvents(Flags(QEventLoop::WaitForMoreEvents));
}

void PumpPendingEvents() { QCoreApplication::processEvents(Flags(QEventLoop::AllEvents)); }

}  // namespace platform
