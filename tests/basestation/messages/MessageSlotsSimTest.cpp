/*
 * Tests the devsim MessageSlots simulator on its own, without the window. It checks the command
 * replies for the KR6285 and KR6235 profiles, the slot widths that depend on firmware, and the
 * memory-line dump and reload of a KR6155.
 */
#include <gtest/gtest.h>

#include "devsim/MessageSlots.h"

using devsim::MessageSlots;
using devsim::ProfileFor;

TEST(MessageSlotsSim, AnswersSizesReadsAndWritesAtTheirWidths) {
    MessageSlots station(ProfileFor("KR6285"));
    // A size query answers with the table size and the "*\r" terminator; errors answer "?99\r".
    EXPECT_EQ(station.Handle("Z000?"), "024*\r");
    EXPECT_EQ(station.Handle("C00?"), "99*\r");
    const std::string cell(30, 'x');
    EXPECT_EQ(station.Handle("C05" + cell + "W"), "*\r");
    EXPECT_EQ(station.Handle("C05?"), cell + "*\r");
    EXPECT_EQ(station.Handle("C00" + cell + "W"), "?99\r");   // slot 0
    EXPECT_EQ(station.Handle("C05" + cell + "xW"), "?99\r");  // one character too many
    EXPECT_EQ(station.Handle("K11?"), "?99\r");               // past the 10 fast keys
    // Only the one accepted write is logged, as table plus three-digit slot.
    EXPECT_EQ(station.Writes(), std::vector<std::string>{"C:005"});
    EXPECT_FALSE(station.HasTable("UA"));

    // Firmware 1.18 of the KR6285 has the longer wireless slot.
    devsim::ModelProfile newer = ProfileFor("KR6285");
    newer.firmware = "1.18";
    // A read returns the slot width plus the two-character "*\r", so 77 + 2 on firmware 1.18 and
    // 46 + 2 otherwise.
    EXPECT_EQ(MessageSlots(newer).Handle("W001?")->size(), 77u + 2);
    EXPECT_EQ(station.Handle("W001?")->size(), 46u + 2);
}

TEST(MessageSlotsSim, EventStationRecords) {
    MessageSlots station(ProfileFor("KR6235"));
    ASSERT_EQ(station.Handle("!FS"), "*\r");  // records are written inside the bracket
    EXPECT_EQ(station.Handle("PUA3-1-012-034-05-10-4"), "*\r");
    EXPECT_EQ(station.Handle("?UA3"), "UA03=1-012-034-05-10-4*\r");
    EXPECT_EQ(station.Handle("PUA8-1-012-034-05-10-4"), "?99\r");  // 7 slots
    EXPECT_EQ(station.Handle("PUA3-1-12-034-05-10-4"), "?99\r");   // field width
    EXPECT_EQ(station.Handle("PWA003-1-3-1234567-012-000-05-00-1-0"), "*\r");
    EXPECT_EQ(station.Handle("?WA003")->size(), 36u + 2);
    EXPECT_EQ(station.Handle("!FS"), "*\r");
}

TEST(MessageSlotsSim, MemoryLinesRoundTrip) {
    MessageSlots a(ProfileFor("KR6155"));
    a.LoadSample();
    ASSERT_TRUE(a.SetSlot("C", 9, std::string(30, 'q')));
    MessageSlots b(ProfileFor("KR6155"));
    // Every line dumped from a must load into b, after which the "C" cells must match.
    for (const std::string& line : a.MemoryLines()) EXPECT_TRUE(b.LoadMemoryLine(line)) << line;
    EXPECT_EQ(b.Cells("C"), a.Cells("C"));
    EXPECT_FALSE(b.LoadMemoryLine("001 not a slot line"));
}
