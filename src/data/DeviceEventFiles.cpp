/*
 * Creates empty default device and event files and converts a device file into an event file.
 * Conversion reads up to 999 device records, maps each through DeviceToEvent into a 999-slot event
 * table, and only then writes Events/<base>.eve with <base>.bak as the backup path. One record
 * that cannot be converted ends the whole conversion before anything is written.
 */
#include "data/DeviceEventFiles.h"

#include <vector>

#include "data/DataFolders.h"
#include "data/RecordFile.h"

namespace {

// Writes count cleared records as the default file of a kind, unless its
// folder is missing or the file already holds a table.
template <class R>
void CreateDefaultFile(TableKind kind, int count) {
    // Returns silently when the folder is missing or the file already exists, so a default file is
    // never overwritten.
    if (!data::FolderExists(KindFolder(kind))) return;
    const QString path = DefaultFilePath(kind);
    if (data::FileExists(path)) return;
    // Every record is the same encoding of a default-constructed record.
    const std::vector<QByteArray> records(std::size_t(count), EncodeRecord(R{}));
    if (!data::RecordFile(path, kRecordLength<R>).WriteAll(records, QString()).Ok())
        data::ShowUnableToCreate(path);
}

// Maps a device's baud code to the pager digit of the event settings; any code but '1' or '2'
// gives '0'.
char PagerBaudDigit(char baud) {
    switch (baud) {
        case '1':
            return '1';
        case '2':
            return '2';
        default:  // "5" (512 baud) and anything else
            return '0';
    }
}

// Mode codes outside '0' to '3' become '0'.
char PagerModeDigit(char mode) { return mode >= '0' && mode <= '3' ? mode : '0'; }

// Event type and settings digits of a used device slot, by device type.
struct TypeRule {
    char typeCode;
    int16_t eventType;
    const char* settings;  // nullptr: built from the pager fields or the phone
};

// A type code not listed here leaves EventType 0 and empty settings, which are then padded with
// '0'.
const TypeRule kTypeRules[] = {
    {'0', 8, nullptr},        {'1', 8, nullptr},
    {'2', 8, nullptr},        {'3', 8, nullptr},
    {'4', 1, "211000000000"}, {'6', 7, "00172000"},
    {'7', 9, nullptr},        {'8', 4, "99119017001005000000000"},
    {'9', 6, "01122100550"},
};

// Reached only for the pager types '0' to '3', the listed types with no fixed settings other than
// '7'.
char PagerKindDigit(char typeCode) {
    switch (typeCode) {
        case '0':
            return '0';
        case '3':
            return '2';
        default:  // "1" numeric and "2" tone-only
            return '1';
    }
}

}  // namespace

void CreateDefaultDeviceFile() { CreateDefaultFile<DeviceRecord>(TableKind::Device, kDeviceSlots); }

void CreateDefaultEventFile() { CreateDefaultFile<EventRecord>(TableKind::Event, kEventSlots); }

bool DeviceToEvent(const DeviceRecord& device, EventRecord& event) {
    event = EventRecord{};
    bool used = false;
    // An ID above 900 sets EventType 8 but leaves the record unused, so it returns with that type;
    // ID 0 is always unused.
    if (device.DeviceID > 900)
        event.EventType = 8;
    else if (device.DeviceID != 0)
        used = device.InUse;

    event.EventMode.SetBytes("0");
    event.Settings.Blank();
    event.Message.Blank();
    event.Reserved321.Blank();
    if (!used) return true;

    const char typeCode = device.TypeCode.bytes[0];
    event.EventID = device.DeviceID;
    event.Description.SetBytes(device.Description.Raw());
    event.Code = device.Code;
    event.EventMode.SetBytes("2");
    event.InUse = true;

    QByteArray settings;
    // Reset before matching so an unlisted type code ends with type 0.
    event.EventType = 0;
    for (const TypeRule& rule : kTypeRules) {
        if (rule.typeCode != typeCode) continue;
        event.EventType = rule.eventType;
        if (rule.settings) {
            settings = rule.settings;
        } else if (typeCode == '7') {
            const QByteArray phone = device.DialOutPhone.TrimmedBytes();
            if (phone.size() > 12) return false;
            // Example: a phone "12345" is padded with blanks to 12 characters, then "010" is
            // appended, giving 15 characters before the padding to 24.
            settings = phone.leftJustified(12, ' ') + "010";
        } else {
            // Example: type '1', baud '2', mode '3' build "1230", later padded with '0' to 24
            // characters.
            settings.append(PagerKindDigit(typeCode));
            settings.append(PagerBaudDigit(device.BaudCode.bytes[0]));
            settings.append(PagerModeDigit(device.ModeCode.bytes[0]));
            settings.append('0');
        }
        break;
    }
    // Type '9' still gets its rule's type and settings; only InUse is cleared.
    if (typeCode == '9') event.InUse = false;  // intercom stations are not events
    event.Settings.SetBytes(settings.leftJustified(24, '0'));
    return true;
}

bool ConvertDeviceFileToEventFile(const QString& devicePath, QString& eventPath) {
    const data::RecordFile deviceFile(devicePath, kRecordLength<DeviceRecord>);
    if (!deviceFile.Exists()) return false;

    std::vector<QByteArray> records;
    const data::FileResult read = deviceFile.ReadAll(records, kDeviceSlots);
    if (!read.Ok()) {
        data::ShowReadFailure(devicePath, read);
        return false;
    }
    std::vector<EventRecord> events(kEventSlots);
    for (std::size_t k = 0; k < records.size(); ++k)
        if (!DeviceToEvent(DecodeRecord<DeviceRecord>(records[k]), events[k])) return false;

    const QString folder = KindFolder(TableKind::Event);
    // The Events folder is created when missing; a failure shows the conversion message.
    if (!data::MakeFolder(folder).Ok()) {
        data::ShowUnableToConvert(devicePath);
        return false;
    }
    // Example: ".../Devices/Site.dev" gives "Site", so the event file is Events/Site.eve and its
    // backup Events/Site.bak.
    const QString fileName = devicePath.mid(devicePath.lastIndexOf(u'/') + 1);
    const QString base = folder + u'/' + data::PathWithoutExtension(fileName);
    const QString path = base + QStringLiteral(".eve");
    const data::FileResult written = data::RecordFile(path, kRecordLength<EventRecord>)
                                         .WriteAll(EncodeRecordTable(events), base + ".bak");
    if (!written.Ok()) {
        data::ShowUnableToConvert(devicePath);
        return false;
    }
    // eventPath is set only on success; every failure leaves it unchanged.
    eventPath = path;
    return true;
}
