#include "core/HelpPdf.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <algorithm>
#include <cerrno>
#include <functional>

#include "core/HelpPages.h"
#include "platform/ProgramFolder.h"

namespace {

const QString kBookTitle = QStringLiteral("Orbek Help");

// How the pages are printed; a change here makes every older file stale.
constexpr char kPrintRevision[] = "2";

// The writer puts the XMP packet (and the digest in it) right after the
// header and the document information, within the first kilobytes.
constexpr qint64 kStampSearchLength = 64 * 1024;

// While the book is printed its own links read "help-sheet-link:N", N an
// index into their destinations. The writer makes each a link to that
// address, which is then turned into a link to its sheet.
const QString kSheetLinkScheme = QStringLiteral("help-sheet-link");

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// The digest goes into the file's XMP packet, which the PDF writer stores
// uncompressed near the start of the file.
QByteArray DigestMark(const QByteArray& digest) {
    return QByteArrayLiteral("orbek-help-digest:") + kPrintRevision + ':' + digest;
}

QByteArray XmpPacket(const QByteArray& digest) {
    return QByteArrayLiteral(
               "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
               "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
               "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
               "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'"
               " xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
               "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>Orbek Help</rdf:li></rdf:Alt>"
               "</dc:title>\n"
               "<xmp:CreatorTool>Orbek</xmp:CreatorTool>\n<xmp:Label>") +
           DigestMark(digest) +
           QByteArrayLiteral(
               "</xmp:Label>\n</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n"
               "<?xpacket end='w'?>");
}

// ---------------------------------------------------------------------------
// Where things are printed

// A point of the book: its sheet (from 0) and its height below the top of
// that sheet's text, in the writer's units.
struct Place {
    int sheet = 0;
    qreal y = 0;
};

// The place of every page ("page.html") and of every anchor in it
// ("page.html#anchor"), as the documents are laid out now.
QHash<QString, Place> LocateBook(const HelpBook& book, qreal sheetHeight) {
    QHash<QString, Place> places;
    int sheet = 0;
    for (const HelpBookPage& page : book.pages) {
        const QTextDocument& document = *page.document;
        places.insert(page.page, Place{sheet, 0});
        ForEachHelpFragment(document, [&](const QTextBlock& block, const QTextFragment& fragment) {
            const QStringList names = fragment.charFormat().anchorNames();
            if (names.isEmpty()) return;
            const QTextLine line =
                block.layout()->lineForTextPosition(fragment.position() - block.position());
            const qreal y = document.documentLayout()->blockBoundingRect(block).top() +
                            (line.isValid() ? line.y() : 0);
            const int part = std::max(0, int(y / sheetHeight));
            for (const QString& name : names)
                if (const QString key = page.page + QLatin1Char('#') + name; !places.contains(key))
                    places.insert(key, Place{sheet + part, y - part * sheetHeight});
        });
        sheet += document.pageCount();
    }
    return places;
}

// The place a link's target ("page.html#anchor" or "page.html") stands at: a
// page's top when the page holds no such anchor.
std::optional<Place> PlaceOf(const QString& target, const QHash<QString, Place>& places) {
    if (auto it = places.find(target); it != places.end()) return *it;
    if (auto it = places.find(target.section(QLatin1Char('#'), 0, 0)); it != places.end())
        return *it;
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Links

bool IsWebLink(const QUrl& url) {
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https") ||
           url.scheme() == QLatin1String("mailto");
}

// The index of a link made by TieLinks, or -1.
int SheetLinkIndex(const QString& href) {
    if (!href.startsWith(kSheetLinkScheme + QLatin1Char(':'))) return -1;
    bool ok = false;
    const int index = href.mid(kSheetLinkScheme.size() + 1).toInt(&ok);
    return ok ? index : -1;
}

// Plain text where a link was: no address, no link colour or underline.
void DropLink(QTextCharFormat& format) {
    format.clearProperty(QTextFormat::AnchorHref);
    if (format.anchorNames().isEmpty()) format.setAnchor(false);
    format.clearForeground();
    format.clearProperty(QTextFormat::TextUnderlineStyle);
    format.clearProperty(QTextFormat::FontUnderline);
}

// Calls restyle(format) for each link of a document and gives the link the
// format it leaves.
template <class Restyle>
void RestyleLinks(QTextDocument& document, Restyle restyle) {
    struct Link {
        int from, to;
        QTextCharFormat format;
    };
    std::vector<Link> links;
    ForEachHelpFragment(document, [&](const QTextBlock&, const QTextFragment& fragment) {
        if (!fragment.charFormat().anchorHref().isEmpty())
            links.push_back({fragment.position(), fragment.position() + fragment.length(),
                             fragment.charFormat()});
    });
    for (Link& link : links) {
        restyle(link.format);
        QTextCursor cursor(&document);
        cursor.setPosition(link.from);
        cursor.setPosition(link.to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(link.format);
    }
}

// Makes every link between the book's pages a link to its sheet (see
// kSheetLinkScheme), keeps the links to the web, and drops the others (to
// pages the book does not hold). Returns the target of each sheet link.
QStringList TieLinks(HelpBook& book) {
    QSet<QString> pages;
    for (const HelpBookPage& page : book.pages) pages.insert(page.page);
    QStringList targets;
    for (HelpBookPage& page : book.pages) {
        const QUrl base = page.document->baseUrl();
        RestyleLinks(*page.document, [&](QTextCharFormat& format) {
            const QUrl url = base.resolved(QUrl(format.anchorHref()));
            if (IsWebLink(url)) return;
            const QString target = HelpPathOf(url.adjusted(QUrl::RemoveFragment));
            if (!pages.contains(target)) {
                DropLink(format);
                return;
            }
            format.setAnchorHref(QStringLiteral("%1:%2").arg(kSheetLinkScheme).arg(targets.size()));
            targets << (url.hasFragment() ? target + QLatin1Char('#') + url.fragment() : target);
        });
    }
    return targets;
}

// Makes the sheet links plain text again.
void DropSheetLinks(HelpBook& book) {
    for (HelpBookPage& page : book.pages)
        RestyleLinks(*page.document, [](QTextCharFormat& format) {
            if (SheetLinkIndex(format.anchorHref()) >= 0) DropLink(format);
        });
}

// ---------------------------------------------------------------------------
// The contents' sheet numbers

// A line of the contents page that gets a sheet number: a list item whose
// text links into the book.
struct ContentsLine {
    int block;  // its block number
    int link;   // index of its sheet link
};

std::vector<ContentsLine> ContentsLines(const QTextDocument& contents) {
    std::vector<ContentsLine> lines;
    for (QTextBlock block = contents.begin(); block.isValid(); block = block.next()) {
        if (!block.textList()) continue;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (const int link = SheetLinkIndex(it.fragment().charFormat().anchorHref());
                link >= 0) {
                lines.push_back({block.blockNumber(), link});
                break;
            }
        }
    }
    return lines;
}

// Tab positions are not in the writer's units but in a unit the layout
// scales to the device: how many writer units one of them is, found by
// laying out a right tab.
qreal TabUnit(QPaintDevice* device) {
    QTextDocument probe;
    probe.documentLayout()->setPaintDevice(device);
    probe.setDocumentMargin(0);
    probe.setTextWidth(1e7);
    constexpr qreal kProbeTab = 100;
    QTextCursor cursor(&probe);
    QTextBlockFormat format;
    format.setTabPositions({QTextOption::Tab(kProbeTab, QTextOption::RightTab)});
    cursor.setBlockFormat(format);
    cursor.insertText(QStringLiteral("\tx"));
    probe.documentLayout()->documentSize();
    const QTextLine line = probe.begin().layout()->lineAt(0);
    const qreal unit = (line.cursorToX(2) - line.cursorToX(0)) / kProbeTab;
    return unit > 0 ? unit : 1;
}

// Writes each contents line's sheet number at the right edge of its last
// line (after a right tab). True when a number changed.
bool NumberContents(QTextDocument& contents, const std::vector<ContentsLine>& lines,
                    const QStringList& targets, const QHash<QString, Place>& places,
                    qreal tabUnit) {
    bool changed = false;
    for (const ContentsLine& line : lines) {
        const QTextBlock block = contents.findBlockByNumber(line.block);
        const std::optional<Place> place = PlaceOf(targets.value(line.link), places);
        const QString number = place ? QString::number(place->sheet + 1) : QString();
        const QString text = block.text();
        const int tab = text.lastIndexOf(QLatin1Char('\t'));
        if (tab >= 0 && text.mid(tab + 1) == number) continue;
        changed = true;
        QTextCursor cursor(block);
        if (tab >= 0) {
            cursor.setPosition(block.position() + tab + 1);
            cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
            cursor.insertText(number);
            continue;
        }
        const QTextLayout* layout = block.layout();
        const qreal width = layout->lineCount() > 0 ? layout->lineAt(0).width() : 0;
        QTextBlockFormat format = block.blockFormat();
        format.setTabPositions({QTextOption::Tab(width / tabUnit - 1, QTextOption::RightTab)});
        cursor.setBlockFormat(format);
        QTextCharFormat plain = block.begin().fragment().charFormat();
        DropLink(plain);
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertText(QLatin1Char('\t') + number, plain);
    }
    return changed;
}

// ---------------------------------------------------------------------------
// Printing

struct SheetLinks {
    QStringList targets;           // of each sheet link
    QHash<QString, Place> places;  // where the targets are
    QRectF bodyInPoints;           // the text of a sheet on the PDF page
    qreal pageHeightInPoints = 0;
    qreal pointsPerUnit = 0;  // of the writer's units
};

QFont FootFont() {
    QFont font;
    font.setPointSizeF(8);
    return font;
}

// Lays a document out whole on the sheets of a device. The documents are
// changed only before this, or laid out so again after: a change to a
// document whose layout is not finished (the layout goes on lazily) can leave
// text out of it.
void LayOut(QTextDocument& document, QPaintDevice* device, const QSizeF& sheet) {
    document.documentLayout()->setPaintDevice(device);
    document.setPageSize(sheet);  // lays it out again from the start
    document.pageCount();         // and to the end now
}

// Prints the book into PDF bytes. The documents are laid out on the writer
// first; `prepare(writer, sheet)` may then look at their layout and change
// the contents page (laying it out again), before they are drawn.
template <class Prepare>
QByteArray PrintBook(HelpBook& book, const QByteArray& digest, Prepare prepare) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(kBookTitle);
    writer.setCreator(QStringLiteral("Orbek"));
    writer.setDocumentXmpMetadata(XmpPacket(digest));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter);
    const QFont footFont = FootFont();
    const qreal footHeight = QFontMetricsF(footFont, &writer).height() * 2;
    const QSizeF body(writer.width(), writer.height() - footHeight);
    for (HelpBookPage& page : book.pages) LayOut(*page.document, &writer, body);
    prepare(writer, body);

