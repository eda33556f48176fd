#include "core/HelpPdf.h"

#include <QAbstractTextDocumentLayout>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>

#include "core/HelpPages.h"
#include "platform/ProgramFolder.h"

namespace {

const QString kBookTitle = QStringLiteral("Orbek Help");

// How the pages are printed; a change here makes every older file stale.
constexpr char kPrintRevision[] = "1";

// The digest goes into the file's XMP packet, which the PDF writer stores
// uncompressed, so it is found again by a plain search of the file.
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    {
        QPdfWriter writer(&file);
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
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

bool HelpPdfIsCurrent(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    return file.readAll().contains(DigestMark(HelpDigest()));
}

QString HelpPdfPath() { return platform::ProgramFolder() + QLatin1Char('/') + kHelpPdfFile; }

std::optional<QString> PreparedHelpPdf(QString* error) {
    const QString path = HelpPdfPath();
    if (HelpPdfIsCurrent(path)) return path;
    const std::optional<HelpTable> table = ReadHelpTable();
    if (!table) {
        *error = QStringLiteral("The help table \"%1\" is missing.").arg(kHelpTableFile);
        return std::nullopt;
    }
    if (!WriteHelpPdf(path, *table, error)) return std::nullopt;
    return path;
}
