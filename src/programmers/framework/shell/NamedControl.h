#pragma once

#include <QString>

#include "platform/AccessibleNames.h"

// Gives a control its name (its objectName, by which code and tests find it) and its
// accessible name: the caption given, or the name, read as a caption is read
// ("&&" as "&", a single "&" dropped, blanks folded).
template <class W>
W* NamedControl(W* widget, const QString& name, const QString& accessible = QString()) {
    widget->setObjectName(name);
    widget->setAccessibleName(
        platform::AccessibleCaption(accessible.isEmpty() ? name : accessible));
    return widget;
}
