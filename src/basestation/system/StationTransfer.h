#pragma once

// Transfers of a base station's whole table over the open link: the device
// and event download loops and the uploads. The caller holds the link
// session and has woken the station; each loop calls the session's yield
// point between two records so a due scheduled page still goes out.

#include <QString>
#include <functional>
#include <vector>

#include "data/DeviceEventFiles.h"

// Called before each record with its ID (for the progress line and bar).
using TransferProgress = std::function<void(int id)>;

// Queries in a row without a usable reply after which a download gives up.
inline constexpr int kDownloadMissLimit = 3;
inline constexpr int kStationSlots = 999;
// Wait for a record's reply and for the "!FS" / "!FD" bracket, in ticks.
inline constexpr int kRecordTicks = 20;
inline constexpr int kBracketTicks = 40;
// Devices 900 and above are never sent; 901-999 are the group devices.
inline constexpr int kFirstUnsentDevice = 900;
inline constexpr int kFirstGroupDevice = 901;

// Reads the station's device table into 999 records (slot i = ID i + 1).
// A reply whose ID is below the queried ID or outside 1-999 is not stored;
// false when kDownloadMissLimit queries in a row gave no usable reply (the
// table is then incomplete and must not be used).
bool DownloadDevices(const QString& model, std::vector<DeviceRecord>& table,
                     const TransferProgress& progress = {});

// Makes records 901 to 999 the station's group devices.
void MakeGroupDevices(std::vector<DeviceRecord>& table);

// Reads the station's event table into 999 records through its cursor.
bool DownloadEvents(std::vector<EventRecord>& table, const TransferProgress& progress = {});

// Sends every sendable device (in use, below 900, not reserved) in order;
// false at the first write the station did not acknowledge.
bool UploadDevices(const QString& model, const std::vector<DeviceRecord>& records,
                   const TransferProgress& progress = {});
// True for a device record the upload sends.
bool IsSendableDevice(const DeviceRecord& device);

// "!FS", every event in use except 897 as "PEV" + its text, then "!FD" in
// every case; false at the first write the station did not acknowledge.
bool UploadEvents(const std::vector<EventRecord>& records, const TransferProgress& progress = {});
