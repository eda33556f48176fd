/*
 * Tests the file helpers on real files made inside a per-test program folder: name parts,
 * existence checks, extension checks, copy, rename and delete with their error messages, and path
 * comparison. Name parts come back only for existing regular files, and an empty string otherwise.
 * Extension checks compare letter case exactly and use the name on disk once the file exists. Path
 * comparison is tried with symlinks, hard links and dotted spellings.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QFile>

#include "core/FileRoutines.h"
#include "support/ProgramFolderTest.h"

namespace {

class FileRoutinesTest : public ProgramFolderTest {
  protected:
    // Creates the file with its parent folders and the given content, returning the full path.
    QString Make(const QString& name, const QByteArray& content = "x") {
        const QString path = Folder() + "/" + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
};

TEST_F(FileRoutinesTest, NamePartsOnlyForExistingFiles) {
    const QString file = Make("data/Default.dev");
    const QString twoDots = Make("data/week.old.tgc");
    const QString noExtension = Make("data/README");
    struct Case {
        QString path;
        QString base, extension, parent;
    } cases[] = {
        {file, "Default", "dev", Folder() + "/data"},
        {twoDots, "week.old", "tgc", Folder() + "/data"},
        {noExtension, "README", "", Folder() + "/data"},
        {Folder() + "/data/Missing.dev", "", "", ""},
        {Folder() + "/data", "", "", ""},
        {Folder() + "/data/*.dev", "", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetFileBaseName(c.path), c.base) << c.path.toStdString();
        EXPECT_EQ(GetFileExtension(c.path), c.extension) << c.path.toStdString();
        EXPECT_EQ(GetParentFolder(c.path), c.parent) << c.path.toStdString();
    }
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(Folder() + "/data"));
}

TEST_F(FileRoutinesTest, FolderExists) {
    const QString file = Make("data/Default.dev");
    EXPECT_TRUE(FolderExists(Folder() + "/data"));
    // A trailing separator is accepted; a file or an empty path is not a folder.
    EXPECT_TRUE(FolderExists(Folder() + "/data/"));
    EXPECT_FALSE(FolderExists(file));
    EXPECT_FALSE(FolderExists(Folder() + "/none"));
    EXPECT_FALSE(FolderExists(""));
}

TEST_F(FileRoutinesTest, CheckFileExtensionComparesLetterCaseAndNamesTheWrongOne) {
    const QString existing = Make("data/WEEK.TGC");
    struct Case {
        QString path;
        bool showError;
        bool result;
        QString shown;  // the wrong extension the message names, "" for none
    } cases[] = {
        {Folder() + "/data/week.tgc", true, true, ""},  // not on disk yet: from the text
        {existing, true, false, ".TGC"},
        {Folder() + "/data/new.TGC", true, false, ".TGC"},
        {Folder() + "/data/week", false, false, ""},
        {"week", true, false, "week"},
    };
    for (const auto& c : cases) {
        messages.clear();
        EXPECT_EQ(CheckFileExtension(c.path, ".tgc", c.showError), c.result)
            << c.path.toStdString();
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(messages.empty()) << c.path.toStdString();
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, "Selected file extension (" + c.shown +
                                        ") is not allowed.\r\nPlease enter a file name with an "
                                        "allowed extension (.tgc).");
        EXPECT_EQ(messages[0].buttons, 0);
        EXPECT_EQ(messages[0].defaultButton, 1);
        EXPECT_EQ(messages[0].icon, 48);
    }
}

TEST_F(FileRoutinesTest, CopyRenameAndDeleteReportFailures) {
    const QString source = Make("a.dev", "content");
    const QString copy = Folder() + "/b.dev";
    // The last two arguments are overwrite and showError; copying onto an existing file without
    // overwrite fails.
    EXPECT_TRUE(CopyFileTo(source, copy, false, true));
    EXPECT_FALSE(CopyFileTo(source, copy, false, false));  // no overwrite
    EXPECT_TRUE(CopyFileTo(source, copy, true, true));
    EXPECT_TRUE(messages.empty());

    // Renaming onto an existing file fails, and the message names the target path.
    EXPECT_FALSE(RenameFileTo(copy, source, false, true));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Please confirm the file " + source +
                                    " exists and that you have the appropriate access "
                                    "permissions.");
    EXPECT_EQ(messages[0].icon, 16);
    EXPECT_TRUE(RenameFileTo(copy, Folder() + "/c.dev", false, true));
    EXPECT_FALSE(FileExists(copy));

    QFile moved(Folder() + "/c.dev");
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), "content");
    moved.close();

    EXPECT_TRUE(DeleteFileIfExists(Folder() + "/c.dev", true));
    EXPECT_FALSE(FileExists(Folder() + "/c.dev"));
    // Deleting a file that is already gone counts as success.
    EXPECT_TRUE(DeleteFileIfExists(Folder() + "/c.dev", true));  // already gone
    messages.clear();
    // A folder is refused with one message.
    EXPECT_FALSE(DeleteFileIfExists(Folder(), true));  // a folder is not a file
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_FALSE(CopyFileTo(Folder() + "/missing.dev", copy, true, false));
}

TEST_F(FileRoutinesTest, SameFileByAnySpelling) {
    const QString file = Make("data/Default.tgw");
    const QString other = Make("data/Other.tgw");
    const QString link = Folder() + "/data/link.tgw";
    ASSERT_TRUE(QFile::link(file, link));
    const QString hard = Folder() + "/data/hard.tgw";
    // A hard link is made with POSIX link, since Qt only makes symbolic links.
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(hard).constData()), 0);
    struct Case {
        QString a, b;
        bool same;
    } cases[] = {
        {file, file, true},
        {file, Folder() + "/data/./Default.tgw", true},
        {file, Folder() + "/data/../data/Default.tgw", true},
        {file, link, true},
        {file, hard, true},
        {file, other, false},
        {file, Folder() + "/data/New.tgw", false},
        // Neither exists yet: the same folder and name.
        {Folder() + "/data/New.tgw", Folder() + "/data/./New.tgw", true},
        {Folder() + "/data/New.tgw", Folder() + "/data/Newer.tgw", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameFile(c.a, c.b), c.same) << c.a.toStdString() << " " << c.b.toStdString();
}

TEST(FileRoutines, FolderWithSeparatorKeepsTheLastSlash) {
    // Keeps everything up to and including the last slash, or nothing when there is none.
    EXPECT_EQ(FolderWithSeparator("/data/week/Default.tgw"), "/data/week/");
    EXPECT_EQ(FolderWithSeparator("/Default.tgw"), "/");
    EXPECT_EQ(FolderWithSeparator("Default.tgw"), "");
    EXPECT_EQ(FolderWithSeparator(""), "");
}

}  // namespace
