/*
 * Turns the help files into QTextDocuments and reads back what they hold. HelpPageHtml reads a
 * page and, on the contents page only, replaces each topics marker with a list built from the
 * table; LoadHelpDocument puts that HTML into a document whose base address and resource provider
 * resolve links and pictures against the help folder. The scanners walk the fragments for heading
 * anchors, links and pictures; HelpTopicProblem uses the headings to check a topic, and
 * BuildHelpBook follows links from the contents page to collect every reachable page once.
 */
#include "core/HelpPages.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// The list of the table's topics in one folder, each topic once.
QString TopicList(const HelpTable& table, const QString& folder) {
    QString html;
    QSet<QString> listed;
    for (const HelpTopic& topic : table.topics) {
        // A page without a slash has the folder "" (left(0)); "programmers/a.html" has
        // "programmers/".
        const int slash = topic.page.lastIndexOf(QLatin1Char('/'));
        const QString pageFolder = topic.page.left(slash + 1);
        if (pageFolder != folder || topic.page == kHelpContentsPage) continue;
        // Several table rows may share a target; only the first is listed.
        if (listed.contains(topic.Target())) continue;
        listed.insert(topic.Target());
        html += QStringLiteral("<li><a href=\"%1\">%2</a></li>\n")
                    .arg(topic.Target().toHtmlEscaped(), topic.title.toHtmlEscaped());
    }
    // A folder without topics leaves nothing where its marker stood.
    return html.isEmpty() ? QString() : QStringLiteral("<ul>\n") + html + QStringLiteral("</ul>");
}

}  // namespace

std::optional<QString> HelpPageHtml(const QString& page, const HelpTable& table) {
    const std::optional<QByteArray> bytes = ReadHelpFile(page);
    if (!bytes) return std::nullopt;
    QString html = QString::fromUtf8(*bytes);
    if (page != kHelpContentsPage) return html;
    static const QRegularExpression marker(QStringLiteral("<!--\\s*topics:([^\\s>]*)\\s*-->"));
    QString filled;
    qsizetype done = 0;
    // done marks the end of the last marker; the text between markers is copied unchanged and the
    // rest is added after the loop.
    for (auto it = marker.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        filled += html.mid(done, match.capturedStart() - done);
        filled += TopicList(table, match.captured(1));
        done = match.capturedEnd();
    }
    return filled + html.mid(done);
}

QString HelpStyleSheet() {
    const std::optional<QByteArray> css = ReadHelpFile(kHelpStyleSheet);
    return css ? QString::fromUtf8(*css) : QString();
}

std::unique_ptr<QTextDocument> LoadHelpDocument(const QString& page, const HelpTable& table) {
    const std::optional<QString> html = HelpPageHtml(page, table);
    if (!html) return nullptr;
    auto document = std::make_unique<QTextDocument>();
    document->setBaseUrl(HelpUrl(page));
    // Pictures come from the help folder, in the resources or on disk alike.
    document->setResourceProvider([base = document->baseUrl()](const QUrl& url) -> QVariant {
        const std::optional<QByteArray> bytes = ReadHelpFile(HelpPathOf(base.resolved(url)));
        return bytes ? QVariant(*bytes) : QVariant();
    });
    // The default style sheet has to be set before setHtml to apply to that HTML.
    document->setDefaultStyleSheet(HelpStyleSheet());
    document->setHtml(*html);
    return document;
}

QMap<QString, QString> HelpHeadings(const QTextDocument& document) {
    QMap<QString, QString> headings;
    ForEachHelpFragment(document, [&](const QTextBlock& block, const QTextFragment& fragment) {
        if (block.blockFormat().headingLevel() == 0) return;
        // QMap::insert replaces, so of two headings with one anchor name the later one wins.
        for (const QString& name : fragment.charFormat().anchorNames())
            headings.insert(name, block.text().simplified());
    });
    return headings;
}

QList<QUrl> HelpLinks(const QTextDocument& document) {
    QList<QUrl> links;
    ForEachHelpFragment(document, [&](const QTextBlock&, const QTextFragment& fragment) {
        const QString href = fragment.charFormat().anchorHref();
        if (!href.isEmpty()) links << document.baseUrl().resolved(QUrl(href));
    });
    return links;
}

QStringList HelpPictures(const QTextDocument& document) {
    QStringList pictures;
    ForEachHelpFragment(document, [&](const QTextBlock&, const QTextFragment& fragment) {
        // The name stays as written in the page, not resolved against the base address.
        if (fragment.charFormat().isImageFormat())
            pictures << fragment.charFormat().toImageFormat().name();
    });
    return pictures;
}

QString HelpTopicProblem(const HelpTopic& topic, const HelpTable& table) {
    const std::unique_ptr<QTextDocument> document = LoadHelpDocument(topic.page, table);
    if (!document) return QStringLiteral("The help page \"%1\" is missing.").arg(topic.page);
    // An anchor that stands outside a heading does not count.
    if (!HelpHeadings(*document).contains(topic.anchor))
        return QStringLiteral("The help page \"%1\" has no topic \"%2\".")
            .arg(topic.page, topic.anchor);
    return QString();
}

HelpBook BuildHelpBook(const HelpTable& table) {
    HelpBook book;
    QStringList order{kHelpContentsPage};
    // An index loop, because order grows while it runs: pages are visited in the order they are
    // first linked, breadth first from the contents.
    for (int i = 0; i < order.size(); ++i) {
        std::unique_ptr<QTextDocument> document = LoadHelpDocument(order[i], table);
        if (!document) {
            // A missing page is recorded and its links are not followed.
            book.missing << order[i];
            continue;
        }
        for (const QUrl& link : HelpLinks(*document)) {
            // The fragment is dropped so "a.html#x" and "a.html" count as one page; links that
            // give no help path are skipped.
            const QString page = HelpPathOf(link.adjusted(QUrl::RemoveFragment));
            if (!page.isEmpty() && !order.contains(page)) order << page;
        }
        book.pages.push_back({order[i], std::move(document)});
    }
    return book;
}
