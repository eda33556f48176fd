// The help's table, its pages, the help window and the PDF, over a small
// help folder written by each test.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>
#include <QtTest/QTest>
#include <atomic>
#include <functional>
#include <thread>
#include <tuple>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Help.h"
#include "core/HelpPages.h"
#include "core/HelpPdf.h"
#include "core/HelpWindow.h"
#include "platform/ProgramFolder.h"
#include "support/ProgramFolderTest.h"

namespace {

HelpWindow* OpenHelpWindow() {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* help = dynamic_cast<HelpWindow*>(w); help && help->isVisible()) return help;
    return nullptr;
}

int HelpWindowCount() {
    int count = 0;
    for (QWidget* w : QApplication::allWidgets())
        if (dynamic_cast<HelpWindow*>(w)) ++count;
    return count;
}

class HelpTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        ASSERT_TRUE(help_.isValid());
        SetHelpRootForTests(help_.path());
        Write("contexts.tsv",
              "# comment line\n"
              "0\t*\tindex.html#contents\tContents\n"
              "0\tKX_GEN_Configure\tsetup.html#configure\tConfiguration\n"
              "500\t*\tdevices/lamp.html#lamp\tLamp\n"
              "500\tKX_Other\tdevices/lamp.html#other\tOther lamp\n"
              "600\t*\tdevices/lamp.html#nothere\tMissing anchor\n"
              "700\t*\tdevices/gone.html#gone\tMissing page\n");
        Write("index.html",
              "<html><body><h1><a name=\"contents\"></a>Contents</h1>"
              "<p><a href=\"setup.html#configure\">Set-up</a></p>"
              "<h2>General</h2><!--topics:-->"
              "<h2>Devices</h2><!-- topics:devices/ --></body></html>");
        Write("setup.html",
              "<html><body><h1><a name=\"configure\"></a>Configuration</h1>"
              "<p>Set-up text. <a href=\"devices/lamp.html#other\">Far lamp</a>, "
              "<a href=\"https://example.com/\">the maker</a>, "
              "<a href=\"devices/gone.html\">gone</a>.</p></body></html>");
        QString lamp = "<html><body><h1><a name=\"lamp\"></a>Lamp</h1>";
        for (int i = 0; i < 80; ++i) lamp += "<p>Lamp paragraph.</p>";
        lamp +=
            "<h2><a name=\"other\"></a>Other lamp</h2><p>far down</p>"
            "<p><a name=\"plain\"></a>not a heading</p></body></html>";
        Write("devices/lamp.html", lamp);
        SetHelpRecorderForTests(nullptr);
    }
    void TearDown() override {
        if (HelpWindow* w = OpenHelpWindow()) w->close();
        SetHelpRootForTests(QString());
        ProgramFolderTest::TearDown();
    }
    void Write(const QString& path, const QString& text) {
        const QString file = help_.path() + "/" + path;
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    HelpTable Table() {
        const std::optional<HelpTable> table = ReadHelpTable();
        EXPECT_TRUE(table);
        return table.value_or(HelpTable{});
    }
    QTemporaryDir help_;
};

TEST_F(HelpTest, TableLinesAreReadAndBadLinesNamed) {
    const HelpTable table = ParseHelpTable(
        "# c\r\n106900\t*\tp.html#a\tBeacon\r\n\r\n"
        "12\tKX_A\tp.html\tNo anchor\n"
        "x\t*\tp.html#a\tNot a number\n"
        "13\t*\tp.html#a\n"
        "14\t*\tp.html#a\tTitle\textra\n");
    ASSERT_EQ(table.topics.size(), 1u);
    EXPECT_EQ(table.topics[0].context, 106900);
    EXPECT_EQ(table.topics[0].Target(), "p.html#a");
    EXPECT_EQ(table.topics[0].title, "Beacon");
    EXPECT_EQ(table.topics[0].line, 2);
    ASSERT_EQ(table.errors.size(), 4);
    for (int line : {4, 5, 6, 7})
        EXPECT_TRUE(table.errors.filter(QStringLiteral("line %1:").arg(line)).size() == 1) << line;
}

