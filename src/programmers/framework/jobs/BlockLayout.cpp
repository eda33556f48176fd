/*
 * Converts between fixed-position settings blocks and option rows. DecodeBlock cuts each field out
 * of a read value, checks it and converts it into its row. PatchBlock writes the checked rows back
 * over a copy of the read value, so characters outside the fields survive.
 */
#include "programmers/framework/jobs/BlockLayout.h"

#include "core/TextRoutines.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "vocabulary/RadioLists.h"

namespace {

// Digit means exactly one digit character. Number also refuses text with surrounding spaces,
// because trimming must not shorten it.
bool Passes(const QString& text, FieldCheck check) {
    switch (check) {
        case FieldCheck::Any:
            return true;
        case FieldCheck::Digit:
            return text.size() == 1 && text[0].isDigit();
        case FieldCheck::Number:
            return IsDigits(text) && text.trimmed().size() == text.size();
    }
    return false;
}

QString AudioLevel(const QString& v) { return v == "0" ? QStringLiteral("0 - Default") : v; }
// For example, "1015" becomes "101.5".
QString TenthsOfMhz(const QString& v) { return v.left(3) + QLatin1Char('.') + v.mid(3, 1); }
QString Squelch(const QString& v) { return SquelchText(v, true); }
QString AudioLevelCode(const QString& v) { return QString::number(LeadingWholeNumber(v)); }
// The reverse of TenthsOfMhz: "101.5" becomes "1015".
QString FrequencyTenths(const QString& v) { return QString(v).remove('.').left(4); }
QString Same(const QString& v) { return v; }

}  // namespace

void DecodeBlock(const BlockLayout& layout, const QString& value, OptionListModel* list) {
    for (const BlockField& f : layout.fields) {
        // Positions count from 1. mid returns fewer characters when the value is short, so the
        // size check drops fields the value does not reach.
        const QString text = value.mid(f.position - 1, f.width);
        if (text.size() != f.width || !Passes(text, f.check)) continue;
        list->SetValue(f.row, f.fromDevice(text));
    }
}

QString PatchBlock(const BlockLayout& layout, const QString& value, const OptionListModel* list) {
    QString block = value;
    for (const BlockField& f : layout.fields) {
        // Unchecked rows and fields without toDevice keep the characters that were read.
        if (!f.toDevice || !list->Row(f.row).checked) continue;
        const QString text = f.toDevice(list->Row(f.row).value);
        // Copying stops at the field width, the replacement's length and the block's end, so the
        // block never grows.
        for (int i = 0; i < f.width && i < text.size() && f.position - 1 + i < block.size(); ++i)
            block[f.position - 1 + i] = text[i];
    }
    return block;
}

const BlockLayout& FmRadioBlock() {
    // Each field reads as position, width, row, fromDevice, check, toDevice. Character 2 belongs
    // to no field, so PatchBlock leaves it unchanged.
    static const BlockLayout block{"?FMP",
                                   "PFMP",
                                   7,
                                   20,
                                   {{1, 1, 2, AudioLevel, FieldCheck::Digit, AudioLevelCode},
                                    {3, 4, 1, TenthsOfMhz, FieldCheck::Number, FrequencyTenths},
                                    {7, 1, 3, Squelch, FieldCheck::Digit, Same}}};
    return block;
}
