/*
 * Turns a coded list into lookup maps and converts between codes and texts with them. A list is
 * first written as one literal, either from the fixed tables or generated from a number range.
 * ParseCodedList then splits it into entries and fills a CodedListMaps pair: text to code, keyed
 * ignoring letter case, and code to text, keyed exactly. CodedListMap keeps its entries in
 * insertion order and finds them through a hash of folded keys to positions. GetCodedList and
 * CodedListText build fresh maps on every call.
 */
#include "vocabulary/CodedList.h"

#include "vocabulary/NumberFormat.h"
#include "vocabulary/OptionTable.h"

namespace vocab {

namespace {

// Joins the entries of every literal, and ParseCodedList splits on it, so an entry text holding it
// would be cut in two.
const QString kSeparator = QStringLiteral("^!^");

struct FixedList {
    int id;
    QList<std::pair<int, QString>> entries;
};

QList<std::pair<int, QString>> CtcssTones() {
    static const char* const kTones[] = {
        "42.5",  "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",
        "88.5",  "91.5",  "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8",
        "118.8", "123.0", "127.3", "131.8", "136.5", "141.3", "146.2", "151.4", "156.7",
        "162.2", "167.9", "173.8", "179.9", "186.2", "192.8", "203.5", "206.5", "210.7",
        "218.1", "225.7", "229.1", "233.6", "241.8", "250.3", "254.1"};
    // Code 0 is "None"; the tones take codes 1 upward in array order, so the first tone is code 1
    // and the last of the 43 is code 43.
    QList<std::pair<int, QString>> entries{{0, QStringLiteral("None")}};
    int code = 1;
    for (const char* tone : kTones) entries.append({code++, QString::fromLatin1(tone)});
    return entries;
}

// The fixed coded lists, each in combo order.
const QList<FixedList>& FixedLists() {
    // Built once, on the first call. In list 1, code 13 sits before 11 and 12: the order here is
    // the combo order, and lookups do not depend on it.
    static const QList<FixedList> lists = {
        {1,
         {{1, "Voice Paging"},
          {2, "Stored Tone/Voice/Alert"},
          {3, "Beacon Light"},
          {4, "Message Board"},
          {5, "Corridor Light"},
          {6, "Intercom Station"},
          {7, "Two-Way Radio"},
          {8, "Digital Pager"},
          {9, "Dial-Out Message"},
          {10, "SMS Text Message"},
          {13, "Email Text Message"},
          {11, "Multimedia"},
          {12, "Sequential Group"}}},
        {2, {{2, "Auto"}, {1, "Manual"}, {0, "Disabled"}}},
        {11,
         {{1, "Dry Contact, Normally Open (N.O.)"},
          {2, "Dry Contact, Normally Closed (N.C.)"},
          {3, "Voltage, High-Low"},
          {4, "Voltage, Low-High"},
          {5, "Pulsing, High-Low"},
          {6, "Pulsing, Low-High"},
          {7, "Double Mode, Low"},
          {8, "Double Mode, High"}}},
        {22, {{1, "1 Min."}, {2, "2 Min."}, {3, "3 Min."}, {4, "4 Min."}, {5, "16 Min."}}},
        {23, {{0, "Two-Way"}, {1, "Hands Free"}, {2, "Monitor"}}},
        {24, {{0, "30 Sec."}, {1, "60 Sec."}, {2, "2 Min."}, {3, "3 Min."}, {4, "4 Min."}}},
        {25, {{0, "Default"}, {1, "Auto+"}, {2, "Auto-"}}},
        {26, CtcssTones()},
        {27, {{0, "Alphanumeric"}, {1, "Numeric"}, {2, "Voice"}}},
        {28, {{0, "512"}, {1, "1200"}, {2, "2400"}}},
        {29, {{0, "Local"}, {1, "Remote"}}},
        {31, {{1, "SMS Text Message"}, {2, "Email Text Message"}}},
        {32, {{1, "Subscriber"}, {2, "Subscriber Group"}}},
        {101, {{0, "No"}, {1, "Yes"}}},
    };
    return lists;
}

// Searches the lists in turn by id. An id with no list gives the empty text, which parses to empty
// maps; list 29 gives "0-Local^!^1-Remote".
QString FixedLiteral(int listId) {
    for (const FixedList& list : FixedLists()) {
        if (list.id != listId) continue;
        QStringList entries;
        for (const auto& [code, text] : list.entries)
            entries.append(QString::number(code) + QLatin1Char('-') + text);
        return entries.join(kSeparator);
    }
    return QString();
}

QString GeneratedLiteral(const QString& prefix, const QString& suffix, int from, int to,
                         const QString& firstText, const QString& lastText) {
    QString literal;
    // Example: from 1, to 3, prefix "Ch ", firstText "Off" gives "1-Off^!^2-Ch 2^!^3-Ch 3".
    // lastText replaces only a last entry that is not also the first, and from above to gives the
    // empty text.
    for (int i = from; i <= to; ++i) {
        QString text;
        if (i == from && !firstText.isEmpty())
            text = firstText;
        else if (i != from && i == to && !lastText.isEmpty())
            text = lastText;
        else
            text = prefix + QString::number(i) + suffix;
        literal += QString::number(i) + QLatin1Char('-') + text;
        if (i != to) literal += kSeparator;
    }
    return literal;
}

// Splits at the first dash, so "3-Voltage, High-Low" gives code "3" and text "Voltage, High-Low".
// The text is added first, and the code is added only when the text was new.
bool AddEntry(const QString& entry, const QString& textFormat, CodedListMaps& maps) {
    const qsizetype dash = entry.indexOf(QLatin1Char('-'));
    if (dash < 0) return true;  // malformed: dropped
    const QString code = entry.left(dash);
    QString text = entry.mid(dash + 1);
    if (!textFormat.isEmpty()) text = FormatNumberText(text, textFormat);
    return maps.textToCode.Add(text, code) && maps.codeToText.Add(code, text);
}

}  // namespace

// index_ maps the folded key to the entry's position in entries_, so Entries() keeps the insertion
// order. The key is stored as given, not folded.
bool CodedListMap::Add(const QString& key, const QString& value) {
    const QString folded = Fold(key);
    if (index_.contains(folded)) return false;
    index_.insert(folded, entries_.size());
    entries_.append({key, value});
    return true;
}

std::optional<QString> CodedListMap::Find(const QString& key) const {
    const auto it = index_.constFind(Fold(key));
    if (it == index_.constEnd()) return std::nullopt;
    return entries_.at(*it).second;
}

QString CodedListMap::Fold(const QString& key) const {
    return keyCase_ == Qt::CaseInsensitive ? key.toCaseFolded() : key;
}

QString CodedListLiteral(int listId, const QString& prefix, const QString& suffix, int from, int to,
                         const QString& firstText, const QString& lastText) {
    if (listId == kGeneratedList)
        return GeneratedLiteral(prefix, suffix, from, to, firstText, lastText);
    return FixedLiteral(listId);
}

bool ParseCodedList(const QString& literal, const QString& textFormat, CodedListMaps& maps) {
    qsizetype position = 0;
    // Each pass takes the text up to the next separator, and the piece after the last separator is
    // the final entry. An empty literal or a trailing separator ends the loop with true.
    while (position < literal.size()) {
        const qsizetype separator = literal.indexOf(kSeparator, position);
        if (separator < 0) {
            const QString last = literal.mid(position);
            return last.size() < 2 || AddEntry(last, textFormat, maps);
        }
        if (!AddEntry(literal.mid(position, separator - position), textFormat, maps)) return false;
        position = separator + kSeparator.size();
    }
    return true;
}

}  // namespace vocab

