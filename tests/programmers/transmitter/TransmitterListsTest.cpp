// The transmitter and repeater window's lists: the modes by device type, the
// band limits of the two range lists, the generated delay and timeout lists,
// and the loaders' selection rules.
#include <gtest/gtest.h>

#include <QComboBox>

#include "programmers/transmitter/TransmitterCombos.h"
#include "programmers/transmitter/TransmitterLists.h"

using namespace transmitter;

namespace {

// Reads each entry's item data as an int, in list order, so the tests can compare a list's codes
// without its captions; an empty list gives an empty vector.
std::vector<int> CodesOf(const QComboBox& combo) {
    std::vector<int> codes;
    for (int i = 0; i < combo.count(); ++i) codes.push_back(combo.itemData(i).toInt());
    return codes;
}

}  // namespace

// Without a position the repeater modes load unselected, while position 2 of the transmitter modes
// selects the third entry.
TEST(TransmitterListsTest, ModesFollowTheDeviceType) {
    QComboBox combo;
    LoadTxConfigurationModeCombo(&combo, kRepeaterType);
    EXPECT_EQ(CodesOf(combo), (std::vector<int>{11, 12, 13, 14}));
    EXPECT_EQ(combo.currentIndex(), -1);
    LoadTxConfigurationModeCombo(&combo, kTransmitterType, 2);
    EXPECT_EQ(CodesOf(combo), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(combo.currentText(), "LQT18xx Transmitter");
    // The list held three modes just before, so a count of 0 shows that the loader empties the
    // list before it loads, and that type 5 loads no modes.
    LoadTxConfigurationModeCombo(&combo, 5);
    EXPECT_EQ(combo.count(), 0);

    // Unknown text such as "N/A" maps to 0, the same index as "KR858-xx", so index 0 alone cannot
    // tell them apart.
    EXPECT_EQ(DeviceTypeIndex("MZKD-xx"), 1);
    EXPECT_EQ(DeviceTypeIndex("KR858-xx"), 0);
    EXPECT_EQ(DeviceTypeIndex("N/A"), 0);
    EXPECT_EQ(DeviceTypeName(1), "MZKD-xx");
    // Names come back empty for an index past the two device types and for a code in neither mode
    // list, such as 4.
    EXPECT_EQ(DeviceTypeName(2), "");
    EXPECT_EQ(TxModeName(13), "Clock Repeater");
    EXPECT_EQ(TxModeName(4), "");
}

// The timeout list has 13 entries; position 20 is not clamped to the last one but leaves index -1,
// and position 12, the last entry, selects "None".
TEST(TransmitterListsTest, PositionsPastTheEndLeaveNoSelection) {
    QComboBox combo;
    LoadListCombo(&combo, List::kTxTimeout, 20);
    EXPECT_EQ(combo.count(), 13);
    EXPECT_EQ(combo.currentIndex(), -1);
    LoadListCombo(&combo, List::kTxTimeout, 12);
    EXPECT_EQ(combo.currentText(), "None");
}

TEST(TransmitterListsTest, BandsAreHalfOpen) {
    QComboBox tx;
    QComboBox rx;
    std::vector<FrequencyRangeEntry> txLimits;
    std::vector<FrequencyRangeEntry> rxLimits;
    // Each loader fills a limits vector in step with its combo, one entry per item, so an item's
    // index also indexes its limits.
    LoadFrequencyRangeCombo(&tx, List::kTxFrequencyRange, txLimits, 0);
    LoadFrequencyRangeCombo(&rx, List::kRxFrequencyRange, rxLimits, 0);
    ASSERT_EQ(tx.count(), 11);
    ASSERT_EQ(txLimits.size(), 11u);
    EXPECT_EQ(tx.itemText(10), "438 - 470 MHz (M)");
    // Data 57 is the code of the last Tx range; the Rx list is checked by caption only.
    EXPECT_EQ(tx.itemData(10).toInt(), 57);
    EXPECT_EQ(rx.itemText(8), "427 - 470 MHz");
    // Each case gives a caption, the list it is found in, and the limits vector to read at that
    // caption's index.
    struct Case {
        const std::vector<FrequencyRangeEntry>* limits;
        const QComboBox* list;
        const char* range;
        double megahertz;
        bool inside;
    };
    const std::vector<Case> cases = {
        {&txLimits, &tx, "136 - 174 MHz (R)", 174.9999, true},
        {&txLimits, &tx, "136 - 174 MHz (R)", 175.0000, false},
        {&txLimits, &tx, "136 - 174 MHz (R)", 136.0000, true},
        {&rxLimits, &rx, "138 - 149 MHz", 149.9999, true},
        {&rxLimits, &rx, "138 - 149 MHz", 150.0000, false},
        {&rxLimits, &rx, "150 - 155 MHz", 150.0000, true},
        {&rxLimits, &rx, "427 - 470 MHz", 470.9999, true},
        {&rxLimits, &rx, "427 - 470 MHz", 471.0000, false},
    };
    for (const Case& c : cases) {
        // The caption is looked up in the combo, and the found index is used in the limits vector,
        // which is only valid while both stay the same length and order.
        const int at = c.list->findText(QString::fromLatin1(c.range));
        ASSERT_GE(at, 0) << c.range;
        // The cases show the upper edge is open: "136 - 174 MHz (R)" holds 174.9999 but not
        // 175.0000, and holds its lower edge 136.0000.
        EXPECT_EQ((*c.limits)[static_cast<size_t>(at)].Holds(c.megahertz), c.inside)
            << c.range << " " << c.megahertz;
    }
    // A heading carries -1 and holds nothing.
    for (const QString& heading :
         {QStringLiteral(" ***  Select  ***"), QStringLiteral(" - - - -  900 - - - -")}) {
        const int at = rx.findText(heading);
        ASSERT_GE(at, 0);
        EXPECT_EQ(rx.itemData(at).toInt(), -1);
        EXPECT_EQ(rxLimits[static_cast<size_t>(at)].lower, 0);
        EXPECT_EQ(rxLimits[static_cast<size_t>(at)].upper, 0);
        // With lower and upper both 0, not even 0 is held, because the upper bound excludes its
        // own value.
        EXPECT_FALSE(rxLimits[static_cast<size_t>(at)].Holds(0));
    }
}

TEST(TransmitterListsTest, GeneratedListsAndTheAppendingLoader) {
    QComboBox combo;
    // The delayed activation list is "None" followed by 30 generated entries in 2 second steps:
    // entry n holds 2n seconds, so entry 1 is "2 Seconds" and entry 30 carries 60.
    LoadListCombo(&combo, List::kDelayedActivation, 0);
    ASSERT_EQ(combo.count(), 31);
    EXPECT_EQ(combo.itemText(0), "None");
    EXPECT_EQ(combo.itemText(1), "2 Seconds");
    EXPECT_EQ(combo.itemData(30).toInt(), 60);
    // Without a position the timeout list is loaded with no selection being checked; its codes are
    // seconds, and "None" comes last with code 0.
    LoadListCombo(&combo, List::kTxTimeout);
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i) texts << combo.itemText(i);
    EXPECT_EQ(texts.join('|'),
              "30 Seconds|1 Minutes|1.5 Minutes|2 Minutes|2.5 Minutes|3 Minutes|3.5 Minutes|"
              "4 Minutes|4.5 Minutes|5 Minutes|10 Minutes|15 Minutes|None");
    EXPECT_EQ(CodesOf(combo),
              (std::vector<int>{30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 600, 900, 0}));
    // The clock sync slots are appended, never cleared first.
    QComboBox slotList;
    // The two calls leave 8 entries, so the second call adds to the entries of the first rather
    // than replacing them.
    AppendClockSyncSlotEntries(&slotList, 1);
    AppendClockSyncSlotEntries(&slotList, 6);
    EXPECT_EQ(slotList.count(), 8);
    // After the second call the selection is "3 - The 45th Second", whose entry at index 7 carries
    // 3.
    EXPECT_EQ(slotList.currentText(), "3 - The 45th Second");
    EXPECT_EQ(slotList.itemData(7).toInt(), 3);
}
