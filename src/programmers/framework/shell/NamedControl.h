#pragma once

#include <QString>

#include "platform/AccessibleNames.h"

// Gives a control its name (its objectName, by which code and tests find it) and its
// accessible name: the caption given, read as a caption is read ("&&" as "&", a
// single "&" dropped, blanks folded). Without a caption the control is named
// when it is first shown, by its label or its frame.
template <class W>
W* NamedControl(W* widget, const QString& name, const QString& accessible = QString()) {
    widget->setObjectName(name);
    if (!accessible.isEmpty()) widget->setAccessibleName(platform::AccessibleCaption(accessible));
    return widget;
}
