// The program's help as a whole: every Help of every window, pressed as a
// user presses it, opens a topic that the help holds and that is the
// window's own; every page, link and picture of the help is there, every
// picture with its text for readers who cannot see it; the PDF holds every
// topic. The help window opens beside the asking window and a failed Find
// leaves the reader where they were.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QImage>
#include <QPointer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "core/Help.h"
#include "core/HelpPages.h"
#include "core/HelpPdf.h"
#include "core/HelpWindow.h"
#include "core/KX_SYS_Login.h"
#include "core/WindowHelpers.h"
#include "program/WindowWalk.h"
#include "serial/KX_GEN_CoverPage.h"
#include "shell/KX_GEN_SelectDevice.h"
#include "shell/KX_MainForm.h"
#include "shell/MenuTable.h"
#include "support/ProgramFolderTest.h"

namespace {

// A window, or one page of a window's tab control, as the reader sees it.
struct WindowPage {
    QString window;   // its name
    QString caption;  // its caption
    QString page;     // the caption of its page; empty for a window without pages
    bool operator<(const WindowPage& o) const {
        return std::tie(window, page) < std::tie(o.window, o.page);
    }
};

// What pressing every Help of every window asked for.
struct HelpWalk {
    // What was asked (context, window name) and where it was asked from.
    std::map<std::pair<int, QString>, std::set<std::string>> asked;
    // Each window page and the contexts its Help asked with.
    std::map<WindowPage, std::set<int>> pages;
    // The caption of every window met, with Help or without.
    std::map<QString, QString> captions;
    QStringList silent;              // Help that asked for nothing
    std::set<QString> withoutHelp;   // windows with no Help at all
    std::vector<HelpRequest> menu;   // the main window's Help Topics and PDF items
};

// Presses every Help of a window: its command buttons named "cmdHelp"
// (shown or kept for the tool bar) and its tool-bar keys of that name.
// Each press must ask for help; what it asks is kept with where.
void PressHelp(QWidget* window, const std::string& where, std::vector<HelpRequest>& requests,
               HelpWalk& walk) {
    WindowPage page{window->objectName(), window->windowTitle(), QString()};
    if (QTabWidget* tabs = PageControl(window)) page.page = tabs->tabText(tabs->currentIndex());
    walk.captions[page.window] = page.caption;
    int commands = 0;
    auto press = [&](const std::function<void()>& click, const char* kind) {
        ++commands;
        const size_t before = requests.size();
        click();
        if (requests.size() == before) walk.silent << QString::fromStdString(where) + " " + kind;
        for (size_t i = before; i < requests.size(); ++i) {
            walk.asked[{requests[i].context, requests[i].window}].insert(where);
            if (requests[i].window == page.window) walk.pages[page].insert(requests[i].context);
        }
    };
    for (QPushButton* button : window->findChildren<QPushButton*>(QStringLiteral("cmdHelp")))
        press([button] { button->click(); }, "Help button");
    for (QAction* action : window->findChildren<QAction*>(QStringLiteral("cmdHelp")))
        press([action] { action->trigger(); }, "Help tool-bar key");
    if (commands == 0) walk.withoutHelp.insert(window->objectName());
}

// Every window's Help pressed once, for all the tests of the help (the walk
// is long). Made inside a test, with its program folder.
const HelpWalk& Walk() {
    static const HelpWalk walk = [] {
        HelpWalk w;
        std::vector<HelpRequest> requests;
        SetHelpRecorderForTests([&](const HelpRequest& r) { requests.push_back(r); });
        ForEveryWindowPage([&](QWidget* window, const std::string& where) {
            PressHelp(window, where, requests, w);
        });
        // Windows the menus do not make through the factory.
        {
            KX_SYS_Login login;
            PressHelp(&login, "KX_SYS_Login", requests, w);
            KX_GEN_SelectDevice select;
            PressHelp(&select, "KX_GEN_SelectDevice", requests, w);
            KX_GEN_CoverPage cover(nullptr,
                                   CoverPageSource{[] { return QStringList{}; }, nullptr});
            PressHelp(&cover, "KX_GEN_CoverPage", requests, w);
        }
        // The main window's Help menu: "Help Topics" and the PDF.
        auto mainForm = std::make_unique<KX_MainForm>();
        w.captions[mainForm->objectName()] = mainForm->windowTitle();
        size_t before = requests.size();
        mainForm->RunMenuItem(MenuId::Help, 1);
        mainForm->RunMenuItem(MenuId::Help, 0);
        w.menu.assign(requests.begin() + before, requests.end());
        SetHelpRecorderForTests(nullptr);
        return w;
    }();
    return walk;
}

class HelpTopicsTest : public ProgramFolderTest {
  protected:
    void TearDown() override {
        SetHelpRecorderForTests(nullptr);
        ProgramFolderTest::TearDown();
    }
};

HelpTable TheTable() {
    const std::optional<HelpTable> table = ReadHelpTable();
    EXPECT_TRUE(table) << "help/contexts.tsv is not in the program's resources";
    if (table) {
        EXPECT_TRUE(table->errors.isEmpty())
            << "help/contexts.tsv: " << table->errors.join("\n").toStdString();
    }
    return table.value_or(HelpTable{});
}

TEST_F(HelpTopicsTest, EveryWindowsHelpOpensATopicOfTheHelp) {
    const HelpWalk& walk = Walk();
    // The main window's Help menu: "Help Topics" asks for the contents, then
    // the PDF item for the PDF.
    ASSERT_EQ(walk.menu.size(), 2u);
    EXPECT_EQ(walk.menu[0].context, 0);
    EXPECT_EQ(walk.menu[0].window, QString());
    EXPECT_FALSE(walk.menu[0].pdf);
    EXPECT_TRUE(walk.menu[1].pdf);
    auto asked = walk.asked;
    asked[{0, QString()}].insert("KX_MainForm Help Topics");

    EXPECT_TRUE(walk.silent.isEmpty())
        << "Help that does nothing: " << walk.silent.join(", ").toStdString();
    // Every window built on the shared windows has its Help: only the
    // windows below have none.
    EXPECT_EQ(walk.withoutHelp, (std::set<QString>{"KX_GEN_SerialDataMonitor",
                                                   "KX_GEN_SerialDataTerminal", "KX_SYS_About"}));

    const HelpTable table = TheTable();
    QStringList missing;
    for (const auto& [key, where] : asked) {
        const auto& [context, window] = key;
        const HelpTopic* topic = FindHelpTopic(table, context, window);
        QString problem;
        if (!topic)
            problem = QStringLiteral("no line in help/contexts.tsv");
        else if (context == 0 && !window.isEmpty() && topic->window != window)
            // A window without a context number of its own needs a line of
            // its own, or its Help opens the contents.
            problem = QStringLiteral("no line of its own in help/contexts.tsv");
        else
            problem = HelpTopicProblem(*topic, table);
        if (problem.isEmpty()) continue;
        QStringList from;
        for (const std::string& w : where) from << QString::fromStdString(w);
        missing << QStringLiteral("%1\t%2\t(%3; asked from: %4)")
                       .arg(context)
                       .arg(window.isEmpty() ? QStringLiteral("*") : window, problem,
                            from.join(QStringLiteral(", ")));
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " of " << asked.size()
                                   << " help requests open no topic (context, window):\n"
                                   << missing.join("\n").toStdString();
}

// The words that name a window or a topic: lower case, "&" left out, a
// plural made singular, less the words any editor or programmer carries.
QSet<QString> NameWords(const QString& text) {
    static const QSet<QString> common = {"and",    "the",  "of",         "a",  "add",
                                         "edit",   "editor", "programmer", "to"};
    QSet<QString> words;
    const QStringList parts = text.toLower().remove(QLatin1Char('&')).split(
        QRegularExpression(QStringLiteral("[^a-z0-9]+")), Qt::SkipEmptyParts);
    for (QString word : parts) {
        if (word.size() > 4 && word.endsWith(QLatin1String("ies")))
            word = word.chopped(3) + QLatin1Char('y');
        else if (word.size() > 3 && word.endsWith(QLatin1Char('s')) &&
                 !word.endsWith(QLatin1String("ss")))
            word.chop(1);
        if (!common.contains(word)) words.insert(word);
    }
    return words;
}

QString Named(const WindowPage& p) {
    QString name = p.window + QStringLiteral(" \"") + p.caption + QLatin1Char('"');
    if (!p.page.isEmpty()) name += QStringLiteral(" page \"") + QString(p.page).remove('&') + '"';
    return name;
}

// Whether each window's Help opens the window's own topic: the topic's title
// names the window (a word of its caption or page), and a topic that several
// windows open (its page and anchor, by their Help or by their lines in the
// table) names in each of them what sets it apart from the others. A line
// that points at another window's topic fails one or the other.
QStringList TopicsNotTheWindowsOwn(const HelpTable& table, const HelpWalk& walk) {
    QStringList problems;
    // The windows that each topic (page and anchor) belongs to.
    std::map<QString, std::set<WindowPage>> owners;
    std::map<QString, QString> titles;
    std::set<QString> asking;
    for (const auto& [page, contexts] : walk.pages) {
        asking.insert(page.window);
        for (int context : contexts) {
            const HelpTopic* topic = FindHelpTopic(table, context, page.window);
            if (!topic) continue;  // named by the test above
            titles[topic->Target()] = topic->title;
            owners[topic->Target()].insert(page);
            if (NameWords(topic->title)
                    .intersect(NameWords(page.caption + QLatin1Char(' ') + page.page))
                    .isEmpty())
                problems << QStringLiteral("%1 opens \"%2\" (help/contexts.tsv line %3): the "
                                           "title names nothing of the window")
                                .arg(Named(page), topic->title)
                                .arg(topic->line);
        }
    }
    // Windows whose Help the walk does not press but whose lines name them.
    for (const HelpTopic& topic : table.topics) {
        if (topic.window == kAnyWindow || asking.count(topic.window)) continue;
        const auto caption = walk.captions.find(topic.window);
        if (caption == walk.captions.end()) {
            problems << QStringLiteral("help/contexts.tsv line %1 names %2, a window the program "
                                       "does not have")
                            .arg(topic.line)
                            .arg(topic.window);
            continue;
        }
        titles[topic.Target()] = topic.title;
        owners[topic.Target()].insert(WindowPage{topic.window, caption->second, QString()});
    }
    for (const auto& [target, sharing] : owners) {
        if (sharing.size() < 2) continue;
        const QSet<QString> title = NameWords(titles[target]);
        for (const WindowPage& page : sharing) {
            QSet<QString> own = NameWords(page.caption + QLatin1Char(' ') + page.page);
            QStringList others;
            for (const WindowPage& other : sharing) {
                if (&other == &page) continue;
                own.subtract(NameWords(other.caption + QLatin1Char(' ') + other.page));
                others << Named(other);
            }
            if (own.intersect(title).isEmpty())
                problems << QStringLiteral("%1 opens \"%2\" (%3), which is also the topic of %4: "
                                           "the title names nothing that sets it apart")
                                .arg(Named(page), titles[target], target,
                                     others.join(QStringLiteral(", ")));
        }
    }
    return problems;
}

TEST_F(HelpTopicsTest, EveryWindowsHelpOpensTheWindowsOwnTopic) {
    const HelpWalk& walk = Walk();
    const HelpTable table = TheTable();
    ASSERT_FALSE(walk.pages.empty());
    const QStringList problems = TopicsNotTheWindowsOwn(table, walk);
    EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();

    // A line pointed at another window's topic is caught: at a topic whose
    // title names nothing of the window, at one that shares a word with it,
    // and at the topic of a window whose Help is not pressed.
    struct Case {
        const char* window;
        const char* otherWindow;
    };
    for (const Case& c : {Case{"KX_GEN_KR85xProgrammer", "KX_GEN_HB8xxProgrammer"},
                          Case{"KX_GEN_SecondaryFrequencies", "KX_GEN_ChannelFrequencyAssignment"},
                          Case{"KX_GEN_DMX588Programmer", "KX_GEN_SerialDataTerminal"},
                          Case{"KX_GEN_EventsScheduleEventAdd", "KX_GEN_EventsScheduleTemplateAdd"},
                          Case{"KX_PPM_MessagesAlarmAdd", "KX_PPM_MainMessages"}}) {
        SCOPED_TRACE(std::string(c.window) + " -> " + c.otherWindow);
        HelpTable wrong = table;
        const HelpTopic* other = nullptr;
        for (const HelpTopic& t : table.topics)
            if (t.window == QLatin1String(c.otherWindow) && !other) other = &t;
        ASSERT_NE(other, nullptr);
        bool pointed = false;
        for (HelpTopic& t : wrong.topics) {
            if (t.window != QLatin1String(c.window)) continue;
            t.page = other->page;
            t.anchor = other->anchor;
            t.title = other->title;
            pointed = true;
        }
        ASSERT_TRUE(pointed);
        const QStringList caught = TopicsNotTheWindowsOwn(wrong, walk);
        EXPECT_TRUE(caught.join("\n").contains(QLatin1String(c.window)))
            << caught.join("\n").toStdString();
    }
}

TEST_F(HelpTopicsTest, EveryTopicOfTheTableIsAHeadingOfItsPageWithItsTitle) {
    const HelpTable table = TheTable();
    ASSERT_FALSE(table.topics.empty());
    for (const HelpTopic& topic : table.topics) {
        SCOPED_TRACE(QStringLiteral("help/contexts.tsv line %1: %2")
                         .arg(topic.line)
                         .arg(topic.Target())
                         .toStdString());
        const std::unique_ptr<QTextDocument> page = LoadHelpDocument(topic.page, table);
        ASSERT_TRUE(page) << "page missing";
        const QMap<QString, QString> headings = HelpHeadings(*page);
        ASSERT_TRUE(headings.contains(topic.anchor)) << "no heading with this anchor";
        EXPECT_EQ(headings.value(topic.anchor), topic.title);
    }
}

TEST_F(HelpTopicsTest, EveryPageIsReachedFromTheContentsAndEveryLinkAndPictureIsThere) {
    const HelpTable table = TheTable();
    const HelpBook book = BuildHelpBook(table);
    EXPECT_TRUE(book.missing.isEmpty())
        << "linked but missing: " << book.missing.join(", ").toStdString();
    QStringList inBook;
    for (const HelpBookPage& page : book.pages) inBook << page.page;

    QDirIterator it(HelpRoot(), {QStringLiteral("*.html")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString page = it.next().mid(HelpRoot().size() + 1);
        EXPECT_TRUE(inBook.contains(page))
            << page.toStdString() << " is not reached from the contents";
    }

    for (const HelpBookPage& page : book.pages) {
        SCOPED_TRACE(page.page.toStdString());
        for (const QUrl& link : HelpLinks(*page.document)) {
            if (link.scheme() == QLatin1String("http") || link.scheme() == QLatin1String("https"))
                continue;
            const QString target = HelpPathOf(link.adjusted(QUrl::RemoveFragment));
            ASSERT_FALSE(target.isEmpty())
                << link.toString().toStdString() << " leads outside the help";
            const std::unique_ptr<QTextDocument> linked = LoadHelpDocument(target, table);
            ASSERT_TRUE(linked) << target.toStdString() << " is missing";
            if (!link.fragment().isEmpty()) {
                EXPECT_TRUE(HelpHeadings(*linked).contains(link.fragment()))
                    << link.toString().toStdString() << ": no heading with this anchor";
            }
        }
        for (const QString& picture : HelpPictures(*page.document)) {
            const QString path = HelpPathOf(page.document->baseUrl().resolved(QUrl(picture)));
            const std::optional<QByteArray> bytes = ReadHelpFile(path);
            ASSERT_TRUE(bytes) << picture.toStdString() << " is missing";
            EXPECT_FALSE(QImage::fromData(*bytes).isNull()) << picture.toStdString();
            // As the printed page finds it.
            EXPECT_TRUE(
                page.document->resource(QTextDocument::ImageResource, QUrl(picture)).isValid())
                << picture.toStdString() << " does not load into the page";
        }
    }
}

TEST_F(HelpTopicsTest, EveryPictureSaysWhatItShows) {
    // The page's own text: the alternative text of a picture is for readers
    // who cannot see it, and a screen reader reads it where the picture is.
    const QRegularExpression image(QStringLiteral("<img\\b[^>]*>"),
                                   QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression alt(QStringLiteral("\\balt\\s*=\\s*\"([^\"]*)\""),
                                 QRegularExpression::CaseInsensitiveOption);
    int pictures = 0;
    QDirIterator it(HelpRoot(), {QStringLiteral("*.html")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString page = it.next().mid(HelpRoot().size() + 1);
        const std::optional<QByteArray> html = ReadHelpFile(page);
        ASSERT_TRUE(html) << page.toStdString();
        for (auto tags = image.globalMatch(QString::fromUtf8(*html)); tags.hasNext();) {
            const QString tag = tags.next().captured();
            ++pictures;
            const QRegularExpressionMatch text = alt.match(tag);
            EXPECT_TRUE(text.hasMatch() && !text.captured(1).trimmed().isEmpty())
                << page.toStdString() << ": " << tag.toStdString() << " says nothing";
        }
    }
    EXPECT_GT(pictures, 0);
}

TEST_F(HelpTopicsTest, ThePdfIsPrintedFromEveryPageAndHoldsEveryTopicsTitle) {
    const HelpTable table = TheTable();
    const HelpBook book = BuildHelpBook(table);
    QStringList headings;
    for (const HelpBookPage& page : book.pages) headings += HelpHeadings(*page.document).values();
    for (const HelpTopic& topic : table.topics)
        EXPECT_TRUE(headings.contains(topic.title))
            << "line " << topic.line << ": \"" << topic.title.toStdString() << "\" not in the PDF";

    QTemporaryDir dir;
    QString error;
    const QString path = dir.filePath("Orbek.pdf");
    ASSERT_TRUE(WriteHelpPdf(path, table, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    int sheets = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0;
         at = pdf.indexOf("/Type /Page", at + 1))
        if (pdf.mid(at + 11, 1) != "s") ++sheets;
    EXPECT_GE(sheets, int(book.pages.size()));
    EXPECT_TRUE(HelpPdfIsCurrent(path));
}

// The help window on show, if any.
HelpWindow* ShownHelpWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* help = dynamic_cast<HelpWindow*>(w); help && help->isVisible()) return help;
    return nullptr;
}

QRect Frame(const QWidget* window) { return window->geometry().marginsAdded(FrameRoom(window)); }

TEST(HelpBeside, TheHelpGoesBesideTheAskingWindowOnTheWorkArea) {
    const QRect work(0, 0, 1280, 860);
    const QSize preferred(700, 600);
    const QSize smallest(380, 340);
    struct Case {
        const char* what;
        QRect asker;
        QSize size;  // expected frame size; empty: the preferred one
    };
    const Case cases[] = {
        {"a small editor at the left: whole, to its right", QRect(20, 100, 416, 346), QSize()},
        {"a small editor at the right: whole, to its left", QRect(840, 100, 416, 346), QSize()},
        {"a centred editor: narrower, on the roomier side", QRect(432, 250, 416, 346),
         QSize(426, 600)},
        {"a wide bar at the top: below it", QRect(0, 0, 1280, 130), QSize()},
        {"a wide window low down: above it, lower", QRect(0, 520, 1280, 340), QSize(700, 514)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect frame = HelpFrameBeside(c.asker, preferred, smallest, work);
        EXPECT_FALSE(frame.intersects(c.asker)) << frame.x() << "," << frame.y();
        EXPECT_TRUE(work.contains(frame));
        EXPECT_EQ(frame.size(), c.size.isEmpty() ? preferred : c.size);
    }
    // No side has room enough: a readable window as narrow as it goes, at
    // full height, against the side where it covers the least.
    const QRect whole(20, 20, 1240, 820);
    EXPECT_EQ(HelpFrameBeside(whole, preferred, smallest, work), QRect(900, 20, 380, 600));
    // A window leaving strips a little narrower than that on both sides:
    // the help stands in the wider strip and covers only the difference.
    const QRect middle(334, 190, 614, 660);
    EXPECT_EQ(HelpFrameBeside(middle, preferred, smallest, work), QRect(0, 190, 380, 600));
}

TEST_F(HelpTopicsTest, HelpFromAnEditorOpensBesideItAndStaysWhereTheUserPutsIt) {
    RegisterProgramWindows();
    gSelectedModel = QStringLiteral("KR6285");
    QWidget opener;
    opener.setGeometry(40, 60, 900, 700);
    opener.show();
    QPointer<QWidget> editor =
        CreateTaskWindow(QStringLiteral("KX_GEN_DeviceAdd"), TaskWindowContext{&opener, &opener});
    ASSERT_TRUE(editor);
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    QPushButton* help = editor->findChild<QPushButton*>(QStringLiteral("cmdHelp"));
    ASSERT_NE(help, nullptr);
    const QRect work = editor->screen()->availableGeometry();
    auto askHelp = [&] {
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
        help->click();
        HelpWindow* window = ShownHelpWindow();
        EXPECT_TRUE(messages.empty()) << messages.front().text.toStdString();
        return window;
    };

    HelpWindow* window = askHelp();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(Frame(window).intersects(Frame(editor))) << "the help covers the editor";
    EXPECT_TRUE(work.contains(Frame(window)));
    EXPECT_EQ(window->txtTopic->source().fragment(), QStringLiteral("device-editor"));

    // Moved over the editor by hand, the next Help moves it beside it again.
    window->move(editor->pos());
    window = askHelp();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(Frame(window).intersects(Frame(editor)));
    EXPECT_TRUE(work.contains(Frame(window)));

    // Left clear of the editor, it stays where the user put it, at the size
    // the user gave it.
    const QRect editorFrame = Frame(editor);
    const QRect clear = editorFrame.left() - work.left() > work.right() - editorFrame.right()
                            ? QRect(work.left(), work.top(), 320, 400)
                            : QRect(work.right() - 319, work.top(), 320, 400);
    window->setGeometry(clear.marginsRemoved(FrameRoom(window)));
    const QRect placed = window->geometry();
    ASSERT_FALSE(Frame(window).intersects(editorFrame));
    window = askHelp();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->geometry(), placed);

    window->close();
    delete editor.data();
    gSelectedModel.clear();
}

TEST_F(HelpTopicsTest, AFindThatFailsLeavesTheReaderWhereTheyWere) {
    QWidget system;  // the system window's long page
    system.setObjectName(QStringLiteral("KX_PPM_MainSystem"));
    OpenHelpFile(201110, &system);
    HelpWindow* window = ShownHelpWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(messages.empty());
    QScrollBar* scroll = window->txtTopic->verticalScrollBar();
    ASSERT_GT(scroll->maximum(), 0);

    // A word found half-way down the page: selected and in view.
    window->txtFind->setText(QStringLiteral("Global Code Update"));
    window->cmdFindNext->click();
    ASSERT_EQ(window->txtTopic->textCursor().selectedText(), QStringLiteral("Global Code Update"));
    EXPECT_TRUE(window->lblStatus->isHidden());
    const QTextCursor before = window->txtTopic->textCursor();
    const int position = scroll->value();

    for (QPushButton* button : {window->cmdFindNext, window->cmdFindPrevious}) {
        SCOPED_TRACE(button->objectName().toStdString());
        window->txtFind->setText(QStringLiteral("qqzx no such words"));
        button->click();
        EXPECT_FALSE(window->lblStatus->isHidden());
        EXPECT_TRUE(window->lblStatus->text().contains(QStringLiteral("qqzx no such words")));
        EXPECT_EQ(window->txtTopic->textCursor().selectionStart(), before.selectionStart());
        EXPECT_EQ(window->txtTopic->textCursor().selectionEnd(), before.selectionEnd());
        EXPECT_EQ(scroll->value(), position);
    }

    // Found again: the status goes, the search goes on from the selection.
    window->txtFind->setText(QStringLiteral("Global Code Update"));
    window->cmdFindNext->click();
    EXPECT_TRUE(window->lblStatus->isHidden());
    EXPECT_EQ(window->txtTopic->textCursor().selectedText(), QStringLiteral("Global Code Update"));
    window->close();
}

}  // namespace
