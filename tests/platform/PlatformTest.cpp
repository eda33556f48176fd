/*
 * Exercises the platform layer: a key store in an owner-only file under the fixture's folder,
 * twip-to-pixel sizing of widgets and windows, serial mode parsing and reading through a
 * pseudo-terminal, task windows that disable their opener, and the locale used for dates.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QWidget>

#include <pty.h>
#include <unistd.h>

#include "platform/DisplayLocale.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/SerialDevice.h"
#include "platform/TaskWindow.h"
#include "platform/Twips.h"
#include "support/ProgramFolderTest.h"

using PlatformTest = ProgramFolderTest;

// Read fails before any write. The permission check masks the group and other read bits, and both
// must be clear.
TEST_F(PlatformTest, RegistryStoreKeepsValuesInAnOwnerOnlyFile) {
    const QString key = "Software\\Zorvane\\Orbek\\Setup";
    QString value;
    EXPECT_FALSE(platform::Registry::Read(key, "InfoSec", value));
    ASSERT_TRUE(platform::Registry::Write(key, "InfoSec", "abc"));
    ASSERT_TRUE(platform::Registry::Read(key, "InfoSec", value));
    EXPECT_EQ(value, "abc");
    EXPECT_TRUE(platform::RegistryFile().startsWith(Folder()));
    EXPECT_EQ(QFile::permissions(platform::RegistryFile()) & (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions());
    ASSERT_TRUE(platform::Registry::Remove(key, "InfoSec"));
    EXPECT_FALSE(platform::Registry::Read(key, "InfoSec", value));
}

TEST_F(PlatformTest, AnOversizedStoreIsNeitherReadNorRewritten) {
    const QString key = "Software\\Zorvane\\Orbek\\Setup";
    ASSERT_TRUE(platform::Registry::Write(key, "InfoSec", "abc"));
    // Still a valid store, but padded with comments far past any size of ours.
    QFile file(platform::RegistryFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
    for (int i = 0; i < 40000; ++i) file.write("; padding\n");
    file.close();
    // The size is taken after the padding, so the last check shows that the refused Write and
    // Remove left the file at the same length.
    const qint64 size = QFile(platform::RegistryFile()).size();
    QString value;
    bool unreadable = false;
    // The optional fourth argument tells a store too large to read from a value that is simply
    // absent.
    EXPECT_FALSE(platform::Registry::Read(key, "InfoSec", value, &unreadable));
    EXPECT_TRUE(unreadable);
    EXPECT_FALSE(platform::Registry::Write(key, "InfoSec", "def"));
    EXPECT_FALSE(platform::Registry::Remove(key, "InfoSec"));
    EXPECT_EQ(QFile(platform::RegistryFile()).size(), size);
}

TEST(Twips, ConvertAtFifteenTwipsAPixel) {
    EXPECT_EQ(platform::TwipsToPixels(1500), 100);
    // At fifteen twips a pixel, 1100 / 15 is 73.33, which gives 73.
    EXPECT_EQ(platform::TwipsToPixels(1100), 73);
    EXPECT_EQ(platform::TwipsToPixels(0), 0);
    QWidget w;
    // Each of x, y, width and height is converted: 150, 300, 1500 and 450 become 10, 20, 100 and
    // 30.
    platform::PlaceTwips(&w, 150, 300, 1500, 450);
    EXPECT_EQ(w.geometry(), QRect(10, 20, 100, 30));
}

TEST(Twips, WindowsTakeTheirDesignedSizeAndGrowOnlyForWhatTheirControlsNeed) {
    QWidget window;
    // A designed size is the client area.
    platform::FixClientSizeTwips(&window, 1500, 750);
    EXPECT_EQ(window.size(), QSize(100, 50));
    // An outer size loses the frame: 6 pixels across, 28 down.
    platform::FixOuterSizeTwips(&window, 1590, 1170);
    // 1590 twips is 106 pixels, less 6, giving 100; 1170 is 78 pixels, less 28, giving 50.
    EXPECT_EQ(window.size(), QSize(100, 50));
    EXPECT_EQ(platform::OuterPixelsForClient(window.size()), QSize(106, 78));
    // Controls that need more room grow the client area, never shrink it.
    platform::FixClientSizeTwips(&window, 1500, 750, QSize(90, 60));
    // The needed size of 90 by 60 raises only the height: the width of 100 already covers 90, and
    // 50 grows to 60.
    EXPECT_EQ(window.size(), QSize(100, 60));
    platform::FixOuterSizeTwips(&window, 1590, 1170, QSize(120, 10));
    // Against the outer size, a needed width of 120 beats 100, and a height of 10 leaves 50 alone.
    EXPECT_EQ(window.size(), QSize(120, 50));
    // A fixed size pins the minimum and maximum to the same value.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
}

TEST(Twips, ADesignSizeIsKeptAndOfferedToWhatFitsTheWindow) {
    QWidget window;
    window.resize(70, 40);
    EXPECT_EQ(platform::DesignClientSize(&window), QSize(70, 40));  // never given one
    platform::FixClientSizeTwips(&window, 1500, 750);
    EXPECT_EQ(platform::DesignClientSize(&window), QSize(100, 50));

    // A filter that takes the design size sizes the window itself.
    struct Fitter : QObject {
        QSize offered;
        bool eventFilter(QObject*, QEvent* event) override {
            // Only the design-size event is taken; every other event passes on untouched.
            if (event->type() != platform::DesignSizeEvent()) return false;
            // parent() is the window, set just before the filter is installed.
            offered = platform::DesignClientSize(static_cast<QWidget*>(parent()));
            event->accept();
            // The event is accepted and stopped, and the window then keeps its earlier 100 by 50,
            // as checked below.
            return true;
        }
    } fitter;
    fitter.setParent(&window);
    window.installEventFilter(&fitter);
    platform::FixOuterSizeTwips(&window, 3090, 1920);
    // 3090 twips is 206 pixels, less 6 of frame, giving 200; 1920 is 128, less 28, giving 100.
    EXPECT_EQ(fitter.offered, QSize(200, 100));
    EXPECT_EQ(platform::DesignClientSize(&window), QSize(200, 100));
    EXPECT_EQ(window.size(), QSize(100, 50)) << "sized by the filter, not by the design";
    window.removeEventFilter(&fitter);
    // Unhooking and unparenting leaves the window with no pointer to the filter, which lives on
    // the stack.
    fitter.setParent(nullptr);
}

TEST(LineSettings, ParsesModeTexts) {
    // Mode text is baud, parity, data bits and stop bits, separated by commas. A lower-case parity
    // letter is stored upper-case.
    auto s = platform::ParseLineSettings("38400,N,8,1");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->baud, 38400);
    EXPECT_EQ(s->parity, 'N');
    EXPECT_EQ(s->dataBits, 8);
    EXPECT_EQ(s->stopBits, 1);
    auto e = platform::ParseLineSettings("9600,e,7,2");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->parity, 'E');
    EXPECT_EQ(e->dataBits, 7);
    EXPECT_EQ(e->stopBits, 2);
    // Rejected cases: fewer than four fields, a baud of 1234 or of a word, parity X, nine data
    // bits and three stop bits.
    for (const char* bad : {"", "38400", "38400,N,8", "1234,N,8,1", "9600,X,8,1", "9600,N,9,1",
                            "9600,N,8,3", "fast,N,8,1"})
        EXPECT_FALSE(platform::ParseLineSettings(bad)) << bad;
}

// The pty driver hands written bytes to the reading side a little later (a
// busy machine can keep them on their way for long); the count of bytes
// waiting must not miss them, or a wait would take an answer already on the
// line for silence.
TEST(SerialDevice, CountsEveryByteWrittenToTheLineBeforeTheCount) {
    int master = -1, slave = -1;
    char name[256] = {};
    ASSERT_EQ(::openpty(&master, &slave, name, nullptr, nullptr), 0);
    // The master is made raw so the pty hands the bytes over as written, with no line processing
    // changing them.
    termios raw{};
    ::tcgetattr(master, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(master, TCSANOW, &raw);
    {
        platform::SerialDevice device;
        ASSERT_TRUE(device.Open(name, *platform::ParseLineSettings("38400,N,8,1"), 2));
        for (int i = 0; i < 2000; ++i) {
            ASSERT_EQ(::write(master, "ab", 2), 2);
            // The two bytes must be counted right after the write; 2000 rounds repeat the race
            // between the write and the count.
            ASSERT_EQ(device.BytesWaiting(), 2) << "write " << i;
            ASSERT_EQ(device.Read(16), "ab");
        }
    }
    ::close(slave);
    ::close(master);
}

TEST(TaskWindow, OpenerIsDisabledWhileItsTaskWindowIsOpen) {
    QWidget opener;
    opener.show();
    auto* task = new QWidget();
    task->setAttribute(Qt::WA_DeleteOnClose);
    // The opener is disabled as soon as the task is shown, and closing the task, which deletes
    // itself, turns the opener back on.
    platform::ShowTaskWindow(task, &opener);
    EXPECT_FALSE(opener.isEnabled());
    EXPECT_TRUE(task->isVisible());
    task->close();
    EXPECT_TRUE(opener.isEnabled());
}

TEST(TaskWindow, DestroyingTheTaskWindowReenablesTheOpener) {
    QWidget opener;
    opener.show();
    auto* task = new QWidget();
    platform::ShowTaskWindow(task, &opener);
    EXPECT_FALSE(opener.isEnabled());
    // Here the task is deleted outright, with no close, and the opener still comes back on.
    delete task;
    EXPECT_TRUE(opener.isEnabled());
}

TEST(TaskWindow, OpenerStaysDisabledUntilItsLastTaskWindowCloses) {
    QWidget opener;
    opener.show();
    auto* first = new QWidget();
    auto* second = new QWidget();
    first->setAttribute(Qt::WA_DeleteOnClose);
    second->setAttribute(Qt::WA_DeleteOnClose);
    platform::ShowTaskWindow(first, &opener);
    platform::ShowTaskWindow(second, &opener);
    first->close();
    // With two tasks on one opener, the opener stays off after the first closes and returns only
    // when the second does.
    EXPECT_FALSE(opener.isEnabled());
    second->close();
    EXPECT_TRUE(opener.isEnabled());
}

// Day letters and dates follow the user's language; a system without one
// (the C locale, which numbers the days) shows them in US English.
TEST(DisplayLocale, FollowsTheUserLanguageAndFallsBackToEnglish) {
    // setDefault changes the locale for the whole process, so the default is saved here and
    // restored at the end.
    const QLocale saved;
    struct Case {
        QLocale::Language language;
        QString sunday;
        QString shortDate;
    };
    // The same date of 11 December 2026 reads month first in C, day first with dots in German, and
    // with a four-digit year in French. Sunday's letter is S in the first two and D in French.
    const Case cases[] = {
        {QLocale::C, QStringLiteral("S"), QStringLiteral("12/11/26")},
        {QLocale::German, QStringLiteral("S"), QStringLiteral("11.12.26")},
        {QLocale::French, QStringLiteral("D"), QStringLiteral("11/12/2026")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QLocale::languageToString(c.language).toStdString());
        QLocale::setDefault(QLocale(c.language));
        const QLocale shown = platform::DisplayLocale();
        // Day 7 is Sunday in Qt's numbering.
        EXPECT_EQ(shown.dayName(7, QLocale::NarrowFormat), c.sunday);
        EXPECT_EQ(shown.toString(QDate(2026, 12, 11), QLocale::ShortFormat), c.shortDate);
    }
    QLocale::setDefault(saved);
}
