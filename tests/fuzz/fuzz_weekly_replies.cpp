// Weekly schedule event replies of every model group: any payload parses
// without fault, and an entry read encodes at its group's width.

#include "FuzzInput.h"
#include "basestation/weekly/WeeklyEventCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const auto group = static_cast<WeeklyGroup>(input.ConsumeIntegralInRange(0, 3));
    const int index = input.ConsumeIntegralInRange(0, 335);
    const bool extended = input.ConsumeBool();
    const QString payload = RestText(input);
    WeeklyToneRecord entry;
    if (ParseWeeklyToneReply(payload, index, group, extended, entry)) {
        const QString line = EncodeWeeklyToneEvent(entry, index, group);
        const int width = group == WeeklyGroup::PaDevice ? 13
                          : group == WeeklyGroup::Other  ? 16
                                                         : 15;
        FUZZ_CHECK(line.size() == width);
    }
    return 0;
}
