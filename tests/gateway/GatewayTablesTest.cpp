/*
 * Checks the gateway table layer without any window: parsing the gateway's replies into
 * subscriber, group and activation records, the call-type digit tables in both directions, the
 * list texts built from records, the frames written back, and edits that rewrite the subscriber
 * and group files. Reply, row and frame tests work on in-memory tables from the Default* helpers.
 * The GatewayEdits fixture first writes a small subscriber and group set to files in the test
 * folder, so each edit can be checked both in memory and on disk. Group members are held as a
 * packed list ended by zeros, so several checks look at the first zero after the last member.
 */
#include <gtest/gtest.h>

#include "data/FileLayer.h"
#include "data/RecordFile.h"
#include "gateway/GatewayTables.h"
#include "support/ProgramFolderTest.h"

using namespace gw;

namespace {

// Builds the member part of a group reply or frame: each number padded to three digits, then "000"
// fields up to 100 in all, joined by dashes. For {5, 17} that is "005-017-" followed by 98 "000"
// fields, 399 characters in all. A number above 999 keeps all its digits, so its field grows.
QString Members(std::initializer_list<int> first) {
    QStringList parts;
    for (int m : first) parts << QStringLiteral("%1").arg(m, 3, 10, QLatin1Char('0'));
    while (parts.size() < 100) parts << QStringLiteral("000");
    return parts.join('-');
}

// The contact is the ten characters after "!SN005-" ("12345" plus five spaces); the reply for slot
// 5 lands at index 4, and the description keeps its default text.
TEST(GatewayReplies, SubscriberContactIsCutAndTrimmed) {
    SubscriberTable table = DefaultSubscribers();
    ASSERT_TRUE(StoreSubscriberReply(table, 5, QStringLiteral("!SN005-12345     ")));
    EXPECT_EQ(table[4].ContactDetails.Trimmed(), "12345");
    EXPECT_TRUE(table[4].InUse);
    EXPECT_EQ(table[4].Description.Trimmed(), "Subscriber 005");
    // A blank contact still puts the slot in use.
    ASSERT_TRUE(StoreSubscriberReply(table, 6, QStringLiteral("!SN006-          ")));
    EXPECT_TRUE(table[5].InUse);
    EXPECT_EQ(table[5].ContactDetails.Trimmed(), "");
    // "?99" is too short to cut.
    EXPECT_FALSE(StoreSubscriberReply(table, 7, QStringLiteral("?99")));
    // A rejected reply leaves slot 7 untouched, still not in use.
    EXPECT_FALSE(table[6].InUse);
}

// Members are read back as integers in slot order, and the first 0 marks the end of the list.
TEST(GatewayReplies, GroupMembersAreNumbers) {
    GroupRecordTable table = DefaultGroups();
    ASSERT_TRUE(StoreGroupReply(table, 3, QStringLiteral("!SG03-") + Members({5, 17, 200})));
    EXPECT_EQ(table[2].Members[0], 5);
    EXPECT_EQ(table[2].Members[1], 17);
    EXPECT_EQ(table[2].Members[2], 200);
    EXPECT_EQ(table[2].Members[3], 0);
    // All 100 members are stored.
    QStringList full;
    for (int m = 1; m <= 100; ++m) full << QStringLiteral("%1").arg(m, 3, 10, QLatin1Char('0'));
    ASSERT_TRUE(StoreGroupReply(table, 4, QStringLiteral("!SG04-") + full.join('-')));
    EXPECT_EQ(table[3].Members[99], 100);
    // Members has room past the 100th entry, and that entry stays 0 even when every member field
    // of the reply is filled.
    EXPECT_EQ(table[3].Members[100], 0);
    // One non-numeric member field rejects the whole reply.
    EXPECT_FALSE(StoreGroupReply(table, 5, QStringLiteral("!SG05-005-abc-") + Members({})));
    EXPECT_FALSE(StoreGroupReply(table, 6, QStringLiteral("?99")));
}

// An activation reply carries ten fields after the slot number: active flag, call-type digit,
// seven-digit code, message length, recipient number, recipient type, delay, supervised flag, plan
// and message.
TEST(GatewayReplies, ActivationFieldsAndTheirEdges) {
    ActivationRecordTable table = DefaultActivations();
    ASSERT_TRUE(StoreActivationReply(
        table, 1, QStringLiteral("!WA001-1-7-0001234-003-005-02-09-1-4-A-B*\r")));
    const WirelessActivationRecord& r = table[0];
    EXPECT_TRUE(r.Active);
    EXPECT_EQ(r.CallType, 3);  // "7" has no read entry
    EXPECT_EQ(r.Code, 1234);
    EXPECT_EQ(r.RecipientNo, 5);
    EXPECT_EQ(r.RecipientType, 2);
    EXPECT_EQ(r.ActivationDelay, 9);
    EXPECT_TRUE(r.Supervised);
    EXPECT_EQ(r.ActivationPlan, 4);
    EXPECT_EQ(r.Message.Trimmed(), "A");  // cut at its "-"
    EXPECT_EQ(r.ButtonNo, 1);
    // Digit "8" reads as type 8, and a reply with active flag 0 and an empty last field still
    // parses, leaving the message empty.
    ASSERT_TRUE(
        StoreActivationReply(table, 2, QStringLiteral("!WA002-0-8-0000000-000-000-01-00-0-0-*\r")));
    EXPECT_EQ(table[1].CallType, 8);
    EXPECT_FALSE(table[1].Active);
    EXPECT_EQ(table[1].Message.Trimmed(), "");
    // Fewer than ten fields, or a number too wide for its field.
    EXPECT_FALSE(StoreActivationReply(table, 3, QStringLiteral("!WA003-1-1-0000001*\r")));
    EXPECT_FALSE(StoreActivationReply(
        table, 4, QStringLiteral("!WA004-1-1-0000001-000-99999-01-00-0-0-*\r")));
    EXPECT_FALSE(StoreActivationReply(table, 5, QStringLiteral("?99\r")));
}

// The two tables are not inverses. Reading "7" or any unknown digit gives 3, and writing 3 gives
// "1", so a "7" read from the gateway goes back as "1". Writing 9 gives "7", which itself reads
// back as 3, and code 0 writes as "1".
TEST(GatewayReplies, CallTypeDigitsBothWays) {
    const struct {
        const char* digit;
        int code;
    } read[] = {{"1", 3}, {"2", 4}, {"3", 5}, {"4", 6}, {"5", 1},
                {"6", 7}, {"7", 3}, {"8", 8}, {"9", 2}, {"x", 3}};
    for (const auto& c : read) EXPECT_EQ(CallTypeFromDigit(c.digit), c.code) << c.digit;
    const struct {
        int code;
        const char* digit;
    } write[] = {{1, "5"}, {2, "9"}, {3, "1"}, {4, "2"}, {5, "3"},
                 {6, "4"}, {7, "6"}, {8, "8"}, {9, "7"}, {0, "1"}};
    for (const auto& c : write) EXPECT_EQ(CallTypeDigit(c.code), c.digit) << c.code;
}

// The subscriber description keeps its padding, so the expected text carries trailing spaces; type
// "2" shows as its name, not its digit.
TEST(GatewayRows, ListTextsFromTheRecords) {
    SubscriberRecord s = DefaultSubscriber(12);
    s.Type.Set("2");
    s.ContactDetails.Set("a@b.c");
    EXPECT_EQ(SubscriberRowTexts(s),
              QStringList({"012", "Subscriber 012           ", "Email Text Message", "a@b.c"}));
    EXPECT_EQ(SubscriberKey(12), "I12");
    EXPECT_EQ(GroupRowTexts(7, DefaultGroup(7)), QStringList({"07", "Group 007"}));

    WirelessActivationRecord a = DefaultActivation(3);
    a.RepeatTime = 20;
    a.ActivationDelay = 5;
    a.ActivationPlan = 0;
    a.Code = 1000;
    a.RecipientNo = 10;
    a.RecipientType = 2;
    a.CallType = 7;
    a.Message.Set("Help");
    // Building the activation texts changes the record it is given: a RepeatTime of 20 is stored
    // back as 15 and shown as "15 Min.". Delay 5 shows as "5 Sec." and plan 0 as "None".
    EXPECT_EQ(ActivationRowTexts(a),
              QStringList({"003", "", "0001000", "Horizontal Position", "Subscriber Group", "010",
                           "Help", "5 Sec.", "15 Min.", "None", "No"}));
    EXPECT_EQ(a.RepeatTime, 15);
    // With delay 0 the delay column reads "None", a nonzero plan shows as its number, and
    // Supervised shows as "Yes".
    a.ActivationPlan = 4;
    a.Supervised = true;
    a.ActivationDelay = 0;
    const QStringList texts = ActivationRowTexts(a);
    EXPECT_EQ(texts[7], "None");
    EXPECT_EQ(texts[9], "4");
    EXPECT_EQ(texts[10], "Yes");
}

// Before each test, subscribers 3, 5 and 7 are in use. Group 3 lists 5, 7 and 9, group 7 lists
// only 7, and group 5 lists 1 and 2, which no subscriber below touches. Both tables are written to
// Site.sub and Site.sgp, and the in-memory copies are passed to the edits together with the paths.
class GatewayEdits : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        sub = Folder() + "/Site.sub";
        sgp = Folder() + "/Site.sgp";
        subscribers = DefaultSubscribers();
        groups = DefaultGroups();
        for (int n : {3, 5, 7}) subscribers[size_t(n - 1)].InUse = true;
        SetGroupMembers(groups[2], {5, 7, 9});
        SetGroupMembers(groups[6], {7});
        SetGroupMembers(groups[4], {1, 2});
        ASSERT_TRUE(WriteRecordTable(sub, subscribers, QString()));
        ASSERT_TRUE(WriteRecordTable(sgp, groups, QString()));
    }
    // Reads the group file into an empty table, so checks see what was written rather than the
    // fixture's in-memory copy.
    GroupRecordTable FileGroups() {
        GroupRecordTable g = EmptyGroups();
        EXPECT_TRUE(ReadRecordTable(sgp, g));
        return g;
    }
    QString sub, sgp;
    SubscriberTable subscribers;
    GroupRecordTable groups;
};

