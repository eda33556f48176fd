#pragma once

// The time a line at the given rate needs for its bytes (10 bits a byte:
// start, 8 data, stop), in milliseconds: the yardstick of every transfer
// benchmark.
inline double LineMs(long long bytes, double baud = 115200.0) {
    return bytes * 10.0 / baud * 1000.0;
}
