/*
 * Reads the process's peak resident set through getrusage, in bytes.
 */
#include "support/PeakMemory.h"

#include <sys/resource.h>

qint64 PeakMemoryBytes() {
    struct rusage usage {};
    // A failed call yields 0.
    if (::getrusage(RUSAGE_SELF, &usage) != 0) return 0;
    return qint64(usage.ru_maxrss) * 1024;  // kilobytes on Linux
}
