#pragma once

#include <QString>

// The product's long name, the start of every window title.
inline const QString kProductLongName = QStringLiteral("Zorvane Programming Software (Orbek)");

// The product's short name, as the device messages name the program.
inline const QString kProductShortName = QStringLiteral("Orbek");
