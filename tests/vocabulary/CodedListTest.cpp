// The coded-list engine: list text, parsing, the generated list, failed lists,
// and the combo loader's clear-or-append fill.
#include <gtest/gtest.h>

#include <QComboBox>

#include "vocabulary/CodedList.h"
#include "vocabulary/CodedListCombo.h"
#include "vocabulary/NumberFormat.h"
#include "vocabulary/ToneLists.h"

namespace {

// Collects each item's data as an int, in combo order, so the codes can be compared as one list.
QList<int> ItemData(const QComboBox& combo) {
    QList<int> data;
    for (int i = 0; i < combo.count(); ++i) data.append(combo.itemData(i).toInt());
    return data;
}

QStringList Texts(const QComboBox& combo) {
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i) texts.append(combo.itemText(i));
    return texts;
}

TEST(CodedListTest, ListsLoadInListOrderNotCodeOrder) {
    QComboBox combo;
    LoadCodedListCombo(&combo, 1);
    // Code 13 sits between 10 and 11, so the combo keeps the list's own order.
    EXPECT_EQ(ItemData(combo), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 11, 12}));
    LoadCodedListCombo(&combo, 2);
    EXPECT_EQ(Texts(combo), (QStringList{"Auto", "Manual", "Disabled"}));
    EXPECT_EQ(ItemData(combo), (QList<int>{2, 1, 0}));
    // When no position is given, the loader selects nothing.
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(CodedListTest, GeneratedListText) {
    EXPECT_EQ(vocab::CodedListLiteral(102, "", " Min.", 0, 3, "None", ""),
              "0-None^!^1-1 Min.^!^2-2 Min.^!^3-3 Min.");
    // LastText replaces the text of the To entry only. An empty FirstText leaves the From entry
    // with its normal text.
    EXPECT_EQ(vocab::CodedListLiteral(102, "", "", 1, 3, "", "Last"), "1-1^!^2-2^!^3-Last");
    // From above To: no entries.
    EXPECT_EQ(vocab::CodedListLiteral(102, "P", "S", 3, 2, "", ""), "");
    // A single entry takes FirstText when given, else the normal text, never LastText.
    EXPECT_EQ(vocab::CodedListLiteral(102, "P", "S", 4, 4, "", "Last"), "4-P4S");
    EXPECT_EQ(vocab::CodedListLiteral(102, "P", "S", 4, 4, "First", "Last"), "4-First");
    // Other identifiers have no list.
    EXPECT_EQ(vocab::CodedListLiteral(21, "P", "S", 0, 5, "", ""), "");
}

TEST(CodedListTest, ParsingSplitsAtTheFirstDashAndDropsMalformedEntries) {
    vocab::CodedListMaps maps;
    // "no dash" and "x" have no dash and are dropped, "2-" keeps an empty text, and "1-A-B" splits
    // only at its first dash. Text lookup then ignores case, while code "01" does not match "1".
    ASSERT_TRUE(vocab::ParseCodedList("1-A-B^!^no dash^!^2-^!^3-C^!^x", "", maps));
    const QList<std::pair<QString, QString>> expected{{"1", "A-B"}, {"2", ""}, {"3", "C"}};
    EXPECT_EQ(maps.codeToText.Entries(), expected);
    EXPECT_EQ(maps.textToCode.Find("a-b"), "1");
    EXPECT_EQ(maps.codeToText.Find("01"), std::nullopt);

    vocab::CodedListMaps trailing;
    // A trailing separator adds no empty entry.
    ASSERT_TRUE(vocab::ParseCodedList("1-A^!^", "", trailing));
    EXPECT_EQ(trailing.codeToText.Entries().size(), 1);
}

TEST(CodedListTest, AListWithDuplicateTextsCannotBeBuilt) {
    // "p1" and "P1" differ only in letter case.
    vocab::CodedListMaps maps;
    // Starting from 0 with FirstText "p1", entry 0 reads "p1" and entry 1 reads "P1". Building
    // therefore stops at entry 1 and reports failure.
    EXPECT_FALSE(GetCodedList(maps, 102, "P", "", 0, 2, "p1"));
    EXPECT_EQ(maps.codeToText.Entries().size(), 1);  // the entries before the duplicate stay

    // The loader leaves the combo as it was, with nothing selected.
    QComboBox combo;
    combo.addItem("kept", 7);
    combo.setCurrentIndex(0);
    LoadCodedListCombo(&combo, 102, "P", "", 0, 2, "p1");
    EXPECT_EQ(Texts(combo), QStringList{"kept"});
    EXPECT_EQ(combo.currentIndex(), -1);

    // The converter answers with the first entry.
    EXPECT_EQ(CodedListText(2, true, 102, "P", "", 0, 2, "p1"), "p1");
    EXPECT_EQ(CodedListText("P2", false, 102, "P", "", 0, 2, "p1"), "0");
}

TEST(CodedListTest, AppendingKeepsTheEntriesAndTheSelection) {
    QComboBox combo;
    combo.addItem("Custom", 50);
    combo.setCurrentIndex(0);
    // The last argument picks the fill. False appends after the existing items and keeps the
    // selection; true clears the combo first and leaves nothing selected.
    LoadCodedListCombo(&combo, 2, {}, {}, 0, 0, {}, {}, {}, false);
    EXPECT_EQ(Texts(combo), (QStringList{"Custom", "Auto", "Manual", "Disabled"}));
    EXPECT_EQ(combo.currentIndex(), 0);

    LoadCodedListCombo(&combo, 101, {}, {}, 0, 0, {}, {}, {}, true);
    EXPECT_EQ(Texts(combo), (QStringList{"No", "Yes"}));
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(CodedListTest, EmbeddedAlertListBuiltOneEntryAtATime) {
    QComboBox combo;
    for (int n = 1; n <= 8; ++n)
        LoadCodedListCombo(&combo, 102, "Embedded ", EmbeddedToneName(n), n, n, {}, {}, {}, false);
    ASSERT_EQ(combo.count(), 8);
    EXPECT_EQ(combo.itemText(0), "Embedded 1 - Single Tone");
    EXPECT_EQ(combo.itemText(7), "Embedded 8 - School Bell");
    EXPECT_EQ(ItemData(combo), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(CodedListTest, TextFormatAppliesToNumberTextsOnly) {
    // The last argument is a number pattern: "00" pads the text of code 5 to "05", while "None" is
    // no number and stays as it is.
    EXPECT_EQ(CodedListText(5, true, 102, {}, {}, 0, 99, "None", {}, "00"), "05");
    EXPECT_EQ(CodedListText(0, true, 102, {}, {}, 0, 99, "None", {}, "00"), "None");
    EXPECT_EQ(CodedListText("07", false, 102, {}, {}, 0, 99, "None", {}, "00"), "7");
    // The text-to-code keys are the formatted texts.
    EXPECT_EQ(CodedListText("7", false, 102, {}, {}, 0, 99, "None", {}, "00"), "0");

    // The rows show several rules at work. "0" places pad, "#" places drop trailing zeros, and
    // values round (2.345 to 2.35, and 2.5 to 3 under "00"). A sign stays ahead of the padding,
    // and an empty pattern leaves the text alone.
    const struct {
        const char* text;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {"5", "00", "05"},      {"123", "00", "123"},    {"-5", "00", "-05"},
        {"None", "00", "None"}, {"2.5", "0.00", "2.50"}, {"2.345", "0.##", "2.35"},
        {"2.5", "00", "03"},    {"7", "", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + std::string(" ") + c.pattern);
        EXPECT_EQ(vocab::FormatNumberText(c.text, c.pattern), c.expected);
    }
}

}  // namespace
