#pragma once

#include <QChar>
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

// The delimiters the serial data monitor cuts lines at, in list order: the
// entry text shown in the list and the character it stands for.
struct MonitorDelimiter {
    const char* text;
    char16_t code;
};
inline constexpr std::array<MonitorDelimiter, 4> kMonitorDelimiters{{
    {" <CR>", 13},
    {" <LF>", 10},
    {" <STX>", 2},
    {" <ETX>", 3},
}};

// Time stamp of a monitor line: "MM/DD/YY, HH:NN:SS:" and the milliseconds
// as four digits ("12/11/26, 14:05:09:0123"), all of the one local time.
QString MonitorTimeStamp(const QDateTime& local);

// One monitor line: time stamp, ": ", the piece, the delimiter's trimmed
// entry text ("<CR>") and CR LF.
QString MonitorLine(const QString& stamp, const QString& piece, const QString& delimiterText);

// What arrived in one direction since its last delimiter. Each call to Add
// gives at most one piece, so a second delimiter already held waits for the
// next call.
class MonitorPending {
  public:
    void SetDelimiter(QChar delimiter);
    void Clear();
    // Appends the data; the text before the first delimiter, when one is held.
    std::optional<QString> Add(const QString& data);
    const QString& Text() const { return text_; }

  private:
    QChar delimiter_ = QChar(13);
    QString text_;
    qsizetype searched_ = 0;  // text_ before this holds no delimiter
};

// The text the monitor shows, kept below its cap: a line that would make it
// longer than kMaxLength restarts it with the cleared notice.
class MonitorLog {
  public:
    static constexpr qsizetype kMaxLength = 32768;
    static inline const QString kClearedNotice =
        QStringLiteral("Data Cleared (Max data length reached)\r\n");

    // Appends a line; true when the text was restarted with the notice first.
    bool Append(const QString& line);
    void Clear() { text_.clear(); }
    const QString& Text() const { return text_; }

  private:
    QString text_;
};

// A log text as a text box shows it: CR LF ends a line, a lone CR (the end of
// a device's reply line inside an entry) is not shown.
QString LogDisplayText(const QString& text);
