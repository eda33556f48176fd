// The gateway's file set (.sub, .sgp, .swa) read from any bytes: a file is
// read whole or refused with one message, the records read are ones the
// program could have written into their slots, nothing past the damage is
// taken, and the file is never written.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FuzzInput.h"
#include "core/ShowMessage.h"
#include "gateway/GatewayTables.h"

namespace {

int gMessages = 0;

// Reads the file into a working table that starts as the defaults a window
// starts from; the slots a file can reach are put back afterwards.
template <class Table>
void ReadFile(const QString& path, const QByteArray& bytes, Table (*make)(),
              int (*numberOf)(const typename Table::value_type&)) {
    static const Table defaults = make();
    static Table table = defaults;
    gMessages = 0;
    const bool read = gw::ReadTableFile(path, table);
    FUZZ_CHECK(read == (gMessages == 0));
    FUZZ_CHECK(gMessages <= 1);
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly) && file.readAll() == bytes);
    // Whole records from the start only; every record read sits in its slot.
    const qsizetype whole = bytes.size() / kRecordLength<typename Table::value_type>;
    for (size_t k = 0; k < table.size(); ++k) {
        const int number = numberOf(table[k]);
        if (qsizetype(k) >= whole) {
            FUZZ_CHECK(number == numberOf(defaults[k]));
            continue;
        }
        if (EncodeRecord(table[k]) != EncodeRecord(defaults[k]))
            FUZZ_CHECK(number == 0 || number == int(k) + 1);
        table[k] = defaults[k];
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QTemporaryDir folder;
    static const bool responder = [] {
        SetMessageResponder([](const MessageRequest&) {
            ++gMessages;
            return MessageAnswer{};
        });
        return true;
    }();
    (void)responder;
    FuzzInput input(data, size);
    const int kind = input.ConsumeIntegralInRange(0, 2);
    const QByteArray bytes = RestBytes(input);
    const QString path = QDir(folder.path()).filePath(QStringLiteral("Fuzz.gw"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(bytes) == bytes.size());
    }
    switch (kind) {
        case 0:
            ReadFile(
                path, bytes, gw::DefaultSubscribers,
                +[](const SubscriberRecord& r) { return int(r.SubscriberNo); });
            break;
        case 1:
            ReadFile(
                path, bytes, gw::DefaultGroups,
                +[](const SubscriberGroupRecord& r) { return int(r.GroupNo); });
            break;
        default:
            ReadFile(
                path, bytes, gw::DefaultActivations,
                +[](const WirelessActivationRecord& r) { return int(r.ButtonNo); });
            break;
    }
    return 0;
}