TEST_F(HelpTest, AWindowsOwnLineWinsOverTheSharedOne) {
    const HelpTable table = Table();
    struct Case {
        int context;
        const char* window;
        const char* target;  // null: no topic
    } cases[] = {
        {500, "KX_Other", "devices/lamp.html#other"},
        {500, "KX_Any", "devices/lamp.html#lamp"},
        {500, "", "devices/lamp.html#lamp"},
        {0, "KX_GEN_Configure", "setup.html#configure"},
        {0, "", "index.html#contents"},
        {0, "KX_Unknown", "index.html#contents"},
        {501, "KX_Other", nullptr},
    };
    for (const Case& c : cases) {
        const HelpTopic* topic = FindHelpTopic(table, c.context, c.window);
        if (!c.target) {
            EXPECT_EQ(topic, nullptr) << c.context;
            continue;
        }
        ASSERT_NE(topic, nullptr) << c.context << " " << c.window;
        EXPECT_EQ(topic->Target(), c.target) << c.context << " " << c.window;
    }
}

TEST_F(HelpTest, TheContentsListsTheTableTopicsByFolder) {
    const std::unique_ptr<QTextDocument> contents = LoadHelpDocument("index.html", Table());
    ASSERT_TRUE(contents);
    QStringList links;
    for (const QUrl& link : HelpLinks(*contents)) links << HelpPathOf(link) + "#" + link.fragment();
    // The written link, then the top folder's topic, then the devices'
    // topics in table order, each once; the contents itself not listed.
    EXPECT_EQ(links, QStringList({"setup.html#configure", "setup.html#configure",
                                  "devices/lamp.html#lamp", "devices/lamp.html#other",
                                  "devices/lamp.html#nothere", "devices/gone.html#gone"}));
    const QString text = contents->toPlainText();
    EXPECT_LT(text.indexOf("General"), text.indexOf("Configuration"));
    EXPECT_LT(text.indexOf("Devices"), text.indexOf("Lamp"));
}

TEST_F(HelpTest, ATopicOpensOnlyFromAHeadingWithItsAnchor) {
    const HelpTable table = Table();
    for (const HelpTopic& topic : table.topics) {
        const QString problem = HelpTopicProblem(topic, table);
        if (topic.context == 600)
            EXPECT_TRUE(problem.contains("no topic \"nothere\"")) << problem.toStdString();
        else if (topic.context == 700)
            EXPECT_TRUE(problem.contains("\"devices/gone.html\" is missing"))
                << problem.toStdString();
        else
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    }
    HelpTopic plain{500, "*", "devices/lamp.html", "plain", "x"};
    EXPECT_FALSE(HelpTopicProblem(plain, table).isEmpty());
}

TEST_F(HelpTest, WhatKeepsHelpFromShowingIsSaidByName) {
    struct Case {
        int context;
        const char* window;
        QStringList named;  // the message names all of them
    } cases[] = {
        {501, "KX_Lamp", {"501", "KX_Lamp", "no help topic"}},
        {600, "KX_Lamp", {"600", "devices/lamp.html", "nothere"}},
        {700, "KX_Lamp", {"700", "devices/gone.html"}},
    };
    QWidget asker;
    for (const Case& c : cases) {
        asker.setObjectName(c.window);
        messages.clear();
        OpenHelpFile(c.context, &asker);
        ASSERT_EQ(messages.size(), 1u) << c.context;
        for (const QString& word : c.named)
            EXPECT_TRUE(messages[0].text.contains(word)) << messages[0].text.toStdString();
        EXPECT_EQ(OpenHelpWindow(), nullptr);
    }
    // No table at all.
    QFile::remove(help_.path() + "/contexts.tsv");
    messages.clear();
    OpenHelpFile(500, &asker);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains("contexts.tsv"));
}

