#pragma once

// What the fuzz targets share: the input split into choices and texts, and
// a check that stops the run when a property fails.

#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>

#include "platform/Cp1252.h"

// Stops the run with a message; libFuzzer keeps the input that did it.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

// A line as it comes from the port: bytes of the Windows-1252 code page.
inline QString LineText(FuzzedDataProvider& input, size_t maxLength = 200) {
    const std::string bytes = input.ConsumeRandomLengthString(maxLength);
    return platform::FromCp1252(QByteArray::fromStdString(bytes));
}

// The rest of the input as a line.
inline QString RestText(FuzzedDataProvider& input) {
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    return platform::FromCp1252(QByteArray::fromStdString(bytes));
}

// One of the names given.
template <size_t N>
QString OneOf(FuzzedDataProvider& input, const char* const (&names)[N]) {
    return QString::fromLatin1(names[input.ConsumeIntegralInRange<size_t>(0, N - 1)]);
}