    QPainter painter(&writer);
    int sheet = 0;
    for (HelpBookPage& page : book.pages) {
        QTextDocument& document = *page.document;
        for (int part = 0; part < document.pageCount(); ++part) {
            if (sheet++ > 0) writer.newPage();
            painter.save();
            painter.translate(0, -part * body.height());
            document.drawContents(&painter, QRectF(QPointF(0, part * body.height()), body));
            painter.restore();
            painter.setFont(footFont);
            painter.drawText(QRectF(0, body.height(), body.width(), footHeight), Qt::AlignCenter,
                             QStringLiteral("%1 - %2").arg(kBookTitle).arg(sheet));
        }
    }
    painter.end();
    // The writer goes; the documents must not measure on it any more.
    for (HelpBookPage& page : book.pages) page.document->documentLayout()->setPaintDevice(nullptr);
    return pdf;
}

// ---------------------------------------------------------------------------
// Turning the sheet links of the written PDF into links to their sheets

// The writer makes each link an annotation object of its own,
//   N 0 obj\n<<\n/Type /Annot\n/Subtype /Link\n/Rect [...]\n/Border [0 0 0]\n
//   /A <<\n/Type /Action\n/S /URI\n/URI (address)\n>>\n>>\nendobj
// and ends the file with a plain cross-reference table. Each sheet link's
// action becomes a destination on its sheet, and the table is written again
// with the objects' new offsets. False (and nothing changed) when the file is
// not laid out so.
bool LinkSheets(QByteArray& pdf, const SheetLinks& links) {
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0) return false;
    bool ok = false;
    const qsizetype xref =
        pdf.mid(startxref + 9, 32).simplified().split(' ').value(0).toLongLong(&ok);
    if (!ok || xref <= 0 || xref >= startxref || pdf.mid(xref, 5) != "xref\n") return false;
    const qsizetype countLine = xref + 5;
    const qsizetype countEnd = pdf.indexOf('\n', countLine);
    const QList<QByteArray> header = pdf.mid(countLine, countEnd - countLine).split(' ');
    const int count = header.size() == 2 && header[0] == "0" ? header[1].toInt(&ok) : 0;
    const qsizetype entries = countEnd + 1;
    constexpr int kEntry = 20;
    if (!ok || count <= 0 || entries + qsizetype(count) * kEntry > startxref) return false;

    // Every object in use: its number and offset.
    std::vector<std::pair<int, qsizetype>> objects;
    for (int n = 0; n < count; ++n) {
        const QByteArray entry = pdf.mid(entries + qsizetype(n) * kEntry, kEntry);
        if (entry.size() != kEntry || entry[10] != ' ' || entry[16] != ' ') return false;
        if (entry[17] != 'n') continue;
        const qsizetype offset = entry.left(10).toLongLong(&ok);
        if (!ok || offset >= xref) return false;
        objects.push_back({n, offset});
    }
    auto body = [&](int n, qsizetype offset) -> QByteArray {
        const QByteArray head = QByteArray::number(n) + " 0 obj\n";
        if (!pdf.mid(offset, head.size() + 64).startsWith(head)) return QByteArray();
        return pdf.mid(offset + head.size(), 256);
    };

    // The sheets in order: the page tree's kids.
    static const QRegularExpression reference(QStringLiteral("(\\d+) 0 R"));
    QStringList sheets;
    for (const auto& [n, offset] : objects) {
        const QByteArray start = body(n, offset);
        if (!start.startsWith("<<\n/Type /Pages\n")) continue;
        const qsizetype kids = pdf.indexOf("/Kids", offset);
        const qsizetype open = pdf.indexOf('[', kids);
        const qsizetype close = pdf.indexOf(']', open);
        if (kids < 0 || open < 0 || close < 0) return false;
        const QString list = QString::fromLatin1(pdf.mid(open + 1, close - open - 1));
        for (auto it = reference.globalMatch(list); it.hasNext();) sheets << it.next().captured(1);
    }
    if (sheets.isEmpty()) return false;

    // The replacements, in file order.
    struct Replacement {
        qsizetype at, length;
        QByteArray bytes;
    };
    std::vector<Replacement> replacements;
    const QByteArray uri = QByteArrayLiteral("/URI (") + kSheetLinkScheme.toLatin1() + ':';
    for (const auto& [n, offset] : objects) {
        if (!body(n, offset).startsWith("<<\n/Type /Annot\n/Subtype /Link\n")) continue;
        const qsizetype end = pdf.indexOf("endobj", offset);
        const qsizetype action = pdf.indexOf("/A <<\n", offset);
        const qsizetype address = pdf.indexOf(uri, offset);
        if (end < 0 || action < 0 || action > end) return false;
        if (address < 0 || address > end) continue;  // a link to the web
        const qsizetype actionEnd = pdf.indexOf(">>\n", address);
        const int index = pdf.mid(address + uri.size(), 12).split(')').value(0).toInt(&ok);
        if (!ok || actionEnd < 0 || actionEnd > end || index < 0 || index >= links.targets.size())
            return false;
        const std::optional<Place> place = PlaceOf(links.targets[index], links.places);
        if (!place || place->sheet >= sheets.size()) return false;
        const qreal top =
            links.pageHeightInPoints - (links.bodyInPoints.top() + place->y * links.pointsPerUnit);
        replacements.push_back({action, actionEnd + 3 - action,
                                QStringLiteral("/Dest [%1 0 R /XYZ null %2 null]\n")
                                    .arg(sheets[place->sheet])
                                    .arg(top, 0, 'f', 2)
                                    .toLatin1()});
    }
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement& a, const Replacement& b) { return a.at < b.at; });

    QByteArray out;
    out.reserve(pdf.size());
    qsizetype done = 0;
    for (const Replacement& r : replacements) {
        out += pdf.mid(done, r.at - done);
        out += r.bytes;
        done = r.at + r.length;
    }
    out += pdf.mid(done, xref - done);
    auto moved = [&](qsizetype offset) {
        qsizetype shift = 0;
        for (const Replacement& r : replacements)
            if (r.at < offset) shift += r.bytes.size() - r.length;
        return offset + shift;
    };
    const qsizetype newXref = out.size();
    out += pdf.mid(xref, entries - xref);
    for (int n = 0; n < count; ++n) {
        const QByteArray entry = pdf.mid(entries + qsizetype(n) * kEntry, kEntry);
        if (entry[17] != 'n') {
            out += entry;
            continue;
        }
        out += QByteArray::number(moved(entry.left(10).toLongLong())).rightJustified(10, '0');
        out += entry.mid(10);
    }
    out += pdf.mid(entries + qsizetype(count) * kEntry, startxref - entries - count * kEntry);
    out += "startxref\n" + QByteArray::number(newXref) + "\n%%EOF\n";
    if (out.contains(uri)) return false;
    pdf = out;
    return true;
}