TEST_F(HelpTest, OneHelpWindowOpensAtTheAskingWindowsTopic) {
    QWidget other;
    other.setObjectName("KX_Other");
    QWidget child(&other);  // a button inside the window asks
    OpenHelpFile(500, &child);
    HelpWindow* help = OpenHelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(HelpPathOf(help->txtTopic->source()), "devices/lamp.html");
    EXPECT_EQ(help->txtTopic->source().fragment(), "other");
    // Scrolled down to the topic, far below the top of the page.
    EXPECT_GT(help->txtTopic->verticalScrollBar()->value(), 0);
    // Whole on the screen.
    EXPECT_TRUE(
        QGuiApplication::primaryScreen()->availableGeometry().contains(help->frameGeometry()));

    OpenHelpContents();
    EXPECT_EQ(OpenHelpWindow(), help);
    EXPECT_EQ(HelpWindowCount(), 1);
    EXPECT_EQ(HelpPathOf(help->txtTopic->source()), "index.html");
    EXPECT_TRUE(help->txtTopic->toPlainText().contains("Lamp"));  // the filled-in list

    // Back returns to the lamp page, Forward to the contents.
    ASSERT_TRUE(help->cmdBack->isEnabled());
    help->cmdBack->click();
    EXPECT_EQ(HelpPathOf(help->txtTopic->source()), "devices/lamp.html");
    ASSERT_TRUE(help->cmdForward->isEnabled());
    help->cmdForward->click();
    EXPECT_EQ(HelpPathOf(help->txtTopic->source()), "index.html");
    help->cmdBack->click();

    // Find goes round the page; a word that is not there is said so.
    help->txtFind->setText("far down");
    help->cmdFindNext->click();
    EXPECT_EQ(help->txtTopic->textCursor().selectedText(), "far down");
    help->cmdFindNext->click();
    EXPECT_EQ(help->txtTopic->textCursor().selectedText(), "far down");
    EXPECT_TRUE(help->lblStatus->isHidden());
    help->txtFind->setText("zebra");
    help->cmdFindPrevious->click();
    EXPECT_FALSE(help->lblStatus->isHidden());
    EXPECT_TRUE(help->lblStatus->text().contains("zebra"));
    EXPECT_EQ(help->lblStatus->accessibleName(), help->lblStatus->text());

    // Esc hides the window; it comes back with its history.
    help->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(help));
    QTest::keyClick(help->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    OpenHelpFile(0, nullptr);
    EXPECT_EQ(OpenHelpWindow(), help);
    EXPECT_TRUE(help->cmdBack->isEnabled());
}

TEST_F(HelpTest, HelpAskedFromAModalWindowCanBeUsedBesideIt) {
    QDialog dialog;
    dialog.setObjectName("KX_GEN_Configure");
    QString typed;
    QTimer::singleShot(0, &dialog, [&] {
        OpenHelpFile(0, &dialog);
        if (HelpWindow* help = OpenHelpWindow()) {
            help->activateWindow();
            if (QTest::qWaitForWindowActive(help)) {
                help->txtFind->clear();
                help->txtFind->setFocus();
                for (char c : {'a', 'b', 'c'}) QTest::keyClick(help->windowHandle(), c);
                typed = help->txtFind->text();
            }
            EXPECT_EQ(HelpPathOf(help->txtTopic->source()), "setup.html");
        }
        dialog.reject();
    });
    dialog.exec();
    EXPECT_EQ(typed, "abc");
}

TEST_F(HelpTest, TheRecorderTakesTheRequestsInstead) {
    std::vector<HelpRequest> requests;
    SetHelpRecorderForTests([&](const HelpRequest& r) { requests.push_back(r); });
    QWidget window;
    window.setObjectName("KX_Lamp");
    OpenHelpFile(700, &window);  // a missing page: not looked at
    OpenHelpContents();
    OpenHelpPdf();
    SetHelpRecorderForTests(nullptr);
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].context, 700);
    EXPECT_EQ(requests[0].window, "KX_Lamp");
    EXPECT_FALSE(requests[0].pdf);
    EXPECT_EQ(requests[1].window, "");
    EXPECT_TRUE(requests[2].pdf);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(OpenHelpWindow(), nullptr);
}

