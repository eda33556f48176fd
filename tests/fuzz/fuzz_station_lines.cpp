// A base station's device and event replies and records from any file: any
// line parses without fault, and a record read either way builds an upload
// text that stays one line.

#include "FuzzInput.h"
#include "basestation/system/StationRecordLines.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    static const char* const kModels[] = {"KR6285", "KR6255", "KR6155", "KR8285", "KR6235"};
    const QString model = OneOf(input, kModels);
    const bool event = input.ConsumeBool();
    const bool fromFile = input.ConsumeBool();
    const QString line = RestText(input);
    if (fromFile) {
        const QByteArray bytes = platform::ToCp1252(line);
        FUZZ_CHECK(!BuildEventUploadBytes(DecodeRecord<EventRecord>(bytes)).contains('\r'));
        const QByteArray device = BuildDeviceUploadBytes(DecodeRecord<DeviceRecord>(bytes), model);
        FUZZ_CHECK(!device.contains('\r') && !device.contains('\n'));
    } else if (event) {
        if (const std::optional<EventRecord> record = ParseEventReply(line)) {
            const QByteArray text = BuildEventUploadBytes(*record);
            FUZZ_CHECK(!text.contains('\r'));  // the upload stays one line
        }
    } else {
        const DeviceRecord device = ParseDeviceReply(line, model);
        const QByteArray text = BuildDeviceUploadBytes(device, model);
        FUZZ_CHECK(text.isEmpty() || text.size() == kDeviceTextLength);
        PagerTypeText(line, true, model);
        PagerTypeText(line, false, model);
        PagerModeText(line, true);
        PagerFormatText(line, true);
    }
    LeadingNumber(line.toLatin1());
    return 0;
}