// Deleting subscriber 7 removes it from groups 3 and 7, leaving group 7 empty. It also clears the
// subscriber's in-use flag in both the file and the in-memory table, while its description stays.
TEST_F(GatewayEdits, DeletingASubscriberPacksEveryGroupThatListsIt) {
    EXPECT_EQ(DeleteSubscriber(sub, sgp, 7, subscribers, groups, 100), EditResult::Done);
    const GroupRecordTable file = FileGroups();
    EXPECT_EQ(GroupMembers(file[2], 100), std::vector<int>({5, 9}));
    EXPECT_EQ(GroupMembers(file[6], 100), std::vector<int>());
    EXPECT_EQ(GroupMembers(file[4], 100), std::vector<int>({1, 2}));
    EXPECT_EQ(file[2].Members[2], 0);  // packed: no gap left
    SubscriberTable subs = EmptySubscribers();
    ASSERT_TRUE(ReadRecordTable(sub, subs));
    EXPECT_FALSE(subs[6].InUse);
    EXPECT_EQ(subs[6].Description.Trimmed(), "Subscriber 007");  // the rest kept
    EXPECT_FALSE(subscribers[6].InUse);
    // Without the subscriber file nothing is done.
    data::RemoveFile(sub);
    EXPECT_EQ(DeleteSubscriber(sub, sgp, 5, subscribers, groups, 100), EditResult::NoFile);
    // Group 3 in the file still lists 5, so the refused delete changed no group.
    EXPECT_EQ(GroupMembers(FileGroups()[2], 100), std::vector<int>({5, 9}));
}