TEST_F(HelpTest, TheBookHoldsEveryLinkedPageOnceInReadingOrder) {
    const HelpBook book = BuildHelpBook(Table());
    QStringList pages;
    for (const HelpBookPage& page : book.pages) pages << page.page;
    EXPECT_EQ(pages, QStringList({"index.html", "setup.html", "devices/lamp.html"}));
    EXPECT_EQ(book.missing, QStringList({"devices/gone.html"}));
}

// The parts of a written PDF the tests look at: the page objects in order
// and each page's links.
struct PdfLink {
    int sheet = 0;  // the sheet a link leads to, from 1; 0 for an address
    QString address;
    double top = 0;
};
class PdfFile {
  public:
    explicit PdfFile(QByteArray bytes) : bytes_(std::move(bytes)) {
        const QByteArray kids = Object(Reference(Object(Reference(Trailer(), "/Root")), "/Pages"));
        for (const QString& kid : References(kids.mid(kids.indexOf("/Kids")))) pages_ << kid;
    }
    int Sheets() const { return int(pages_.size()); }
    // The links drawn on a sheet (from 1), in the order they are drawn.
    std::vector<PdfLink> Links(int sheet) const {
        std::vector<PdfLink> links;
        const QByteArray page = Object(pages_.value(sheet - 1));
        for (const QString& annot : References(Object(Reference(page, "/Annots")))) {
            const QByteArray link = Object(annot);
            static const QRegularExpression dest(R"(/Dest \[(\d+) 0 R /XYZ \S+ ([\d.]+))");
            static const QRegularExpression uri(R"(/URI \(([^)]*)\))");
            PdfLink found;
            if (const auto m = dest.match(QString::fromLatin1(link)); m.hasMatch()) {
                found.sheet = int(pages_.indexOf(m.captured(1))) + 1;
                found.top = m.captured(2).toDouble();
            } else if (const auto u = uri.match(QString::fromLatin1(link)); u.hasMatch()) {
                found.address = u.captured(1);
            }
            links.push_back(found);
        }
        return links;
    }
    // Every address a link of the file leads to.
    QStringList Addresses() const {
        QStringList addresses;
        for (qsizetype at = bytes_.indexOf("/URI ("); at >= 0;
             at = bytes_.indexOf("/URI (", at + 1))
            addresses << QString::fromLatin1(bytes_.mid(at + 6, bytes_.indexOf(')', at) - at - 6));
        return addresses;
    }

