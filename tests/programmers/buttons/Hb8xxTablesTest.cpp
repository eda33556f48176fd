// The HB-8xx model table, its lists and the rows offered by model and mode.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSignalSpy>

#include "core/ComboHelpers.h"
#include "programmers/buttons/Hb8xxCombos.h"
#include "programmers/buttons/Hb8xxTables.h"

using namespace hb8xx;

TEST(Hb8xxTablesTest, ModelCodesBothWays) {
    // Headings, the generic HB-8XX entry, the prompt, "N/A" and an empty name all have no code.
    const std::pair<const char*, const char*> codes[] = {{"HB-854", "06"},
                                                         {"HB-858", "01"},
                                                         {"HB-852", "07"},
                                                         {"HB-818", "11"},
                                                         {"HB-810", "15"},
                                                         {"HB-8XX", ""},
                                                         {"--- Wall Stations ---", ""},
                                                         {"*** Select Device ***", ""},
                                                         {"N/A", ""},
                                                         {"", ""}};
    for (const auto& [model, code] : codes) EXPECT_EQ(GetModelCode(model), code) << model;
    // Codes with no model, and codes not written with two digits such as "1", map to "N/A".
    const std::pair<const char*, const char*> models[] = {
        {"01", "HB-858"}, {"15", "HB-810"}, {"13", "HB-816"}, {"08", "N/A"}, {"09", "N/A"},
        {"10", "N/A"},    {"16", "N/A"},    {"1", "N/A"},     {"", "N/A"}};
    for (const auto& [code, model] : models) EXPECT_EQ(GetModelFromCode(code), model) << code;
    // The model table holds twelve entries: the device list's 14 less its prompt and its heading.
    EXPECT_EQ(Models().size(), 12u);
}

TEST(Hb8xxTablesTest, FrequencyRangesAreHalfOpenAndHeadingsHoldNothing) {
    struct Case {
        double megahertz;
        int position;  // the range it lies in, -1 for none
    } cases[] = {{149.9999, 2}, {150.0, 3}, {138.0, 2},  {137.9999, -1}, {178.9999, 5},
                 {179.0, -1},   {470.5, 8}, {938.9, 10}, {0.0, -1},      {462.75, 8}};
    // Each range holds its lower bound but not its upper: 150.0 falls in position 3, not 2, and
    // 179.0 in none. Every other position, including -1 and the heading positions, answers false
    // for these frequencies.
    for (const Case& c : cases)
        for (int position = -1; position <= 11; ++position)
            EXPECT_EQ(InFrequencyRange(position, c.megahertz),
                      c.position >= 0 && position == c.position)
                << c.megahertz << " at " << position;
    EXPECT_EQ(FrequencyRanges().size(), 11u);
    // The range box shows the entry without its letter prefix.
    EXPECT_EQ(FrequencyRangeBoxText("G: 427 - 470 MHz"), "427 - 470 MHz");
}

TEST(Hb8xxTablesTest, LoaderSelectsOnlyAPositionWithinTheList) {
    QComboBox combo;
    // The spy records each currentIndexChanged with its new index, and it is cleared before each
    // load.
    QSignalSpy changed(&combo, &QComboBox::currentIndexChanged);
    struct Case {
        int position;
        int selected;
    } cases[] = {{3, -1}, {-1, -1}, {2, -1}, {1, 1}, {0, 0}};
    // The positions outside the two-entry list (2, 3 and -1) leave no selection; 0 and 1 select
    // that entry.
    for (const Case& c : cases) {
        changed.clear();
        LoadListCombo(&combo, List::kTxPolarity, c.position);
        EXPECT_EQ(combo.count(), 2);
        EXPECT_EQ(combo.currentIndex(), c.selected) << c.position;
        // The handlers see only the final selection, as a user's selection.
        if (c.selected >= 0) {
            ASSERT_EQ(changed.count(), 1) << c.position;
        }
        // currentIndexChanged fires at most once per load, and exactly once when an entry ends up
        // selected. When it fires, its argument is the final index.
        ASSERT_LE(changed.count(), 1) << c.position;
        if (changed.count() == 1) {
            EXPECT_EQ(changed.front().front().toInt(), c.selected) << c.position;
        }
    }
    // The last case loaded position 0, the first entry.
    EXPECT_EQ(combo.currentText(), "Standard");
    LoadListCombo(&combo, List::kTxPolarity, 1);
    EXPECT_EQ(combo.currentText(), "Inverted");
    EXPECT_EQ(combo.currentData().toInt(), 1);
}

