/*
 * Builds the scheduled-page editor's eleven rows (keys I1 to I11), turns a ScheduledPageRecord
 * into row values and back, and holds the editor's ghosting rules, Save checks and opener texts.
 * Most rules split on the Type row: codes up to kLastToneType are tones with level, length, repeat
 * and pause, and higher codes are messages that carry text instead. ScheduledRowsFromRecord fills
 * the rows for editing, ApplyScheduledGhosting neutralises rows after a change, CheckScheduledPage
 * refuses a Save, and ScheduledRecordFromRows and ScheduledOpenerTexts read the rows back out.
 */
#include "basestation/editors/ScheduledPageEditing.h"

#include <QTime>

#include "core/TextRoutines.h"
#include "vocabulary/CodedList.h"

namespace editors {
namespace {

// Tone levels 1 to 4, built without the "None" text that CountList passes.
RowList LevelList() { return RowList::Numbers(1, 4, {}); }
RowList CountList() { return RowList::Numbers(0, 9, {}, QStringLiteral("None")); }
// Same 0 to 9 range as CountList, with a unit suffix and one extra text added.
RowList PauseList() {
    return RowList::Numbers(0, 9, QStringLiteral(" Seconds"), QStringLiteral("None"),
                            QStringLiteral("20 Seconds"));
}

// The neutral value of a ghosted combo row: text "None" with code "0", so reading the row's code
// gives 0.
const RowValue kNone{QStringLiteral("None"), QStringLiteral("0")};

// A type code of 90 or less is a tone; 97, the user message type, is not.
bool IsToneType(const RowValues& values) { return RowCode(values, "I5") <= kLastToneType; }

}  // namespace

// A negative index means the day or event lies outside the table; the record number is one past
// the index, so index 0 gives record 1.
std::optional<ScheduledEntryAddress> ScheduledAddress(int day, int eventNo) {
    const int index = ScheduledPageIndex(day, eventNo);
    if (index < 0) return std::nullopt;
    return ScheduledEntryAddress{index, index + 1};
}

// The time row is built field by field because it uses the Time editor, which neither TextRow nor
// ComboRow sets up; the row numbers give the keys I1 to I11.
RowSpecs ScheduledPageRows() {
    RowSpec slot = TextRow(1, "Event No.", 600, 0);
    slot.fixed = true;
    RowSpec time;
    time.number = 3;
    time.label = QStringLiteral("Time");
    time.editor = RowEditor::Time;
    time.width = 1100;
    return {slot,
            TextRow(2, "Description", 3000, 25, RowFilter::None, true),
            time,
            TextRow(4, "Zone", 600, 3, RowFilter::Digits),
            ComboRow(5, "Type", 3250, RowList::DeviceFunctions(1, 97)),
            ComboRow(6, "Level", 800, LevelList()),
            ComboRow(7, "Length", 800, CountList()),
            ComboRow(8, "Repeat", 800, CountList()),
            ComboRow(9, "Pause", 1250, PauseList()),
            TextRow(10, "Message", 3000, 30, RowFilter::None, true),
            ComboRow(11, "Active", 1000, RowList::Coded(vocab::kYesNoList))};
}

QString ScheduledTimeText(const QTime& time) { return time.toString(QStringLiteral("hh:mm AP")); }

QTime ScheduledTimeFromText(const QString& text) {
    return QTime::fromString(TrimBlanks(text), QStringLiteral("hh:mm AP"));
}

RowValues ScheduledRowsFromRecord(const ScheduledPageRecord& r) {
    // Starting from EmptyValues puts every row key in place before the fields are set; coded pairs
    // a list's text for a code with the code itself.
    RowValues v = EmptyValues(ScheduledPageRows());
    const auto coded = [](const RowList& list, int code) {
        return RowValue{list.TextOf(code), QString::number(code)};
    };
    v["I1"] = {ZeroPad(r.EventNo, 3), {}};
    v["I2"] = {r.Description.Trimmed(), {}};
    v["I3"] = {ScheduledTimeText(TimeFromRecordDate(r.Time)), {}};
    v["I4"] = {ZeroPad(r.Zone, 3), {}};
    v["I5"] = coded(RowList::DeviceFunctions(1, 97), r.Type);
    // Message records are written with Level 1 but no other level, so their level is looked up in
    // a 0 to 4 list that also has "None", not in the tones' 1 to 4 list.
    const RowList level =
        r.Type <= kLastToneType ? LevelList() : RowList::Numbers(0, 4, {}, QStringLiteral("None"));
    v["I6"] = coded(level, r.Level);
    v["I7"] = coded(CountList(), r.Length);
    v["I8"] = coded(CountList(), r.Repeat);
    v["I9"] = coded(PauseList(), r.Pause);
    v["I10"] = {r.Message.Trimmed(), {}};
    v["I11"] = YesNoValue(r.Active);
    return v;
}

QSet<QString> ApplyScheduledGhosting(RowValues& values) {
    QSet<QString> ghosted;
    // A tone has no message, so the message row is cleared; any other type neutralises level,
    // length, repeat and pause instead.
    if (IsToneType(values)) {
        values["I10"] = {};
        ghosted << "I10";
    } else {
        for (const char* key : {"I6", "I7", "I8", "I9"}) {
            values[key] = kNone;
            ghosted << key;
        }
    }
    // A repeat of 0 leaves pause meaningless; for a message type I9 is already in the set, and the
    // set keeps one copy. A tone with repeat 0 ghosts I10 and I9.
    if (RowCode(values, "I8") == 0) {
        values["I9"] = kNone;
        ghosted << "I9";
    }
    return ghosted;
}

QString ValidateScheduledText(const QString& key, const QString& text) {
    // Only the zone is rewritten: its leading integer padded to three digits, e.g. "7" gives
    // "007"; other rows stay as typed.
    return key == u"I4" ? ZeroPad(LeadingInteger(text), 3) : text;
}

std::optional<RowRefusal> CheckScheduledPage(const RowSpecs& rows, const RowValues& values) {
    // The checks run in a fixed order, and the first one that fails names the row to refuse: a
    // missing value, then a user message without text, then the zone range.
    const QString missing = FirstMissingRow(rows, values);
    if (!missing.isEmpty())
        return RowRefusal{QStringLiteral("Please select applicable value."), missing};
    if (RowCode(values, "I5") == kUserMessageType && TrimBlanks(values.value("I10").text).isEmpty())
        return RowRefusal{QStringLiteral("Selected Alert Type requires a text message."), "I10"};
    // Zone 0, or any zone above 900, is refused.
    const int zone = RowNumber(values, "I4");
    if (zone <= 0 || zone > 900)
        return RowRefusal{QStringLiteral("An active event requires a Zone between 1 and 900."),
                          "I4"};
    return std::nullopt;
}

// Any nonzero code of the Active row counts as active.
bool ScheduledEntryActive(const RowValues& values) { return RowCode(values, "I11") != 0; }

ScheduledPageRecord ScheduledRecordFromRows(const RowValues& v) {
    ScheduledPageRecord r;
    r.EventNo = int16_t(RowNumber(v, "I1"));
    r.Description.Set(TrimBlanks(v.value("I2").text));
    const QTime time = ScheduledTimeFromText(v.value("I3").text);
    // A time text that does not parse is stored as midnight rather than as an invalid time.
    r.Time = TimeToRecordDate(time.isValid() ? time : QTime(0, 0));
    r.Zone = int16_t(RowNumber(v, "I4"));
    r.Type = uint8_t(RowCode(v, "I5"));
    // Message types ignore their ghosted rows and get fixed values: level 1 and zero length,
    // repeat and pause.
    if (r.Type <= kLastToneType) {
        r.Length = uint8_t(RowCode(v, "I7"));
        r.Level = uint8_t(RowCode(v, "I6"));
        r.Repeat = uint8_t(RowCode(v, "I8"));
        r.Pause = uint8_t(RowCode(v, "I9"));
    } else {
        r.Length = 0;
        r.Level = 1;
        r.Repeat = 0;
        r.Pause = 0;
    }
    r.Message.Set(TrimBlanks(v.value("I10").text));
    // Fields with no row are zeroed on every build.
    r.ActionType = 0;
    r.Duration = 0;
    r.Active = ScheduledEntryActive(v);
    r.Triggered = 0;
    r.Reserved81.Clear();
    return r;
}

QStringList ScheduledOpenerTexts(const RowValues& v) {
    // Non-tone types show "None" for level, length, repeat and pause whatever their rows hold.
    const bool tone = IsToneType(v);
    const auto toneText = [&](const char* key) {
        return tone ? v.value(key).text : QStringLiteral("None");
    };
    // The ten texts follow the opener's sub-items 1 to 10; the time is parsed and formatted again,
    // so it always appears in "hh:mm AP" form.
    return {TrimBlanks(v.value("I2").text),
            TrimBlanks(v.value("I11").text),
            ScheduledTimeText(ScheduledTimeFromText(v.value("I3").text)),
            v.value("I4").text,
            v.value("I5").text,
            toneText("I6"),
            toneText("I7"),
            toneText("I8"),
            toneText("I9"),
            TrimBlanks(v.value("I10").text)};
}

}  // namespace editors