  private:
    QByteArray Trailer() const { return bytes_.mid(bytes_.lastIndexOf("trailer")); }
    // The first object a dictionary's key refers to.
    static QString Reference(const QByteArray& object, const char* key) {
        const qsizetype at = object.indexOf(key);
        return at < 0 ? QString() : References(object.mid(at + qstrlen(key)), false).value(0);
    }
    // The objects an array refers to (or the text up to its end).
    static QStringList References(const QByteArray& text, bool array = true) {
        static const QRegularExpression ref(R"((\d+) 0 R)");
        const QString list =
            QString::fromLatin1(array ? text.left(text.indexOf(']') + 1) : text.left(32));
        QStringList refs;
        for (auto it = ref.globalMatch(list); it.hasNext();) refs << it.next().captured(1);
        return refs;
    }
    // The object's text up to "endobj", through the cross-reference table.
    QByteArray Object(const QString& number) const {
        if (number.isEmpty()) return QByteArray();
        const qsizetype xref = bytes_.mid(bytes_.lastIndexOf("startxref") + 9, 24)
                                   .simplified()
                                   .split(' ')[0]
                                   .toLongLong();
        const qsizetype entries = bytes_.indexOf('\n', xref + 5) + 1;
        const qsizetype offset = bytes_.mid(entries + number.toInt() * 20, 10).toLongLong();
        const QByteArray head = number.toLatin1() + " 0 obj";
        if (!bytes_.mid(offset).startsWith(head)) return QByteArray();
        return bytes_.mid(offset, bytes_.indexOf("endobj", offset) - offset);
    }
    QByteArray bytes_;
    QStringList pages_;
};

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(HelpTest, ThePdfIsMadeOnceAndAgainWhenTheHelpChanges) {
    QString error;
    const std::optional<QString> path = PreparedHelpPdf(&error);
    ASSERT_TRUE(path) << error.toStdString();
    EXPECT_EQ(*path, platform::ProgramFolder() + "/Orbek.pdf");
    QFile file(*path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray first = file.readAll();
    file.close();
    EXPECT_TRUE(first.startsWith("%PDF-"));
    // Three pages; the long lamp page takes more than one sheet.
    EXPECT_GT(PdfFile(first).Sheets(), 3);

    // Unchanged help: the file is kept as it is.
    const QDateTime made = QDateTime::currentDateTime().addDays(-1);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(made, QFileDevice::FileModificationTime));
    file.close();
    ASSERT_TRUE(PreparedHelpPdf(&error)) << error.toStdString();
    EXPECT_EQ(QFileInfo(*path).lastModified(), made);
    EXPECT_TRUE(HelpPdfIsCurrent(*path));

    // A page changed: the file is made again.
    Write("setup.html",
          "<html><body><h1><a name=\"configure\"></a>Configuration</h1>"
          "<p>Other text.</p></body></html>");
    EXPECT_FALSE(HelpPdfIsCurrent(*path));
    ASSERT_TRUE(PreparedHelpPdf(&error)) << error.toStdString();
    EXPECT_TRUE(HelpPdfIsCurrent(*path));
}

TEST_F(HelpTest, ThePdfsContentsNumberTheSheetsAndItsLinksLeadToThem) {
    const QString path = platform::ProgramFolder() + "/Orbek.pdf";
    QString error;
    std::vector<HelpPdfContentsLine> contents;
    ASSERT_TRUE(WriteHelpPdf(path, Table(), &error, &contents)) << error.toStdString();
    const PdfFile pdf(ReadAll(path));
    // The contents and the set-up page take a sheet each; the lamp page
    // starts on the third and ends with "Other lamp" on the last.
    const int last = pdf.Sheets();
    ASSERT_GT(last, 3);

    // Each topic of the table is listed with the sheet it starts on; the
    // missing page's line has no number.
    std::vector<std::tuple<QString, QString, int>> listed;
    for (const HelpPdfContentsLine& line : contents)
        listed.emplace_back(line.title, line.target, line.sheet);
    const std::vector<std::tuple<QString, QString, int>> expected{
        {"Configuration", "setup.html#configure", 2},
        {"Lamp", "devices/lamp.html#lamp", 3},
        {"Other lamp", "devices/lamp.html#other", last},
        {"Missing anchor", "devices/lamp.html#nothere", 3},  // the page's top
    };
    EXPECT_EQ(listed, expected);

    // The links lead to those sheets: on the contents the written link and
    // the listed topics; on the set-up page the lamp page's end and the web
    // address, the link to the missing page dropped.
    std::vector<int> fromContents;
    for (const PdfLink& link : pdf.Links(1)) fromContents.push_back(link.sheet);
    EXPECT_EQ(fromContents, std::vector<int>({2, 2, 3, last, 3}));
    const std::vector<PdfLink> fromSetup = pdf.Links(2);
    ASSERT_EQ(fromSetup.size(), 2u);
    EXPECT_EQ(fromSetup[0].sheet, last);
    EXPECT_EQ(fromSetup[1].address, "https://example.com/");
    EXPECT_EQ(pdf.Addresses(), QStringList{"https://example.com/"});
    // A heading at a sheet's top is led to near the top of the A4 page, a
    // heading further down lower.
    const PdfLink lamp = pdf.Links(1)[2];
    EXPECT_GT(lamp.top, 700);
    EXPECT_LT(lamp.top, 842);
    EXPECT_LT(pdf.Links(1)[3].top, lamp.top);
}