TEST(Hb8xxTablesTest, ListsCarryTheirDeviceCodes) {
    QComboBox combo;
    LoadListCombo(&combo, List::kDevice);
    ASSERT_EQ(combo.count(), 14);
    EXPECT_EQ(combo.currentIndex(), -1);
    // The headings at 0 and 8 carry -1; the model entries carry 0.
    for (int i = 0; i < combo.count(); ++i)
        EXPECT_EQ(combo.itemData(i).toInt(), i == 0 || i == 8 ? -1 : 0) << i;
    EXPECT_EQ(combo.itemText(0), "*** Select Device ***");
    EXPECT_EQ(combo.itemText(8), "--- Wall Stations ---");
    EXPECT_EQ(combo.itemText(13), "HB-810");

    LoadListCombo(&combo, List::kFrequencyRange, 0);
    ASSERT_EQ(combo.count(), 11);
    EXPECT_EQ(combo.itemText(1), "---   VHF   ---");
    // Range entries carry their letter as the data value; headings carry -1.
    EXPECT_EQ(combo.itemData(2).toInt(), 'A');
    EXPECT_EQ(combo.itemData(8).toInt(), 'G');
    EXPECT_EQ(combo.itemData(9).toInt(), -1);

    // A device value selects the entry of its code; a code no entry carries
    // leaves the list without a selection.
    LoadListCombo(&combo, List::kElevatedAlert, 0);
    SelectComboItemByData(&combo, 3600, -1);
    EXPECT_EQ(combo.currentText(), "1 Hour");
    SelectComboItemByData(&combo, 45, -1);
    EXPECT_EQ(combo.currentIndex(), -1);

    struct Count {
        List list;
        int entries;
        int lastCode;
    } counts[] = {{List::kSupervision, 9, 10080},
                  {List::kDelayedActivation, 20, 86400},
                  {List::kAlertRepeatCount, 10, 9},
                  {List::kAlertRepeatInterval, 9, 9},
                  {List::kTxPolarity, 2, 1},
                  {List::kMessageType, 2, 2},
                  {List::kBaudRate, 3, 3},
                  {List::kModeNumber, 4, 3},
                  {List::kTxTest, 5, 5},
                  {List::kElevatedAlert, 11, 3600},
                  {List::kTxOperationMode, 2, kSystemMonitored}};
    for (const Count& c : counts) {
        const auto& entries = ListTable(c.list).entries;
        ASSERT_EQ(entries.size(), c.entries) << static_cast<int>(c.list);
        EXPECT_EQ(entries.back().code, c.lastCode) << static_cast<int>(c.list);
    }
}

namespace {

// One expectation for ApplyModelSlots: the rows offered, and the captions of rows 0 and 1, with
// std::nullopt where the row has no caption.
struct RowsCase {
    const char* name;
    QString model;
    std::optional<int> mode;
    std::vector<int> offered;
    std::optional<QString> caption0;
    std::optional<QString> caption1;
};

}  // namespace

