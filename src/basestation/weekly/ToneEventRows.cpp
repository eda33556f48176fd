/*
 * Builds the editors of a tone event's twelve rows and the coded lists those rows choose from.
 * ToneEventRowEditor picks each editor by the row's key, and may also change rows: it ghosts Event
 * No., replaces a Level of "None" and fixes Duration. The ToneEventKind argument supplies what
 * varies between callers: zone width, the Type list, whether Level allows "None", and the duration
 * range. RowList values are passed unchanged to the coded-list combo loader and text lookup, so a
 * list's filling and its displayed text always agree.
 */
#include "basestation/weekly/ToneEventRows.h"

#include <QDateTime>

#include "core/TextRoutines.h"
#include "vocabulary/CodedList.h"
#include "vocabulary/CodedListCombo.h"
#include "vocabulary/ToneCombos.h"

namespace weekly {
namespace {


struct RowDef {
    const char* key;
    const char* label;
};
// Array order sets the keys: the n-th entry is "In".
constexpr RowDef kRows[] = {
    {"I1", "Event No."}, {"I2", "Description"},  {"I3", "Time"},      {"I4", "Zone"},
    {"I5", "Type"},      {"I6", "Level"},        {"I7", "Length"},    {"I8", "Repeat"},
    {"I9", "Pause"},     {"I10", "Action Type"}, {"I11", "Duration"}, {"I12", "Active"},
};

}  // namespace

RowEditorSpec ListRowEditor(int widthTwips, std::function<void(QComboBox*)> fill) {
    RowEditorSpec spec;
    spec.kind = RowEditorSpec::Kind::List;
    spec.widthTwips = widthTwips;
    spec.fill = std::move(fill);
    return spec;
}

RowEditorSpec PickerRowEditor(const QString& format, int rangeSeconds, const QString& valueFormat) {
    // Only the time of day matters: the picker runs from today's midnight to rangeSeconds later.
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    RowEditorSpec spec;
    spec.kind = RowEditorSpec::Kind::Picker;
    spec.widthTwips = 1100;
    spec.pickerFormat = format;
    spec.valueFormat = valueFormat;
    spec.pickerMinimum = today;
    spec.pickerMaximum = today.addSecs(rangeSeconds);
    return spec;
}

RowList LevelList(bool withNone) {
    // With "None" the codes run 0-4 and code 0 shows "None"; without it they run 1-4.
    return withNone ? RowList{102, {}, 0, 4, kNone, {}} : RowList{102, {}, 1, 4, {}, {}};
}
RowList DigitList() { return {102, {}, 0, 9, kNone, {}}; }
RowList PauseList() {
    // Codes 0-9 with a " Seconds" suffix; the first shows "None" and the last "20 Seconds".
    return {102, QStringLiteral(" Seconds"), 0, 9, kNone, QStringLiteral("20 Seconds")};
}
RowList ActiveList() { return {101, {}, 0, 0, {}, {}}; }

void FillRowList(QComboBox* combo, const RowList& l) {
    LoadCodedListCombo(combo, l.listId, QString(), l.suffix, l.from, l.to, l.firstText, l.lastText);
}

QString RowListText(const RowList& l, int code) {
    return CodedListText(code, true, l.listId, QString(), l.suffix, l.from, l.to, l.firstText,
                         l.lastText);
}

RowEditorSpec ToneEventRowEditor(SettingsRows& rows, const QString& key,
                                 const ToneEventKind& kind) {
    const auto is = [&key](const char* name) { return key == QLatin1String(name); };
    RowEditorSpec spec;
    if (is("I1")) {
        spec.kind = RowEditorSpec::Kind::Text;
        // Event No. is ghosted as a side effect each time its editor is prepared, so it can never
        // be edited.
        rows.Find(key)->ghosted = true;
    } else if (is("I2")) {
        spec.kind = RowEditorSpec::Kind::Text;
        spec.maxLength = 25;
        spec.widthTwips = 3000;
    } else if (is("I3")) {
        // A day's times: the picker cannot hold "tomorrow 00:00:00".
        spec = PickerRowEditor(QStringLiteral("hh:mm AP"), 86399, QString());
    } else if (is("I4")) {
        spec.kind = RowEditorSpec::Kind::Text;
        spec.maxLength = kind.zoneDigits;
        spec.filter = RowKeyFilter::Digits;
        // Zone digits are zero-filled up to kind.zoneDigits, which is 2 in the weekly editor.
        spec.zeroFill = true;
    } else if (is("I5")) {
        spec = ListRowEditor(3250, kind.fillType);
    } else if (is("I6")) {
        const bool withNone = kind.levelWithNone;
        // A type with a level has no "None" entry in its 1-4 list, so the value is moved to 1
        // before the list opens.
        if (!withNone && rows.Value(key) == kNone)
            rows.Set(key, QStringLiteral("1"), QStringLiteral("1"));
        spec =
            ListRowEditor(800, [withNone](QComboBox* c) { FillRowList(c, LevelList(withNone)); });
    } else if (is("I7") || is("I8")) {
        spec = ListRowEditor(800, [](QComboBox* c) { FillRowList(c, DigitList()); });
    } else if (is("I9")) {
        spec = ListRowEditor(1250, [](QComboBox* c) { FillRowList(c, PauseList()); });
    } else if (is("I10")) {
        spec = ListRowEditor(2250, [](QComboBox* c) { LoadActivationActionCombo(c, 0); });
    } else if (is("I11")) {
        // The default range of 0 fixes the picker at 00:00:00. It is widened only while Action
        // Type is Activate (code 1) and the row is not ghosted.
        spec = PickerRowEditor(QStringLiteral("HH:mm:ss"), 0);
        if (LenientNumber(rows.Code(QStringLiteral("I10"))) == 1 && !rows.Find(key)->ghosted) {
            switch (kind.duration) {
                case ToneDuration::Countdown:
                    // 4800 seconds is 80 minutes. The device activation format fixes the hours at
                    // "00" and the FM receiver format fixes the seconds at "00".
                    spec = PickerRowEditor(QStringLiteral("HH:mm:ss"), 4800);
                    break;
                case ToneDuration::DeviceActivation:
                    spec = PickerRowEditor(QStringLiteral("'00':mm:ss"), 8 * 60);
                    break;
                case ToneDuration::FmReceiver:
                    spec = PickerRowEditor(QStringLiteral("HH:mm:'00'"), 16 * 3600);
                    break;
                case ToneDuration::None:
                    break;
            }
        }
        // A type with no duration is ghosted at 00:00:00 whatever picker was chosen above.
        if (kind.duration == ToneDuration::None) rows.Ghost(key, QStringLiteral("00:00:00"));
    } else if (is("I12")) {
        spec = ListRowEditor(1000, [](QComboBox* c) { FillRowList(c, ActiveList()); });
    }
    // Any other key gets a default-constructed spec.
    return spec;
}

void AddWeeklyEventRows(SettingsRows& rows) {
    for (const RowDef& r : kRows)
        rows.Add(QString::fromLatin1(r.key), QString::fromLatin1(r.label));
}

}  // namespace weekly