TEST_F(HelpTest, ALongPageIsPrintedWholeWithItsLinksTiedToSheets) {
    // The same long page with links near its top and with plain text in
    // their place takes as many sheets: tying the links loses no text.
    const QString path = platform::ProgramFolder() + "/Orbek.pdf";
    auto sheets = [&](const QString& top) {
        QString lamp = "<html><body><h1><a name=\"lamp\"></a>Lamp</h1>" + top;
        for (int i = 0; i < 150; ++i)
            lamp += QString("<p>Lamp paragraph %1 with a few more words.</p>").arg(i);
        lamp += "<h2><a name=\"other\"></a>Other lamp</h2>" + top + "</body></html>";
        Write("devices/lamp.html", lamp);
        QString error;
        EXPECT_TRUE(WriteHelpPdf(path, Table(), &error)) << error.toStdString();
        return PdfFile(ReadAll(path)).Sheets();
    };
    const int linked = sheets(
        "<p>See <a href=\"../setup.html#configure\">the set-up</a> and "
        "<a href=\"#other\">the other lamp</a>.</p>");
    const int plain = sheets("<p>See <u>the set-up</u> and <u>the other lamp</u>.</p>");
    EXPECT_GT(plain, 4);
    EXPECT_EQ(linked, plain);
}

TEST_F(HelpTest, APdfNameHeldByOtherThanAFileIsLeftAsItIsAndSaid) {
    const QString folder = platform::ProgramFolder();
    const QString path = folder + "/Orbek.pdf";
    const QString target = folder + "/mine.pdf";
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* said;
    } cases[] = {
        {"folder", [&] { ASSERT_TRUE(QDir().mkpath(path)); }, "a folder"},
        // Opening a pipe for reading waits for a writer: it must not be opened.
        {"pipe", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); },
         "a named pipe"},
        {"link to a file", [&] { ASSERT_TRUE(QFile::link(target, path)); }, "a symbolic link"},
        {"link to nothing", [&] { ASSERT_TRUE(QFile::link(folder + "/none.pdf", path)); },
         "a symbolic link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(path).removeRecursively();
        QFile::remove(path);
        {
            QFile mine(target);
            ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
            mine.write("mine");
        }
        c.make();
        struct stat before {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &before), 0);
        messages.clear();
        OpenHelpPdf();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.contains("\"" + path + "\""))
            << messages[0].text.toStdString();
        EXPECT_TRUE(messages[0].text.contains(c.said)) << messages[0].text.toStdString();
        EXPECT_FALSE(HelpPdfIsCurrent(path));
        // Nothing at the name, behind it or beside it changed.
        struct stat after {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(ReadAll(target), "mine");
        EXPECT_EQ(QDir(folder).entryList({"Orbek.pdf.*"}, QDir::AllEntries | QDir::System),
                  QStringList());
    }
}

