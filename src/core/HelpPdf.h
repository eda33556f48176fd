#pragma once

// The help as one PDF, "Orbek.pdf" in the program folder, printed from the
// same pages the help window shows: the book's pages one after the other,
// each from a new sheet, its headings as written and a page number at the
// foot of every sheet. The contents list each topic with the number of the
// sheet it starts on, and the links between the pages lead to the sheet they
// name. The file carries a digest of the help files it was made from near
// its start, so it is made again only when they change.

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "core/HelpTable.h"

inline const QString kHelpPdfFile = QStringLiteral("Orbek.pdf");

// A digest of every file of the help folder, names and contents.
QByteArray HelpDigest();

// A numbered line of the printed contents (a list item that links into the
// book): the topic's title, the page and anchor its link leads to
// ("page.html#anchor") and the sheet number printed beside it (from 1).
struct HelpPdfContentsLine {
    QString title;
    QString target;
    int sheet = 0;
};

// Prints the help to `path` (a new file renamed over the old one). The new
// file is first written beside it as "<name>.<8 hex digits>.new", made only
// where no name was; such files that a killed write left are removed first
// (only regular files of the user's that no running write holds). False with
// the reason in `error` when the help cannot be read or the file cannot be
// written (the old file, if any, is kept then). `contents`, when given,
// receives the contents' lines as printed.
bool WriteHelpPdf(const QString& path, const HelpTable& table, QString* error,
                  std::vector<HelpPdfContentsLine>* contents = nullptr);

// True when the PDF at `path` is a file made from the help files as they are
// now. Reads only the start of the file, and opens nothing but a file.
bool HelpPdfIsCurrent(const QString& path);

// "Orbek.pdf" in the program folder.
QString HelpPdfPath();

// The path of the program folder's "Orbek.pdf", written first when missing or
// made from other help files (what killed writes left beside it is removed
// either way, as WriteHelpPdf does); nothing (and the reason in `error`) when it
// cannot be written, or when something other than a file has that name.
std::optional<QString> PreparedHelpPdf(QString* error);

// Test-only: the tokens of the temporary files' names come from `tokens`
// instead of the random generator; empty restores it.
void SetHelpPdfTokensForTests(std::function<quint32()> tokens);
