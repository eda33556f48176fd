/*
 * Codec for the numbered data blocks. It builds request and write command words, checks a reply
 * line's length and ending, cuts the reply value into fields by position or by "-" split, and
 * joins values back into a write line. Cutting and joining both walk block.fields in order and
 * skip any field FieldPresent rejects at the firmware version, so reads and writes share one
 * layout per version. ReadAs decides which cut texts become entries. WriteAs, together with the
 * keep forms, decides each written text.
 */
#include "programmers/framework/device/DataBlock.h"

#include <QStringList>
#include <algorithm>
#include <optional>

#include "core/TextRoutines.h"

namespace {

const QString kSeparator = QStringLiteral("-");
const QString kAcknowledged = QStringLiteral("*\r");
constexpr int kHeaderLength = 6;      // "!DCnn-"
constexpr int kModelTextLength = 10;  // block 01: characters 7 to 16
constexpr int kSplitStart = 7;        // first character after the header
constexpr int kAfterModelStart = 18;  // behind the model text and its "-"

// An empty text does not count as digits, so a blank numeric field is absent.
bool AllDigits(const QString& text) {
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The field's text by its read rule, or nothing when it does not fit.
std::optional<QString> ReadAs(FieldRead rule, const QString& text) {
    switch (rule) {
        case FieldRead::kNotRead:
            return std::nullopt;
        case FieldRead::kText:
            return text;
        case FieldRead::kMessage:
            // NUL characters are removed before trimming, so blanks that sat ahead of trailing
            // NULs are trimmed as well.
            return TrimBlanks(ReplaceChar(text, QString(QChar(0)), QString()));
        case FieldRead::kDigits: {
            const QString trimmed = TrimBlanks(text);
            if (!AllDigits(trimmed)) return std::nullopt;
            return trimmed;
        }
        case FieldRead::kNumber: {
            const QString trimmed = TrimBlanks(text);
            bool ok = false;
            // Only the parse result matters; the trimmed text is returned as sent, so " 3.05 "
            // gives "3.05".
            trimmed.toDouble(&ok);
            if (!ok) return std::nullopt;
            return trimmed;
        }
        case FieldRead::kLetter:
            // The text is not trimmed here, so it must be exactly one character.
            if (text.size() != 1 || !text.front().isLetter()) return std::nullopt;
            return text;
    }
    // Reached only with a value outside the enum.
    return std::nullopt;
}

QString WriteAs(const BlockFieldDecl& field, const QString& value) {
    // A keep form overrides both the write rule and the given value.
    if (field.keep != KeepForm::kNone) return KeepText(field.keep);
    switch (field.write) {
        case FieldWrite::kZeroPad:
            return value.isEmpty() ? value : ZeroFilled(value, field.width);
        case FieldWrite::kBlankPad: {
            // "AB  " at width 3 loses its trailing blanks to "AB", is cut to at most 3 characters
            // and is padded to "AB ". "ABCDE" gives "ABC".
            qsizetype end = value.size();
            while (end > 0 && value.at(end - 1) == QLatin1Char(' ')) --end;
            return value.left(std::min<qsizetype>(end, field.width))
                .leftJustified(field.width, QLatin1Char(' '));
        }
        case FieldWrite::kNotWritten:
        case FieldWrite::kAsGiven:
            break;
    }
    // kAsGiven passes the value through unchanged. JoinFields skips kNotWritten fields, so they
    // never arrive here from it.
    return value;
}

// Stores a field's text when it fits its read rule.
void Take(BlockFields& fields, const BlockFieldDecl& field, const QString& text) {
    // A text that fails its rule adds no entry, which is how Has tells an absent field from an
    // empty one.
    if (const std::optional<QString> read = ReadAs(field.read, text))
        fields.values.insert(QString::fromLatin1(field.control), *read);
}

BlockFields CutByPosition(const DataBlock& block, const QString& value, double firmware) {
    BlockFields fields;
    fields.cut = !value.isEmpty();
    if (!fields.cut) return fields;
    int next = kSplitStart;
    for (const BlockFieldDecl& field : block.fields) {
        if (!FieldPresent(field, firmware)) continue;
        // next starts at 7. A width-2 field placed by kNextPlace takes characters 7 and 8, and
        // next becomes 10, leaving 9 for the "-". An explicit at also moves next behind its own
        // field.
        const int position = field.at == kNextPlace ? next : field.at;
        next = position + field.width + 1;
        // Positions are 1-based. A field running past the value's end is skipped, but next has
        // already moved past it.
        if (position < 1 || position - 1 + field.width > value.size()) continue;
        Take(fields, field, value.mid(position - 1, field.width));
    }
    return fields;
}

BlockFields CutBySplit(const DataBlock& block, const QString& value, double firmware) {
    BlockFields fields;
    const bool afterModel = block.cut == BlockCut::kSplitAfterModel;
    QStringList parts;
    // The split starts at character 18 for kSplitAfterModel and at 7 otherwise; SplitText's result
    // sets cut.
    fields.cut = SplitText(value, parts, kSeparator, afterModel ? kAfterModelStart : kSplitStart);
    if (!fields.cut) return fields;
    // Under kSplitAfterModel the first present field is always read as the model text, from
    // characters 7 to 16, whatever its width or at.
    bool modelTaken = !afterModel;
    int next = 0;
    for (const BlockFieldDecl& field : block.fields) {
        if (!FieldPresent(field, firmware)) continue;
        if (!modelTaken) {
            // The model text stands before the split, by its position.
            modelTaken = true;
            // The value must reach character 16, that is, be at least 6 + 10 characters long.
            if (value.size() >= kSplitStart - 1 + kModelTextLength)
                Take(fields, field, value.mid(kSplitStart - 1, kModelTextLength));
            continue;
        }
        const int part = field.at == kNextPlace ? next : field.at;
        // Parts count from 0. An explicit at restarts the sequence for the kNextPlace fields after
        // it.
        next = part + 1;
        if (part < 0 || part >= parts.size()) continue;
        Take(fields, field, parts.at(part));
    }
    return fields;
}

}  // namespace

QString BlockRequest(const DataBlock& block) {
    // A request of "R" and a number of "01" give "RDC01".
    return QString::fromLatin1(block.request) + QStringLiteral("DC") +
           QString::fromLatin1(block.number);
}

QString SlotParameter(int slot) { return kSeparator + QString::number(slot); }

QString BlockWriteCommand(const DataBlock& block) {
    return QStringLiteral("PDC") + QString::fromLatin1(block.number) + kSeparator;
}

int ExpectedLength(const DataBlock& block, double firmware) {
    // The first entry is the starting value, so a firmware below every fromFirmware still gets the
    // first length. An empty list gives 0. With {{0, 40}, {5.2, 45}}, firmware 5.3 gives 45 and
    // 5.0 gives 40.
    int length = block.lengths.empty() ? 0 : block.lengths.front().length;
    for (const BlockLength& step : block.lengths)
        if (firmware >= step.fromFirmware) length = step.length;
    return length;
}

bool FieldPresent(const BlockFieldDecl& field, double firmware) {
    // A field is present for first <= firmware < below. A belowFirmware of 0 or less sets no upper
    // end.
    return firmware >= field.firstFirmware &&
           (field.belowFirmware <= 0 || firmware < field.belowFirmware);
}

QString AcceptBlockLine(const QString& line, int length) {
    // A line starting with "?99", or one without the "*" CR ending, gives empty.
    if (line.startsWith(QStringLiteral("?99")) || !line.endsWith(kAcknowledged)) return {};
    if (line.size() == length + 2) return line.left(line.size() - 2);
    // With length 20, a 23-character line drops its first character and the "*" CR, keeping
    // characters 2 to 21.
    if (line.size() == length + 3) return line.mid(1, line.size() - 3);
    return {};
}

BlockFields CutFields(const DataBlock& block, const QString& value, double firmware) {
    if (block.cut == BlockCut::kPosition) return CutByPosition(block, value, firmware);
    return CutBySplit(block, value, firmware);
}

QString JoinFields(const DataBlock& block, double firmware, const QHash<QString, QString>& values) {
    QStringList parts;
    for (const BlockFieldDecl& field : block.fields) {
        // Unwritten fields add no part and so no "-". A control without a value is looked up as an
        // empty string, which kZeroPad keeps empty.
        if (!FieldPresent(field, firmware) || field.write == FieldWrite::kNotWritten) continue;
        parts.append(WriteAs(field, values.value(QString::fromLatin1(field.control))));
    }
    QString joined;
    JoinText(joined, parts, kSeparator);
    return joined;
}

QString KeepText(KeepForm form) {
    switch (form) {
        case KeepForm::kModel:
            return QStringLiteral("XXXXXXXXXX");
        case KeepForm::kVersion:
            return QStringLiteral("XX.XX");
        case KeepForm::kBattery:
            return QStringLiteral("X.XX");
        case KeepForm::kThree:
            return QStringLiteral("XXX");
        case KeepForm::kNone:
            break;
    }
    return {};
}

// True for at least one "X" with nothing else but punctuation: "XX.XX" is true, while "" and "X1"
// are false.
bool IsKeepField(const QString& text) {
    bool anyX = false;
    for (QChar c : text) {
        if (c == QLatin1Char('X'))
            anyX = true;
        else if (!c.isPunct())
            return false;
    }
    return anyX;
}
