#pragma once

// The rules of the custom alerts list that do not need a window: how the
// rows are captioned and numbered by the window that opened the list, the
// range of first alert IDs by model, the ID limit, which listed files count
// as duplicates of a new one, and the memory configuration value of the
// "?MC" and "PMC" words.

#include <QString>
#include <QStringList>
#include <vector>

namespace alerts {

// The device programmer windows whose alerts are numbered from 11; every
// other opener (the base-station windows, the data receiver) numbers them
// from 1.
struct AlertOpener {
    const char* windowName;
    int captionBase;
};
const std::vector<AlertOpener>& AlertOpeners();

// The base-station windows (system and messages window): the device on the
// line is then the paging station.
bool OpenedByBaseStation(const QString& openerName);

// The number the first row's caption carries for an opener: 11 or 1.
int CaptionBase(const QString& openerName);

// "Alert " + the two-digit number + " (Custom)" of the row at `index`
// (counted from 0).
QString AlertRowCaption(int index, const QString& openerName);

// The models that number their alerts from 1 (and accept IDs up to the slot
// count); every other model numbers from 11.
bool NumbersAlertsFromOne(const QString& model);

// The system-events base station: one undivided alert memory.
bool HasUndividedMemory(const QString& model);

// The first alert IDs the selected model offers: 01-64, 01-99 or 11-74.
struct AlertIdRange {
    int first;
    int last;
};
AlertIdRange FirstAlertRange(const QString& selectedModel);

// The ID of the row at `position` (counted from 0) as two digits.
QString AlertIdText(int firstId, int position);

// Whether the IDs still fit below maxId: with `adding`, the ID the next row
// would get; otherwise the last row's ID.
bool AlertIdsFit(int firstId, int rows, int maxId, bool adding);

// The highest first ID with which `rows` rows fit.
int HighestFittingFirstId(int maxId, int rows);

// The rows (counted from 0, in order) whose file is `path` and whose match
// counts as a duplicate: every match when adding; when editing, a match on
// another row than the selected one, and any match after one has counted.
std::vector<int> CountedDuplicates(const QStringList& paths, const QString& path, bool adding,
                                   int selectedRow);

// The length of the "?MC" value: 10 for the undivided memory, else 6.
int MemoryValueLength(const QString& selectedModel);

// The configuration value: the memory size in kilobytes as four digits and
// the partition count as two ("409616").
QString MemoryConfigurationValue(int memoryKb, int partitions);

// The memory size a "?MC" value gives: the whole value for the undivided
// memory, else its first four characters; 0 when they are not a number.
double MemorySizeOf(const QString& value, bool undivided);

}  // namespace alerts
