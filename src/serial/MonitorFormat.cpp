/*
 * Builds the serial data monitor's text. A line is a local time stamp, the piece and CR LF.
 * MonitorPending gathers what arrives until the chosen delimiter, and MonitorLog keeps the shown
 * text under its cap.
 */
#include "serial/MonitorFormat.h"

QString MonitorTimeStamp(const QDateTime& local) {
    return local.toString(QStringLiteral("MM/dd/yy, HH:mm:ss:")) +
           QString::number(local.time().msec()).rightJustified(4, QLatin1Char('0'));
}

QString MonitorLine(const QString& stamp, const QString& piece, const QString& delimiterText) {
    return stamp + QStringLiteral(": ") + piece + delimiterText.trimmed() + QStringLiteral("\r\n");
}

void MonitorPending::SetDelimiter(QChar delimiter) {
    delimiter_ = delimiter;
    Clear();
}

void MonitorPending::Clear() {
    text_.clear();
    searched_ = 0;
}

std::optional<QString> MonitorPending::Add(const QString& data) {
    text_ += data;
    // The search starts at searched_, so text already scanned is not searched again. For example,
    // "AB" leaves searched_ at 2; then "C\r" is searched from 2, finds CR at 3 and returns "ABC".
    const qsizetype at = text_.indexOf(delimiter_, searched_);
    if (at < 0) {
        searched_ = text_.size();
        return std::nullopt;
    }
    QString piece = text_.left(at);
    // The delimiter goes with the piece, and whatever follows it stays for the next call, searched
    // from 0.
    text_.remove(0, at + 1);
    searched_ = 0;
    return piece;
}

bool MonitorLog::Append(const QString& line) {
    // The cap counts the new line, so the text after a restart is the notice plus this line.
    const bool restart = text_.size() + line.size() > kMaxLength;
    if (restart) text_ = kClearedNotice;
    text_ += line;
    return restart;
}

QString LogDisplayText(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.remove(QLatin1Char('\r'));
    return shown;
}
