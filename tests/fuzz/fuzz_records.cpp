// Every record kind decoded from any bytes and encoded again gives the same
// bytes back, and the texts of its fields convert without fault.

#include "FuzzInput.h"
#include "data/ChannelTable.h"
#include "data/DeviceEventFiles.h"
#include "data/GatewayFiles.h"
#include "data/MessageFiles.h"
#include "data/ScheduleFiles.h"
#include "data/ScheduledPages.h"
#include "data/Settings.h"

namespace {

// Any byte string, whatever its size, must decode and re-encode to exactly kRecordLength<R> bytes:
// the input cut to that length, or padded with zero bytes. With a length of 200, a 5-byte input
// expects those 5 bytes then 195 zeros, and a 250-byte input expects its first 200.
template <class R>
void RoundTrip(const QByteArray& bytes) {
    const QByteArray whole = bytes.left(kRecordLength<R>).leftJustified(kRecordLength<R>, '\0');
    const R record = DecodeRecord<R>(bytes);
    FUZZ_CHECK(EncodeRecord(record) == whole);
    // Decoding the encoding and encoding again must give the same bytes, so a record read from a
    // file is stable.
    FUZZ_CHECK(EncodeRecord(DecodeRecord<R>(EncodeRecord(record))) == whole);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    // Values 0 to 17 pick one record type each; 18 falls to the default branch.
    const int kind = input.ConsumeIntegralInRange(0, 18);
    // The rest is taken as raw bytes rather than text, so every byte value reaches the decoders.
    const std::string rest = input.ConsumeRemainingBytesAsString();
    const QByteArray bytes = QByteArray::fromStdString(rest);
    switch (kind) {
        case 0:
            RoundTrip<ChannelRecord>(bytes);
            break;
        case 1:
            RoundTrip<DeviceRecord>(bytes);
            break;
        case 2:
            RoundTrip<EventRecord>(bytes);
            break;
        case 3:
            RoundTrip<SubscriberRecord>(bytes);
            break;
        case 4:
            RoundTrip<SubscriberGroupRecord>(bytes);
            break;
        case 5:
            RoundTrip<WirelessActivationRecord>(bytes);
            break;
        case 6:
            RoundTrip<AlarmMessageRecord>(bytes);
            break;
        case 7:
            RoundTrip<MessageTextRecord>(bytes);
            break;
        case 8:
            RoundTrip<FreeTextMessageRecord>(bytes);
            break;
        case 9:
            RoundTrip<WirelessMessageRecord>(bytes);
            break;
        case 10:
            RoundTrip<LegacyAlarmMessageRecord>(bytes);
            break;
        case 11:
            RoundTrip<LegacyWirelessMessageRecord>(bytes);
            break;
        case 12:
            RoundTrip<WeeklyToneRecord>(bytes);
            break;
        case 13:
            RoundTrip<CalendarToneRecord>(bytes);
            break;
        case 14:
            RoundTrip<DailyTemplateEvent>(bytes);
            break;
        case 15:
            RoundTrip<WeeklyAssignment>(bytes);
            break;
        case 16:
            RoundTrip<CalendarAssignment>(bytes);
            break;
        case 17:
            RoundTrip<ScheduledPageRecord>(bytes);
            break;
        default: {
            // The settings record has its own codec.
            const QByteArray whole =
                bytes.left(kSettingsRecordLength).leftJustified(kSettingsRecordLength, '\0');
            // The settings codec gets the already cut and padded bytes, so only the fixed length
            // is exercised here.
            const SettingsRecord settings = DecodeSettingsRecord(whole);
            FUZZ_CHECK(EncodeSettingsRecord(settings) == whole);
            // The conversions of the older layouts never fail either.
            UpgradeAlarmMessage(DecodeRecord<LegacyAlarmMessageRecord>(bytes));
            UpgradeWirelessMessage(DecodeRecord<LegacyWirelessMessageRecord>(bytes));
            break;
        }
    }
    return 0;
}
