/*
 * Reads the help's table and turns help paths into addresses and back. ParseHelpTable makes topics
 * from the table's text and records a numbered error for each line that does not fit the format.
 * FindHelpTopic picks one of those topics. HelpRoot chooses between the resources and a test
 * folder, and HelpUrl, HelpPathOf and ReadHelpFile all build on it, so a test override moves every
 * one of them.
 */
#include "core/HelpTable.h"

#include <QDir>
#include <QFile>

namespace {

// Empty means the resources; only SetHelpRootForTests sets it.
QString& RootOverride() {
    static QString folder;
    return folder;
}

const QString kResourceRoot = QStringLiteral(":/help");

}  // namespace

HelpTable ParseHelpTable(const QString& text) {
    HelpTable table;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        // Counted from 1 over every line, blank and comment lines included, so an error names the
        // line as the file shows it.
        const int number = i + 1;
        const QStringList fields = line.split(QLatin1Char('\t'));
        bool numeric = false;
        // A missing field reads as empty here, so short lines still reach the format check below.
        const int context = fields.value(0).trimmed().toInt(&numeric);
        const QString target = fields.value(2).trimmed();
        const int hash = target.indexOf(QLatin1Char('#'));
        HelpTopic topic;
        topic.context = context;
        topic.window = fields.value(1).trimmed();
        // For "a.html#b", the page is "a.html" and the anchor is "b". Without '#' the anchor is
        // empty, and the check below rejects the line.
        topic.page = hash < 0 ? target : target.left(hash);
        topic.anchor = hash < 0 ? QString() : target.mid(hash + 1);
        topic.title = fields.value(3).trimmed();
        topic.line = number;
        if (fields.size() != 4 || !numeric || topic.window.isEmpty() || topic.page.isEmpty() ||
            topic.anchor.isEmpty() || topic.title.isEmpty()) {
            table.errors << QStringLiteral(
                                "line %1: \"%2\" is not CONTEXT<TAB>WINDOW<TAB>"
                                "PAGE#ANCHOR<TAB>TITLE")
                                .arg(number)
                                .arg(line);
            continue;
        }
        table.topics.push_back(topic);
    }
    return table;
}

const HelpTopic* FindHelpTopic(const HelpTable& table, int context, const QString& window) {
    const HelpTopic* any = nullptr;
    for (const HelpTopic& topic : table.topics) {
        if (topic.context != context) continue;
        if (!window.isEmpty() && topic.window == window) return &topic;
        // Only the first "*" line is kept, and a window's own line later in the table still wins
        // over it. An empty window only ever gets the "*" line.
        if (!any && topic.window == kAnyWindow) any = &topic;
    }
    return any;
}

QString HelpRoot() {
    return RootOverride().isEmpty() ? kResourceRoot : QDir::cleanPath(RootOverride());
}

void SetHelpRootForTests(const QString& folder) { RootOverride() = folder; }

QUrl HelpUrl(const QString& path) {
    const int hash = path.indexOf(QLatin1Char('#'));
    const QString file = HelpRoot() + QLatin1Char('/') + (hash < 0 ? path : path.left(hash));
    // A resource path such as ":/help/x.html" becomes "qrc:/help/x.html".
    QUrl url = file.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + file)
                                                 : QUrl::fromLocalFile(file);
    if (hash >= 0) url.setFragment(path.mid(hash + 1));
    return url;
}

QString HelpPathOf(const QUrl& url) {
    const QString root = HelpUrl(QString()).adjusted(QUrl::RemoveFragment).path();
    const QString path = QDir::cleanPath(url.path());
    // The scheme must match too, and the help folder's own address yields nothing.
    const bool inside =
        url.scheme() == HelpUrl(QString()).scheme() && path.startsWith(root) && path != root;
    return inside ? path.mid(root.size()) : QString();
}

std::optional<QByteArray> ReadHelpFile(const QString& path) {
    QFile file(HelpRoot() + QLatin1Char('/') + path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

std::optional<HelpTable> ReadHelpTable() {
    const std::optional<QByteArray> bytes = ReadHelpFile(kHelpTableFile);
    if (!bytes) return std::nullopt;
    return ParseHelpTable(QString::fromUtf8(*bytes));
}
