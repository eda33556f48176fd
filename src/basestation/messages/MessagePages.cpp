/*
 * Answers the messages window's questions from static tables: which pages a model shows, stored as
 * a bit mask over page numbers; each page's spec; and each page's column captions and width
 * weights. Model lookups fall back to the first model row, page lookups clamp to the valid range,
 * and a column lookup with no matching row gives an empty set. The only state is the page list,
 * which is built on first use.
 */
#include "basestation/messages/MessagePages.h"

#include <algorithm>

#include "serial/ConnectedDevice.h"
#include "serial/DeviceModels.h"

namespace {

// Sets bit p for each listed page, so Pages({0, 4}) is 1 + 16 = 17. Being constexpr, it builds the
// model table's masks at compile time.
constexpr unsigned Pages(std::initializer_list<int> pages) {
    unsigned bits = 0;
    for (int p : pages) bits |= 1u << p;
    return bits;
}

const char kActivationsAndMessages[] = "Pre-Programmed Activations & Messages";

// clang-format off
const MessageModelSpec kModels[] = {
    {"KR6285", Pages({0, 1, 2, 3, 4, 5}), kActivationsAndMessages, false, false, false, false},
    {"KR6255", Pages({0, 1, 2, 3, 4, 5}), kActivationsAndMessages, false, false, false, false},
    {"KR6155", Pages({1, 3, 4, 5}), kActivationsAndMessages, false, false, false, false},
    {"KR6235", Pages({0, 4}), "Pre-Programmed Activations", false, true, true, false},
    {"KR8285", Pages({0}), "Pre-Programmed Messages", true, true, false, true},
};
// clang-format on

struct ColumnRow {
    int page;
    std::initializer_list<const char*> models;  // empty: every model
    std::initializer_list<std::pair<const char*, double>> columns;
};

// clang-format off
const ColumnRow kColumns[] = {
    {0, {"KR6285", "KR6255"},
     {{"No.", 1}, {"Description", 4}, {"Device ID", 2}, {"Message", 3}, {"Cancel Message", 3},
      {"Send Cancel", 2}, {"Activation Delay", 3}, {"Repeat Time", 2}, {"Activiation Plan", 0}}},
    {0, {"KR8285"},
     {{"No.", 1}, {"Description", 4}, {"Device ID", 2}, {"Message", 3}, {"Cancel Device ID", 2.5},
      {"Cancel Message", 3}, {"Activiation Delay", 2.5}, {"Repeat Time", 2},
      {"Activiation Plan", 0}}},
    {0, {"KR6235"},
     {{"No.", 1}, {"Description", 4}, {"On Event", 2}, {"Off Event", 2}, {"Activation Delay", 3},
      {"Repeats", 2}, {"Activiation Plan", 6}, {"", 0}, {"", 0}}},
    {1, {}, {{"No.", 1}, {"Description", 4}, {"Message", 15}}},
    {2, {"KR6285", "KR6255"}, {{"No.", 1}, {"Description", 4}, {"Key", 2}, {"Message", 13}}},
    {3, {},
     {{"No.", 1}, {"Description", 4}, {"Device ID", 2}, {"Keyword", 5}, {"Message", 5},
      {"Replace Keyword", 3}}},
    {4, {"KR6235"},
     {{"No.", 1}, {"Description", 4}, {"Code", 2}, {"Call Type", 2}, {"On Event", 2},
      {"Off Event", 2}, {"Activation Delay", 3}, {"Repeats", 2}, {"Activiation Plan", 2},
      {"Supervised", 0}}},
    {4, {},
     {{"No.", 1}, {"Description", 4}, {"Code", 2}, {"Call Type", 2}, {"Device ID", 2},
      {"Message", 3.5}, {"Cancel Message", 3.5}, {"Send Cancel", 0}, {"Repeat Time", 2},
      {"Activation Plan", 0}, {"Supervised", 0}}},
};

// The scheduled-paging page: caption, weight with the details off, on.
struct ScheduleColumn {
    const char* caption;
    double brief;
    double details;
};
// With details off, Zone through Duration weigh 0, so those columns keep their text but get no
// width.
const ScheduleColumn kScheduleColumns[] = {
    {"No.", 1, 1},         {"Description", 5, 3.5}, {"Active", 1.5, 1.5}, {"Time", 12.5, 2},
    {"Zone", 0, 1.5},      {"Type", 0, 1},          {"Level", 0, 1.5},    {"Length", 0, 1.5},
    {"Repeat", 0, 1.5},    {"Pause", 0, 2},         {"Message", 0, 3},    {"Action Type", 0, 0},
    {"Duration", 0, 0},
};
// clang-format on

}  // namespace

