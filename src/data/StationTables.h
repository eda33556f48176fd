#pragma once

// The base station's device and event tables in memory, as read from the
// current device or event file: entry i holds record i + 1. The tables are as
// long as the file that filled them.

#include <vector>

#include "data/DeviceEventFiles.h"

extern std::vector<DeviceRecord> gDeviceTable;
extern std::vector<EventRecord> gEventTable;

// The record of an ID; null for an ID outside the table (0, negative, or past
// its end).
DeviceRecord* FindDeviceRecord(int id);
EventRecord* FindEventRecord(int id);