// ---------------------------------------------------------------------------
// The file

// Why nothing is written at a name something other than a file holds.
QString NotAFile(mode_t mode) {
    const QString what = S_ISDIR(mode)    ? QStringLiteral("a folder")
                         : S_ISLNK(mode)  ? QStringLiteral("a symbolic link")
                         : S_ISFIFO(mode) ? QStringLiteral("a named pipe")
                         : S_ISSOCK(mode) ? QStringLiteral("a socket")
                                          : QStringLiteral("a device");
    return QStringLiteral(
               "It is %1, not a file, so the help is not written there.\r\nMove it away, then "
               "choose Help, \"Help Topics (PDF)\" again.")
        .arg(what);
}

QString SystemError(const QString& doing, int error) {
    return QStringLiteral("%1: %2").arg(doing, qt_error_string(error));
}

// ---- the temporary file ------------------------------------------------------
//
// The new file is written at "<name>.<token>.new" beside the PDF, the token
// eight lower-case hex digits, and renamed over the PDF. It stays locked
// (flock) from its making until it has been renamed, so that a removal of
// what a killed write left never takes the file of a write still running,
// in this program or another running copy of it.

constexpr int kTokenDigits = 8;

std::function<quint32()>& TokenSource() {
    static std::function<quint32()> source;
    return source;
}

