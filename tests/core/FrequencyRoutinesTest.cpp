/*
 * Tests frequency and alignment helpers and the date step routine. Frequency text is reformatted
 * to at least three integer digits and exactly four decimals; validation reformats the box first,
 * checks the 80 to 950 MHz range and then the 12.5 kHz grid, asking before it accepts an off-grid
 * value. Queued answers stand in for the user's reply to that question, and a refused box takes
 * the focus back. Alignment tests cover the firmware versions needed outside -9 to +9 and the
 * one-character text form.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

#include "core/DateRoutines.h"
#include "core/FrequencyRoutines.h"
#include "support/ProgramFolderTest.h"

namespace {

const QString kRangeMessage =
    "The entered frequency is not supported by this device. Please enter a frequency between 80 "
    "MHz and 950 MHz.";
const QString kGridQuestion =
    "The entered frequency seems to be invalid (division by 12.5KHz does not return an integer "
    "number).\r\nAre you sure you want to continue?";

TEST(FrequencyText, FormatsAsThreeDigitsPointFourDigits) {
    // Input is trimmed, commas are dropped, values are rounded to four decimals (462.75005 becomes
    // 462.7501, 999.99995 carries to 1000.0000) and the integer part is padded to three digits
    // after any sign.
    const std::pair<const char*, const char*> cases[] = {
        {"462.75", "462.7500"},
        {"462.751", "462.7510"},
        {"80", "080.0000"},
        {"950.999", "950.9990"},
        {" 1,000.5 ", "1000.5000"},
        {"462.75005", "462.7501"},
        {"462.75004", "462.7500"},
        {"999.99995", "1000.0000"},
        {".5", "000.5000"},
        {"5.", "005.0000"},
        {"-5", "-005.0000"},
        {"4.6275e2", "462.7500"},
        {"0", "000.0000"},
        {"abc", ""},
        {"", ""},
        {"   ", ""},
        {"1.2.3", ""},
        {"-", ""},
        {"12a", ""},
        {"1e999", ""},
    };
    for (const auto& [typed, shown] : cases) EXPECT_EQ(FormatFrequencyText(typed), shown) << typed;
    // The wire form drops the point: 462.7500 becomes 4627500, which FrequencyUnits also returns
    // as a number.
    EXPECT_EQ(FrequencyWireText("462.75"), "4627500");
    EXPECT_EQ(FrequencyUnits("462.7500"), 4627500.0f);
    EXPECT_EQ(FrequencyUnits(""), 0.0f);
}

class ValidateFrequencyTest : public ProgramFolderTest {
  protected:
    // The box is a child of window, so the window deletes it.
    QWidget window;
    QLineEdit* box = new QLineEdit(&window);
};

TEST_F(ValidateFrequencyTest, RangeAndGridChecks) {
    struct Case {
        const char* typed;
        const char* shown;
        // The queued answer is the reply to the grid question; 6 makes it accept and 7 makes it
        // refuse.
        int answer;  // to the grid question; 0 when none is asked
        bool result;
        QString message;
    } cases[] = {
        {"462.75", "462.7500", 0, true, ""},
        {"80", "080.0000", 0, true, ""},
        {"950.999", "950.9990", 6, true, kGridQuestion},
        {"79.9999", "079.9999", 0, false, kRangeMessage},
        {"951", "951.0000", 0, false, kRangeMessage},
        {"abc", "", 0, false, kRangeMessage},
        {"", "", 0, false, kRangeMessage},
        {"462.751", "462.7510", 7, false, kGridQuestion},
        {"462.751", "462.7510", 6, true, kGridQuestion},
        {"462.7625", "462.7625", 0, true, ""},
    };
    for (const auto& c : cases) {
        messages.clear();
        if (c.answer) Answer(c.answer);
        box->setText(c.typed);
        EXPECT_EQ(ValidateFrequencyText(box), c.result) << c.typed;
        // The box shows the reformatted text whether or not the value is accepted.
        EXPECT_EQ(box->text(), c.shown) << c.typed;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.empty()) << c.typed;
            continue;
        }
        ASSERT_EQ(messages.size(), 1u) << c.typed;
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_EQ(messages[0].icon, 48);
        const bool question = c.message == kGridQuestion;
        // The grid question uses buttons 4 with default 7, plain warnings buttons 0 with default
        // 1.
        EXPECT_EQ(messages[0].buttons, question ? 4 : 0);
        EXPECT_EQ(messages[0].defaultButton, question ? 7 : 1);
    }
}

TEST_F(ValidateFrequencyTest, FocusStaysInTheBoxWhenRefused) {
    auto* other = new QLineEdit(&window);
    window.show();
    other->setFocus();
    window.activateWindow();
    box->setText("951");
    EXPECT_FALSE(ValidateFrequencyText(box));
    EXPECT_EQ(window.focusWidget(), box);
    other->setFocus();
    // The refusing answer is queued before the grid question so the off-grid value is rejected.
    Answer(7);
    box->setText("462.751");
    EXPECT_FALSE(ValidateFrequencyText(box));
    EXPECT_EQ(window.focusWidget(), box);
}

TEST_F(ValidateFrequencyTest, BoxesTheUserCannotChangeAreOnlyReformatted) {
    // A read-only, hidden or disabled box is reformatted but always accepted without a message,
    // even when the text becomes empty.
    for (int kind = 0; kind < 3; ++kind) {
        QLineEdit locked(&window);
        if (kind == 0) locked.setReadOnly(true);
        if (kind == 1) locked.hide();
        if (kind == 2) locked.setEnabled(false);
        locked.setText("abc");
        EXPECT_TRUE(ValidateFrequencyText(&locked)) << kind;
        EXPECT_EQ(locked.text(), "") << kind;
        locked.setText("1");
        EXPECT_TRUE(ValidateFrequencyText(&locked)) << kind;
        EXPECT_EQ(locked.text(), "001.0000") << kind;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(ValidateFrequencyTest, AlignmentRangeNeedsTheFirmware) {
    struct Case {
        int alignment;
        double version, minimum;
        bool result;
    } cases[] = {
        {12, 1.1, 1.106, false}, {-9, 1.1, 1.106, true},     {-12, 1.106, 1.106, true},
        {10, 5.47, 5.48, false}, {-10, 5.48, 5.48, true},    {9, 0.0, 5.48, true},
        {31, 1.2, 1.106, true},  {-10, 1.105, 1.106, false},
    };
    for (const auto& c : cases) {
        messages.clear();
        EXPECT_EQ(CheckAlignmentRange(c.alignment, c.version, c.minimum), c.result) << c.alignment;
        ASSERT_EQ(messages.size(), c.result ? 0u : 1u);
        if (c.result) continue;
        EXPECT_EQ(messages[0].text, "This device supports an alignment range of -9 to +9.");
        EXPECT_EQ(messages[0].icon, 48);
    }
}

TEST(Alignment, TextFormsBothWays) {
    // The sign is always written and the magnitude is one character, with 10 shown as A and 31 as
    // V.
    const std::pair<int, const char*> formats[] = {{-10, "-A"}, {5, "+5"},  {0, "+0"},
                                                   {-1, "-1"},  {31, "+V"}, {-31, "-V"}};
    for (const auto& [value, text] : formats) EXPECT_EQ(FormatAlignment(value), text) << value;
    const std::pair<const char*, const char*> parses[] = {
        {"-A", "-10"}, {"+5", "+05"}, {"+V", "+31"}, {"5", "-05"}, {"-a", "-10"}, {"", "-00"}};
    for (const auto& [text, value] : parses) EXPECT_EQ(ParseAlignment(text), value) << text;
}

TEST(AddPeriod, ShiftsToTheFirstOrLastDayOfThePeriod) {
    const QDate mid(2026, 3, 15);
    struct Case {
        QDate date;
        int unit, count, mode;
        QDate result;
    } cases[] = {
        {mid, 2, 0, 1, {2026, 3, 1}},
        {mid, 2, 0, 2, {2026, 3, 31}},
        {mid, 2, 1, 2, {2026, 4, 30}},
        {mid, 2, -3, 2, {2025, 12, 31}},
        {mid, 2, 11, 0, {2027, 2, 15}},
        {mid, 1, 0, 1, {2026, 1, 1}},
        {mid, 1, 0, 2, {2027, 2, 28}},
        {{2026, 1, 1}, 1, 0, 2, {2026, 12, 31}},
        {{2026, 1, 31}, 2, 1, 0, {2026, 2, 28}},
        {{2024, 2, 29}, 1, 1, 0, {2025, 2, 28}},
        {{2024, 1, 31}, 2, 1, 2, {2024, 2, 29}},
        {mid, 1, -2, 0, {2024, 3, 15}},
        {mid, 3, 1, 1, {1899, 12, 30}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AddPeriod(c.date, c.unit, c.count, c.mode), c.result)
            << c.date.toString(Qt::ISODate).toStdString() << " " << c.unit << "," << c.count << ","
            << c.mode;
}

}  // namespace
