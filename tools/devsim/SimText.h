#pragma once

// Text helpers shared by the simulated devices.

#include <algorithm>
#include <cctype>
#include <string>

namespace devsim {

// The acknowledgement and the refusal every device of the family sends.
inline const std::string kAck = "*\r";
inline const std::string kRefuse = "?99\r";

// True when text holds count characters from `from` on and all are digits.
inline bool AllDigits(const std::string& text, size_t from, size_t count) {
    if (text.size() < from + count) return false;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                       text.begin() + static_cast<std::ptrdiff_t>(from + count),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// True for a text of one or more digits only.
inline bool AllDigits(const std::string& text) {
    return !text.empty() && AllDigits(text, 0, text.size());
}

// The number written in count characters from `from` on (digits checked by the caller).
inline int NumberAt(const std::string& text, size_t from, size_t count) {
    return std::stoi(text.substr(from, count));
}

// A data-block field that keeps the stored value: "X" in every character
// position, punctuation kept ("XXXXXXXXXX", "XX.XX").
inline bool IsKeepField(const std::string& field) {
    bool anyX = false;
    for (unsigned char c : field) {
        if (c == 'X')
            anyX = true;
        else if (!std::ispunct(c))
            return false;
    }
    return anyX;
}

// A number written with at least width digits, zero-filled on the left.
inline std::string ZeroPadded(int value, int width) {
    std::string s = std::to_string(value);
    if (value < 0) return s;
    return std::string(width > int(s.size()) ? size_t(width) - s.size() : 0, '0') + s;
}

}  // namespace devsim
