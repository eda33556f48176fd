// The program's help as a whole: every Help of every window, pressed as a
// user presses it, opens a topic that the help holds; every page, link and
// picture of the help is there; the PDF holds every topic.

#include <gtest/gtest.h>

#include <QAction>
#include <QDirIterator>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <map>
#include <memory>

#include "core/Help.h"
#include "core/HelpPages.h"
#include "core/HelpPdf.h"
#include "core/KX_SYS_Login.h"
#include "program/WindowWalk.h"
#include "serial/KX_GEN_CoverPage.h"
#include "shell/KX_GEN_SelectDevice.h"
#include "shell/KX_MainForm.h"
#include "shell/MenuTable.h"
#include "support/ProgramFolderTest.h"

namespace {

class HelpTopicsTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        SetHelpRecorderForTests([this](const HelpRequest& r) { requests_.push_back(r); });
    }
    void TearDown() override {
        SetHelpRecorderForTests(nullptr);
        ProgramFolderTest::TearDown();
    }

    // Presses every Help of a window: its command buttons named "cmdHelp"
    // (shown or kept for the tool bar) and its tool-bar keys of that name.
    // Each press must ask for help; what it asks is kept with where.
    void PressHelp(QWidget* window, const std::string& where) {
        int commands = 0;
        auto press = [&](const std::function<void()>& click, const char* kind) {
            ++commands;
            const size_t before = requests_.size();
            click();
            if (requests_.size() == before) silent_ << QString::fromStdString(where) + " " + kind;
            for (size_t i = before; i < requests_.size(); ++i)
                asked_[{requests_[i].context, requests_[i].window}].insert(where);
        };
        for (QPushButton* button : window->findChildren<QPushButton*>(QStringLiteral("cmdHelp")))
            press([button] { button->click(); }, "Help button");
        for (QAction* action : window->findChildren<QAction*>(QStringLiteral("cmdHelp")))
            press([action] { action->trigger(); }, "Help tool-bar key");
        if (commands == 0) withoutHelp_.insert(window->objectName());
    }

    std::vector<HelpRequest> requests_;
    // What was asked (context, window name) and where it was asked from.
    std::map<std::pair<int, QString>, std::set<std::string>> asked_;
    QStringList silent_;
    std::set<QString> withoutHelp_;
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
    ForEveryWindowPage(
        [this](QWidget* window, const std::string& where) { PressHelp(window, where); });
    // Windows the menus do not make through the factory.
    {
        KX_SYS_Login login;
        PressHelp(&login, "KX_SYS_Login");
        KX_GEN_SelectDevice select;
        PressHelp(&select, "KX_GEN_SelectDevice");
        KX_GEN_CoverPage cover(nullptr, CoverPageSource{[] { return QStringList{}; }, nullptr});
        PressHelp(&cover, "KX_GEN_CoverPage");
    }
    // The main window's Help menu: "Help Topics" asks for the contents.
    auto mainForm = std::make_unique<KX_MainForm>();
    const size_t before = requests_.size();
    mainForm->RunMenuItem(MenuId::Help, 1);
    ASSERT_EQ(requests_.size(), before + 1);
    EXPECT_EQ(requests_.back().context, 0);
    EXPECT_EQ(requests_.back().window, QString());
    EXPECT_FALSE(requests_.back().pdf);
    asked_[{0, QString()}].insert("KX_MainForm Help Topics");
    mainForm->RunMenuItem(MenuId::Help, 0);
    ASSERT_EQ(requests_.size(), before + 2);
    EXPECT_TRUE(requests_.back().pdf);

    EXPECT_TRUE(silent_.isEmpty())
        << "Help that does nothing: " << silent_.join(", ").toStdString();
    // Every window built on the shared windows has its Help: only the
    // windows below have none.
    EXPECT_EQ(withoutHelp_, (std::set<QString>{"KX_GEN_SerialDataMonitor",
                                               "KX_GEN_SerialDataTerminal", "KX_SYS_About"}));

    const HelpTable table = TheTable();
    QStringList missing;
    for (const auto& [key, where] : asked_) {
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
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " of " << asked_.size()
                                   << " help requests open no topic (context, window):\n"
                                   << missing.join("\n").toStdString();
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

}  // namespace
