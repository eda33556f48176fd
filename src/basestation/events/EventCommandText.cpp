/*
 * Builds the "Copy Command" text from the current rows. BuildEventCommandText picks one builder
 * from the event type in C5, and each builder reads its rows through Fields. Fields turns a row's
 * code or value into a number with LenientNumber and then formats it. The parts are joined without
 * separators, so each width below sets where the next part begins on the line.
 */
#include "basestation/events/EventCommandText.h"

#include <cmath>

#include "basestation/events/EventSettingsList.h"
#include "core/TextRoutines.h"
#include "platform/Cp1252.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Reads one source row: its code (or value) as a number.
struct Fields {
    const SettingsRows& rows;

    qint64 Code(const char* key) const { return LenientNumber(rows.Code(QLatin1String(key))); }
    qint64 Value(const char* key) const { return LenientNumber(rows.Value(QLatin1String(key))); }

    // The code zero-filled to width; a wider number is written whole.
    QString Digits(const char* key, int width) const {
        // Example: code 7 at width 2 gives "07", and code 123 at width 2 gives "123".
        return QStringLiteral("%1").arg(Code(key), width, 10, QLatin1Char('0'));
    }
    // A timeout from the value column, five digits.
    QString Timeout(const char* key) const {
        // Example: 300 gives "00300".
        return QStringLiteral("%1").arg(Value(key), 5, 10, QLatin1Char('0'));
    }
    // The code as one character: the digit for 0-9, else the character of
    // code + 55 ("A" for 10).
    QString Char(const char* key) const {
        const qint64 n = Code(key);
        if (n >= 0 && n < 10) return QString::number(n);
        const qint64 byte = n + 55;
        // Example: code 10 gives 65, "A", and 35 gives "Z". A code whose n+55 falls outside 0-255
        // gives an empty string, and the line is one character shorter.
        return byte >= 0 && byte <= 255 ? QString(platform::Cp1252Char(static_cast<uchar>(byte)))
                                        : QString();
    }
    QString Lens(const char* key) const {
        // Code 0 writes "A"; any other code writes its digits.
        return Code(key) == 0 ? QStringLiteral("A") : Digits(key, 1);
    }
};

QString StoredToneCommand(const Fields& f) {
    // I5 is written as unpadded uppercase hexadecimal: 10 gives "A" and 255 gives "FF".
    return QStringLiteral("GM") + f.Digits("I3", 2) + f.Digits("I4", 1) + f.Digits("I9", 1) +
           f.Digits("I6", 1) + QString::number(f.Code("I5"), 16).toUpper() + f.Digits("I7", 2) +
           f.Digits("I8", 1);
}

QString BeaconCommand(const Fields& f) {
    // Minutes rounded to the nearest whole number, a half to the even one.
    const qint64 minutes =
        static_cast<qint64>(std::nearbyint(static_cast<double>(f.Value("I6")) / 60.0));
    return QStringLiteral("ST Format: ST") + f.Digits("I5", 1) + f.Digits("I3", 1) +
           f.Digits("I4", 1) + f.Timeout("I6") + f.Digits("I7", 1) + QStringLiteral("*") + kCrLf +
           QStringLiteral("CD Format: CD") + f.Digits("I5", 1) +
           QStringLiteral("%1").arg(minutes, 4, 10, QLatin1Char('0')) + QStringLiteral("*");
}

QString MessageBoardCommand(const Fields& f, const QString& text) {
    // The message text follows the closing "*" unchanged.
    return QStringLiteral("WS Format: WS") + f.Digits("I3", 2) + QStringLiteral("1") +
           f.Char("I4") + QStringLiteral("0") + f.Digits("I7", 1) + f.Digits("I11", 1) +
           f.Char("I5") + f.Digits("I6", 1) + f.Digits("I12", 1) + f.Digits("I8", 1) +
           f.Digits("I9", 1) + f.Digits("I10", 1) + f.Timeout("I14") + QStringLiteral("*") + text;
}

QString CorridorCommand(const Fields& f) {
    return QStringLiteral("VSE Format: VSE") + f.Lens("I3") + f.Digits("I6", 1) +
           f.Digits("I4", 1) + f.Digits("I5", 1) + f.Timeout("I7") + f.Digits("I8", 1) +
           QStringLiteral("*") + kCrLf + QStringLiteral("VS Format: VS") + f.Lens("I3") +
           f.Digits("I6", 1) + QStringLiteral("*");
}

}  // namespace

QString BuildEventCommandText(const SettingsRows& rows, const QString& text) {
    const Fields f{rows};
    QString command;
    switch (EventTypeOfList(rows)) {
        case 2:
            command = StoredToneCommand(f);
            break;
        case 3:
            command = BeaconCommand(f);
            break;
        case 4:
            command = MessageBoardCommand(f, text);
            break;
        case 5:
            command = CorridorCommand(f);
            break;
        default:
            break;
    }
    // Types other than 2-5 leave the command empty.
    if (command.isEmpty()) command = QStringLiteral("Command Not Available");
    return command + kCrLf;
}
