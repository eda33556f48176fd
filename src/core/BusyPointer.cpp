#include "core/BusyPointer.h"

#include <QApplication>
#include <QCursor>

// At most one override cursor is on the application's stack: the hourglass,
// or none for the arrow.

void ShowBusyPointer() {
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void ShowDefaultPointer() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

int ScreenPointer() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor ? pointer::kHourglass : pointer::kDefault;
}

void SetScreenPointer(int shape) {
    if (shape == pointer::kHourglass)
        ShowBusyPointer();
    else
        ShowDefaultPointer();
}