TEST_F(HelpTest, ALargePdfIsToldCurrentOrStaleFromItsStartAndReplacedByANewFile) {
    const QString path = platform::ProgramFolder() + "/Orbek.pdf";
    QString error;
    ASSERT_TRUE(PreparedHelpPdf(&error)) << error.toStdString();
    const QByteArray current = ReadAll(path);
    const qint64 large = qint64(2) << 30;  // 2 GB, of which only the PDF's bytes are stored

    // The current file's bytes at its start, then nothing: current, kept.
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.resize(large));
    }
    EXPECT_TRUE(HelpPdfIsCurrent(path));
    ASSERT_TRUE(PreparedHelpPdf(&error)) << error.toStdString();
    EXPECT_EQ(QFileInfo(path).size(), large);

    // The same bytes at the end of the 2 GB only: the start says nothing of
    // the help, so the file is stale (reading it whole would find them), and
    // a new file takes its name; the old one is left to its other name.
    QFile::remove(path);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(large));
        ASSERT_TRUE(file.seek(large - current.size()));
        ASSERT_EQ(file.write(current), current.size());
    }
    const QString kept = platform::ProgramFolder() + "/kept.pdf";
    ASSERT_TRUE(::link(QFile::encodeName(path).constData(), QFile::encodeName(kept).constData()) ==
                0);
    EXPECT_FALSE(HelpPdfIsCurrent(path));
    const std::optional<QString> made = PreparedHelpPdf(&error);
    ASSERT_TRUE(made) << error.toStdString();
    EXPECT_EQ(*made, path);
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(QFileInfo(path).size(), current.size());
    EXPECT_TRUE(HelpPdfIsCurrent(path));
    EXPECT_EQ(QFileInfo(kept).size(), large);
}

// ---- what a killed write leaves ---------------------------------------------

void WriteFile(const QString& path, const QByteArray& bytes, qint64 size = 0) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
    if (size > bytes.size()) {
        ASSERT_TRUE(file.resize(size));
    }
}

// Tells whether anything opened a named pipe for reading while it watched:
// a writer's open without waiting succeeds only while a reader has the pipe
// open, and it also lets a reader that waits in its open go on.
class PipeWatch {
  public:
    explicit PipeWatch(const QString& path)
        : path_(QFile::encodeName(path)), thread_([this] {
              while (!stop_) {
                  const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd >= 0) {
                      opened_ = true;
                      ::close(fd);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          }) {}
    ~PipeWatch() { Stop(); }
    bool Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return opened_;
    }

  private:
    QByteArray path_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> opened_{false};
    std::thread thread_;
};

// Whether asking for the PDF, made or current, or writing it anew removes a
// temporary file a killed write left beside it, and keeps a current PDF.
TEST_F(HelpTest, ATemporaryFileAKilledWriteLeftIsRemovedWhenThePdfIsAskedFor) {
    const QString path = platform::ProgramFolder() + "/Orbek.pdf";
    const QString leftover = path + ".0badf00d.new";
    const QByteArray start = "%PDF-1.4\n% cut off by a kill\n";
    struct Case {
        const char* what;
        std::function<bool(QString*)> make;
        bool pdfKept;
    } cases[] = {
        {"made", [](QString* error) { return bool(PreparedHelpPdf(error)); }, false},
        {"current", [](QString* error) { return bool(PreparedHelpPdf(error)); }, true},
        {"written anew", [&](QString* error) { return WriteHelpPdf(path, Table(), error); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(leftover, start, 4 << 20);
        const QDateTime made = QDateTime::currentDateTime().addDays(-1);
        if (QFileInfo::exists(path)) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(made, QFileDevice::FileModificationTime));
        }
        QString error;
        ASSERT_TRUE(c.make(&error)) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(leftover));
        EXPECT_TRUE(HelpPdfIsCurrent(path));
        EXPECT_EQ(QFileInfo(path).lastModified() == made, c.pdfKept);
        EXPECT_EQ(QDir(platform::ProgramFolder())
                      .entryList({"Orbek.pdf.*"}, QDir::AllEntries | QDir::System | QDir::Hidden),
                  QStringList());
    }
}

