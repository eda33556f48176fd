// The option rows of the list-style programmer windows (PA speaker, intercom,
// beacon and corridor lights, wired beacon, message board, DMX-588 and the
// older PA controller): every row's reply conversion takes any line, and a
// value read and written back never carries a line break into a set command.
// The settings blocks (LED display, FM radio) decode any value into their
// rows and patch it back at the same length; the channel, secondary list and
// standby message replies take any line.

#include "FuzzInput.h"
#include "programmers/framework/jobs/BlockLayout.h"
#include "programmers/framework/jobs/ListRowsIO.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/intercom/IntercomRows.h"
#include "programmers/legacy_pa_controller/LegacyPaLists.h"
#include "programmers/lights/LightTables.h"
#include "programmers/lights/WiredLightTables.h"
#include "programmers/messageboard/MessageBoardReader.h"
#include "programmers/messageboard/MessageBoardRows.h"
#include "programmers/paspeaker/PaSpeakerReader.h"
#include "programmers/paspeaker/PaSpeakerRows.h"
#include "programmers/receiver/Dmx588Rows.h"

namespace {

bool HasLineBreak(const QString& text) { return text.contains(u'\r') || text.contains(u'\n'); }

const OptionListDecl& ListOf(int family, int list) {
    switch (family) {
        case 0:
            return PaSpeakerOptionList(list % kSpkListCount);
        case 1:
            return IntercomOptionList(list % kIcmListCount);
        case 2:
            return LightOptionList(list % 4, 1);
        case 3:
            return LightOptionList(list % 4, 4);
        case 4:
            return WiredVisualList();
        case 5:
            return MessageBoardOptionList(list % 4);
        case 6:
            return Dmx588OptionList(list % kDmxListCount);
        default:
            return list % 2 ? LegacyPaCapcodeList() : LegacyPaOptionList();
    }
}

// Every row of the list converts the line both ways.
void ConvertRows(const OptionListDecl& list, const QString& line) {
    for (const RowDecl& row : list.rows) {
        QString value = line;
        if (row.wire.fromDevice) value = row.wire.fromDevice(line);
        if (row.wire.toDevice) FUZZ_CHECK(!HasLineBreak(row.wire.toDevice(value)));
        RowParameter(row.wire, row.number);
    }
}

// A block value decoded into its list and patched back keeps its length.
void BlockRoundTrip(const BlockLayout& block, const OptionListDecl& decl, const QString& value,
                    bool checkAll) {
    OptionListModel list(decl);
    DecodeBlock(block, value, &list);
    if (checkAll)
        for (int n = 1; n <= list.RowCount(); ++n) list.SetChecked(n, true);
    const QString patched = PatchBlock(block, value, &list);
    FUZZ_CHECK(patched.size() == value.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const int family = input.ConsumeIntegralInRange(0, 7);
    const int list = input.ConsumeIntegralInRange(0, 5);
    const int what = input.ConsumeIntegralInRange(0, 4);
    const bool checkAll = input.ConsumeBool();
    // A reply line never holds its own CR: the reader ends the line there.
    QString line = RestText(input);
    line.remove(u'\r');
    line.remove(u'\n');
    switch (what) {
        case 0:
            ConvertRows(ListOf(family, list), line);
            break;
        case 1:
            BlockRoundTrip(LedDisplayBlock(), PaSpeakerOptionList(kSpkLed), line, checkAll);
            BlockRoundTrip(BoardLedDisplayBlock(), MessageBoardOptionList(kBoardLed), line,
                           checkAll);
            break;
        case 2:
            BlockRoundTrip(FmRadioBlock(), PaSpeakerOptionList(kSpkFmRadio), line, checkAll);
            BlockRoundTrip(FmRadioBlock(), IntercomOptionList(kIcmFmRadio), line, checkAll);
            break;
        case 3: {
            StoreChannelReply(1 + list, line);
            const int16_t count = ParseSecondaryList(line);
            FUZZ_CHECK(count >= 0 && count <= kSecondaryFrequencyCount);
            FUZZ_CHECK(!HasLineBreak(SecondaryListParameter(count)));
            break;
        }
        default: {
            StandbyMessageFromLine(line);
            OptionListModel led(MessageBoardOptionList(kBoardLed));
            ShowStandbyMessage(&led, line);
            SoftwareConfigurationFrom(line);
            break;
        }
    }
    return 0;
}
