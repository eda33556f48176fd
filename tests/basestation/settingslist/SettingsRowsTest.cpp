/*
 * Tests SettingsRows, a keyed list of captioned rows with a value, a code, a colour, a ghosted
 * flag and one selected row. The tests check that captions number rows by their current position
 * and not by their key, and that lookups of an absent key change nothing. They also check that
 * removing rows by key prefix keeps the selection when the selected row survives, and that NextRow
 * can skip ghosted rows. FourRows builds a shared list whose keys have gaps, so that key numbers
 * and row positions differ.
 */
#include <gtest/gtest.h>

#include "basestation/settingslist/SettingsRows.h"

namespace {

// The keys skip I2, I5 and I6. A caption that followed the key number would therefore differ from
// one that follows the row position.
SettingsRows FourRows() {
    SettingsRows rows;
    rows.Add(QStringLiteral("I1"), QStringLiteral("From Device ID"));
    rows.Add(QStringLiteral("I3"), QStringLiteral("Description"));
    rows.Add(QStringLiteral("I4"), QStringLiteral("Type"));
    rows.Add(QStringLiteral("I7"), QStringLiteral("Group"));
    return rows;
}

}  // namespace

TEST(SettingsRowsTest, CaptionsCountPresentRowsWhateverTheKeys) {
    SettingsRows rows = FourRows();
    // The caption is the position plus one, padded to two digits, then " - " and the text. Row 3
    // holds key I7 but reads "04", not "07".
    EXPECT_EQ(rows.Caption(0), QStringLiteral("01 - From Device ID"));
    EXPECT_EQ(rows.Caption(1), QStringLiteral("02 - Description"));
    EXPECT_EQ(rows.Caption(3), QStringLiteral("04 - Group"));
    EXPECT_EQ(rows.IndexOf(QStringLiteral("I7")), 3);
    // I2 is absent, so Find gives nullptr, Value gives an empty string and Set returns false. Set
    // does not add the row.
    EXPECT_EQ(rows.Find(QStringLiteral("I2")), nullptr);
    EXPECT_EQ(rows.Value(QStringLiteral("I2")), QString());
    EXPECT_FALSE(rows.Set(QStringLiteral("I2"), QStringLiteral("x")));
}

TEST(SettingsRowsTest, RemovingByPrefixKeepsTheSelectedRowWhenItSurvives) {
    SettingsRows rows;
    rows.Add(QStringLiteral("C1"), QStringLiteral("Event ID"));
    rows.Add(QStringLiteral("C5"), QStringLiteral("Event Type"));
    rows.Add(QStringLiteral("I1"), QStringLiteral("Code"));
    rows.Add(QStringLiteral("I3"), QStringLiteral("Zone"));
    rows.SelectKey(QStringLiteral("C5"));
    // Only I1 and I3 start with "I", so C1 and C5 remain. C5 was selected and survives, so the
    // selection stays on it.
    rows.RemoveByPrefix(QStringLiteral("I"));
    EXPECT_EQ(rows.Count(), 2);
    EXPECT_EQ(rows.SelectedKey(), QStringLiteral("C5"));
    rows.Add(QStringLiteral("I2"), QStringLiteral("Level"));
    // I2 is added after the removal and lands at position 2, so its caption is "03". Numbering
    // follows the rows present now.
    EXPECT_EQ(rows.Caption(2), QStringLiteral("03 - Level"));

    rows.SelectKey(QStringLiteral("I2"));
    rows.RemoveByPrefix(QStringLiteral("I"));
    // I2 was the selected row and is removed this time, so the selection falls back to row 0.
    EXPECT_EQ(rows.Selected(), 0);  // the selected row went: the first row
}

TEST(SettingsRowsTest, NextRowWithAndWithoutSkippingGhostedRows) {
    SettingsRows rows = FourRows();
    // This form gives the ghosted row a shown value and a code. The two-argument form below gives
    // only the value.
    rows.Ghost(QStringLiteral("I3"), QStringLiteral("None"), QStringLiteral("0"));
    EXPECT_EQ(rows.NextRow(0, false), 1);
    // With skipping, row 1 (the ghosted I3) is passed over and row 2 is returned.
    EXPECT_EQ(rows.NextRow(0, true), 2);
    EXPECT_EQ(rows.NextRow(3, true), -1);  // the last row never wraps
    rows.Ghost(QStringLiteral("I4"), QString());
    rows.Ghost(QStringLiteral("I7"), QString());
    // Rows 1 to 3 are all ghosted. Skipping from row 0 still returns the last row rather than -1.
    EXPECT_EQ(rows.NextRow(0, true), 3);  // only ghosted rows follow: the last row
    EXPECT_EQ(rows.At(1).value, QStringLiteral("None"));
    EXPECT_EQ(rows.At(1).colour, RowColour::Ghost);
    // The listed key I1 ends Normal. The unlisted, previously ghosted I3 is unghosted and coloured
    // Applicable.
    rows.MarkAllApplicable({QStringLiteral("I1")});
    EXPECT_FALSE(rows.At(1).ghosted);
    EXPECT_EQ(rows.At(1).colour, RowColour::Applicable);
    EXPECT_EQ(rows.At(0).colour, RowColour::Normal);
}
