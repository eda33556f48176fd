#pragma once

#include <QStringList>
#include <QWidget>
#include <string>

#include "support/UnnamedControls.h"

// The visible controls of a window that a screen reader finds no name for,
// joined by ", " (empty when every control is named).
inline std::string ControlsWithoutAccessibleName(QWidget* window) {
    return UnnamedControls(window).join(QStringLiteral(", ")).toStdString();
}
