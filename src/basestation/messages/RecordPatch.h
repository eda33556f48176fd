#pragma once

// Writes some records of a record file by replacing the file whole: a copy
// of it with the records patched in at their places, so the file is never
// left half written (data::PatchFile). A record past the end grows the file
// (the gap, if any, is zero bytes). A missing file is an access failure.

#include <QByteArray>
#include <QString>
#include <utility>
#include <vector>

#include "data/FileLayer.h"

// Record numbers count from 1.
using NumberedRecords = std::vector<std::pair<qint64, QByteArray>>;
data::FileResult PatchRecords(const QString& path, int recordLength,
                              const NumberedRecords& records);