bool GetCodedList(vocab::CodedListMaps& maps, int listId, const QString& prefix,
                  const QString& suffix, int from, int to, const QString& firstText,
                  const QString& lastText, const QString& textFormat) {
    const QString literal =
        vocab::CodedListLiteral(listId, prefix, suffix, from, to, firstText, lastText);
    return vocab::ParseCodedList(literal, textFormat, maps);
}

QString CodedListText(const QVariant& value, bool toText, int listId, const QString& prefix,
                      const QString& suffix, int from, int to, const QString& firstText,
                      const QString& lastText, const QString& textFormat) {
    vocab::CodedListMaps maps;
    const bool built =
        GetCodedList(maps, listId, prefix, suffix, from, to, firstText, lastText, textFormat);
    const vocab::CodedListMap& map = toText ? maps.codeToText : maps.textToCode;
    // Example with list 101: code "1" gives "Yes", and the text "yes" gives "1" because text keys
    // ignore case.
    if (built && value.isValid() && value.canConvert<QString>()) {
        if (const auto found = map.Find(vocab::ValueText(value))) return *found;
    }
    // Fallback when the lookup fails or the build stopped at a duplicate: the first value of the
    // chosen map, from whatever entries were parsed. With list 101, code "7" gives "No".
    if (map.IsEmpty()) return toText ? QString() : QStringLiteral("0");
    return map.Entries().first().second;
}
