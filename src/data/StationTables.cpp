/*
 * Holds the device and event tables and finds a record in either by its one-based ID: ID 3 is
 * entry 2.
 */
#include "data/StationTables.h"

std::vector<DeviceRecord> gDeviceTable;
std::vector<EventRecord> gEventTable;

namespace {
template <class R>
R* Find(std::vector<R>& table, int id) {
    if (id < 1 || id > int(table.size())) return nullptr;
    return &table[size_t(id - 1)];
}
}  // namespace

DeviceRecord* FindDeviceRecord(int id) { return Find(gDeviceTable, id); }
EventRecord* FindEventRecord(int id) { return Find(gEventTable, id); }
