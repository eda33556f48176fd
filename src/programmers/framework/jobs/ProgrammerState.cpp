/*
 * Keeps the per-window-kind records and the shared secondary frequency table for the whole
 * program, apart from any window.
 */
#include "programmers/framework/jobs/ProgrammerState.h"

#include <QHash>

std::array<QString, kSecondaryFrequencyCount> gSecondaryFrequencies = [] {
    std::array<QString, kSecondaryFrequencyCount> table;
    table.fill(QStringLiteral("000.0000"));
    return table;
}();

namespace {
// A function-local static built on first call. operator[] inserts a default record for a new name.
QHash<QString, ProgrammerKindState>& States() {
    static QHash<QString, ProgrammerKindState> states;
    return states;
}
}  // namespace

ProgrammerKindState& KindState(const QString& windowName) { return States()[windowName]; }

void ResetKindStatesForTests() { States().clear(); }

void ResetSecondaryFrequencies() { gSecondaryFrequencies.fill(QStringLiteral("000.0000")); }
