// The gateway's table replies ("?SN", "?SG", "?WA") stored into a slot: any
// reply is read or refused without fault, and a record read builds an upload
// frame that stays one line, so nothing a gateway answers can add a command
// to the next upload; the rows the window lists are made from it.

#include "FuzzInput.h"
#include "gateway/GatewayTables.h"

namespace {

bool OneLine(const QString& frame) { return !frame.contains(u'\r'); }

// One working table per kind; the slot an input wrote is put back after it,
// so every input starts from the same tables.
template <class Table, class Make>
Table& Working(Make make) {
    static Table table = make();
    return table;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const int kind = input.ConsumeIntegralInRange(0, 2);
    const int n = input.ConsumeIntegralInRange(1, 999);
    const int memberLimit = input.ConsumeIntegralInRange(1, 135);
    // A reply line holds no CR but its last character: the reader ends the
    // line there.
    QString reply = RestText(input);
    const bool ended = reply.endsWith(u'\r');
    reply.remove(u'\r');
    if (ended) reply += u'\r';
    const auto slot = std::size_t(n - 1);
    switch (kind) {
        case 0: {
            SubscriberTable& table = Working<SubscriberTable>(gw::EmptySubscribers);
            if (gw::StoreSubscriberReply(table, n, reply)) {
                FUZZ_CHECK(OneLine(gw::SubscriberFrame(n, table[slot])));
                gw::SubscriberRowTexts(table[slot]);
            }
            table[slot] = SubscriberRecord{};
            break;
        }
        case 1: {
            GroupRecordTable& table = Working<GroupRecordTable>(gw::EmptyGroups);
            if (gw::StoreGroupReply(table, n, reply)) {
                FUZZ_CHECK(OneLine(gw::GroupFrame(n, table[slot], memberLimit)));
                gw::GroupRowTexts(n, table[slot]);
            }
            table[slot] = SubscriberGroupRecord{};
            break;
        }
        default: {
            ActivationRecordTable& table = Working<ActivationRecordTable>(gw::EmptyActivations);
            gw::IsActivationReply(reply);
            if (gw::StoreActivationReply(table, n, reply)) {
                FUZZ_CHECK(OneLine(gw::ActivationFrame(n, table[slot])));
                gw::ActivationRowTexts(table[slot]);
            }
            table[slot] = WirelessActivationRecord{};
            gw::CallTypeFromDigit(reply.left(1));
            break;
        }
    }
    gw::SubscriberTypeText(reply.left(2));
    return 0;
}