// Built once on the first call. The entries are in page order, so the vector's index equals the
// page number; the scheduled page has no supported flag.
const std::vector<MessagePageSpec>& MessagePageSpecs() {
    static const std::vector<MessagePageSpec> pages = {
        {kAlarmPage, "&Alarm Inputs", ".alm", "KX_PPM_MessagesAlarmAdd", 201210, &gSupportsAlarm},
        {kPabxPage, "&PABX Messages", ".pbx", "KX_PPM_MessagesPABXAdd", 201220, &gSupportsPabx},
        {kFastKeyPage, "Fast &Key Messages", ".fsk", "KX_PPM_MessagesFastkeyAdd", 201230,
         &gSupportsFastKey},
        {kFreeTextPage, "&Freetext Messages", ".ftx", "KX_PPM_MessagesFreetextAdd", 201240,
         &gSupportsFreeText},
        {kWirelessPage, "&Wireless Buttons", ".wir", "KX_PPM_MessagesWirelessAdd", 201250,
         &gSupportsWireless},
        {kScheduledPage, "Scheduled Paging Acti&vation", ".spg", "KX_GEN_ScheduledPagingAdd",
         201260, nullptr},
    };
    return pages;
}

const MessagePageSpec& MessagePageSpecOf(int page) {
    const auto& pages = MessagePageSpecs();
    // Out-of-range pages clamp: -1 gives page 0's spec, and 9 gives the last page's.
    return pages[std::clamp(page, 0, int(pages.size()) - 1)];
}

const MessageModelSpec& MessageModelSpecOf(const QString& model) {
    // The first exact, case-sensitive match wins.
    for (const MessageModelSpec& spec : kModels)
        if (model == QLatin1String(spec.model)) return spec;
    return kModels[0];
}

bool PageShown(const MessageModelSpec& spec, int page) {
    // Pages outside 0..kMessagePageCount - 1 count as not shown, so the shift stays within the
    // mask.
    return page >= 0 && page < kMessagePageCount && (spec.pages & (1u << page)) != 0;
}

int FirstShownPage(const MessageModelSpec& spec) {
    for (int page = 0; page < kMessagePageCount; ++page)
        if (PageShown(spec, page)) return page;
    // A model that shows no page opens on page 0.
    return 0;
}

ListColumnSet MessageColumns(int page, const QString& model, bool details) {
    ListColumnSet set;
    // The scheduled page ignores the model; the details flag picks which of each column's two
    // weights is used.
    if (page == kScheduledPage) {
        for (const ScheduleColumn& c : kScheduleColumns) {
            set.captions << QString::fromLatin1(c.caption);
            set.weights.push_back(details ? c.details : c.brief);
        }
        return set;
    }
    // The first matching row wins, so the KR6235 row for page 4 must come before the every-model
    // row for page 4.
    for (const ColumnRow& row : kColumns) {
        if (row.page != page) continue;
        if (row.models.size() != 0 && !ModelIn(model, row.models)) continue;
        // A row for other models only (page 0 and 2) does not cover this one.
        if (row.models.size() == 0 && (page == kAlarmPage || page == kFastKeyPage)) continue;
        for (const auto& [caption, weight] : row.columns) {
            set.captions << QString::fromLatin1(caption);
            set.weights.push_back(weight);
        }
        return set;
    }
    // No row matched. For example, page 2 for the KR6155 gets an empty set, because page 2 has a
    // row only for the KR6285 and KR6255.
    return set;
}
