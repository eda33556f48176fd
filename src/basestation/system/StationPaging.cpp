/*
 * Holds the parts of a paging send that need no window: counting the selected pagers by type code,
 * testing typed text as a number, and building the three confirmation questions a send may ask.
 * CountPagers reads each record's raw type code, and the question builders only join fixed texts.
 */
#include "basestation/system/StationPaging.h"

#include <QRegularExpression>

// Every pointer is dereferenced, so none may be null. Each comparison adds 0 or 1: a "2" device
// adds to tone and notVoice, and a "3" device adds only to voice.
PagerCounts CountPagers(const std::vector<const DeviceRecord*>& devices) {
    PagerCounts counts;
    for (const DeviceRecord* d : devices) {
        const QByteArray type = d->TypeCode.Raw();
        counts.tone += type == "2";
        counts.numeric += type == "1";
        counts.voice += type == "3";
        counts.notVoice += type != "3";
    }
    return counts;
}

bool ReadsAsNumber(const QString& text) {
    // Only spaces count as surrounding blanks. " +12.5 " and ".5" match; "1.2.3", "." and "" do
    // not. The static expression is built once and reused.
    static const QRegularExpression number(QStringLiteral("^ *[+-]?(\\d+\\.?\\d*|\\.\\d+) *$"));
    return number.match(text).hasMatch();
}

bool EventCarriesText(int eventType) {
    return eventType == 4 || eventType == 8 || eventType == 10 || eventType == 13;
}

namespace {
// The closing sentence shared by the two character-check questions, ending in a blank.
const char* const kIgnoreOrChange =
    "Click Yes to continue and ignore these pagers, No to change your selected devices. ";
}

QString PagerQuestionNoMessage() {
    return QStringLiteral(
               "Some of the selected pagers are not Voice pagers but no message was entered. ") +
           QStringLiteral("These pagers will not receive a message.") +
           QStringLiteral(
               "Click Yes to continue and ignore these pagers, No to change your "
               "selected devices or enter a message.");
}

QString PagerQuestionToneWithText() {
    return QStringLiteral(
               "Some of the selected pagers are Tone / Vibrate pagers but the message ") +
           QStringLiteral(
               "includes some characters. These pagers might receive a corrupted message. ") +
           QStringLiteral("\r\n") + QString::fromLatin1(kIgnoreOrChange);
}

QString PagerQuestionNumericWithText() {
    return QStringLiteral("Some of the selected pagers are Numeric pagers but the message ") +
           QStringLiteral(
               "includes non numeric characters. These pagers might receive a "
               "corrupted message. ") +
           QStringLiteral("\r\n") + QString::fromLatin1(kIgnoreOrChange);
}
