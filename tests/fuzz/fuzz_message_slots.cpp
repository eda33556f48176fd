// Message slot replies of every table and station model, and records from any
// file: any value parses without fault, and a record builds its write line
// (one line) or is refused.

#include "FuzzInput.h"
#include "basestation/messages/MessageSlotCodec.h"

namespace {

// Refusal, shown as an empty optional, passes. A built line passes only if its parameter holds no
// CR or LF, so the write command stays a single line.
void OneLine(const std::optional<SlotLine>& line) {
    if (line) FUZZ_CHECK(!line->parameter.contains(u'\r') && !line->parameter.contains(u'\n'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    static const char* const kModels[] = {"KR6285", "KR6255", "KR6155", "KR8285", "KR6235"};
    const QString model = OneOf(input, kModels);
    const double firmware = input.ConsumeBool() ? 1.18 : 1.0;
    // The range includes -2 and -1, so the parsers also get negative slot numbers.
    const int slot = input.ConsumeIntegralInRange(-2, 1001);
    const int table = input.ConsumeIntegralInRange(0, 4);
    const QString value = RestText(input);
    switch (table) {
        case 4: {
            // Records as a message file may hold them.
            const QByteArray bytes = platform::ToCp1252(value);
            OneLine(AlarmSlotLine(model, DecodeRecord<AlarmMessageRecord>(bytes), 1, 96));
            OneLine(TextSlotLine(QStringLiteral("C"), DecodeRecord<MessageTextRecord>(bytes)));
            OneLine(FreeTextSlotLine(DecodeRecord<FreeTextMessageRecord>(bytes)));
            OneLine(WirelessSlotLine(model, firmware, DecodeRecord<WirelessMessageRecord>(bytes)));
            break;
        }
        case 0:
            if (const auto r = ParseAlarmSlot(model, slot, value))
                AlarmSlotLine(model, *r, std::max(slot, 0), 96);
            break;
        case 1: {
            const MessageTextRecord r = ParseTextSlot(slot, value);
            TextSlotLine(QStringLiteral("C"), r);
            // The second call covers the kEditedLineForm line for the same record, under the "K"
            // prefix instead of "C".
            TextSlotLine(QStringLiteral("K"), r, kEditedLineForm);
            break;
        }
        case 2: {
            const FreeTextMessageRecord r = ParseFreeTextSlot(slot, value);
            FreeTextSlotLine(r);
            FreeTextSlotLine(r, kEditedLineForm);
            break;
        }
        // table is drawn from 0 to 4, so only value 3, the wireless table, lands here.
        default:
            if (const auto r = ParseWirelessSlot(model, firmware, slot, value)) {
                WirelessSlotLine(model, firmware, *r);
                CancelConverted(*r);
                ShownWirelessCode(*r);
            }
            break;
    }
    // These two run on every input, whichever table was chosen.
    FieldNumber(value);
    FieldNumberLong(value);
    return 0;
}
