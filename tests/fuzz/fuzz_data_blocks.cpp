// The data blocks of the HB-8xx, the pendants and the transmitters and
// repeaters: any reply line is accepted only at a length the block takes,
// cuts into fields without fault, and the fields joined into a write stay
// one line. The per-parameter replies of the older transmitter and repeater
// firmware assemble a block text from any answers; the alignment field codec
// of the HB-8xx gives back the value it encoded.

#include "FuzzInput.h"
#include "programmers/buttons/Hb8xxBlocks.h"
#include "programmers/buttons/PendantBlocks.h"
#include "programmers/transmitter/ParameterLists.h"
#include "programmers/transmitter/TransmitterBlocks.h"
#include "programmers/transmitter/TransmitterLists.h"
#include "programmers/transmitter/TransmitterRun.h"

namespace {

bool HasLineBreak(const QString& text) { return text.contains(u'\r') || text.contains(u'\n'); }

const DataBlock& BlockOf(int family, int number) {
    switch (family) {
        case 0:
            return hb8xx::Block(1 + number % hb8xx::kBlockCount);
        case 1:
            return pendant::Block(1 + number % pendant::kBlockCount);
        default:
            return transmitter::Block(1 + number % transmitter::kBlockCount);
    }
}

// The firmware versions where the blocks change, and one past the last.
double FirmwareOf(int family, int choice) {
    static const double kButtons[] = {1.00, 1.03, 1.04, 1.05, 1.09, 1.10, 1.14, 1.16, 1.20};
    static const double kPendants[] = {2.00, 2.10, 2.20, 3.00};
    static const double kTransmitters[] = {2.44, 3.50, 4.09, 9.99, 10.0, 10.5};
    switch (family) {
        case 0:
            return kButtons[choice % std::size(kButtons)];
        case 1:
            return kPendants[choice % std::size(kPendants)];
        default:
            return kTransmitters[choice % std::size(kTransmitters)];
    }
}

// A reply line at each length the block takes, then its fields written back.
void ReadAndWrite(const DataBlock& block, double firmware, const QString& line) {
    std::vector<int> lengths{ExpectedLength(block, firmware)};
    lengths.insert(lengths.end(), block.furtherLengths.begin(), block.furtherLengths.end());
    for (const int length : lengths) {
        const QString value = AcceptBlockLine(line, length);
        FUZZ_CHECK(value.isEmpty() || value.size() == length);
        // A read cuts the accepted value; the line less its ending stands for
        // a value of another length.
        QString body = line;
        if (body.endsWith(u'\r')) body.chop(1);
        const BlockFields fields = CutFields(block, value.isEmpty() ? body : value, firmware);
        FUZZ_CHECK(!HasLineBreak(JoinFields(block, firmware, fields.values)));
    }
}

// Answers for each per-parameter query of a block, then the block text built
// from them read as a block reply.
void Parameters(int number, bool repeater, FuzzInput& input) {
    const QString model = QString::fromLatin1(repeater ? transmitter::kRepeaterModel
                                                       : transmitter::kTransmitterModel);
    const QString word =
        QStringLiteral("DC0") + QString::number(1 + number % transmitter::kBlockCount);
    std::vector<SerialCommandEntry> entries = transmitter::BuildParameterQueryList(word, model);
    for (SerialCommandEntry& entry : entries) {
        entry.Response = LineText(input, 40);
        entry.RawReply = entry.Response;
        entry.Result = input.ConsumeBool();
    }
    int operationMode = input.ConsumeIntegralInRange(0, 9);
    const std::optional<QString> text =
        transmitter::BuildBlockReplyText(word, entries, model, operationMode);
    if (!text) return;
    QStringList parts;
    if (transmitter::SplitBlockFields(*text, parts, QStringLiteral("-"),
                                      number % 5 == 0 ? 18 : 7)) {
        QString joined;
        transmitter::JoinBlockFields(joined, parts, QStringLiteral("-"));
    }
    ReadAndWrite(transmitter::Block(1 + number % transmitter::kBlockCount), 9.99,
                 *text + QStringLiteral("*\r"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const int family = input.ConsumeIntegralInRange(0, 3);
    const int number = input.ConsumeIntegralInRange(0, 255);
    const double firmware = FirmwareOf(family, input.ConsumeIntegralInRange(0, 255));
    if (family == 3) {
        Parameters(number, input.ConsumeBool(), input);
        return 0;
    }
    const bool ended = input.ConsumeBool();
    // A reply line holds no CR but its last character.
    QString line = RestText(input);
    line.remove(u'\r');
    line.remove(u'\n');
    if (ended) line += QStringLiteral("*\r");
    ReadAndWrite(BlockOf(family, number), firmware, line);
    switch (family) {
        case 0:
            // Every alignment the firmware takes (-9 to +9, wider from 1.16)
            // comes back from its field.
            for (int limit = firmware >= hb8xx::kWideAlignment ? 31 : 9, v = -limit; v <= limit;
                 ++v)
                FUZZ_CHECK(hb8xx::DecodeAlignment(hb8xx::EncodeAlignment(v, firmware), firmware) ==
                           v);
            hb8xx::DecodeAlignment(line.left(2), firmware);
            break;
        case 1:
            pendant::Block5Message(line);
            break;
        default:
            transmitter::DecodeFrequency(line);
            transmitter::DecodePlTone(line);
            break;
    }
    return 0;
}
