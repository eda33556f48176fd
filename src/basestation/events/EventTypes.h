#pragma once

// The rows of the thirteen system event types as data: per type its rows
// (key number, label, presence, editor, list, key filter, validation, field
// in the record) and, apart, its literal characters, ghosting rules and
// message rule. EventSettingsList.cpp reads these tables for loading,
// editing and building alike.

#include <QString>
#include <QVector>
#include <functional>

#include "basestation/settingslist/SettingsValueEditor.h"

class QComboBox;

namespace events {

// An e-mail event's message field: its text, then the address.
inline constexpr int kEmailTextWidth = 64;
inline constexpr int kEmailAddressWidth = 32;

// When a type row is in the list.
enum class Presence {
    Both,    // quick and full mode
    Full,    // full mode only (the system event editor)
    Adding,  // either mode, while the system window adds events (mMode 1)
};

// How a row meets the record.
enum class Field {
    None,         // not part of the record ("Code Increment")
    RecordCode,   // the record's Code, seven digits
    ListCode,     // a list row: Settings positions read as a number are its code
    Number,       // a text row: Settings positions as a number, zero-filled to the width
    Text,         // a text row: Settings positions trimmed; built blank-filled to the width
    CodeText,     // a list row built from its code column as typed (type 10 "Mode")
    RepeatChar,   // type 2 "Repeat": one character, code + 48; built from the value text
    LetterCode,   // one character, 10 and up as letters ("A" = 10)
    Message,      // the whole Message, trimmed
    MessageText,  // type 13: Message positions 1-64
    Address,      // type 13: Message positions 65-96
};

// The list of a list row: how its combo is filled, and the text of a code
// (a code the list lacks gives the list's fallback text).
struct EventList {
    std::function<void(QComboBox*)> fill;
    std::function<QString(const QString& stored)> text;
    bool IsList() const { return static_cast<bool>(fill); }
};

// A condition on another row's code ("Pager Type" code 1).
struct CodeCondition {
    QString key;
    int code = -1;
    bool Holds(int rowCode) const { return !key.isEmpty() && rowCode == code; }
};

struct EventRowDef {
    int number = 0;
    QString label;
    Presence presence = Presence::Both;
    EventList list;      // empty: a text row
    int widthTwips = 0;  // 0: the editor's default width
    int maxLength = 0;
    RowKeyFilter filter = RowKeyFilter::None;
    bool zeroFill = false;      // validation zero-fills to maxLength
    bool capAtHundred = false;  // "Code Increment": above 100 becomes 100
    CodeCondition digitsWhen;   // digits only while the condition holds
    CodeCondition lockedWhen;   // ghosted (flag only) while the condition holds
    Field field = Field::None;
    int position = 0;  // from 1
    int width = 0;
    bool keepBase = false;  // with KeepBase the field comes from the base record

    QString Key() const { return QStringLiteral("I%1").arg(number); }
};

// "B" ghosted with the neutral text (code "0") while "A"'s code is 0 (or above 0).
struct GhostRule {
    QString ifKey;
    bool whenZero = true;
    QString target;
    QString neutral;
};

// What a type writes into Message.
enum class MessageRule { Blank, FromRow, Email };

struct EventTypeDef {
    int type = 0;
    QVector<EventRowDef> rows;
    struct Literal {
        int position;
        QString text;
        bool keepBase = false;
    };
    QVector<Literal> literals;
    QVector<GhostRule> ghostRules;
    MessageRule message = MessageRule::Blank;
    QString messageKey;  // the "Message" row (FromRow, Email)
};

// The definition of a type; null for a type outside 1-13.
const EventTypeDef* EventTypeDefinition(int type);

// Lists shared with the common rows.
EventList CodedList(int listId);

}  // namespace events
