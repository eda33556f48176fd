#include "basestation/events/EventSettingsList.h"

#include <QTreeWidget>

#include "basestation/events/EventTypes.h"
#include "core/KeyFilters.h"
#include "core/ListServices.h"
#include "core/TextRoutines.h"
#include "vocabulary/CodedList.h"
#include "vocabulary/LevelLists.h"

using events::EventRowDef;
using events::EventTypeDef;
using events::Field;
using events::kEmailAddressWidth;
using events::kEmailTextWidth;
using events::Presence;

namespace {

// Length of the Settings text; positions no literal or row writes stay '0'.
constexpr int kSettingsFill = 24;
// Message length kept after a build.
constexpr int kMessageLimit = 96;
constexpr int kEventTypeList = 1;
constexpr int kEventModeList = 2;

// Both is always present, Full only in full mode, Adding only when mMode is 1.
bool Present(const EventRowDef& def, bool fullMode, int mMode) {
    switch (def.presence) {
        case Presence::Both:
            return true;
        case Presence::Full:
            return fullMode;
        case Presence::Adding:
            return mMode == 1;
    }
    return false;
}

const EventRowDef* RowDef(const EventTypeDef* type, const QString& key) {
    if (!type) return nullptr;
    for (const EventRowDef& def : type->rows)
        if (def.Key() == key) return &def;
    return nullptr;
}

int CodeNumber(const SettingsRows& rows, const QString& key) {
    return static_cast<int>(LenientNumber(rows.Code(key)));
}

// The characters of a field, 1-based position.
QString FieldText(const QString& text, int position, int width) {
    // Example: position 3, width 2 gives the third and fourth characters; past the end, mid
    // returns fewer or none.
    return text.mid(position - 1, width);
}

// Overwrites in place, so the length never changes; only the first width characters are written. A
// shorter text leaves the rest of the field as it was, and an empty text changes nothing.
void WriteField(QString& settings, int position, int width, const QString& text) {
    const QString part = text.left(width);
    settings.replace(position - 1, part.size(), part);
}

// The common rows: label by mode ("" = not present).
QString CommonLabel(int number, bool fullMode, int mMode) {
    switch (number) {
        case 1:
            return fullMode
                       ? (mMode == 1 ? QStringLiteral("From Event ID") : QStringLiteral("Event ID"))
                       : QString();
        case 2:
            return fullMode && mMode == 1 ? QStringLiteral("To Event ID") : QString();
        case 3:
            return mMode == 1 ? QStringLiteral("Copy Settings from Event ID") : QString();
        case 4:
            return fullMode ? QStringLiteral("Description") : QString();
        case 5:
            return QStringLiteral("Event Type");
        case 6:
            return fullMode ? QStringLiteral("Event Mode") : QString();
    }
    return {};
}

// Fills one row from its field in Settings, or from the Message or the record's Code. The field
// kind decides whether the code, the value or both are set.
void LoadTypeRow(SettingsRow& row, const EventRowDef& def, const EventRecord& event) {
    const QString settings = event.Settings.Text();
    const QString field = FieldText(settings, def.position, def.width);
    switch (def.field) {
        case Field::None:
            break;
        case Field::RecordCode:
            // Example: a record code of 42 shows as "0000042".
            row.value = QStringLiteral("%1").arg(event.Code, 7, 10, QLatin1Char('0'));
            break;
        case Field::ListCode:
        case Field::CodeText:
            row.code = QString::number(LenientNumber(field));
            row.value = def.list.text(row.code);
            break;
        case Field::Number:
            row.value = ZeroFilled(field, def.width);
            break;
        case Field::Text:
            row.value = field.trimmed();
            break;
        case Field::RepeatChar: {
            int code = 0;
            row.value = RepeatCountText(field, true, nullptr, &code);
            row.code = QString::number(code);
            break;
        }
        case Field::LetterCode: {
            // A blank field reads as a space, which is then parsed as a number.
            const QChar c = field.isEmpty() ? QChar(' ') : field[0];
            // Letters A-Z give 10-35 (A is 65, minus 55), so "C" gives 12; anything else is read
            // as a number.
            const int code = (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                                 ? c.unicode() - 55
                                 : static_cast<int>(LenientNumber(field));
            row.code = QString::number(code);
            // The list text is looked up by the letter itself, or by the numeric code when the
            // field is blank.
            row.value = def.list.text(field.trimmed().isEmpty() ? row.code : QString(c));
            break;
        }
        case Field::Message:
            row.value = event.Message.Trimmed();
            break;
        case Field::MessageText:
            // An email message holds its text in the first kEmailTextWidth characters and the
            // address right after them.
            row.value = event.Message.Text().left(kEmailTextWidth).trimmed();
            break;
        case Field::Address:
            row.value = event.Message.Text().mid(kEmailTextWidth, kEmailAddressWidth).trimmed();
            break;
    }
}

// The characters a row writes at its field, or nullopt-like false.
QString BuildField(const SettingsRow& row, const EventRowDef& def) {
    // Kinds not listed (None, RecordCode and the message fields) return empty, so WriteField
    // leaves those positions as they are.
    switch (def.field) {
        case Field::ListCode:
            return ZeroFilled(row.code, def.width);
        case Field::Number:
            return ZeroFilled(row.value, def.width);
        case Field::Text:
            // Padded or cut to exactly the width.
            return row.value.trimmed().leftJustified(def.width, QLatin1Char(' '), true);
        case Field::CodeText:
            // Only spaces are removed; a shorter code is not padded, so the rest of the field
            // keeps the characters already there.
            return QString(row.code).remove(QLatin1Char(' '));
        case Field::RepeatChar:
            return RepeatCountText(row.value, false, nullptr);
        case Field::LetterCode:
            return DigitToChar(static_cast<int>(LenientNumber(row.code)));
        default:
            return {};
    }
}

}  // namespace

int EventTypeOfList(const SettingsRows& rows) {
    return static_cast<int>(LenientNumber(rows.Code(QStringLiteral("C5"))));
}

void SetupEventSettingsList(SettingsRows& rows, bool fullMode, int mMode) {
    for (int number = 1; number <= 6; ++number) {
        const QString label = CommonLabel(number, fullMode, mMode);
        if (!label.isEmpty()) rows.Add(QStringLiteral("C%1").arg(number), label);
    }
    // Outside full mode the type row is shown ghosted.
    if (SettingsRow* c5 = rows.Find(QStringLiteral("C5"))) c5->ghosted = !fullMode;
    rows.ClearValues();
}

void BuildEventTypeSettingRows(SettingsRows& rows, int eventType, bool fullMode, int mMode) {
    rows.RemoveByPrefix(QStringLiteral("I"));  // every type row
    const EventTypeDef* type = events::EventTypeDefinition(eventType);
    if (!type) return;
    for (const EventRowDef& def : type->rows)
        if (Present(def, fullMode, mMode)) rows.Add(def.Key(), def.label);
}

void LoadEventSettings(SettingsRows& rows, const EventRecord& event, bool fullMode, int mMode) {
    // The rows are built before the values are cleared, so nothing from the previous record
    // survives into the new type rows.
    BuildEventTypeSettingRows(rows, event.EventType, fullMode, mMode);
    rows.ClearValues();
    if (rows.Has(QStringLiteral("C1")))
        rows.Set(QStringLiteral("C1"),
                 QStringLiteral("%1").arg(event.EventID, 3, 10, QLatin1Char('0')));
    if (rows.Has(QStringLiteral("C4"))) rows.Set(QStringLiteral("C4"), event.Description.Trimmed());
    rows.Set(QStringLiteral("C5"),
             CodedListText(QString::number(event.EventType), true, kEventTypeList),
             QString::number(event.EventType));
    if (rows.Has(QStringLiteral("C6"))) {
        const QString mode = event.EventMode.Text();
        rows.Set(QStringLiteral("C6"), CodedListText(mode, true, kEventModeList), mode);
    }
    const EventTypeDef* type = events::EventTypeDefinition(event.EventType);
    if (type)
        for (const EventRowDef& def : type->rows)
            if (SettingsRow* row = rows.Find(def.Key())) LoadTypeRow(*row, def, event);
    // Full mode selects Description; otherwise the second row if there is one, else the first.
    if (fullMode && rows.Has(QStringLiteral("C4")))
        rows.SelectKey(QStringLiteral("C4"));
    else
        rows.Select(rows.Count() > 1 ? 1 : 0);
}

// Returns the key to keep, or whatever the filters return for it. The ID rows take digits only. A
// type row takes digits only while its digitsWhen condition holds on another row's code, otherwise
// it uses its own filter. A row the type does not name passes every key.
int FilterEventSettingKey(const SettingsRows& rows, int keyAscii) {
    const QString key = rows.SelectedKey();
    if (key == QLatin1String("C1") || key == QLatin1String("C2") || key == QLatin1String("C3"))
        return DigitKeyFilter(keyAscii);
    const EventRowDef* def = RowDef(events::EventTypeDefinition(EventTypeOfList(rows)), key);
    if (!def) return keyAscii;
    if (def->digitsWhen.Holds(CodeNumber(rows, def->digitsWhen.key)))
        return DigitKeyFilter(keyAscii);
    return ApplyRowKeyFilter(def->filter, keyAscii);
}

void ValidateEventSettingValue(const SettingsRows& rows, const QString& key, QString& text) {
    if (key == QLatin1String("C1")) {
        // Example: "000" becomes "1", and a C2 of "005" with C1 "010" becomes "010".
        if (LenientNumber(text) == 0) text = QStringLiteral("1");
    } else if (key == QLatin1String("C2")) {
        const QString from = rows.Value(QStringLiteral("C1"));
        if (LenientNumber(from) > LenientNumber(text)) text = from;
    } else if (const EventRowDef* def =
                   RowDef(events::EventTypeDefinition(EventTypeOfList(rows)), key)) {
        if (def->capAtHundred && LenientNumber(text) > 100) text = QStringLiteral("100");
    }
}

// First resets every type row to unghosted and every row's colour to Applicable. Then each ghost
// rule of the type ghosts its target when the source row's code is zero (whenZero) or positive
// (otherwise).
void UpdateEventSettingStates(SettingsRows& rows, const QString&) {
    for (int i = 0; i < rows.Count(); ++i) {
        SettingsRow& row = rows.At(i);
        if (!row.key.startsWith(QLatin1Char('C'))) row.ghosted = false;
        row.colour = RowColour::Applicable;  // common rows keep their flag, drawn blue too
    }
    const EventTypeDef* type = events::EventTypeDefinition(EventTypeOfList(rows));
    if (!type) return;
    for (const events::GhostRule& rule : type->ghostRules) {
        const int code = CodeNumber(rows, rule.ifKey);
        // A negative code matches neither case, so its target stays unghosted.
        if ((rule.whenZero && code == 0) || (!rule.whenZero && code > 0))
            rows.Ghost(rule.target, rule.neutral, QStringLiteral("0"));
    }
}

// Starts from 24 '0' characters, writes the type's literals, then writes each positioned row's
// field. With keepBase, a literal or row marked keepBase copies its field from base's own Settings
// instead. A missing row returns false before base is touched, and an unknown type writes all
// zeros and an empty message.
bool BuildEventRecordFromList(const SettingsRows& rows, EventRecord& base, bool keepBase) {
    const int eventType = EventTypeOfList(rows);
    const EventTypeDef* type = events::EventTypeDefinition(eventType);
    QString settings(kSettingsFill, QLatin1Char('0'));
    QString message;
    if (type) {
        const QString baseSettings = base.Settings.Text();
        for (const EventTypeDef::Literal& literal : type->literals)
            WriteField(settings, literal.position, literal.text.size(),
                       keepBase && literal.keepBase
                           ? FieldText(baseSettings, literal.position, literal.text.size())
                           : literal.text);
        for (const EventRowDef& def : type->rows) {
            // Rows without a position, such as the code and message rows, write nothing here.
            if (def.position <= 0) continue;
            if (keepBase && def.keepBase) {
                WriteField(settings, def.position, def.width,
                           FieldText(baseSettings, def.position, def.width));
                continue;
            }
            const SettingsRow* row = rows.Find(def.Key());
            if (!row) return false;
            WriteField(settings, def.position, def.width, BuildField(*row, def));
        }
        if (type->message == events::MessageRule::FromRow) {
            if (keepBase) {
                // With keepBase the stored message is kept instead of the row's value.
                message = base.Message.Trimmed();
            } else {
                const SettingsRow* row = rows.Find(type->messageKey);
                if (!row) return false;
                message = row->value.trimmed();
            }
        } else if (type->message == events::MessageRule::Email) {
            QString text;
            if (keepBase) {
                text = base.Message.Text().left(kEmailTextWidth).trimmed();
            } else {
                const SettingsRow* row = rows.Find(type->messageKey);
                if (!row) return false;
                text = row->value.trimmed();
            }
            // The address always comes from row I1, with or without keepBase.
            const SettingsRow* address = rows.Find(QStringLiteral("I1"));
            if (!address) return false;
            message =
                text.leftJustified(kEmailTextWidth, QLatin1Char(' '), true) +
                address->value.trimmed().leftJustified(kEmailAddressWidth, QLatin1Char(' '), true);
        }
    }
    if (type && type->message == events::MessageRule::Email) {
        // Trimmed on the right only, so the address keeps positions 65-96.
        message = message.left(kMessageLimit);
        while (message.endsWith(QLatin1Char(' '))) message.chop(1);
    } else {
        // Other messages are cut to 96 characters and then trimmed on both sides.
        message = message.left(kMessageLimit).trimmed();
    }
    base.Settings.Set(settings);
    base.Message.Set(message);
    return true;
}

EventSettingsRules::EventSettingsRules(bool fullMode, std::function<int()> mMode)
    : fullMode_(fullMode), mMode_(std::move(mMode)) {}

// Returns the editor for a row; an unknown key gets an empty spec. The text helper gives the row a
// custom filter that calls FilterEventSettingKey on this list at each key press.
RowEditorSpec EventSettingsRules::PrepareRow(SettingsRows& rows, const QString& key) {
    RowEditorSpec spec;
    SettingsRow* row = rows.Find(key);
    if (!row) return spec;
    const SettingsRows* list = &rows;
    auto text = [&](int maxLength, int width) {
        spec.kind = RowEditorSpec::Kind::Text;
        spec.maxLength = maxLength;
        spec.widthTwips = width;
        spec.filter = RowKeyFilter::Custom;
        spec.customFilter = [list](int k) { return FilterEventSettingKey(*list, k); };
    };
    if (key == QLatin1String("C5")) {
        row->ghosted = !fullMode_;  // C5 keeps its ghosted flag
        spec.kind = RowEditorSpec::Kind::List;
        spec.widthTwips = 2500;
        spec.fill = events::CodedList(kEventTypeList).fill;
        return spec;
    }
    if (key == QLatin1String("C1") || key == QLatin1String("C2")) {
        text(3, 0);
        spec.zeroFill = true;
        // In mode 2 the ID rows are ghosted.
        if (Mode() == 2) row->ghosted = true;
        return spec;
    }
    if (key == QLatin1String("C3")) {
        text(3, 0);
        spec.zeroFill = true;
        return spec;
    }
    if (key == QLatin1String("C4")) {
        text(24, 2500);
        return spec;
    }
    if (key == QLatin1String("C6")) {
        spec.kind = RowEditorSpec::Kind::List;
        spec.widthTwips = 1000;
        spec.fill = events::CodedList(kEventModeList).fill;
        return spec;
    }
    // A type row: the states first, then the type's editor.
    UpdateEventSettingStates(rows, key);
    row = rows.Find(key);
    const EventRowDef* def = RowDef(events::EventTypeDefinition(EventTypeOfList(rows)), key);
    if (!def) {
        spec.kind = RowEditorSpec::Kind::List;  // a row the type does not name: an empty list
        return spec;
    }
    if (def->list.IsList()) {
        spec.kind = RowEditorSpec::Kind::List;
        spec.widthTwips = def->widthTwips;
        spec.fill = def->list.fill;
        return spec;
    }
    text(def->maxLength, def->widthTwips);
    spec.zeroFill = def->zeroFill;
    if (!def->lockedWhen.key.isEmpty()) {
        // The row's state follows another row's code; while that row holds
        // no code yet the row shows no editor (unless an empty code reads 0).
        if (!emptyCodeReadsZero_ && rows.Code(def->lockedWhen.key).trimmed().isEmpty())
            return RowEditorSpec{};
        // The row is also ghosted while the other row's code meets lockedWhen.
        if (def->lockedWhen.Holds(CodeNumber(rows, def->lockedWhen.key))) row->ghosted = true;
    }
    return spec;
}

void EventSettingsRules::ValidateText(SettingsRows& rows, const QString& key, QString& text) {
    ValidateEventSettingValue(rows, key, text);
}

void EventSettingsRules::ApplyCrossRow(SettingsRows& rows, const QString& key,
                                       const QString& previousCode) {
    if (key == QLatin1String("C2")) {
        // Example: C1 "020" with C2 "010" sets C2 to "020".
        const QString from = rows.Value(QStringLiteral("C1"));
        if (LenientNumber(from) > LenientNumber(rows.Value(QStringLiteral("C2"))))
            rows.Set(QStringLiteral("C2"), from);
    } else if (key == QLatin1String("C5")) {
        // A new type (or a list of exactly six rows) rebuilds the type rows,
        // in the list's own mode.
        const QString code = rows.Code(QStringLiteral("C5"));
        if (code != previousCode || rows.Count() == 6)
            BuildEventTypeSettingRows(rows, static_cast<int>(LenientNumber(code)), fullMode_,
                                      Mode());
    }
}

void EventSettingsRules::FirstEntryTaken(SettingsRows& rows, const QString& key) {
    if (key == QLatin1String("C5"))
        BuildEventTypeSettingRows(rows, EventTypeOfList(rows), fullMode_, Mode());
}

void EventSettingsRules::UpdateSettingStates(SettingsRows& rows, const QString& key) {
    UpdateEventSettingStates(rows, key);
}

// Ghosted rows are skipped, and outside full mode only unlocked rows drop down.
SettingsPolicy EventListPolicy(bool fullMode) {
    SettingsPolicy policy;
    policy.skipGhosted = true;
    policy.lockCombo = true;
    policy.dropDownOnlyUnlocked = !fullMode;
    policy.firstEntryDefault = true;
    return policy;
}

void ShowEventSettingEditor(SettingsValueEditor& editor, bool enabled) {
    editor.ShowOptionEditor(editor.List(), enabled);
}

void ApplyEventSettingValue(SettingsValueEditor& editor) { editor.ApplyAndNext(); }

void AddEventSettingsColumns(QTreeWidget* list) {
    // The third column has an empty header.
    AddListColumns(list, kEventListWeights,
                   {QStringLiteral("Setting Description"), QStringLiteral("Value"), QString()});
}
