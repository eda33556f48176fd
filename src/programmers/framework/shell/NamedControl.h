#pragma once

#include <QString>

// Gives a control its name (its objectName, the name the Parts use) and its
// accessible name: the caption given, or the name, without access-key marks.
template <class W>
W* NamedControl(W* widget, const QString& name, const QString& accessible = QString()) {
    widget->setObjectName(name);
    widget->setAccessibleName(
        QString(accessible.isEmpty() ? name : accessible).remove('&').trimmed());
    return widget;
}
