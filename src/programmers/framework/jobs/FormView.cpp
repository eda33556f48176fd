/*
 * Reads and chooses list entries by their item data, using only the pure virtual accessors that a
 * window supplies.
 */
#include "programmers/framework/jobs/FormView.h"

std::optional<int> FormView::Code(const QString& field) const {
    const int position = Position(field);
    const std::vector<int> codes = Codes(field);
    if (position < 0 || position >= static_cast<int>(codes.size())) return std::nullopt;
    return codes[static_cast<size_t>(position)];
}

bool FormView::SelectCode(const QString& field, int code, CodeStart start) {
    // As a user would: the start entry first, then the entry of the code.
    const std::vector<int> codes = Codes(field);
    // The start is 0 only for FirstEntry on a non-empty list, else -1; with codes {7, 9} and code
    // 5, FirstEntry ends on entry 0 and NoEntry on none.
    const int first = start == CodeStart::FirstEntry && !codes.empty() ? 0 : -1;
    if (Position(field) != first) SetPosition(field, first);
    for (size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] != code) continue;
        if (Position(field) != static_cast<int>(i)) SetPosition(field, static_cast<int>(i));
        return true;
    }
    return false;
}
