#pragma once

// The help's table and where the help files are. The help is a folder of
// HTML pages built into the program's resources (":/help"). Its table
// "contexts.tsv" maps each help context a window asks with to a topic: one
// line a topic, "CONTEXT<TAB>WINDOW<TAB>PAGE#ANCHOR<TAB>TITLE", where WINDOW
// is the asking window's name or "*" for any window; "#" lines are comments.
// Several windows share some context numbers, so a window's own line wins
// over the "*" line.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>
#include <vector>

inline const QString kHelpTableFile = QStringLiteral("contexts.tsv");
inline const QString kHelpContentsPage = QStringLiteral("index.html");
inline const QString kAnyWindow = QStringLiteral("*");

struct HelpTopic {
    int context = 0;
    QString window;  // a window's name, or "*"
    QString page;    // path under the help folder
    QString anchor;
    QString title;
    int line = 0;  // in the table, from 1

    QString Target() const { return page + QLatin1Char('#') + anchor; }
};

struct HelpTable {
    std::vector<HelpTopic> topics;
    QStringList errors;  // lines that could not be read, each with its number
};

HelpTable ParseHelpTable(const QString& text);

// The topic a window asking with a context opens: the window's own line,
// else the context's "*" line; null when the table has neither.
const HelpTopic* FindHelpTopic(const HelpTable& table, int context, const QString& window);

// The folder the help is read from: the program's resources unless a test
// pointed it at a folder on disk (an empty path puts the resources back).
QString HelpRoot();
void SetHelpRootForTests(const QString& folder);

// The address of a help file (a path under the help folder, optionally with
// "#anchor"), and the other way round: the path under the help folder of an
// address inside it, empty for any other address.
QUrl HelpUrl(const QString& path);
QString HelpPathOf(const QUrl& url);

// A help file's bytes; nothing when it is missing.
std::optional<QByteArray> ReadHelpFile(const QString& path);

// The table as the help folder holds it; nothing when the file is missing.
std::optional<HelpTable> ReadHelpTable();
