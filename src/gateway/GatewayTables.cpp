/*
 * Holds the gateway's three record tables, where number n lives in element n - 1, and converts
 * them to and from the gateway's replies and frames, the window's row texts and the record files.
 * Reply parsing builds a full record in a copy and writes it into its slot only once every field
 * has parsed. ReadCheckedFile loads a record file and stops at the first record the program could
 * not have written. Each edit reads its record from the file, changes it and writes it back, and
 * only then copies it into the table. As a result the table never holds an edit the file lacks.
 */
#include "gateway/GatewayTables.h"

#include <algorithm>
#include <cerrno>
#include <limits>

#include "core/TextRoutines.h"
#include "data/FileLayer.h"
#include "data/RecordFile.h"
#include "vocabulary/CodedList.h"
#include "vocabulary/MessageDeviceLists.h"

// Built with kGatewayEntries value-initialized records until the window fills it.
SubscriberTable gSubscriberTable(kGatewayEntries);

namespace gw {

namespace {

constexpr int kSubscriberList = 31;
constexpr int kRecipientList = 32;
constexpr int kGeneratedList = 102;
// Cap that ActivationRowTexts applies to RepeatTime.
constexpr int kMaxRepeatMinutes = 15;

// Zero-pads to width; a wider value keeps all its digits: Digits(5, 3) is "005", Digits(1234, 3)
// is "1234".
QString Digits(int value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// A numeric field of a reply, taken by its value whatever its width; false
// when the value does not fit the field.
template <class T>
bool TakeNumber(const QString& text, T& field) {
    const qint64 value = LenientNumber(text);
    // For an int16_t field a reply of 40000 exceeds 32767, so this returns false and leaves the
    // field as it was.
    if (value < qint64(std::numeric_limits<T>::min()) ||
        value > qint64(std::numeric_limits<T>::max()))
        return false;
    field = T(value);
    return true;
}

struct DigitCode {
    const char* digit;
    int code;
};
// Call-type digits of the wire and the button codes of the records.
constexpr DigitCode kCallTypeRead[] = {{"1", 3}, {"2", 4}, {"3", 5}, {"4", 6},
                                       {"5", 1}, {"6", 7}, {"8", 8}, {"9", 2}};
// Only this table maps code 9 (to "7"); the read table has no "7", so a record with call type 9
// uploads as "7" but reads back as 3.
constexpr DigitCode kCallTypeWrite[] = {{"5", 1}, {"9", 2}, {"1", 3}, {"2", 4}, {"3", 5},
                                        {"4", 6}, {"6", 7}, {"8", 8}, {"7", 9}};

// Guards every n - 1 index into the tables.
bool ValidNumber(int n) { return n >= 1 && n <= kGatewayEntries; }

}  // namespace

// For n = 7 this gives number 7, "Subscriber 007", type "1", not in use.
SubscriberRecord DefaultSubscriber(int n) {
    SubscriberRecord r;
    r.SubscriberNo = int16_t(n);
    r.Description.Set(QStringLiteral("Subscriber ") + Digits(n, 3));
    r.Type.Set(QStringLiteral("1"));
    r.ContactDetails.Blank();
    r.InUse = false;
    r.Reserved80.Blank();
    return r;
}

SubscriberGroupRecord DefaultGroup(int n) {
    SubscriberGroupRecord r;
    r.GroupNo = int16_t(n);
    r.Description.Set(QStringLiteral("Group ") + Digits(n, 3));
    r.Reserved2029.Blank();
    return r;
}

WirelessActivationRecord DefaultActivation(int n) {
    WirelessActivationRecord r;
    r.ButtonNo = int16_t(n);
    r.Description.Blank();
    // The same code CallTypeFromDigit falls back to for an unknown digit.
    r.CallType = 3;
    r.RecipientType = 1;
    r.Message.Blank();
    r.Reserved145.Blank();
    return r;
}

namespace {
// Element k holds the record for number k + 1.
template <class Table, class Make>
Table Filled(Make make) {
    Table table;
    table.reserve(kGatewayEntries);
    for (int n = 1; n <= kGatewayEntries; ++n) table.push_back(make(n));
    return table;
}
}  // namespace

SubscriberTable DefaultSubscribers() { return Filled<SubscriberTable>(DefaultSubscriber); }
GroupRecordTable DefaultGroups() { return Filled<GroupRecordTable>(DefaultGroup); }
ActivationRecordTable DefaultActivations() {
    return Filled<ActivationRecordTable>(DefaultActivation);
}
// Unlike the Default tables, every record here has number 0, which Sound accepts for any slot.
SubscriberTable EmptySubscribers() { return SubscriberTable(kGatewayEntries); }
GroupRecordTable EmptyGroups() { return GroupRecordTable(kGatewayEntries); }
ActivationRecordTable EmptyActivations() { return ActivationRecordTable(kGatewayEntries); }

bool StoreSubscriberReply(SubscriberTable& table, int n, const QString& result) {
    if (!ValidNumber(n) || result.size() < 17) return false;
    // Starting from the default, a read replaces the slot's description and type with the
    // defaults; only the contact comes from the reply.
    SubscriberRecord r = DefaultSubscriber(n);
    r.ContactDetails.Set(result.mid(7, 10).trimmed());
    r.InUse = true;
    table[size_t(n - 1)] = r;
    return true;
}

bool StoreGroupReply(GroupRecordTable& table, int n, const QString& result) {
    if (!ValidNumber(n) || result.size() < 7) return false;
    SubscriberGroupRecord r = DefaultGroup(n);
    // Everything after the first six characters; a tail such as "012-045" gives members 12 and 45
    // in slots 1 and 2.
    const QStringList parts = result.mid(6).split(QLatin1Char('-'));
    // Any part that is empty or not a number fails at toInt, so a trailing "-" rejects the whole
    // reply.
    if (parts.size() > kGroupMembers) return false;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        bool ok = false;
        const int member = parts[k].trimmed().toInt(&ok);
        if (!ok || member < std::numeric_limits<int16_t>::min() ||
            member > std::numeric_limits<int16_t>::max())
            return false;
        r.Members[size_t(k)] = int16_t(member);
    }
    table[size_t(n - 1)] = r;
    return true;
}

bool IsActivationReply(const QString& rawLine) { return rawLine.startsWith(QLatin1String("!WA")); }

bool StoreActivationReply(ActivationRecordTable& table, int n, const QString& rawLine) {
    if (!ValidNumber(n) || !IsActivationReply(rawLine) || rawLine.size() < 9) return false;
    // Skips seven leading characters and drops the last two; a line of exactly nine characters
    // leaves an empty string, one field, and fails the count check below.
    const QStringList f = rawLine.mid(7, rawLine.size() - 9).split(QLatin1Char('-'));
    if (f.size() < 10) return false;
    // A copy of the current slot, so fields the reply does not carry, such as RepeatTime, keep
    // their table values.
    WirelessActivationRecord r = table[size_t(n - 1)];
    r.ButtonNo = int16_t(n);
    int16_t active = 0, supervised = 0;
    // Field 3, the message length, is not read; a failure returns before the table is touched,
    // leaving the slot unchanged.
    if (!TakeNumber(f[0], active) || !TakeNumber(f[2], r.Code) ||
        !TakeNumber(f[4], r.RecipientNo) || !TakeNumber(f[5], r.RecipientType) ||
        !TakeNumber(f[6], r.ActivationDelay) || !TakeNumber(f[7], supervised) ||
        !TakeNumber(f[8], r.ActivationPlan))
        return false;
    r.Active = active != 0;
    // Not checked like the other fields: an unknown digit quietly becomes 3.
    r.CallType = uint8_t(CallTypeFromDigit(f[1]));
    r.Supervised = supervised != 0;
    r.Description.Blank();
    r.Message.Set(f[9]);
    table[size_t(n - 1)] = r;
    return true;
}

int CallTypeFromDigit(const QString& digit) {
    // Linear search; the first matching entry wins.
    for (const DigitCode& d : kCallTypeRead)
        if (digit == QLatin1String(d.digit)) return d.code;
    return 3;
}

QString CallTypeDigit(int callType) {
    for (const DigitCode& d : kCallTypeWrite)
        if (callType == d.code) return QString::fromLatin1(d.digit);
    return QStringLiteral("1");
}

QString SubscriberFrame(int n, const SubscriberRecord& record) {
    // Zero bytes of a never-written contact go out as blanks.
    QString contact = FromFileText(record.ContactDetails.Raw());
    contact.replace(QChar(u'\0'), QLatin1Char(' '));
    return QStringLiteral("PSN") + Digits(n, 3) + QLatin1Char('-') + contact + QLatin1Char('*');
}

QString GroupFrame(int n, const SubscriberGroupRecord& record, int memberLimit) {
    QStringList members;
    // A limit above kGroupMembers is capped and one below 1 gives no members; n = 1, limit 3,
    // members 12, 0, 45 gives "PSG01-012-000-045*".
    for (int k = 0; k < std::min(memberLimit, kGroupMembers); ++k)
        members << Digits(record.Members[size_t(k)], 3);
    return QStringLiteral("PSG") + Digits(n, 2) + QLatin1Char('-') +
           members.join(QLatin1Char('-')) + QLatin1Char('*');
}

QString ActivationFrame(int n, const WirelessActivationRecord& r) {
    // Trimmed once so the length field and the text agree: "HELP  " sends length "004" and "HELP".
    // The plan is sent unpadded.
    const QString message = r.Message.Trimmed();
    const QStringList fields{r.Active ? QStringLiteral("1") : QStringLiteral("0"),
                             CallTypeDigit(r.CallType),
                             Digits(r.Code, 7),
                             Digits(int(message.size()), 3),
                             Digits(r.RecipientNo, 3),
                             Digits(r.RecipientType, 2),
                             Digits(r.ActivationDelay, 2),
                             r.Supervised ? QStringLiteral("1") : QStringLiteral("0"),
                             QString::number(r.ActivationPlan),
                             message};
    return QStringLiteral("PWA") + Digits(n, 3) + QLatin1Char('-') + fields.join(QLatin1Char('-')) +
           QLatin1Char('*');
}

QString SubscriberKey(int n) { return QStringLiteral("I") + QString::number(n); }

QString SubscriberTypeText(const QString& code) {
    return CodedListText(code, true, kSubscriberList);
}

QStringList SubscriberRowTexts(const SubscriberRecord& record) {
    return {Digits(record.SubscriberNo, 3), record.Description.Text(),
            SubscriberTypeText(record.Type.Text()), record.ContactDetails.Trimmed()};
}

QStringList GroupRowTexts(int n, const SubscriberGroupRecord& record) {
    return {Digits(n, 2), record.Description.Trimmed()};
}

QStringList MemberRowTexts(int member, const SubscriberTable& subscribers) {
    // A member outside 1..table size, such as 0, lists as "000" with an empty description.
    const QString description = member >= 1 && member <= int(subscribers.size())
                                    ? subscribers[size_t(member - 1)].Description.Text()
                                    : QString();
    return {Digits(member, 3), description};
}

QStringList ActivationRowTexts(WirelessActivationRecord& r) {
    // Clamps the caller's record itself, not just the shown text.
    if (r.RepeatTime > kMaxRepeatMinutes) r.RepeatTime = kMaxRepeatMinutes;
    const auto amount = [](int value, const char* unit) {
        // Zero shows as "None"; a delay of 5 shows as "5 Sec.".
        return value == 0 ? QStringLiteral("None") : QString::number(value) + QLatin1String(unit);
    };
    return {
        Digits(r.ButtonNo, 3),
        r.Description.Trimmed(),
        Digits(r.Code, 7),
        ButtonText(r.CallType, true),
        CodedListText(r.RecipientType, true, kRecipientList),
        Digits(r.RecipientNo, 3),
        r.Message.Trimmed(),
        amount(r.ActivationDelay, " Sec."),
        amount(r.RepeatTime, " Min."),
        CodedListText(r.ActivationPlan, true, kGeneratedList, {}, {}, 0, 9, QStringLiteral("None")),
        r.Supervised ? QStringLiteral("Yes") : QStringLiteral("No")};
}

std::vector<int> GroupMembers(const SubscriberGroupRecord& record, int limit) {
    std::vector<int> members;
    // Zeros and negatives are skipped without stopping the scan, so slots 12, 0, 45 give {12, 45}.
    const int used = std::clamp(limit, 0, kGroupMembers);
    for (int k = 0; k < used; ++k)
        if (record.Members[size_t(k)] > 0) members.push_back(record.Members[size_t(k)]);
    return members;
}

void SetGroupMembers(SubscriberGroupRecord& record, const std::vector<int>& members) {
    // Every slot is zeroed first, so a member held beyond the list's length does not survive; list
    // entries past the array's size are dropped.
    record.Members.fill(0);
    for (size_t k = 0; k < members.size() && k < record.Members.size(); ++k)
        record.Members[k] = int16_t(members[k]);
}

namespace {

// Whether a record is one the program writes into slot n.
bool NumberFits(int16_t number, int n) { return number == 0 || number == n; }
bool Sound(const SubscriberRecord& r, int n) {
    return NumberFits(r.SubscriberNo, n) && r.InUse.Standard();
}
bool Sound(const SubscriberGroupRecord& r, int n) {
    // Members are limited to 0..kGatewayEntries; 0 marks an empty slot.
    return NumberFits(r.GroupNo, n) &&
           std::all_of(r.Members.begin(), r.Members.end(),
                       [](int16_t m) { return m >= 0 && m <= kGatewayEntries; });
}
bool Sound(const WirelessActivationRecord& r, int n) {
    return NumberFits(r.ButtonNo, n) && r.Supervised.Standard() && r.Active.Standard();
}

template <class Table>
bool ReadCheckedFile(const QString& path, Table& table) {
    using R = typename Table::value_type;
    const data::RecordFile file(path, kRecordLength<R>);
    std::vector<QByteArray> records;
    // Never more than the table holds, however long the file.
    const data::FileResult read = file.ReadAll(records, qint64(table.size()));
    // On a read failure the table has not been touched yet.
    if (!read.Ok()) {
        data::ShowReadFailure(path, read);
        return false;
    }
    const qint64 length = file.Length();
    // A file of two records plus three bytes is damaged, yet its two whole records are still
    // decoded below; a count above the table size is damaged even though ReadAll stopped at the
    // table's size.
    bool damaged = length % kRecordLength<R> != 0 || file.Count() > qint64(table.size());
    for (size_t k = 0; k < records.size(); ++k) {
        const R record = DecodeRecord<R>(records[k]);
        // Record k must carry number k + 1 or 0; the first unsound record stops the load, so
        // earlier slots hold file records and this and later slots keep their previous contents.
        if (!Sound(record, int(k) + 1)) {
            damaged = true;
            break;
        }
        table[k] = record;
    }
    // Reported as a read-step EILSEQ failure through the same message path as a failed read.
    if (damaged) data::ShowReadFailure(path, {EILSEQ, data::FileStep::Read, path});
    return !damaged;
}

}  // namespace

bool ReadTableFile(const QString& path, SubscriberTable& table) {
    return ReadCheckedFile(path, table);
}
bool ReadTableFile(const QString& path, GroupRecordTable& table) {
    return ReadCheckedFile(path, table);
}
bool ReadTableFile(const QString& path, ActivationRecordTable& table) {
    return ReadCheckedFile(path, table);
}

namespace {

// Reads record n of a file into its table slot.
template <class Table>
bool ReadInto(const QString& path, int n, Table& table) {
    // n is not checked here; callers validate it first.
    return ReadRecordAt(path, n, table[size_t(n - 1)]);
}

}  // namespace

EditResult RemoveGroupMember(const QString& groupPath, int s, int g, GroupRecordTable& groups,
                             int memberLimit) {
    // An invalid group number reports NoFile, just like a missing file.
    if (!ValidNumber(g) || !data::FileExists(groupPath)) return EditResult::NoFile;
    SubscriberGroupRecord record;
    if (!ReadRecordAt(groupPath, g, record)) return EditResult::Failed;
    std::vector<int> members = GroupMembers(record, memberLimit);
    // Removes every occurrence of s; when s is absent the record is still rewritten, packed and
    // with slots beyond memberLimit zeroed.
    members.erase(std::remove(members.begin(), members.end(), s), members.end());
    SetGroupMembers(record, members);
    if (!WriteRecordAt(groupPath, g, record)) return EditResult::Failed;
    // Updated only after the write succeeds.
    groups[size_t(g - 1)] = record;
    return EditResult::Done;
}

EditResult DeleteSubscriber(const QString& subscriberPath, const QString& groupPath, int n,
                            SubscriberTable& subscribers, GroupRecordTable& groups,
                            int memberLimit) {
    if (!ValidNumber(n) || !data::FileExists(subscriberPath)) return EditResult::NoFile;
    SubscriberRecord record;
    if (!ReadRecordAt(subscriberPath, n, record)) return EditResult::Failed;
    // Only InUse changes; description, type and contact stay in the file.
    record.InUse = false;
    if (!WriteRecordAt(subscriberPath, n, record)) return EditResult::Failed;
    subscribers[size_t(n - 1)] = record;
    // Groups are found in the table copies and across all Members slots; the results of
    // RemoveGroupMember are ignored, so this stays Done even when a group write fails.
    for (size_t k = 0; k < groups.size(); ++k) {
        const auto& m = groups[k].Members;
        if (std::find(m.begin(), m.end(), int16_t(n)) != m.end())
            RemoveGroupMember(groupPath, n, int(k) + 1, groups, memberLimit);
    }
    return EditResult::Done;
}

EditResult AddGroupMember(const QString& subscriberPath, const QString& groupPath, int s, int g,
                          SubscriberTable& subscribers, GroupRecordTable& groups, int memberLimit,
                          bool* added) {
    // Cleared before any return, so every early exit reports not added.
    if (added) *added = false;
    // Invalid numbers give Done, not NoFile, with nothing read or written.
    if (!ValidNumber(s) || !ValidNumber(g)) return EditResult::Done;
    // Checked against the table first, so a full group or an existing member needs no file access.
    const std::vector<int> shown = GroupMembers(groups[size_t(g - 1)], memberLimit);
    if (int(shown.size()) >= memberLimit || std::find(shown.begin(), shown.end(), s) != shown.end())
        return EditResult::Done;
    // Refreshes the subscriber from its file when the file exists; a missing subscriber file is
    // skipped.
    if (data::FileExists(subscriberPath) && !ReadInto(subscriberPath, s, subscribers))
        return EditResult::Failed;
    // Without a group file nothing is written and *added stays false.
    if (!data::FileExists(groupPath)) return EditResult::Done;
    SubscriberGroupRecord record;
    if (!ReadRecordAt(groupPath, g, record)) return EditResult::Failed;
    std::vector<int> members = GroupMembers(record, memberLimit);
    // The file may hold more than the list showed.
    if (int(members.size()) >= memberLimit ||
        std::find(members.begin(), members.end(), s) != members.end()) {
        // The table still takes the file's record, so the list can catch up with members it did
        // not show.
        groups[size_t(g - 1)] = record;
        return EditResult::Done;
    }
    // Appended after the packed members: {12, 45} with s = 7 becomes slots 12, 45, 7, the rest 0.
    members.push_back(s);
    SetGroupMembers(record, members);
    if (!WriteRecordAt(groupPath, g, record)) return EditResult::Failed;
    groups[size_t(g - 1)] = record;
    if (added) *added = true;
    return EditResult::Done;
}

}  // namespace gw
