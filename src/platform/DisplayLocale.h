#pragma once

#include <QLocale>

namespace platform {

// The locale windows show dates, month and day names in: the user's, or US
// English where the system names no language (the C locale has no day
// letters and numbers the days instead).
QLocale DisplayLocale();

}  // namespace platform