QString TemporaryPath(const QString& path) {
    const quint32 token = TokenSource() ? TokenSource()() : QRandomGenerator::global()->generate();
    return QStringLiteral("%1.%2.new").arg(path).arg(token, kTokenDigits, 16, QLatin1Char('0'));
}

// Whether `name` is a temporary file name of the file named `fileName`.
bool IsTemporaryName(const QString& name, const QString& fileName) {
    static const QRegularExpression kToken(
        QStringLiteral("^[0-9a-f]{%1}\\.new$").arg(kTokenDigits));
    return name.size() > fileName.size() + 1 && name.startsWith(fileName) &&
           name.at(fileName.size()) == QLatin1Char('.') &&
           kToken.match(QStringView(name).mid(fileName.size() + 1)).hasMatch();
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the temporary file at `temporary` when it is one a killed write
// left: a regular file of the user's with no other name, that no running
// write holds. Nothing else is opened (a pipe would block), and a link is
// never followed.
void RemoveLeftover(const QByteArray& temporary) {
    struct stat named;
    if (::lstat(temporary.constData(), &named) != 0 || !S_ISREG(named.st_mode) ||
        named.st_uid != ::geteuid() || named.st_nlink != 1)
        return;
    const int fd = ::open(temporary.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat opened;
    struct stat still;
    if (::fstat(fd, &opened) == 0 && SameFile(opened, named) &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(temporary.constData(), &still) == 0 &&
        SameFile(still, named))
        ::unlink(temporary.constData());
    ::close(fd);
}

// Removes the temporary files killed writes left beside `path`.
void RemoveLeftovers(const QString& path) {
    const QFileInfo info(path);
    const QString fileName = info.fileName();
    const QByteArray folder = Native(info.path());
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (IsTemporaryName(name, fileName)) RemoveLeftover(folder + '/' + entry->d_name);
    }
    ::closedir(dir);
}

// Makes a new temporary file beside `path`, only where no name was: a link
// or pipe at that name is never written through. Locked until it is closed;
// -1 with errno set when none can be made.
int MakeTemporaryFile(const QString& path, QString* temporary) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        *temporary = TemporaryPath(path);
        const QByteArray name = Native(*temporary);
        const int fd =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno != EEXIST) return -1;
            continue;
        }
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        // A removal of leftovers may have taken the name before the lock.
        struct stat opened;
        struct stat named;
        if (::fstat(fd, &opened) == 0 && ::lstat(name.constData(), &named) == 0 &&
            SameFile(opened, named))
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Writes bytes as a new file beside `path` and renames it over `path`: the
// name then holds a new regular file, whatever it held before (a link is
// replaced, never followed); on failure the name is left as it was. The
// file is renamed before it is closed, so it is never without its lock.
bool ReplaceWithNewFile(const QString& path, const QByteArray& bytes, QString* error) {
    QString temporary;
    const int fd = MakeTemporaryFile(path, &temporary);
    if (fd < 0) {
        *error = SystemError(QStringLiteral("A new file cannot be made beside it"), errno);
        return false;
    }
    int failure = 0;
    for (qsizetype done = 0; done < bytes.size() && !failure;) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EINTR)
            failure = errno;
    }
    if (!failure && ::fsync(fd) != 0) failure = errno;
    if (!failure && ::rename(Native(temporary).constData(), Native(path).constData()) != 0)
        failure = errno;
    if (failure) ::unlink(Native(temporary).constData());
    ::close(fd);  // after fsync nothing written can be lost at the close
    if (failure) {
        *error = SystemError(QStringLiteral("The file cannot be written"), failure);
        return false;
    }
    return true;
}

}  // namespace