// Subscriber 3 joins group 3 at the end of its list, after 5, 7 and 9; the added flag reports
// whether a member was actually appended.
TEST_F(GatewayEdits, AddingAMemberAppendsUnlessFullOrPresent) {
    bool added = false;
    EXPECT_EQ(AddGroupMember(sub, sgp, 3, 3, subscribers, groups, 100, &added), EditResult::Done);
    EXPECT_TRUE(added);
    EXPECT_EQ(GroupMembers(FileGroups()[2], 100), std::vector<int>({5, 7, 9, 3}));
    // Already a member.
    EXPECT_EQ(AddGroupMember(sub, sgp, 5, 3, subscribers, groups, 100, &added), EditResult::Done);
    EXPECT_FALSE(added);
    // A full group changes nothing.
    std::vector<int> hundred;
    for (int m = 1; m <= 100; ++m) hundred.push_back(m + 100);
    // Group 8 is filled with subscribers 101 to 200 and written to its slot, so a byte comparison
    // of the whole group file can show that the refused add wrote nothing.
    SetGroupMembers(groups[7], hundred);
    ASSERT_TRUE(WriteRecordAt(sgp, 8, groups[7]));
    QByteArray before;
    ASSERT_TRUE(data::ReadWholeFile(sgp, before).Ok());
    EXPECT_EQ(AddGroupMember(sub, sgp, 3, 8, subscribers, groups, 100, &added), EditResult::Done);
    EXPECT_FALSE(added);
    QByteArray after;
    ASSERT_TRUE(data::ReadWholeFile(sgp, after).Ok());
    EXPECT_EQ(before, after);
    // No selection (0) adds nothing.
    EXPECT_EQ(AddGroupMember(sub, sgp, 0, 3, subscribers, groups, 100, &added), EditResult::Done);
    EXPECT_FALSE(added);
}

