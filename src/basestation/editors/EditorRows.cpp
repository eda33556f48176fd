#include "basestation/editors/EditorRows.h"

#include <cmath>

#include "core/TextRoutines.h"
#include "vocabulary/CodedList.h"
#include "vocabulary/MessageDeviceLists.h"

namespace editors {

RowList RowList::Numbers(int from, int to, const QString& suffix, const QString& firstText) {
    return {Source::Coded, vocab::kGeneratedList, {}, suffix, from, to, firstText};
}

QString RowList::TextOf(int code) const {
    switch (source) {
        case Source::Coded:
            return CodedListText(code, true, listId, prefix, suffix, from, to, firstText);
        case Source::ActivationPlan:
            return ActivationPlanText(code, true);
        case Source::Buttons:
            return ButtonText(code, true);
        case Source::None:
            break;
    }
    return {};
}

int RowList::CodeOf(const QString& text) const {
    switch (source) {
        case Source::Coded:
            return CodedListText(text, false, listId, prefix, suffix, from, to, firstText).toInt();
        case Source::ActivationPlan:
            return ActivationPlanText(text, false).toInt();
        case Source::Buttons:
            return ButtonText(text, false).toInt();
        case Source::None:
            break;
    }
    return 0;
}

bool RowList::Holds(int code) const { return CodeOf(TextOf(code)) == code; }

QString RowText(int index, const QString& label) {
    return QStringLiteral("%1 - %2").arg(index + 1, 2, 10, QLatin1Char('0')).arg(label);
}

const RowSpec* FindRow(const RowSpecs& rows, const QString& key) {
    for (const RowSpec& row : rows)
        if (row.Key() == key) return &row;
    return nullptr;
}

QString FirstMissingRow(const RowSpecs& rows, const RowValues& values) {
    for (const RowSpec& row : rows) {
        if (row.optional) continue;
        if (values.value(row.Key()).text.isEmpty()) return row.Key();
    }
    return {};
}

double LeadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
    bool point = false;
    qsizetype digits = 0;
    for (; i < text.size(); ++i) {
        if (text[i].isDigit() && text[i].unicode() < 128) {
            ++digits;
        } else if (text[i] == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (digits == 0) return 0;
    return text.mid(start, i - start).toDouble();
}

int LeadingInteger(const QString& text) {
    const double value = LeadingNumber(text);
    if (value > 2147483647.0 || value < -2147483648.0) return 0;
    return int(std::nearbyint(value));
}

QString ZeroPad(int n, int width) {
    if (n < 0)
        return QLatin1Char('-') + QString::number(-qint64(n)).rightJustified(width - 1, u'0');
    return QString::number(n).rightJustified(width, u'0');
}

QString FitText(const QString& text, int width) {
    return TrimBlanks(text).leftJustified(width, u' ', true);
}

}  // namespace editors