QByteArray HelpDigest() {
    QStringList files;
    QDirIterator it(HelpRoot(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    files.sort();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = file.readAll();
        hash.addData(name.mid(HelpRoot().size()).toUtf8());
        hash.addData(QByteArray::number(bytes.size()));
        hash.addData(bytes);
    }
    return hash.result().toHex();
}

namespace {

// The PDF of the help whose digest is given.
bool WritePdfOf(const QByteArray& digest, const QString& path, const HelpTable& table,
                QString* error, std::vector<HelpPdfContentsLine>* contents) {
    HelpBook book = BuildHelpBook(table);
    if (book.pages.empty()) {
        *error = QStringLiteral("The help pages are missing.");
        return false;
    }
    QTextDocument* contentsPage =
        book.pages.front().page == kHelpContentsPage ? book.pages.front().document.get() : nullptr;
    SheetLinks links;
    std::vector<ContentsLine> lines;
    links.targets = TieLinks(book);
    QByteArray pdf = PrintBook(book, digest, [&](QPdfWriter& writer, const QSizeF& sheet) {
        links.places = LocateBook(book, sheet.height());
        if (contentsPage) {
            // Numbering may move the pages behind the contents: again until
            // the numbers stand.
            lines = ContentsLines(*contentsPage);
            const qreal tabUnit = TabUnit(&writer);
            for (int round = 0; round < 4 && NumberContents(*contentsPage, lines, links.targets,
                                                            links.places, tabUnit);
                 ++round) {
                LayOut(*contentsPage, &writer, sheet);
                links.places = LocateBook(book, sheet.height());
            }
        }
        const QPageLayout layout = writer.pageLayout();
        links.bodyInPoints = layout.paintRect(QPageLayout::Point);
        links.pageHeightInPoints = layout.fullRect(QPageLayout::Point).height();
        links.pointsPerUnit = 72.0 / writer.resolution();
    });
    if (!LinkSheets(pdf, links)) {
        // Links that lead nowhere are worse than none.
        DropSheetLinks(book);
        pdf = PrintBook(book, digest, [](QPdfWriter&, const QSizeF&) {});
    }
    if (contents && contentsPage) {
        contents->clear();
        for (const ContentsLine& line : lines) {
            const QString text = contentsPage->findBlockByNumber(line.block).text();
            contents->push_back({text.section(QLatin1Char('\t'), 0, 0),
                                 links.targets.value(line.link),
                                 text.section(QLatin1Char('\t'), 1).toInt()});
        }
    }
    return ReplaceWithNewFile(path, pdf, error);
}

// Whether the PDF at path is of the help whose digest is given.
bool PdfIsOf(const QByteArray& digest, const QString& path) {
    struct stat st;
    if (::lstat(Native(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // Not blocking and not following a link, should the name change meanwhile.
    const int fd = ::open(Native(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    QByteArray head(kStampSearchLength, '\0');
    qsizetype got = 0;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        while (got < head.size()) {
            const ssize_t n = ::read(fd, head.data() + got, size_t(head.size() - got));
            if (n > 0)
                got += n;
            else if (n == 0 || errno != EINTR)
                break;
        }
    }
    ::close(fd);
    head.truncate(got);
    return head.contains(DigestMark(digest));
}

}  // namespace

bool WriteHelpPdf(const QString& path, const HelpTable& table, QString* error,
                  std::vector<HelpPdfContentsLine>* contents) {
    RemoveLeftovers(path);
    return WritePdfOf(HelpDigest(), path, table, error, contents);
}

bool HelpPdfIsCurrent(const QString& path) { return PdfIsOf(HelpDigest(), path); }

QString HelpPdfPath() { return platform::ProgramFolder() + QLatin1Char('/') + kHelpPdfFile; }

std::optional<QString> PreparedHelpPdf(QString* error) {
    const QString path = HelpPdfPath();
    RemoveLeftovers(path);
    const QByteArray digest = HelpDigest();
    struct stat st;
    if (::lstat(Native(path).constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            *error = NotAFile(st.st_mode);
            return std::nullopt;
        }
        if (PdfIsOf(digest, path)) return path;
    } else if (errno != ENOENT) {
        *error = SystemError(QStringLiteral("It cannot be looked at"), errno);
        return std::nullopt;
    }
    const std::optional<HelpTable> table = ReadHelpTable();
    if (!table) {
        *error = QStringLiteral("The help table \"%1\" is missing.").arg(kHelpTableFile);
        return std::nullopt;
    }
    if (!WritePdfOf(digest, path, *table, error, nullptr)) return std::nullopt;
    return path;
}

void SetHelpPdfTokensForTests(std::function<quint32()> tokens) {
    TokenSource() = std::move(tokens);
}
