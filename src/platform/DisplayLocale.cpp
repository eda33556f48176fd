/*
 * Returns the default locale, or US English when that locale's language is C.
 */
#include "platform/DisplayLocale.h"

namespace platform {

QLocale DisplayLocale() {
    const QLocale locale;
    if (locale.language() == QLocale::C) return QLocale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

}  // namespace platform
