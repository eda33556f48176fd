// The option-combo loaders: the selected position, the "All" and optional
// entries, and the generated lists with their inputs.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSignalSpy>

#include "vocabulary/ClockDisplayCombos.h"
#include "vocabulary/DisplayPageCombos.h"
#include "vocabulary/GeneralCombos.h"
#include "vocabulary/LightCombos.h"
#include "vocabulary/MessageDeviceCombos.h"
#include "vocabulary/RadioCombos.h"
#include "vocabulary/ToneCombos.h"

namespace {

// These read the selected entry's text and its code, the int stored as item data.
QString Selected(const QComboBox& combo) { return combo.currentText(); }
int SelectedCode(const QComboBox& combo) { return combo.currentData().toInt(); }

TEST(ComboLoaderTest, PositionSelectsAnEntryOrNothing) {
    QComboBox combo;
    // Loaders take a list position, not a code. Position 9 of a nine-entry list selects nothing,
    // and so does -1.
    LoadLightColorCombo(&combo, 9);  // one past the last
    EXPECT_EQ(combo.count(), 9);
    EXPECT_EQ(combo.currentIndex(), -1);

    LoadClockTypeCombo(&combo, -1);
    EXPECT_EQ(combo.currentIndex(), -1);
    LoadClockTypeCombo(&combo, 1);
    EXPECT_EQ(Selected(combo), "Analog - Power");
    // Here position 1 holds code 3, and position 4 of the button list holds code 1, so position
    // and code differ.
    EXPECT_EQ(SelectedCode(combo), 3);

    LoadButtonCombo(&combo, 4);
    EXPECT_EQ(Selected(combo), "Cancel");
    EXPECT_EQ(SelectedCode(combo), 1);

    LoadRxBaudCombo(&combo, 1);
    EXPECT_EQ(Selected(combo), "1200");
    EXPECT_EQ(SelectedCode(combo), 1);

    LoadDeviationCombo(&combo, 3, 5, 2);
    EXPECT_EQ(Selected(combo), QString(QChar(0x00B1)) + " 2.5 kHz");

    LoadClockFormatCombo(&combo, 0);
    EXPECT_EQ(Selected(combo), "Disabled");
    EXPECT_EQ(combo.itemData(10).toInt(), 10);
}

TEST(ComboLoaderTest, AllAndOptionalEntriesComeFirst) {
    QComboBox combo;
    // The true flag adds "All" with code 0 in front of the 24 effects, so "Hold", the first
    // effect, moves to position 1.
    LoadDisplayEffectCombo(&combo, 0, true);
    EXPECT_EQ(combo.count(), 25);
    EXPECT_EQ(combo.itemText(0), "All");
    EXPECT_EQ(combo.itemData(0).toInt(), 0);
    EXPECT_EQ(combo.itemText(1), "Hold");

    LoadLightModeCombo(&combo, 0, false);
    EXPECT_EQ(combo.count(), 4);
    // Without the optional entry, position 0 holds code 1. With it, the list grows by one and
    // position 0 becomes "Off" with code 0.
    EXPECT_EQ(SelectedCode(combo), 1);
    LoadLightModeCombo(&combo, 0, true);
    EXPECT_EQ(combo.count(), 5);
    EXPECT_EQ(Selected(combo), "Off");
    EXPECT_EQ(SelectedCode(combo), 0);

    LoadDefaultOneToFourCombo(&combo, 0);
    EXPECT_EQ(combo.count(), 4);
    EXPECT_EQ(Selected(combo), "1");
    LoadDefaultOneToFourCombo(&combo, 0, true);
    // The optional "0 - Default" also goes first, so the same position 0 now selects it.
    EXPECT_EQ(Selected(combo), "0 - Default");

    LoadClockFamilyCombo(&combo, 0, true);
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(1), "JGxxxx");
}

