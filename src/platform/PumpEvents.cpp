#include "platform/PumpEvents.h"

#include <QCoreApplication>
#include <QTimer>

namespace platform {
namespace {
constexpr int kWakeBoundMs = 5;
}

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
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void PumpPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

}  // namespace platform
