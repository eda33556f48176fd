#pragma once

#include <QtGlobal>

// The most memory the test process has held so far (its peak resident set),
// in bytes. A test that must stay within bounded memory compares it before
// and after.
qint64 PeakMemoryBytes();