TEST(ComboLoaderTest, AlertNumberListsFollowTheirFlags) {
    QComboBox combo;
    // Test-tone combo of the programmers.
    LoadDeviceFunctionCombo(&combo, 9, 1, 90, true, true, false);
    EXPECT_EQ(combo.count(), 88);
    EXPECT_EQ(Selected(combo), "12 - Alert 12 (Custom)");
    EXPECT_EQ(SelectedCode(combo), 12);

    // Manual activation: the specials but not the user message.
    LoadDeviceFunctionCombo(&combo, 0, 1, 99, false, true, false);
    EXPECT_EQ(combo.count(), 92);
    EXPECT_EQ(combo.findText("97 - User Defined Message"), -1);
    EXPECT_EQ(combo.itemText(combo.count() - 1), "99 - Device Activation");
    EXPECT_EQ(combo.findText("94 - Alert 94 (Custom)"), -1);

    // Scheduled-page editor: the user message but no specials.
    LoadDeviceFunctionCombo(&combo, 0, 1, 97, true, false, false);
    EXPECT_EQ(combo.count(), 89);
    EXPECT_EQ(combo.itemText(combo.count() - 1), "97 - User Defined Message");

    LoadDeviceFunctionCombo(&combo, 0, 1, 99, false, false, true);
    EXPECT_EQ(combo.itemText(0), "01 - Alert 01 (Custom)");
    EXPECT_EQ(combo.findText("09 - Alert 09"), -1);

    LoadToneFunctionCombo(&combo);
    // This combo stores tone-function codes, not alert numbers. Alerts 10 and 16 store 58 and 64,
    // which is 48 above the number, while alert 09 stores 9.
    EXPECT_EQ(combo.itemData(combo.findText("16 - Alert 16 (Custom)")).toInt(), 64);
    EXPECT_EQ(combo.itemData(combo.findText("10 - Device Activation")).toInt(), 58);
    EXPECT_EQ(combo.itemData(combo.findText("09 - Alert 09 / Countdown")).toInt(), 9);
    EXPECT_EQ(combo.itemData(combo.count() - 2).toInt(), 143);
}

TEST(ComboLoaderTest, VoiceMemoryPartitionsFollowTheMemorySize) {
    QComboBox combo;
    LoadVoiceMemoryPartitionCombo(&combo, 0, 1024);
    ASSERT_EQ(combo.count(), 6);
    // Seconds per partition are memory / 8 / partitions: 1024 / 8 / 1 = 128, and 1024 / 8 / 16 =
    // 8.
    EXPECT_EQ(combo.itemText(1), "01 (128 Seconds Each / 8kbps)");
    EXPECT_EQ(combo.itemText(5), "16 (8 Seconds Each / 8kbps)");
    EXPECT_EQ(combo.itemData(5).toInt(), 16);

    // The partition limit is memory / 64 rounded, a half to the even neighbour.
    const struct {
        int memory;
        int entries;
    } cases[] = {{32, 1}, {64, 2}, {96, 3}, {160, 3}, {224, 4}, {4096, 8}};
    // The entries are 00 plus the powers of two up to the limit. For 224, 224 / 64 = 3.5 rounds to
    // 4, giving 00, 01, 02, 04; for 32, 32 / 64 = 0.5 rounds to 0, leaving only 00.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.memory);
        LoadVoiceMemoryPartitionCombo(&combo, 0, c.memory);
        EXPECT_EQ(combo.count(), c.entries);
        EXPECT_EQ(combo.itemText(0), "00 (Not Supported)");
    }
}

TEST(ComboLoaderTest, HandlersSeeOnlyTheFinalSelection) {
    QComboBox combo;
    LoadWeekDayCombo(&combo, 0);
    // The spy starts after the first load, so only the refill counts. A single signal with index 2
    // means the clearing and refill in between are not reported.
    QSignalSpy spy(&combo, &QComboBox::currentIndexChanged);
    LoadLightColorCombo(&combo, 2);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 2);
}

}  // namespace
