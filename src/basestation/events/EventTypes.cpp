/*
 * Defines the event types as data. Each EventTypeDef lists its rows (EventRowDef), giving each
 * row's label, Presence, box width in twips, key filter, maximum length, and the record field and
 * character position it maps to; a type can also have fixed literals, ghost rules and a message
 * rule. List rows carry an EventList: a loader that fills a combo and a converter that turns a
 * stored code into its display text. Each factory passes the same arguments to both halves, so the
 * combo and the text agree. AllTypes builds the table of types 1 to 13 once; EventTypeDefinition
 * and CodedList are the only routines reachable from outside.
 */
#include "basestation/events/EventTypes.h"

#include <QComboBox>

#include "vocabulary/CodedList.h"
#include "vocabulary/CodedListCombo.h"
#include "vocabulary/LedDisplayCombos.h"
#include "vocabulary/LedDisplayLists.h"
#include "vocabulary/LevelCombos.h"
#include "vocabulary/LevelLists.h"
#include "vocabulary/LightCombos.h"
#include "vocabulary/LightLists.h"
#include "vocabulary/ToneLists.h"

namespace events {

// Both closures capture listId by value, so the combo and the text of a stored code read the same
// coded list.
EventList CodedList(int listId) {
    return {[listId](QComboBox* combo) { LoadCodedListCombo(combo, listId); },
            [listId](const QString& stored) { return CodedListText(stored, true, listId); }};
}

namespace {

using Kind = Presence;

EventList Generated(int from, int to, const QString& prefix = {}, const QString& first = {},
                    const QString& last = {}) {
    // [=] copies from, to and the three strings into each closure, so the EventList stays valid
    // after this call returns. The loader and converter get identical arguments: Channels() gives
    // both the range 0 to 9, prefix "Channel " and first "Default".
    return {[=](QComboBox* combo) {
                LoadCodedListCombo(combo, vocab::kGeneratedList, prefix, {}, from, to, first, last);
            },
            [=](const QString& stored) {
                return CodedListText(stored, true, vocab::kGeneratedList, prefix, {}, from, to,
                                     first, last);
            }};
}

// An option list: its loader with the entry it preselects, and its converter.
EventList Option(void (*load)(QComboBox*, int), int listIndex,
                 QString (*text)(const QVariant&, bool, bool*)) {
    // listIndex goes only to the loader. The converter is passed the stored code as a QVariant,
    // together with true and a null bool pointer.
    return {[=](QComboBox* combo) { load(combo, listIndex); },
            [=](const QString& stored) { return text(stored, true, nullptr); }};
}

EventList LightModeWithOff() {
    // Written out rather than through Option because this loader takes a third argument, true.
    return {[](QComboBox* combo) { LoadLightModeCombo(combo, 0, true); },
            [](const QString& stored) { return LightModeText(stored, true, nullptr); }};
}

EventList RepeatCount() {
    return {[](QComboBox* combo) { LoadRepeatCountCombo(combo, 0); },
            [](const QString& stored) { return RepeatCountText(stored, true, nullptr); }};
}

// Type 2 "Pre-Programmed Alert": the eight embedded tones, each a one-entry
// list with its own name, then the stored messages 9 to 99.
EventList PreProgrammedAlert() {
    const QString embedded = QStringLiteral("Embedded ");
    const QString stored = QStringLiteral("Stored Message ");
    return {[=](QComboBox* combo) {
                // Cleared once here. Each call below adds to this combo: a one-entry list for each
                // embedded tone 1 to 8, named by EmbeddedToneName, then one list for stored
                // messages 9 to 99.
                combo->clear();
                for (int n = 1; n <= 8; ++n)
                    LoadCodedListCombo(combo, vocab::kGeneratedList, embedded, EmbeddedToneName(n),
                                       n, n, {}, {}, {}, false);
                LoadCodedListCombo(combo, vocab::kGeneratedList, stored, {}, 9, 99, {}, {}, {},
                                   false);
            },
            [=](const QString& code) {
                // The range is chosen from the code's value: "05" gives 5 and the embedded list
                // with EmbeddedToneName(5), while "12" gives the stored list 9 to 99. A code that
                // toInt cannot read gives 0 and so also takes the embedded branch.
                const int n = code.toInt();
                if (n < 9)
                    return CodedListText(code, true, vocab::kGeneratedList, embedded,
                                         EmbeddedToneName(n), 1, 8);
                return CodedListText(code, true, vocab::kGeneratedList, stored, {}, 9, 99);
            }};
}

EventList StoredMessages(int from, const QString& first = {}) {
    // The range always ends at 99. from is 0 for the lists with a first entry such as "Live" or
    // "None", and 1 for DialOutMessage's list, which has none.
    return Generated(from, 99, QStringLiteral("Stored Message "), first);
}
EventList NoneToNine() { return Generated(0, 9, {}, QStringLiteral("None")); }
EventList Channels() {
    return Generated(0, 9, QStringLiteral("Channel "), QStringLiteral("Default"));
}
// The four-level list with entry 1 preselected, used by every volume row.
EventList LevelFour() { return Option(LoadLevelFourCombo, 1, LevelFourText); }

// The code rows of types 1-6, 8 and 11.
EventRowDef CodeRow() {
    // Row 1 of every type that has a code: seven digits, zero-filled, written to the record's code
    // rather than to a character position.
    EventRowDef row;
    row.number = 1;
    row.label = QStringLiteral("Code");
    row.presence = Kind::Full;
    row.widthTwips = 800;
    row.maxLength = 7;
    row.filter = RowKeyFilter::Digits;
    row.zeroFill = true;
    row.field = Field::RecordCode;
    return row;
}

EventRowDef IncrementRow() {
    EventRowDef row;
    row.number = 2;
    row.label = QStringLiteral("Code Increment");
    row.presence = Kind::Adding;
    row.widthTwips = 600;
    row.maxLength = 3;
    row.filter = RowKeyFilter::Digits;
    row.zeroFill = true;
    // In this file only the increment row sets capAtHundred, which keeps a typed increment at 100
    // or below.
    row.capAtHundred = true;
    return row;
}

EventRowDef ListRow(int number, const char* label, Presence presence, EventList list, int width,
                    int position, int fieldWidth = 1, bool keepBase = false) {
    EventRowDef row;
    row.number = number;
    row.label = QString::fromLatin1(label);
    row.presence = presence;
    row.list = std::move(list);
    row.widthTwips = width;
    // A list row writes its selected entry's code into fieldWidth characters starting at position;
    // VoicePaging's "Alert Type" (position 9, width 2) takes characters 9 and 10.
    row.field = Field::ListCode;
    row.position = position;
    row.width = fieldWidth;
    // Among list rows, keepBase is set only for the TX Channel and Noise Reduction Filter rows.
    // With it, the field keeps base's value when BuildEventRecordFromList is asked to keep the
    // base.
    row.keepBase = keepBase;
    return row;
}

// A text row holding a number of `width` digits at `position`.
EventRowDef NumberRow(int number, const char* label, Presence presence, int position, int width,
                      int boxWidth = 600) {
    EventRowDef row;
    row.number = number;
    row.label = QString::fromLatin1(label);
    row.presence = presence;
    row.widthTwips = boxWidth;
    // maxLength equals the field width, so a typed number always fits its slot: a five-digit
    // Timeout at position 7 fills characters 7 to 11.
    row.maxLength = width;
    row.filter = RowKeyFilter::Digits;
    row.zeroFill = true;
    row.field = Field::Number;
    row.position = position;
    row.width = width;
    return row;
}

EventRowDef MessageRow(int number, Presence presence, int maxLength, Field field) {
    EventRowDef row;
    row.number = number;
    row.label = QStringLiteral("Message");
    row.presence = presence;
    row.widthTwips = 3000;
    row.maxLength = maxLength;
    row.field = field;
    // Every Message row is keepBase, as the TX Channel rows are.
    row.keepBase = true;
    return row;
}

EventTypeDef VoicePaging() {
    EventTypeDef t;
    t.type = 1;
    t.rows = {
        CodeRow(),
        IncrementRow(),
        ListRow(3, "Alert Type", Kind::Both, StoredMessages(0, QStringLiteral("Live")), 1750, 9, 2),
        ListRow(4, "Repeat", Kind::Both, NoneToNine(), 800, 11),
        ListRow(5, "Pause", Kind::Both, NoneToNine(), 800, 12),
        ListRow(6, "Pre-Tone", Kind::Both, StoredMessages(0, QStringLiteral("None")), 1750, 5, 2),
        ListRow(7, "Pre-Tone Repeat", Kind::Both, NoneToNine(), 800, 7),
        ListRow(8, "Alert Volume", Kind::Both, LevelFour(), 1000, 1),
        ListRow(9, "Timeout", Kind::Both, CodedList(22), 1000, 4),
        ListRow(10, "Pre-Record", Kind::Full, CodedList(101), 1250, 13),
        ListRow(11, "TX Channel", Kind::Full, Channels(), 1250, 8, 1, true),
        ListRow(12, "Noise Reduction Filter", Kind::Full,
                Generated(0, 9, {}, QStringLiteral("Disabled")), 1250, 14, 1, true)};
    // The rows cover positions 1 and 4 to 14, so 2 and 3 are the only positions left, and the
    // literals name them. Every type with literals follows this pattern: StoredTone and
    // MessageBoard leave 3 and 4, the others 2 and 3.
    t.literals = {{2, QStringLiteral("1")}, {3, QStringLiteral("1")}};
    // Ghost keys are "I" plus a row number: I4 and I5 are Repeat and Pause, I6 and I7 are Pre-Tone
    // and Pre-Tone Repeat, and I3 and I10 are Alert Type and Pre-Record.
    t.ghostRules = {{QStringLiteral("I4"), true, QStringLiteral("I5"), QStringLiteral("None")},
                    {QStringLiteral("I6"), true, QStringLiteral("I7"), QStringLiteral("None")},
                    {QStringLiteral("I3"), false, QStringLiteral("I10"), QStringLiteral("No")}};
    return t;
}

EventTypeDef StoredTone() {
    EventTypeDef t;
    t.type = 2;
    EventRowDef repeat = ListRow(5, "Repeat", Kind::Both, RepeatCount(), 800, 7);
    // This Repeat row is stored as RepeatChar instead of the ListCode that ListRow sets.
    repeat.field = Field::RepeatChar;
    t.rows = {
        CodeRow(),
        IncrementRow(),
        ListRow(3, "Pre-Programmed Alert", Kind::Both, PreProgrammedAlert(), 3100, 1, 2),
        ListRow(4, "Length", Kind::Both, NoneToNine(), 800, 6),
        repeat,
        ListRow(6, "Pause", Kind::Both, NoneToNine(), 800, 8),
        ListRow(7, "Pre-Tone", Kind::Both, StoredMessages(0, QStringLiteral("None")), 1750, 9, 2),
        ListRow(8, "Pre-Tone Repeat", Kind::Both, NoneToNine(), 800, 11),
        ListRow(9, "Alert Volume", Kind::Both, LevelFour(), 1000, 5),
        ListRow(10, "TX Channel", Kind::Full, Channels(), 1250, 12, 1, true)};
    // The rows cover 1 to 2 and 5 to 12, leaving 3 and 4 for the literals.
    t.literals = {{3, QStringLiteral("1")}, {4, QStringLiteral("1")}};
    // Here I5 and I6 are Repeat and Pause, and I7 and I8 are Pre-Tone and Pre-Tone Repeat: one row
    // number higher than in VoicePaging.
    t.ghostRules = {{QStringLiteral("I5"), true, QStringLiteral("I6"), QStringLiteral("None")},
                    {QStringLiteral("I7"), true, QStringLiteral("I8"), QStringLiteral("None")}};
    return t;
}

EventTypeDef BeaconLight() {
    EventTypeDef t;
    t.type = 3;
    t.rows = {
        CodeRow(),
        IncrementRow(),
        ListRow(3, "Color", Kind::Both, Option(LoadLightColorCombo, 0, LightColorText), 2250, 4),
        ListRow(4, "Intensity", Kind::Both, Option(LoadLightIntensityCombo, 4, LightIntensityText),
                1250, 5),
        ListRow(5, "Pattern", Kind::Both, LightModeWithOff(), 2000, 1),
        NumberRow(6, "Timeout (Seconds)", Kind::Both, 7, 5),
        ListRow(7, "Buzzer Mode", Kind::Both, Option(LoadBeepModeCombo, 0, BeepModeText), 1750, 6),
        ListRow(8, "TX Channel", Kind::Full, Channels(), 1250, 12, 1, true)};
    // The five-digit Timeout takes 7 to 11, so 2 and 3 are the only free positions.
    t.literals = {{2, QStringLiteral("1")}, {3, QStringLiteral("1")}};
    return t;
}

EventTypeDef MessageBoard() {
    EventTypeDef t;
    t.type = 4;
    EventRowDef onScreen = ListRow(13, "On-Screen Time", Kind::Both,
                                   Option(LoadDisplayTimeCombo, 0, DisplayTimeText), 1250, 5);
    // On-Screen Time is stored as a letter code; it is built first so its field can be changed,
    // then placed as row 13.
    onScreen.field = Field::LetterCode;
    t.rows = {
        CodeRow(),
        IncrementRow(),
        ListRow(3, "Slot", Kind::Both,
                Generated(0, 99, {}, QStringLiteral("Clear Display"), QStringLiteral("Any")), 1500,
                1, 2),
        ListRow(4, "Display Format", Kind::Both, Generated(1, 99), 800, 6, 2),
        ListRow(5, "Font", Kind::Both, Option(LoadDisplayFontCombo, 0, DisplayFontText), 2250, 10,
                2),
        ListRow(6, "Alignment", Kind::Both, Option(LoadAlignmentCombo, 0, AlignmentText), 1250, 12),
        ListRow(7, "Intensity", Kind::Both, Option(LoadLevelNineCombo, 6, LevelNineText), 1250, 8),
        ListRow(8, "Scroll Speed", Kind::Both, Option(LoadLevelNineAltCombo, 0, LevelNineAltText),
                1250, 14),
        ListRow(9, "Pre-Scroll Delay (Seconds)", Kind::Both,
                Option(LoadNoneToNineCombo, 0, NoneToNineText), 1000, 15),
        ListRow(10, "Post-Scroll Delay (Seconds)", Kind::Both,
                Option(LoadNoneToNineAltCombo, 0, NoneToNineAltText), 1000, 16),
        ListRow(11, "Flash Mode", Kind::Both, Option(LoadSwitchCombo, 0, SwitchText), 1250, 9),
        ListRow(12, "Row Location", Kind::Both, Option(LoadPixelRowCombo, 0, PixelRowText), 1500,
                13),
        onScreen,
        NumberRow(14, "Timeout (Seconds)", Kind::Both, 18, 5),
        ListRow(15, "Buzzer Mode", Kind::Both, Option(LoadBeepModeCombo, 0, BeepModeText), 1750,
                17),
        MessageRow(16, Kind::Full, 96, Field::Message),
        ListRow(17, "TX Channel", Kind::Full, Channels(), 1250, 23, 1, true)};
    t.literals = {{3, QStringLiteral("1")}, {4, QStringLiteral("1")}};
    t.message = MessageRule::FromRow;
    // The key names row 16, the Message row, by the same "I" plus row number scheme.
    t.messageKey = QStringLiteral("I16");
    return t;
}

EventTypeDef CorridorLight() {
    EventTypeDef t;
    t.type = 5;
    t.rows = {
        CodeRow(),
        IncrementRow(),
        ListRow(3, "Lens", Kind::Both, Generated(0, 4, {}, QStringLiteral("All")), 800, 4),
        ListRow(4, "Assigned Color", Kind::Both, Option(LoadLightColorCombo, 0, LightColorText),
                2250, 5),
        ListRow(5, "Intensity", Kind::Both, Option(LoadLightIntensityCombo, 4, LightIntensityText),
                1250, 6),
        ListRow(6, "Pattern", Kind::Both, LightModeWithOff(), 2000, 1),
        NumberRow(7, "Timeout (Seconds)", Kind::Both, 8, 5),
        ListRow(8, "Buzzer Mode", Kind::Both, Option(LoadBeepModeCombo, 0, BeepModeText), 1750, 7),
        ListRow(9, "TX Channel", Kind::Full, Channels(), 1250, 13, 1, true)};
    // The rows cover 1 and 4 to 13, with Timeout at 8 to 12, leaving 2 and 3 for the literals.
    t.literals = {{2, QStringLiteral("1")}, {3, QStringLiteral("1")}};
    return t;
}

EventTypeDef IntercomStation() {
    EventTypeDef t;
    t.type = 6;
    // Alert Event is placed as row 11, a three-digit number at 12 to 14, after TX Channel at
    // position 11.
    EventRowDef alertEvent = NumberRow(11, "Alert Event", Kind::Full, 12, 3);
    t.rows = {
        CodeRow(),
        IncrementRow(),
        ListRow(3, "Mode", Kind::Both, CodedList(23), 0, 1),
        ListRow(4, "Answer Mode", Kind::Both, CodedList(25), 0, 8),
        ListRow(5, "Alert Volume", Kind::Both, LevelFour(), 1000, 4),
        ListRow(6, "Station Volume", Kind::Both, LevelFour(), 1000, 5),
        ListRow(7, "Audio Output Mode", Kind::Both,
                Generated(0, 1, {}, QStringLiteral("Speaker"), QStringLiteral("Handset")), 0, 7),
        ListRow(8, "Timeout (Seconds)", Kind::Both, CodedList(24), 1000, 6),
        ListRow(9, "Station Squelch Level", Kind::Both, Generated(1, 9), 800, 9),
        ListRow(10, "Console Squelch Level", Kind::Both, Generated(1, 9), 800, 10),
        alertEvent,
        ListRow(12, "TX Channel", Kind::Full, Channels(), 0, 11, 1, true)};
    t.literals = {{2, QStringLiteral("1")}, {3, QStringLiteral("1")}};
    return t;
}

EventTypeDef TwoWayRadio() {
    EventTypeDef t;
    t.type = 7;
    // There are no code or increment rows and no literals: the six rows cover positions 1 to 8 end
    // to end.
    t.rows = {
        ListRow(1, "Alert Type", Kind::Both, StoredMessages(0, QStringLiteral("Live")), 1750, 1, 2),
        ListRow(2, "Repeat", Kind::Both, NoneToNine(), 800, 6),
        ListRow(3, "Pause", Kind::Both, NoneToNine(), 800, 7),
        ListRow(4, "CTCSS", Kind::Both, CodedList(26), 0, 3, 2),
        ListRow(5, "Console Volume", Kind::Both, LevelFour(), 1000, 5),
        ListRow(6, "TX Channel", Kind::Full, Channels(), 0, 8, 1, true)};
    // I2 and I3 are Repeat and Pause, the same pair as in VoicePaging's first rule.
    t.ghostRules = {{QStringLiteral("I2"), true, QStringLiteral("I3"), QStringLiteral("None")}};
    return t;
}

EventTypeDef DigitalPager() {
    EventTypeDef t;
    t.type = 8;
    EventRowDef message = MessageRow(6, Kind::Full, 96, Field::Message);
    // Both conditions read row 3, Pager Type: code 1 makes the message digits only, and code 2
    // locks it.
    message.digitsWhen = {QStringLiteral("I3"), 1};  // "Numeric"
    message.lockedWhen = {QStringLiteral("I3"), 2};  // "Voice"
    t.rows = {CodeRow(),
              IncrementRow(),
              ListRow(3, "Pager Type", Kind::Both, CodedList(27), 1500, 1),
              ListRow(4, "Baud Rate", Kind::Both, CodedList(28), 800, 2),
              ListRow(5, "Function", Kind::Both, Generated(0, 3), 800, 3),
              message,
              ListRow(7, "TX Channel", Kind::Full, Channels(), 0, 4, 1, true)};
    // The pager's positions end at TX Channel (4); the message goes to Field::Message, not to a
    // character position.
    t.message = MessageRule::FromRow;
    t.messageKey = QStringLiteral("I6");
    return t;
}

// No presence is set, so the row keeps EventRowDef's default. The number starts at position 1 and
// takes length characters: DialOutMessage's 12 characters end just before its alert at 13, and
// SmsTextMessage's 15 end just before Mode at 16.
EventRowDef TelephoneRow(int number, int length, int boxWidth) {
    EventRowDef row;
    row.number = number;
    row.label = QStringLiteral("Telephone Number");
    row.widthTwips = boxWidth;
    row.maxLength = length;
    row.filter = RowKeyFilter::PhoneAndComma;
    row.field = Field::Text;
    row.position = 1;
    row.width = length;
    return row;
}

EventTypeDef DialOutMessage() {
    EventTypeDef t;
    t.type = 9;
    t.rows = {ListRow(1, "Pre-Programmed Alert", Kind::Both, StoredMessages(1), 1750, 13, 2),
              ListRow(2, "Repeat", Kind::Both, NoneToNine(), 800, 15), TelephoneRow(3, 12, 1250)};
    return t;
}

EventTypeDef SmsTextMessage() {
    EventTypeDef t;
    t.type = 10;
    EventRowDef mode = ListRow(3, "Mode", Kind::Full, CodedList(29), 1000, 16);
    // Mode is written as CodeText rather than ListCode.
    mode.field = Field::CodeText;
    t.rows = {TelephoneRow(1, 15, 1500), MessageRow(2, Kind::Full, 96, Field::Message), mode};
    t.message = MessageRule::FromRow;
    t.messageKey = QStringLiteral("I2");
    return t;
}

EventTypeDef Multimedia() {
    EventTypeDef t;
    t.type = 11;
    t.rows = {CodeRow(),
              IncrementRow(),
              NumberRow(3, "Voice Event", Kind::Both, 1, 3),
              NumberRow(4, "Pre-Programmed Alert Event", Kind::Both, 4, 3),
              NumberRow(5, "Beacon Event", Kind::Both, 7, 3),
              NumberRow(6, "Message Board Event", Kind::Both, 10, 3)};
    // The four three-digit rows cover 1 to 12; the literal puts "0" at 13, with a third flag that
    // no other literal here sets.
    t.literals = {{13, QStringLiteral("0"), true}};
    return t;
}

EventTypeDef SequentialGroup() {
    EventTypeDef t;
    t.type = 12;
    static const char* const kLabels[] = {"Event 1", "Event 2", "Event 3", "Event 4",
                                          "Event 5", "Event 6", "Event 7", "Event 8"};
    for (int n = 1; n <= 8; ++n)
        t.rows.append(NumberRow(n, kLabels[n - 1], Kind::Both, 3 * n - 2, 3));
    return t;
}

EventTypeDef EmailTextMessage() {
    EventTypeDef t;
    t.type = 13;
    EventRowDef address;
    address.number = 1;
    address.label = QStringLiteral("Email Address");
    address.widthTwips = 3000;
    address.maxLength = 32;
    // The address and the message have no position; each goes to its own field, and the message
    // text is limited to 64 characters.
    address.field = Field::Address;
    t.rows = {address, MessageRow(2, Kind::Full, 64, Field::MessageText)};
    t.message = MessageRule::Email;
    t.messageKey = QStringLiteral("I2");
    return t;
}

const QVector<EventTypeDef>& AllTypes() {
    // A function-local static: built once, on the first call, and kept for the life of the
    // program, so pointers into it stay valid.
    static const QVector<EventTypeDef> types = {
        VoicePaging(),     StoredTone(),      BeaconLight(),     MessageBoard(),   CorridorLight(),
        IntercomStation(), TwoWayRadio(),     DigitalPager(),    DialOutMessage(), SmsTextMessage(),
        Multimedia(),      SequentialGroup(), EmailTextMessage()};
    return types;
}

}  // namespace

const EventTypeDef* EventTypeDefinition(int type) {
    // A linear search over the thirteen entries; any type other than 1 to 13, such as 0, gives
    // nullptr.
    for (const EventTypeDef& t : AllTypes())
        if (t.type == type) return &t;
    return nullptr;
}

}  // namespace events
