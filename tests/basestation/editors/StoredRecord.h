#pragma once

#include <gtest/gtest.h>

#include <QString>

#include "data/RecordFile.h"

// The record n of a file, as the tests read it back.
template <class R>
R Stored(const QString& path, int n) {
    R record;
    EXPECT_TRUE(ReadRecordAt(path, n, record));
    return record;
}