TEST(Hb8xxTablesTest, ApplyModelSlotsOffersTheRowsOfModelAndMode) {
    // HB-851 offers rows 0, 4 and 5 and relabels row 0; HB-810 relabels row 1. No model, "N/A", no
    // mode and the unknown mode 2 all offer nothing, leave row 0 uncaptioned and keep row 1 at its
    // designed caption.
    const RowsCase cases[] = {
        {"HB-851 direct",
         "HB-851",
         kDirectPage,
         {0, 4, 5},
         "Program Contact Closure",
         "Program Button &2"},
        {"HB-816 direct",
         "HB-816",
         kDirectPage,
         {0, 1, 2, 3, 5},
         "Program Button &1",
         "Program Button &2"},
        {"HB-810 direct",
         "HB-810",
         kDirectPage,
         {0, 1, 4, 5},
         "Program Button &1",
         "Program Cord Disconnect"},
        {"no model", "*** Select Device ***", kDirectPage, {}, std::nullopt, "Program Button &2"},
        {"N/A", "N/A", kDirectPage, {}, std::nullopt, "Program Button &2"},
        {"no mode", "HB-856", std::nullopt, {}, std::nullopt, "Program Button &2"},
        {"unknown mode", "HB-856", 2, {}, std::nullopt, "Program Button &2"},
    };
    for (const RowsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const MessageRowsState state = ApplyModelSlots(c.model, c.mode);
        for (int row = 0; row < kMessageRows; ++row) {
            const MessageRowState& r = state.rows[static_cast<size_t>(row)];
            // A row is enabled only when it appears in offered. No row starts checked, active or
            // with an empty message.
            EXPECT_EQ(r.enabled, std::count(c.offered.begin(), c.offered.end(), row) == 1) << row;
            EXPECT_FALSE(r.checked) << row;
            EXPECT_FALSE(r.active) << row;
            EXPECT_FALSE(r.emptyMessage) << row;
            // Rows from 2 up never get a caption from the model.
            if (row >= 2) {
                EXPECT_FALSE(r.caption.has_value()) << row;
            }
        }
        EXPECT_EQ(state.rows[0].caption, c.caption0);
        EXPECT_EQ(state.rows[1].caption, c.caption1);
    }
}

TEST(Hb8xxTablesTest, SystemMonitoredLeavesOnlyTheLockedMonitoringRow) {
    for (const char* model : {"HB-856", "HB-818", "N/A"}) {
        SCOPED_TRACE(model);
        // System Monitored gives the same rows for any model, including "N/A".
        const MessageRowsState state = ApplyModelSlots(model, kSystemMonitored);
        for (int row = 0; row < kMonitoringRow; ++row) {
            const MessageRowState& r = state.rows[static_cast<size_t>(row)];
            EXPECT_FALSE(r.enabled || r.checked || r.active || r.emptyMessage) << row;
            EXPECT_FALSE(r.caption.has_value()) << row;
        }
        const MessageRowState& monitoring = state.rows[kMonitoringRow];
        // The monitoring row is checked, active and without a message, but not enabled, so the
        // user cannot clear it.
        EXPECT_FALSE(monitoring.enabled);
        EXPECT_TRUE(monitoring.checked);
        EXPECT_TRUE(monitoring.active);
        EXPECT_TRUE(monitoring.emptyMessage);
    }
    // Only System Monitored shows the system mode box instead of the repeat lists; direct page,
    // the unknown 2 and -1 all show the lists.
    EXPECT_TRUE(ShowAlertRepeatControls(kSystemMonitored).systemModeBox);
    EXPECT_FALSE(ShowAlertRepeatControls(kSystemMonitored).repeatLists);
    for (const int mode : {kDirectPage, 2, -1}) {
        EXPECT_FALSE(ShowAlertRepeatControls(mode).systemModeBox) << mode;
        EXPECT_TRUE(ShowAlertRepeatControls(mode).repeatLists) << mode;
    }
    EXPECT_EQ(DesignedRowCaption(3), "Program Button &4");
    EXPECT_EQ(DesignedRowCaption(kCancelRow), "Program Cancel Alert");
}
