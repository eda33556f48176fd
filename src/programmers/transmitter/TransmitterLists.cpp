/*
 * Builds the option tables behind the transmitter and repeater window's lists, plus the band
 * limits of its two frequency-range lists, each table made once on first use. Each range list
 * comes from one row table that feeds both its option table and RangeLimits, so an option's list
 * position is also its position in the limits. Headings and select prompts carry code -1. Both
 * device types' modes come from one shared row table, filtered by type for the list and searched
 * whole by TxModeName.
 */
#include "programmers/transmitter/TransmitterLists.h"

namespace transmitter {

namespace {

using vocab::OptionEntry;
using vocab::OptionTable;

// One entry of a frequency-range list with its band.
struct RangeRow {
    // Code the data blocks carry; -1 marks a heading or the select prompt, which names no band.
    int code;
    const char* text;
    double lower;
    // Upper is one above the last whole MHz in the text, so 174.5 still falls in "136 - 174 MHz"
    // (136 <= 174.5 < 175).
    double upper;
};

const std::vector<RangeRow>& TxRangeRows() {
    static const std::vector<RangeRow> rows{
        {-1, " ***  Select  ***", 0, 0},     {-1, " - - - -  VHF - - - -", 0, 0},
        {1, "136 - 174 MHz (R)", 136, 175},  {6, "136 - 174 MHz (M)", 136, 175},
        {7, "146 - 174 MHz (M)", 146, 175},  {-1, " - - - -  UHF - - - -", 0, 0},
        {51, "410 - 430 MHz (R)", 410, 431}, {52, "430 - 450 MHz (R)", 430, 451},
        {53, "450 - 470 MHz (R)", 450, 471}, {56, "403 - 470 MHz (M)", 403, 471},
        {57, "438 - 470 MHz (M)", 438, 471},
    };
    return rows;
}

const std::vector<RangeRow>& RxRangeRows() {
    static const std::vector<RangeRow> rows{
        {-1, " ***  Select  ***", 0, 0},     {-1, " - - - -  VHF - - - -", 0, 0},
        {11, "138 - 149 MHz", 138, 150},     {12, "150 - 155 MHz", 150, 156},
        {13, "156 - 161 MHz", 156, 162},     {14, "162 - 178 MHz", 162, 179},
        {-1, " - - - -  UHF - - - -", 0, 0}, {61, "400 - 426 MHz", 400, 427},
        {62, "427 - 470 MHz", 427, 471},     {-1, " - - - -  900 - - - -", 0, 0},
        {71, "860 - 938 MHz", 860, 939},
    };
    return rows;
}

// Only the two range lists have rows; every other list gets null, which RangeLimits turns into an
// empty vector.
const std::vector<RangeRow>* RangeRows(List list) {
    if (list == List::kTxFrequencyRange) return &TxRangeRows();
    if (list == List::kRxFrequencyRange) return &RxRangeRows();
    return nullptr;
}

OptionTable Table(QList<OptionEntry> entries) {
    OptionTable table;
    table.entries = std::move(entries);
    return table;
}

// Every row, headings included, becomes an entry in row order; called only for the two range
// lists, whose rows are never null.
OptionTable RangeTable(List list) {
    QList<OptionEntry> entries;
    for (const RangeRow& row : *RangeRows(list))
        entries.append({row.code, QString::fromLatin1(row.text)});
    return Table(entries);
}

OptionTable DelayedActivationTable() {
    // "None" with code 0 first, then the even seconds 2 to 60, so the list holds 31 entries.
    QList<OptionEntry> entries{{0, QStringLiteral("None")}};
    for (int seconds = 2; seconds <= 60; seconds += 2)
        entries.append({seconds, QStringLiteral("%1 Seconds").arg(seconds)});
    return Table(entries);
}

OptionTable TxTimeoutTable() {
    // 30 seconds, then minutes with their half ("1 Minutes" as the device
    // family has always shown it), then the long timeouts and "None".
    QList<OptionEntry> entries;
    // Ten half-minute steps: 30 gives "30 Seconds", the rest are minutes as a double, so 90 gives
    // 90 / 60.0 = 1.5 and the text "1.5 Minutes".
    for (int seconds = 30; seconds <= 300; seconds += 30)
        entries.append({seconds, seconds == 30 ? QStringLiteral("30 Seconds")
                                               : QStringLiteral("%1 Minutes").arg(seconds / 60.0)});
    entries.append({600, QStringLiteral("10 Minutes")});
    entries.append({900, QStringLiteral("15 Minutes")});
    // Code 0 comes last here, after 600 and 900, giving 13 entries in all.
    entries.append({0, QStringLiteral("None")});
    return Table(entries);
}

struct ModeRow {
    int deviceType;
    int code;
    const char* text;
};

const std::vector<ModeRow>& ModeRows() {
    static const std::vector<ModeRow> rows{
        {kTransmitterType, 1, "Data Transmitter"},    {kTransmitterType, 2, "Intercom Transmitter"},
        {kTransmitterType, 3, "LQT18xx Transmitter"}, {kRepeaterType, 11, "Data Repeater"},
        {kRepeaterType, 12, "Intercom Repeater"},     {kRepeaterType, 13, "Clock Repeater"},
        {kRepeaterType, 14, "Voice Repeater"},
    };
    return rows;
}

// Keeps ModeRows order and only the rows of the given type; an unknown type yields an empty table.
OptionTable ModeTableOf(int deviceType) {
    QList<OptionEntry> entries;
    for (const ModeRow& row : ModeRows())
        if (row.deviceType == deviceType) entries.append({row.code, QString::fromLatin1(row.text)});
    return Table(entries);
}

}  // namespace

int DeviceTypeIndex(const QString& model) {
    // Any text other than the repeater model, heading texts included, maps to the transmitter
    // type.
    return model == QLatin1String(kRepeaterModel) ? kRepeaterType : kTransmitterType;
}

QString DeviceTypeName(int deviceType) {
    if (deviceType == kTransmitterType) return QString::fromLatin1(kTransmitterModel);
    if (deviceType == kRepeaterType) return QString::fromLatin1(kRepeaterModel);
    return QString();
}

QString TxModeName(int mode) {
    // Searches the modes of both types; codes 1 to 3 and 11 to 14 do not overlap, so the first
    // match is the only one.
    for (const ModeRow& row : ModeRows())
        if (row.code == mode) return QString::fromLatin1(row.text);
    return QString();
}

const OptionTable& ListTable(List list) {
    // The tables must stay in the order of List's enumerators because the list value is cast to
    // the index; at throws std::out_of_range past the last one.
    static const std::vector<OptionTable> tables{
        Table({{-1, QStringLiteral("*** Select Device ***")},
               {-1, QStringLiteral(" - - - Transmitters - - -")},
               {0, QString::fromLatin1(kTransmitterModel)},
               {-1, QStringLiteral(" - - -   Repeaters   - - -")},
               {0, QString::fromLatin1(kRepeaterModel)}}),
        RangeTable(List::kTxFrequencyRange),
        RangeTable(List::kRxFrequencyRange),
        DelayedActivationTable(),
        TxTimeoutTable(),
        Table({{0, QStringLiteral("Standard")}, {1, QStringLiteral("Inverted")}}),
        Table({{1, QStringLiteral("Alphanumeric")}, {2, QStringLiteral("Numeric")}}),
        Table(
            {{1, QStringLiteral("512")}, {2, QStringLiteral("1200")}, {3, QStringLiteral("2400")}}),
        Table(vocab::NumberEntries(0, 3)),
        Table({{1, QStringLiteral("512 bps")},
               {2, QStringLiteral("1200 bps")},
               {3, QStringLiteral("2400 bps")},
               {4, QStringLiteral("Carrier (High Limit)")},
               {5, QStringLiteral("Carrier (Low Limit)")}}),
        Table({{0, QStringLiteral("1 - The 15th Second")},
               {1, QStringLiteral("2 - The 30th Second")},
               {2, QStringLiteral("3 - The 45th Second")},
               {3, QStringLiteral("4 - Top of the Minute")}}),
    };
    return tables.at(static_cast<size_t>(list));
}

const OptionTable& TxConfigurationModeTable(int deviceType) {
    // Both tables are built on the first call and returned by reference, so the references stay
    // valid for the program's life.
    static const OptionTable transmitter = ModeTableOf(kTransmitterType);
    static const OptionTable repeater = ModeTableOf(kRepeaterType);
    static const OptionTable none;
    if (deviceType == kTransmitterType) return transmitter;
    if (deviceType == kRepeaterType) return repeater;
    return none;
}

std::vector<FrequencyRangeEntry> RangeLimits(List list) {
    std::vector<FrequencyRangeEntry> limits;
    // One entry per row, headings included as 0-to-0 bands that hold no frequency, so index i
    // matches list position i.
    if (const std::vector<RangeRow>* rows = RangeRows(list))
        for (const RangeRow& row : *rows) limits.push_back({row.lower, row.upper});
    return limits;
}

}  // namespace transmitter