// Removal updates the file and the in-memory table together. The fault hook fails every write with
// EIO, so removing 7 reports Failed, posts exactly one message and leaves the table at 7 and 9.
// The hook is cleared before the table is checked.
TEST_F(GatewayEdits, RemovingAMemberAndFileFaults) {
    EXPECT_EQ(RemoveGroupMember(sgp, 5, 3, groups, 100), EditResult::Done);
    EXPECT_EQ(GroupMembers(FileGroups()[2], 100), std::vector<int>({7, 9}));
    EXPECT_EQ(GroupMembers(groups[2], 100), std::vector<int>({7, 9}));
    // A write that fails reports it and leaves the table as it was.
    data::SetFileFaultForTests([](data::FileStep step, const QString&) {
        return step == data::FileStep::Write ? EIO : 0;
    });
    EXPECT_EQ(RemoveGroupMember(sgp, 7, 3, groups, 100), EditResult::Failed);
    data::SetFileFaultForTests({});
    EXPECT_EQ(GroupMembers(groups[2], 100), std::vector<int>({7, 9}));
    EXPECT_EQ(messages.size(), 1u);
    // With the group file gone the result is NoFile, and no further message is shown.
    data::RemoveFile(sgp);
    EXPECT_EQ(RemoveGroupMember(sgp, 7, 3, groups, 100), EditResult::NoFile);
    EXPECT_EQ(messages.size(), 1u);
}

}  // namespace

namespace {

// Frames are the write direction of the replies: "P" in place of "!", a closing "*", and numbers
// padded to their field widths. The group frame is "PSG03-" (6 characters), the 399-character
// member part and "*", 406 in all.
TEST(GatewayFrames, WriteFramesFromTheRecords) {
    SubscriberRecord s = DefaultSubscriber(5);
    s.ContactDetails.Set("12345");
    EXPECT_EQ(SubscriberFrame(5, s), "PSN005-12345     *");

    SubscriberGroupRecord g = DefaultGroup(3);
    g.Members[0] = 5;
    g.Members[1] = 17;
    g.Members[100] = 9;  // beyond the member limit: not sent
    EXPECT_EQ(GroupFrame(3, g, 100), "PSG03-" + Members({5, 17}) + "*");
    EXPECT_EQ(GroupFrame(3, g, 100).size(), 406);

    WirelessActivationRecord a = DefaultActivation(1);
    a.Active = true;
    a.CallType = 3;
    a.Code = 1234;
    a.RecipientNo = 5;
    a.RecipientType = 1;
    a.Message.Set("Help");
    EXPECT_EQ(ActivationFrame(1, a), "PWA001-1-1-0001234-004-005-01-00-0-0-Help*");
    // An empty message: length "000" and an empty last field.
    WirelessActivationRecord empty = DefaultActivation(200);
    EXPECT_EQ(ActivationFrame(200, empty), "PWA200-0-1-0000000-000-000-01-00-0-0-*");
    // The call-type digit of the write direction; wide numbers keep every
    // digit.
    const struct {
        int callType;
        const char* digit;
    } calls[] = {{9, "7"}, {2, "9"}, {0, "1"}};
    // Index 9 of "PWA001-1-..." is the call-type digit, after "PWA001-" and the active flag with
    // its dash.
    for (const auto& c : calls) {
        a.CallType = uint8_t(c.callType);
        EXPECT_EQ(ActivationFrame(1, a).mid(9, 1), c.digit) << c.callType;
    }
    // The fields simply grow: 0001234 becomes 12345678, 005 becomes 1005 and plan 0 becomes 12, so
    // the frame is three characters longer.
    a.Code = 12345678;
    a.RecipientNo = 1005;
    a.ActivationPlan = 12;
    EXPECT_EQ(ActivationFrame(1, a), "PWA001-1-1-12345678-004-1005-01-00-0-12-Help*");
}

}  // namespace
