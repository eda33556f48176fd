// The PA controller's rows: every row's reply conversion and set-command
// conversion take any text, masks decode any reply, and a decoded mask
// encodes back to the same bits.

#include "FuzzInput.h"
#include "programmers/framework/device/BitBoxes.h"
#include "programmers/pacontroller/PaControllerRows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const int list = input.ConsumeIntegralInRange(0, 3);
    const int bits = input.ConsumeIntegralInRange(1, 16);
    const QString text = RestText(input);
    for (const RowDecl& row : PaOptionList(list).rows) {
        if (row.wire.fromDevice) row.wire.fromDevice(text);
        if (row.wire.toDevice) row.wire.toDevice(text);
    }
    const std::vector<bool> mask = DecodeMask(text, bits);
    FUZZ_CHECK(int(mask.size()) == bits);
    FUZZ_CHECK(DecodeMask(EncodeMask(mask, bits), bits) == mask);
    ChannelWireFrequency(text);
    return 0;
}