// Only a regular file of the temporary files' own form that no running
// write holds is removed. A link, a pipe or a folder at a name the write
// picks is passed over for another name, never written through, and the
// pipe is never opened.
TEST_F(HelpTest, OnlyTheWritesOwnLeftoversAreRemovedAndNoNameItFindsIsWrittenThrough) {
    const QString folder = platform::ProgramFolder();
    const QString path = folder + "/Orbek.pdf";
    const QString mine = folder + "/mine.pdf";
    WriteFile(mine, "mine");
    const QString held = path + ".55555555.new";
    WriteFile(held, "a write still running");
    const int holder = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    struct Kept {
        const char* name;
        std::function<void(const QString&)> make;
        mode_t type;
    } kept[] = {
        {"Orbek.pdf.new", [](const QString& p) { WriteFile(p, "user's"); }, S_IFREG},
        {"Orbek.pdf.1234.new", [](const QString& p) { WriteFile(p, "user's"); }, S_IFREG},
        {"Orbek.pdf.0BADF00D.new", [](const QString& p) { WriteFile(p, "user's"); }, S_IFREG},
        {"Orbek.pdf.0badf00d0.new", [](const QString& p) { WriteFile(p, "user's"); }, S_IFREG},
        {"Orbek.pdf.0badf00d.new.txt", [](const QString& p) { WriteFile(p, "user's"); }, S_IFREG},
        {"Other.pdf.0badf00d.new", [](const QString& p) { WriteFile(p, "user's"); }, S_IFREG},
        // A second name of the user's file.
        {"Orbek.pdf.33333333.new",
         [&](const QString& p) {
             ASSERT_EQ(
                 ::link(QFile::encodeName(mine).constData(), QFile::encodeName(p).constData()), 0);
         },
         S_IFREG},
        // Names the write tries first.
        {"Orbek.pdf.11111111.new", [&](const QString& p) { ASSERT_TRUE(QFile::link(mine, p)); },
         S_IFLNK},
        {"Orbek.pdf.22222222.new",
         [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
         S_IFIFO},
        {"Orbek.pdf.44444444.new",
         [&](const QString& p) { ASSERT_TRUE(QFile::link(folder + "/none.pdf", p)); }, S_IFLNK},
        {"Orbek.pdf.66666666.new", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }, S_IFDIR},
        {"Orbek.pdf.55555555.new", [](const QString&) {}, S_IFREG},
    };
    std::vector<struct stat> before;
    for (const Kept& k : kept) {
        k.make(folder + "/" + k.name);
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(folder + "/" + k.name).constData(), &st), 0) << k.name;
        ASSERT_EQ(st.st_mode & S_IFMT, k.type) << k.name;
        before.push_back(st);
    }
    const QString leftover = path + ".0badf00d.new";
    WriteFile(leftover, "%PDF-1.4\n", 4 << 20);

    quint32 next = 0;
    const quint32 tokens[] = {0x11111111, 0x22222222, 0x44444444,
                              0x66666666, 0x55555555, 0x77777777};
    SetHelpPdfTokensForTests([&] { return tokens[std::min<size_t>(next++, 5)]; });
    PipeWatch pipe(path + ".22222222.new");
    QString error;
    const std::optional<QString> made = PreparedHelpPdf(&error);
    EXPECT_FALSE(pipe.Stop()) << "the pipe was opened";
    SetHelpPdfTokensForTests({});
    ::close(holder);

    ASSERT_TRUE(made) << error.toStdString();
    EXPECT_TRUE(HelpPdfIsCurrent(path));
    EXPECT_EQ(next, 6u);  // written at the first free name
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_FALSE(QFileInfo::exists(path + ".77777777.new"));
    for (std::size_t i = 0; i < std::size(kept); ++i) {
        SCOPED_TRACE(kept[i].name);
        struct stat after {};
        ASSERT_EQ(::lstat(QFile::encodeName(folder + "/" + kept[i].name).constData(), &after), 0);
        EXPECT_EQ(after.st_mode, before[i].st_mode);
        EXPECT_EQ(after.st_ino, before[i].st_ino);
        EXPECT_EQ(after.st_size, before[i].st_size);
    }
    EXPECT_EQ(ReadAll(mine), "mine");
    EXPECT_FALSE(QFileInfo::exists(folder + "/none.pdf"));
}

}  // namespace
