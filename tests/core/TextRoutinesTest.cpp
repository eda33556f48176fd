/*
 * Tests the key filters and the text helpers. Each filter takes a key code and returns it when
 * kept or 0 when dropped. The decimal filter also weighs the text and caret, either passed in or
 * read from the focused line edit. InstallKeyFilter routes a box's typed keys through a filter,
 * while Esc still reaches the window, where EscapeClicks presses cancel. The remaining tests are
 * table cases for removing, splitting and joining text, digit codes, hex padding, checksums and
 * number parsing.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <QtTest/QTest>

#include "core/EscapeKey.h"
#include "core/KeyFilters.h"
#include "core/TextRoutines.h"

namespace {

// One row of the filter table: a label for failure output, the filter, the key and the expected
// return.
struct KeyCase {
    const char* name;
    int (*filter)(int);
    int key;
    int kept;
};

// Adapts the four-argument decimal filter to the table's one-argument form: empty text, caret 0
// and no negatives.
int Decimal(int key) { return DecimalKeyFilter(key, QString(), 0, false); }

// Control codes up to 19 pass, such as backspace 8, Enter 13 and Ctrl+C 3. Codes from 20 up, such
// as Ctrl+V 22, Ctrl+X 24 and Escape 27, are dropped. The phone filter adds parentheses, dash and
// space to the digits, but not plus.
TEST(KeyFilters, KeepOnlyTheirCharactersAndControlCodesBelowTwenty) {
    const KeyCase cases[] = {
        {"digit 7", DigitKeyFilter, '7', '7'},     {"digit a", DigitKeyFilter, 'a', 0},
        {"digit backspace", DigitKeyFilter, 8, 8}, {"digit enter", DigitKeyFilter, 13, 13},
        {"digit ctrl+c", DigitKeyFilter, 3, 3},    {"digit ctrl+v", DigitKeyFilter, 22, 0},
        {"digit escape", DigitKeyFilter, 27, 0},   {"digit 19", DigitKeyFilter, 19, 19},
        {"digit 20", DigitKeyFilter, 20, 0},       {"digit 31", DigitKeyFilter, 31, 0},
        {"digit space", DigitKeyFilter, ' ', 0},   {"phone (", PhoneKeyFilter, '(', '('},
        {"phone )", PhoneKeyFilter, ')', ')'},     {"phone -", PhoneKeyFilter, '-', '-'},
        {"phone space", PhoneKeyFilter, ' ', ' '}, {"phone 0", PhoneKeyFilter, '0', '0'},
        {"phone +", PhoneKeyFilter, '+', 0},       {"phone ctrl+x", PhoneKeyFilter, 24, 0},
        {"decimal 5", Decimal, '5', '5'},          {"decimal e", Decimal, 'e', 0},
        {"decimal ctrl+v", Decimal, 22, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.filter(c.key), c.kept) << c.name;
}

// A point is refused when the text already has one. A minus passes only at caret 0, with negatives
// allowed and no minus present. Digits and backspace pass wherever the caret is.
TEST(KeyFilters, DecimalFilterLooksAtTheTextAndCaret) {
    struct Case {
        int key;
        const char* text;
        int caret;
        bool allowNegative;
        int kept;
    } cases[] = {
        {'.', "12", 2, false, '.'}, {'.', "1.2", 3, false, 0},   {'-', "12", 0, false, 0},
        {'-', "12", 0, true, '-'},  {'-', "12", 1, true, 0},     {'-', "-12", 0, true, 0},
        {'-', "", 0, true, '-'},    {'8', "1.2", 0, false, '8'}, {8, "1.2", 3, false, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalKeyFilter(c.key, c.text, c.caret, c.allowNegative), c.kept)
            << char(c.key) << " into " << c.text << " at " << c.caret;
}

TEST(KeyFilters, FocusedBoxDrivesTheDecimalFilterAndInstalledFiltersDropKeys) {
    QWidget window;
    auto* box = new QLineEdit(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    box->setText("12");
    box->setCursorPosition(0);
    // This overload reads the text and caret from the focused box, so the same minus passes at 0
    // and is refused at 1.
    EXPECT_EQ(DecimalKeyFilter('-', true), '-');
    box->setCursorPosition(1);
    EXPECT_EQ(DecimalKeyFilter('-', true), 0);
    box->setText("1.5");
    EXPECT_EQ(DecimalKeyFilter('.'), 0);

    box->clear();
    InstallKeyFilter(box, [](int key) { return DecimalKeyFilter(key, true); });
    // The letter, the second point and the final minus, typed with the caret past 0, are dropped,
    // leaving -1.25.
    QTest::keyClicks(box, "-1a.2.5-");
    EXPECT_EQ(box->text(), "-1.25");
    // Backspace is a control code below 20, so the filter lets it through.
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "-1.2");
}

// A box that takes digits only still lets Esc through to the window, whose
// cancel button it presses.
TEST(TextRoutines, KeyFiltersLeaveEscToTheWindow) {
    QWidget window;
    auto* box = new QLineEdit(&window);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &window);
    int cancels = 0;
    QObject::connect(cancel, &QPushButton::clicked, [&cancels] { ++cancels; });
    // Esc is handed on to the window, which clicks cancel; the box text stays as typed.
    EscapeClicks(&window, cancel);
    InstallKeyFilter(box, DigitKeyFilter);
    QTest::keyClicks(box, "1a2");
    EXPECT_EQ(box->text(), "12");
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(box->text(), "12");
}

TEST(TextRoutines, RemoveStripAndReplace) {
    // Every occurrence is removed, so "a&&b" loses both ampersands.
    EXPECT_EQ(RemoveText("&Save", "&"), "Save");
    EXPECT_EQ(RemoveText("a&&b", "&"), "ab");
    EXPECT_EQ(RemoveText("462.7500", "."), "4627500");
    EXPECT_EQ(RemoveText(QString("a") + QChar(177) + "b", QString(QChar(177))), "ab");

    // Blanks are trimmed and separators removed. Blank text gives the fallback "0", empty text
    // with the default arguments gives "NULL", and an empty separator only trims.
    EXPECT_EQ(StripSeparators(" 1,234 ", "0", ","), "1234");
    EXPECT_EQ(StripSeparators("1,,2", "0", ","), "12");
    EXPECT_EQ(StripSeparators("   ", "0", ","), "0");
    EXPECT_EQ(StripSeparators(""), "NULL");
    EXPECT_EQ(StripSeparators(" 1,2 ", "0", ""), "1,2");

    // A CRLF or LFCR pair counts as one break, while three CRs in a row give two separators.
    EXPECT_EQ(ReplaceLineBreaks("a\r\nb", " "), "a b");
    EXPECT_EQ(ReplaceLineBreaks("a\n\rb", " "), "a b");
    EXPECT_EQ(ReplaceLineBreaks("a\r\r\rb", "|"), "a||b");
    EXPECT_EQ(ReplaceLineBreaks("a\nb\nc", ""), "abc");
    EXPECT_EQ(ReplaceLineBreaks("a\r", "/"), "a/");

    // Each character of the second argument is a target, as "-x" shows, and an empty target leaves
    // the text unchanged. TrimBlanks trims spaces only and keeps the tab.
    EXPECT_EQ(ReplaceChar("38400,N,8,1", ",", "-"), "38400-N-8-1");
    EXPECT_EQ(ReplaceChar("38400-N-8-1", "-x", ","), "38400,N,8,1");
    EXPECT_EQ(ReplaceChar("a*b*", "*", ""), "ab");
    EXPECT_EQ(ReplaceChar("ab", "", "x"), "ab");
    EXPECT_EQ(TrimBlanks("  a b \t "), "a b \t");
    EXPECT_EQ(DisplayLineBreaks("a\r\nb\rc\nd"), "a\nb\nc\nd");
}

TEST(TextRoutines, SplitTextFollowsItsDelimiterRules) {
    struct Case {
        const char* text;
        int start;
        bool stored;
        QStringList parts;
    } cases[] = {
        {"a,,b", 1, true, {"a", "", "b"}}, {"a,b,", 1, true, {"a", "b"}}, {"a,,", 1, true, {"a"}},
        {"abc", 1, true, {"abc"}},         {"", 1, false, {""}},          {",", 1, false, {""}},
        {"x,a,b", 3, true, {"a", "b"}},    {",a", 1, true, {"", "a"}},
    };
    // The list starts stale to show that SplitText replaces it entirely. Trailing empty fields are
    // dropped, leading and inner ones stay, and the start is 1-based, so 3 in "x,a,b" begins at
    // "a". Empty text or a lone comma stores one empty part and returns false.
    for (const auto& c : cases) {
        QStringList parts{"stale", "stale"};
        EXPECT_EQ(SplitText(c.text, parts, ",", c.start), c.stored) << c.text;
        EXPECT_EQ(parts, c.parts) << c.text;
    }
    QString joined = "old";
    // The old value is overwritten, and an empty part still keeps both of its separators.
    JoinText(joined, {"a", "", "b"}, "^!^");
    EXPECT_EQ(joined, "a^!^^!^b");
}

TEST(TextRoutines, DigitCodesAndHex) {
    struct Digit {
        int n;
        const char* c;
    } digits[] = {{0, "0"}, {9, "9"}, {10, "A"}, {15, "F"}, {31, "V"}};
    // Digits run 0 to 9 and then A to V, up to 31. CharToDigit accepts lower case and gives 0 for
    // anything else, including empty text.
    for (const auto& d : digits) {
        EXPECT_EQ(DigitToChar(d.n), d.c) << d.n;
        EXPECT_EQ(CharToDigit(d.c), d.n) << d.c;
    }
    EXPECT_EQ(CharToDigit("a"), 10);
    EXPECT_EQ(CharToDigit("v"), 31);
    EXPECT_EQ(CharToDigit("+"), 0);
    EXPECT_EQ(CharToDigit(""), 0);

    // HexPad prints upper case padded to the width, and -1 shows as eight F digits.
    EXPECT_EQ(HexPad(255, 4), "00FF");
    EXPECT_EQ(HexPad(255, 2), "FF");
    EXPECT_EQ(HexPad(0xABCD, 4), "ABCD");
    EXPECT_EQ(HexPad(-1, 8), "FFFFFFFF");
}

TEST(TextRoutines, ChecksumIsSixteenBitAdditive) {
    // Bytes are summed modulo 65536: "abc" gives 97+98+99 = 294 = 0x0126, 300 * 255 = 76500 wraps
    // to 10964 = 0x2AD4, and 257 * 255 + 1 = 65536 wraps to 0.
    EXPECT_EQ(TextChecksum(QString("abc"), true), "0126");
    EXPECT_EQ(TextChecksum(QByteArray(300, char(255)), true), "2AD4");
    EXPECT_EQ(TextChecksum(QByteArray(257, char(255)) + QByteArray(1, char(1)), true), "0000");
    EXPECT_EQ(TextChecksum(QString(), true), "0000");
    // Two characters, low byte first: 294 = 0x0126.
    const QString pair = TextChecksum(QString("abc"), false);
    ASSERT_EQ(pair.size(), 2);
    EXPECT_EQ(pair[0].unicode(), 0x26);
    EXPECT_EQ(pair[1].unicode(), 0x01);
    // Code-page characters count by their single-byte code (the euro sign is 128).
    EXPECT_EQ(TextChecksum(QString(QChar(0x20AC)), true), "0080");
}

// Digits are gathered past blanks until a letter stops them, so " 1 2a9" gives 12; a leading minus
// or letter gives 0. ZeroFilled pads that number to three digits.
TEST(TextRoutines, LenientNumbersAndZeroFill) {
    struct Case {
        const char* text;
        qint64 number;
        const char* filled3;
    };
    const Case cases[] = {{"", 0, "000"},    {"7", 7, "007"},      {" 1 2a9", 12, "012"},
                          {"abc", 0, "000"}, {"0250", 250, "250"}, {"-5", 0, "000"}};
    for (const Case& c : cases) {
        EXPECT_EQ(LenientNumber(QString::fromLatin1(c.text)), c.number) << c.text;
        EXPECT_EQ(ZeroFilled(QString::fromLatin1(c.text), 3), QString::fromLatin1(c.filled3))
            << c.text;
    }
}

// Leading blanks and tabs are skipped and digits are read up to the first other character. A value
// one past the int64 maximum gives 0.
TEST(TextRoutines, LeadingWholeNumberStopsAtTheFirstNonDigit) {
    struct Case {
        const char* text;
        qint64 number;
    };
    const Case cases[] = {{"", 0},
                          {"abc", 0},
                          {"0 - Default", 0},
                          {"04 (128 Seconds Each / 8kbps)", 4},
                          {"  12 3", 12},
                          {"\t7x", 7},
                          {"-5", 0},
                          {"9223372036854775807", 9223372036854775807LL},
                          {"9223372036854775808", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(LeadingWholeNumber(QString::fromLatin1(c.text)), c.number) << c.text;
}

}  // namespace
