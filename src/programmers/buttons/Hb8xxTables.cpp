/*
 * Holds the HB-8xx model table and the window's option lists, and works out from them which
 * message rows a model offers in each transmitter mode. RangeEntries feeds both the frequency
 * range list and the limits table. A list position is therefore also an index into
 * FrequencyRanges, and headings carry code -1 and limits 0 and 0. Models feeds the device list,
 * FindModel and the two code lookups. Each table is built once, on first use, as a function-local
 * static and handed out by reference.
 */
#include "programmers/buttons/Hb8xxTables.h"

namespace hb8xx {

namespace {

using vocab::OptionEntry;
using vocab::OptionTable;

// Returned by GetModelFromCode for any code no model carries, the empty code included.
const QString kNotAvailable = QStringLiteral("N/A");
// Row 1's designed caption, put back when no rows are offered.
const QString kButton2Caption = QStringLiteral("Program Button &2");

// One entry of the frequency range list with its limits.
struct RangeEntry {
    int code;
    const char* text;
    double lower;
    double upper;
};

// The one source for both the list and the limits, so reordering entries moves both together.
const std::vector<RangeEntry>& RangeEntries() {
    static const std::vector<RangeEntry> entries{
        {-1, "*** Select ***", 0, 0},        {-1, "---   VHF   ---", 0, 0},
        {'A', "A: 138 - 149 MHz", 138, 150}, {'B', "B: 150 - 155 MHz", 150, 156},
        {'C', "C: 156 - 161 MHz", 156, 162}, {'D', "D: 162 - 178 MHz", 162, 179},
        {-1, "---   UHF   ---", 0, 0},       {'F', "F: 400 - 426 MHz", 400, 427},
        {'G', "G: 427 - 470 MHz", 427, 471}, {-1, "---   900   ---", 0, 0},
        {'K', "K: 860 - 938 MHz", 860, 939},
    };
    return entries;
}

// One heading goes in before the first wall station. Because Models lists the buttons first, the
// list reads: the prompt at 0, the seven buttons at 1-7, "--- Wall Stations ---" at 8, and the
// five wall stations at 9-13. Every model gets item data 0.
OptionTable DeviceTable() {
    OptionTable table;
    table.entries.append({-1, QStringLiteral("*** Select Device ***")});
    bool wallHeading = false;
    for (const ModelDecl& model : Models()) {
        if (model.wallStation && !wallHeading) {
            table.entries.append({-1, QStringLiteral("--- Wall Stations ---")});
            wallHeading = true;
        }
        table.entries.append({0, QString::fromLatin1(model.name)});
    }
    return table;
}

OptionTable FrequencyRangeTable() {
    OptionTable table;
    for (const RangeEntry& range : RangeEntries())
        table.entries.append({range.code, QString::fromLatin1(range.text)});
    return table;
}

OptionTable Table(QList<OptionEntry> entries) {
    OptionTable table;
    table.entries = std::move(entries);
    return table;
}

}  // namespace

const std::vector<ModelDecl>& Models() {
    static const std::vector<ModelDecl> models{
        {"HB-858", "01", 1, true, "Program Button &1", "Program Button &2", false},
        {"HB-853", "02", 2, true, "Program Button &1", "Program Button &2", false},
        {"HB-856", "03", 4, true, "Program Button &1", "Program Button &2", false},
        {"HB-851", "04", 1, true, "Program Contact Closure", "Program Button &2", false},
        {"HB-850", "05", 1, true, "Program Magnet Separation", "Program Button &2", false},
        {"HB-854", "06", 2, true, "Program Button &1", "Program Horizontal Position (MD)", false},
        {"HB-852", "07", 1, true, "Program Button &1", "Program Button &2", false},
        {"HB-818", "11", 1, false, "Program Button &1", "Program Button &2", true},
        {"HB-813", "12", 2, false, "Program Button &1", "Program Button &2", true},
        {"HB-816", "13", 4, false, "Program Button &1", "Program Button &2", true},
        {"HB-811", "14", 1, true, "Program Button &1", "Program Button &2", true},
        {"HB-810", "15", 2, true, "Program Button &1", "Program Cord Disconnect", true},
    };
    return models;
}

// Exact, case-sensitive match on the list name. The pointer points into the static vector and
// stays valid for the program's life.
const ModelDecl* FindModel(const QString& name) {
    for (const ModelDecl& model : Models())
        if (name == QLatin1String(model.name)) return &model;
    return nullptr;
}

QString GetModelCode(const QString& model) {
    const ModelDecl* found = FindModel(model);
    return found ? QString::fromLatin1(found->code) : QString();
}

// Returns the first model whose code matches exactly.
QString GetModelFromCode(const QString& code) {
    for (const ModelDecl& model : Models())
        if (code == QLatin1String(model.code)) return QString::fromLatin1(model.name);
    return kNotAvailable;
}

// The array's order must follow the List enum, and kListCount must equal its 13 entries, because
// the enum value is the index; at() throws for an index past the end. In the alert repeat interval
// list the codes are not minutes: code 6 is 10 minutes and code 9 is 1 hour.
const vocab::OptionTable& ListTable(List list) {
    static const std::array<OptionTable, kListCount> tables{
        DeviceTable(),
        FrequencyRangeTable(),
        Table({{0, "None"},
               {60, "1 Hour"},
               {180, "3 Hours"},
               {360, "6 Hours"},
               {720, "12 Hours"},
               {1440, "24 Hours"},
               {4320, "3 Days"},
               {7200, "5 Days"},
               {10080, "7 Days"}}),
        Table(
            {{0, "None"},         {1, "1 Second"},     {2, "2 Seconds"},     {3, "3 Seconds"},
             {5, "5 Seconds"},    {10, "10 Seconds"},  {30, "30 Seconds"},   {60, "1 Minute"},
             {120, "2 Minutes"},  {180, "3 Minutes"},  {240, "4 Minutes"},   {300, "5 Minutes"},
             {600, "10 Minutes"}, {900, "15 Minutes"}, {1800, "30 Minutes"}, {3600, "1 Hour"},
             {10800, "3 Hours"},  {21600, "6 Hours"},  {43200, "12 Hours"},  {86400, "24 Hours"}}),
        Table({{0, "None"},
               {1, "Once"},
               {2, "Twice"},
               {3, "3 Times"},
               {4, "4 Times"},
               {5, "5 Times"},
               {6, "6 Times"},
               {7, "7 Times"},
               {8, "8 Times"},
               {9, "9 Times"}}),
        Table({{1, "1 Minute"},
               {2, "2 Minutes"},
               {3, "3 Minutes"},
               {4, "4 Minutes"},
               {5, "5 Minutes"},
               {6, "10 Minutes"},
               {7, "15 Minutes"},
               {8, "30 Minutes"},
               {9, "1 Hour"}}),
        Table({{0, "Standard"}, {1, "Inverted"}}),
        Table({{1, "Alphanumeric"}, {2, "Numeric"}}),
        Table({{1, "512"}, {2, "1200"}, {3, "2400"}}),
        Table(vocab::NumberEntries(0, 3)),
        Table({{1, "512 bps"},
               {2, "1200 bps"},
               {3, "2400 bps"},
               {4, "High Carr."},
               {5, "Low Carr."}}),
        Table({{0, "None"},
               {30, "30 Seconds"},
               {60, "1 Minute"},
               {120, "2 Minutes"},
               {180, "3 Minutes"},
               {240, "4 Minutes"},
               {300, "5 Minutes"},
               {600, "10 Minutes"},
               {900, "15 Minutes"},
               {1800, "30 Minutes"},
               {3600, "1 Hour"}}),
        Table({{kDirectPage, "Direct Page to Receiver"}, {kSystemMonitored, "System Monitored"}}),
    };
    return tables.at(static_cast<size_t>(list));
}

// Limits in RangeEntries order, so index 8 is G (427, 471).
const std::vector<FrequencyRange>& FrequencyRanges() {
    static const std::vector<FrequencyRange> ranges = [] {
        std::vector<FrequencyRange> limits;
        for (const RangeEntry& range : RangeEntries()) limits.push_back({range.lower, range.upper});
        return limits;
    }();
    return ranges;
}

// Worked values: position 8 (G) with 470.5 gives true and with 471 gives false. Position 1, the
// VHF heading, needs 0 <= f < 0, so it is always false.
bool InFrequencyRange(int position, double megahertz) {
    const std::vector<FrequencyRange>& ranges = FrequencyRanges();
    if (position < 0 || position >= static_cast<int>(ranges.size())) return false;
    const FrequencyRange& range = ranges[static_cast<size_t>(position)];
    return megahertz >= range.lower && megahertz < range.upper;
}

QString FrequencyRangeBoxText(const QString& entryText) { return entryText.mid(3); }

// Rows 0-3 give "Program Button &1" to "&4"; rows 4 and 5 have fixed captions.
QString DesignedRowCaption(int row) {
    if (row == kCancelRow) return QStringLiteral("Program Cancel Alert");
    if (row == kMonitoringRow) return QStringLiteral("Program Monitoring Alert");
    return QStringLiteral("Program Button &%1").arg(row + 1);
}

// buttonRows picks the case. System Monitored sets it to 1 only so that it passes the zero check.
// Direct mode takes the model's count, or 0 for an unknown model. No mode, or any other mode,
// gives 0. For example, HB-856 in direct mode offers rows 0-3, row 4 (its cancelRow is true) and
// row 5, while HB-818 offers row 0 and row 5 only.
MessageRowsState ApplyModelSlots(const QString& model, std::optional<int> txMode) {
    MessageRowsState state;  // every row cleared and not offered
    const ModelDecl* decl = FindModel(model);
    int buttonRows = 0;
    if (txMode == kSystemMonitored)
        buttonRows = 1;
    else if (txMode == kDirectPage)
        buttonRows = decl ? decl->buttonRows : 0;
    if (buttonRows == 0) {
        // Only row 1 goes back to its designed caption; row 0 keeps its own.
        state.rows[1].caption = kButton2Caption;
        return state;
    }
    // Returns before any row is enabled, so the Monitoring row is checked and active but its box
    // stays not offered.
    if (txMode == kSystemMonitored) {
        MessageRowState& monitoring = state.rows[kMonitoringRow];
        monitoring.checked = true;
        monitoring.active = true;
        monitoring.emptyMessage = true;
        return state;
    }
    for (int row = 0; row < buttonRows; ++row) state.rows[static_cast<size_t>(row)].enabled = true;
    // decl is non-null here: in direct mode buttonRows is above 0 only when FindModel found the
    // model.
    state.rows[kCancelRow].enabled = decl->cancelRow;
    state.rows[kMonitoringRow].enabled = true;
    state.rows[0].caption = QString::fromLatin1(decl->row0Caption);
    state.rows[1].caption = QString::fromLatin1(decl->row1Caption);
    return state;
}

// Exactly one of the two control groups is shown for any mode.
AlertRepeatControls ShowAlertRepeatControls(int txMode) {
    const bool systemMode = txMode == kSystemMonitored;
    return {systemMode, !systemMode};
}

}  // namespace hb8xx
