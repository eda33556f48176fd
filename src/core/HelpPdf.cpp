#include "core/HelpPdf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTextDocument>
#include <cerrno>

#include "core/HelpPages.h"
#include "platform/ProgramFolder.h"

namespace {

const QString kBookTitle = QStringLiteral("Orbek Help");

// How the pages are printed; a change here makes every older file stale.
constexpr char kPrintRevision[] = "1";

// The writer puts the XMP packet (and the digest in it) right after the
// header and the document information, within the first kilobytes.
constexpr qint64 kStampSearchLength = 64 * 1024;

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

// Writes bytes as a new file beside `path` and renames it over `path`: the
// name then holds a new regular file, whatever it held before (a link is
// replaced, never followed); on failure the name is left as it was.
bool ReplaceWithNewFile(const QString& path, const QByteArray& bytes, QString* error) {
    QString temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temporary = QStringLiteral("%1.%2.new")
                        .arg(path)
                        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        fd = ::open(Native(temporary).constData(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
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
    if (::close(fd) != 0 && !failure) failure = errno;
    if (!failure && ::rename(Native(temporary).constData(), Native(path).constData()) != 0)
        failure = errno;
    if (failure) {
        ::unlink(Native(temporary).constData());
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

bool WriteHelpPdf(const QString& path, const HelpTable& table, QString* error) {
    HelpBook book = BuildHelpBook(table);
    if (book.pages.empty()) {
        *error = QStringLiteral("The help pages are missing.");
        return false;
    }
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(kBookTitle);
        writer.setCreator(QStringLiteral("Orbek"));
        writer.setDocumentXmpMetadata(XmpPacket(HelpDigest()));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter);
        QPainter painter(&writer);
        QFont footFont = painter.font();
        footFont.setPointSizeF(8);
        const qreal footHeight = QFontMetricsF(footFont, &writer).height() * 2;
        const QSizeF body(writer.width(), writer.height() - footHeight);
        int sheet = 0;
        for (HelpBookPage& page : book.pages) {
            QTextDocument& document = *page.document;
            document.documentLayout()->setPaintDevice(&writer);
            document.setPageSize(body);
            for (int part = 0; part < document.pageCount(); ++part) {
                if (sheet++ > 0) writer.newPage();
                painter.save();
                painter.translate(0, -part * body.height());
                document.drawContents(&painter, QRectF(QPointF(0, part * body.height()), body));
                painter.restore();
                painter.setFont(footFont);
                painter.drawText(QRectF(0, body.height(), body.width(), footHeight),
                                 Qt::AlignCenter,
                                 QStringLiteral("%1 - %2").arg(kBookTitle).arg(sheet));
            }
        }
    }
    return ReplaceWithNewFile(path, pdf, error);
}

bool HelpPdfIsCurrent(const QString& path) {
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
    return head.contains(DigestMark(HelpDigest()));
}

QString HelpPdfPath() { return platform::ProgramFolder() + QLatin1Char('/') + kHelpPdfFile; }

std::optional<QString> PreparedHelpPdf(QString* error) {
    const QString path = HelpPdfPath();
    struct stat st;
    if (::lstat(Native(path).constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            *error = NotAFile(st.st_mode);
            return std::nullopt;
        }
        if (HelpPdfIsCurrent(path)) return path;
    } else if (errno != ENOENT) {
        *error = SystemError(QStringLiteral("It cannot be looked at"), errno);
        return std::nullopt;
    }
    const std::optional<HelpTable> table = ReadHelpTable();
    if (!table) {
        *error = QStringLiteral("The help table \"%1\" is missing.").arg(kHelpTableFile);
        return std::nullopt;
    }
    if (!WriteHelpPdf(path, *table, error)) return std::nullopt;
    return path;
}
