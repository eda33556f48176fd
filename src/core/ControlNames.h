#pragma once

// Gives a control its object name and its accessible name (the caption it
// shows, or its tip) in one step, and hands the control back so that it can
// be named where it is created.

#include <QString>

template <class W>
W* Named(W* widget, const char* name, const QString& accessible) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setAccessibleName(accessible);
    return widget;
}

// The same for a control that shows a caption: its accessible name comes
// from the caption when it is first shown (platform/AccessibleNames.h).
template <class W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
