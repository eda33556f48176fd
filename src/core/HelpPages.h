#pragma once

// The help's pages as documents: the contents page with its topic lists
// filled in from the table, the headings that open topics, the links and
// pictures of a page, and the book (every page once, in reading order) that
// the PDF prints.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <memory>
#include <optional>
#include <vector>

#include "core/HelpTable.h"

inline const QString kHelpStyleSheet = QStringLiteral("style.css");

// A page's HTML as shown. In the contents page each marker
// "<!--topics:FOLDER-->" becomes the list of the table's topics whose page
// lies directly in FOLDER ("" for the top of the help folder, else for
// example "programmers/"), in the table's order. Nothing when the page is
// missing.
std::optional<QString> HelpPageHtml(const QString& page, const HelpTable& table);

// The help's shared style sheet; empty when there is none.
QString HelpStyleSheet();

// A page loaded into a document with the style sheet, its base address set
// so that its pictures and links resolve. Null when the page is missing.
std::unique_ptr<QTextDocument> LoadHelpDocument(const QString& page, const HelpTable& table);

// Calls visit(block, fragment) for every piece of a document's text in
// order.
template <class Visit>
void ForEachHelpFragment(const QTextDocument& document, Visit visit) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid()) visit(block, it.fragment());
}

// The topics a document opens: the name of each anchor that stands in a
// heading, with the heading's text.
QMap<QString, QString> HelpHeadings(const QTextDocument& document);

// Every link of a document (resolved against its base address) and every
// picture it names, in order.
QList<QUrl> HelpLinks(const QTextDocument& document);
QStringList HelpPictures(const QTextDocument& document);

// What keeps a topic from opening: its page is missing, or holds no heading
// with its anchor. Empty when it opens.
QString HelpTopicProblem(const HelpTopic& topic, const HelpTable& table);

// The whole help in reading order: the contents page, then every page it
// links, then the pages those link, each once.
struct HelpBookPage {
    QString page;
    std::unique_ptr<QTextDocument> document;
};
struct HelpBook {
    std::vector<HelpBookPage> pages;
    QStringList missing;  // pages linked but not found
};
HelpBook BuildHelpBook(const HelpTable& table);
