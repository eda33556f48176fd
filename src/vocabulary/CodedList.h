#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

// The coded lists: vocabularies written as one text of entries (a code, "-"
// and a text) joined by "^!^", or generated from a number range (list 102).

namespace vocab {

// A map of one direction of a coded list: keys compared exactly or ignoring
// letter case; the entries keep the order in which they were added.
class CodedListMap {
  public:
    explicit CodedListMap(Qt::CaseSensitivity keyCase) : keyCase_(keyCase) {}

    // Adds a key; false, leaving the map as it was, when the key is present.
    bool Add(const QString& key, const QString& value);
    std::optional<QString> Find(const QString& key) const;
    const QList<std::pair<QString, QString>>& Entries() const { return entries_; }
    bool IsEmpty() const { return entries_.isEmpty(); }

  private:
    QString Fold(const QString& key) const;

    Qt::CaseSensitivity keyCase_;
    QHash<QString, qsizetype> index_;
    QList<std::pair<QString, QString>> entries_;
};

// The two maps of a list: text to code (letter case ignored) and code to text.
struct CodedListMaps {
    CodedListMap textToCode{Qt::CaseInsensitive};
    CodedListMap codeToText{Qt::CaseSensitive};
};

// The identifier of the generated number list.
constexpr int kGeneratedList = 102;
// The identifier of the "No" / "Yes" list.
constexpr int kYesNoList = 101;

// The list text of a request: the fixed literal of listId, the generated text
// of list 102, or the empty text for an identifier without a list.
QString CodedListLiteral(int listId, const QString& prefix, const QString& suffix, int from, int to,
                         const QString& firstText, const QString& lastText);

// Parses a list text into the maps, applying textFormat to every text that is
// a number. Entries without "-" and a final entry shorter than two characters
// are dropped. False at the first key already present (the entries before it
// stay in the maps).
bool ParseCodedList(const QString& literal, const QString& textFormat, CodedListMaps& maps);

}  // namespace vocab

// Fills the two maps with the entries of a list; false when the list cannot be
// built (a duplicate code or text).
bool GetCodedList(vocab::CodedListMaps& maps, int listId, const QString& prefix = {},
                  const QString& suffix = {}, int from = 0, int to = 0,
                  const QString& firstText = {}, const QString& lastText = {},
                  const QString& textFormat = {});

// Code to text (toText) or text to code, as decimal text; the text lookup
// ignores letter case. A value the list does not hold, or a list that cannot
// be built, gives the list's first entry in the asked direction, or the empty
// text (for a text) or "0" (for a code) when the list is empty.
QString CodedListText(const QVariant& value, bool toText, int listId, const QString& prefix = {},
                      const QString& suffix = {}, int from = 0, int to = 0,
                      const QString& firstText = {}, const QString& lastText = {},
                      const QString& textFormat = {});
