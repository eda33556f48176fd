// The code/text converters: their fallbacks for values outside their tables,
// the documented conversions, and the values they refuse.
#include <gtest/gtest.h>

#include <functional>

#include "vocabulary/ClockDisplayLists.h"
#include "vocabulary/CodedList.h"
#include "vocabulary/GeneralLists.h"
#include "vocabulary/LedDisplayLists.h"
#include "vocabulary/LevelLists.h"
#include "vocabulary/LightLists.h"
#include "vocabulary/MessageDeviceLists.h"
#include "vocabulary/RadioLists.h"
#include "vocabulary/ToneLists.h"

namespace {

// The plus-minus sign that begins each deviation text in these cases.
const QString kPm = QString(QChar(0x00B1));
// A text that none of the lists holds, so text-to-code lookups reach their fallback.
const QString kUnknownText = QStringLiteral("no such entry");

// One converter with its two fallbacks: the text it shows for an unknown code and the code it
// gives for an unknown text.
struct FallbackCase {
    const char* name;
    // Called with a code or text, the direction flag and an ok pointer.
    vocab::OptionConverter convert;
    QString codeFallback;  // the text of code 1000
    QString textFallback;  // the code of a text no entry has
};

// Every converter is tried with code 1000, both as a number and as the text "1000", and both must
// give codeFallback. It is also asked for the code of kUnknownText. A fallback still counts as
// success, so ok must come back true. The five lists at the end echo what they are given instead.
TEST(ConverterTest, ValuesOutsideTheTablesGiveEachListsFallback) {
    const std::vector<FallbackCase> cases = {
        {"DefaultLevelFour", DefaultLevelFourText, "0 - Default", "0"},
        {"LevelFour", LevelFourText, "1 - Low", "1"},
        {"OneToFour", OneToFourText, "1", "1"},
        {"OneToNine", OneToNineText, "1", "1"},
        {"LevelFourAlt", LevelFourAltText, "1 - Low", "1"},
        {"PlToneSlot", PlToneSlotText, "No PL Tone", "0"},
        {"LevelNineMid", LevelNineMidText, "1 - Low", "1"},
        {"Size", SizeText, "Test Mode", "0"},
        {"LightColor", LightColorText, "Amber (RGBW: 5-2-0-0)", "1"},
        {"LightIntensity", LightIntensityText, "8", "8"},
        {"LightMode", LightModeText, "On", "1"},
        {"BeepMode", BeepModeText, "Off", "0"},
        {"LineLayout", LineLayoutText, "Line 1: Message", "0"},
        {"DisplayFont", DisplayFontText, "6 x 7 Dots, Capitalized", "1"},
        {"Alignment", AlignmentText, "0 - Left", "0"},
        {"LevelNine", LevelNineText, "1 - Low", "1"},
        {"LevelNineAlt", LevelNineAltText, "1 - Low", "1"},
        {"NoneToNine", NoneToNineText, "None", "0"},
        {"NoneToNineAlt", NoneToNineAltText, "None", "0"},
        {"Switch", SwitchText, "Off", "0"},
        {"PixelRow", PixelRowText, "Pixel Row 1", "0"},
        {"DisplayTime", DisplayTimeText, "5 Seconds", "1"},
        {"ClockFormat", ClockFormatText, "Disabled", "0"},
        {"ClockFont", ClockFontText, "Disabled", "1"},
        {"Duration", DurationText, "1 Second", "1"},
        {"ActivationAction", ActivationActionText, "Activate", "1"},
        {"PagerBaud", PagerBaudText, "512", "5"},
        {"IfBandwidth", IfBandwidthText, "12.50 kHz", "1"},
        {"OffOn", OffOnText, "Off", "0"},
        {"ActivationPlan", ActivationPlanText, "0 - Always Active", "0"},
        {"Button", ButtonText, "Button 1", "3"},
        // Lists that hand back what they do not know.
        {"Squelch", SquelchText, "1000", kUnknownText},
        {"ZeroToNine", ZeroToNineText, "1000", kUnknownText},
        {"ZeroToEight", ZeroToEightText, "1000", kUnknownText},
        {"LowMedHigh", LowMedHighText, "1000", kUnknownText},
        {"OffLowMedHigh", OffLowMedHighText, "1000", kUnknownText},
    };
    for (const FallbackCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        // True asks for code to text and false for text to code. ok starts false, so each
        // EXPECT_TRUE shows that the converter itself set it.
        EXPECT_EQ(c.convert(1000, true, &ok), c.codeFallback);
        EXPECT_TRUE(ok);
        EXPECT_EQ(c.convert(QStringLiteral("1000"), true, &ok), c.codeFallback);
        EXPECT_EQ(c.convert(kUnknownText, false, &ok), c.textFallback);
        EXPECT_TRUE(ok);
    }
}

// A case names the converter call by its own source text and runs the call only inside the loop.
struct ConversionCase {
    const char* call;
    std::function<QString()> convert;
    QString expected;
};

// Stringizes the call for the case name and wraps it in a capture-less lambda. The case list
// therefore holds unevaluated calls, and SCOPED_TRACE prints the exact call that failed.
#define CASE(call, expected)                 \
    {                                        \
#call, [] { return call; }, expected \
    }

// Some worked readings of the cases follow. On list 2, the unknown text "x" gives "2", the code of
// its first entry "Auto", and an empty QVariant gives "Auto". List 21 gives "" and "0". Repeat
// counts above 9 travel as the characters after '9', counting on from '0'. So ':' is 10 and shows
// "20", '<' is 12 and stands for "120", '=' is 13 and shows "240", and code 14 already shows
// "None".
TEST(ConverterTest, DocumentedConversions) {
    // LED lists write codes of 10 and up as letters from 'A', so 'Q' is 26. 'R', one past the last
    // clock format, falls back to "Disabled", and lower-case 'a' gives the fallback "5 Seconds".
    // ToneFunction codes 58 to 144 are alert numbers plus 48, e.g. 59 is alert 11. Codes 10 to 57,
    // and 999, give nothing. Deviation codes are half-kilohertz steps: 7 is ±3.5 kHz, and ±4 kHz
    // is 8. A voice-memory code is the memory size followed by a two-digit partition count, so
    // "409604" gives 4096 / 8 / 4 = 128 seconds.
    const std::vector<ConversionCase> cases = {
        // Coded lists: text lookup ignores letter case, codes compare as text.
        CASE(CodedListText(13, true, 1), "Email Text Message"),
        CASE(CodedListText("Email Text Message", false, 1), "13"),
        CASE(CodedListText("email text message", false, 1), "13"),
        CASE(CodedListText(99, true, 1), "Voice Paging"),
        CASE(CodedListText("x", false, 2), "2"),
        CASE(CodedListText(5, true, 21), ""),
        CASE(CodedListText("x", false, 21), "0"),
        CASE(CodedListText("05", true, 26), "None"),
        CASE(CodedListText(3, true, 11), "Voltage, High-Low"),
        CASE(CodedListText(2, true, 25), "Auto-"),
        CASE(CodedListText(QVariant(), true, 2), "Auto"),
        CASE(CodedListText(5.0, true, 26), "74.4"),

        // Level and count lists.
        CASE(PlToneSlotText("No PL Tone", false), "0"),
        CASE(PlToneSlotText(12, true), "No PL Tone"),
        CASE(TwoDigitOrNaText(0, true), "N/A"),
        CASE(TwoDigitOrNaText(5, true), "05"),
        CASE(TwoDigitOrNaText(42, true), "42"),
        CASE(TwoDigitOrNaText(100, true), "100"),
        CASE(TwoDigitOrNaText("5", false), "05"),
        CASE(TwoDigitOrNaText("07", false), "07"),
        CASE(TwoDigitOrNaText("N/A", false), "00"),
        CASE(DefaultLevelFourText(7, true), "0 - Default"),
        CASE(LevelFourText(0, true), "1 - Low"),
        CASE(LevelNineMidText("5 - mid", false), "1"),
        CASE(LevelNineMidText("5 - Mid", false), "5"),
        CASE(RepeatCountText(":", true), "20"),
        CASE(RepeatCountText("=", true), "240"),
        CASE(RepeatCountText(13, true), "240"),
        CASE(RepeatCountText(14, true), "None"),
        CASE(RepeatCountText("120", false), "<"),
        CASE(RepeatCountText("9", false), "9"),
        CASE(RepeatCountText("x", false), "0"),
        CASE(SizeText("Large", false), "3"),
        CASE(SizeText(4, true), "Test Mode"),

        // Light lists: a text of digits is its number; texts match case and all.
        CASE(LightIntensityText(0, true), "8"),
        CASE(LightIntensityText("9 - High", false), "9"),
        CASE(LightIntensityText("High", false), "8"),
        CASE(LightModeText("Off", false), "0"),
        CASE(LightModeText(7, true), "On"),
        CASE(LightColorText("Red (RGBW: 5-0-0-0)", false), "5"),
        CASE(LightColorText("red (rgbw: 5-0-0-0)", false), "1"),
        CASE(NumberedLabelText(4, "W", true), "W: 4"),
        CASE(NumberedLabelText("W: 4", "R", false), "0"),
        CASE(NumberedLabelText(9, "G", true), "G: 0"),
        CASE(BeepModeText("3", true), "Repeat (1 Second)"),
        CASE(BeepModeText(" 2 ", true), "Long Beep"),

        // LED display lists: codes of 10 and up as capital letters.
        CASE(DisplayTimeText("A", true), "4 Seconds"),
        CASE(DisplayTimeText(10, true), "4 Seconds"),
        CASE(DisplayTimeText("4 Seconds", false), "A"),
        CASE(DisplayTimeText("25 Seconds", false), "9"),
        CASE(DisplayTimeText("a", true), "5 Seconds"),
        CASE(DisplayFontText("B", true), "6 x 7 Dots, Capitalized"),
        CASE(DisplayFontText("9 x 13 Dots (No Time)", false), "1"),
        CASE(LineLayoutText(5, true), "5"),
        CASE(LineLayoutText("5", false), "5"),
        CASE(PixelRowText("Pixel Row 1", false), "0"),
        CASE(PixelRowText(9, true), "Pixel Row 10"),
        CASE(LevelNineText(0, true), "1 - Low"),
        CASE(NoneToNineAltText("None", false), "0"),
        CASE(SwitchText(2, true), "Off"),

        // LED display clock lists.
        CASE(ClockFormatText("Q", true), "26 - HH:MM:SS (24 Hours), MMM-DD-YYYY"),
        CASE(ClockFormatText(26, true), "26 - HH:MM:SS (24 Hours), MMM-DD-YYYY"),
        CASE(ClockFormatText("26 - HH:MM:SS (24 Hours), MMM-DD-YYYY", false), "Q"),
        CASE(ClockFormatText("10 - HH:MM (24 Hours), WWW-MMM-DD-YYYY", false), "A"),
        CASE(ClockFormatText("9 - H:MM AM/PM, WWW-MMM-DD-YYYY", false), "9"),
        CASE(ClockFormatText("R", true), "Disabled"),
        CASE(ClockFontText("Disabled", false), "0"),
        CASE(ClockFontText("Off", false), "1"),
        CASE(ClockFontText(12, true), "Disabled"),
        CASE(ClockFontText("C", true), "Disabled"),

        // Tone function codes and alert numbers.
        CASE(ToneFunctionText(59, true), "11 - Alert 11 (Custom)"),
        CASE(ToneFunctionText(59, false), "11"),
        CASE(ToneFunctionText(9, true), "09 - Alert 09 / Countdown"),
        CASE(ToneFunctionText(9, false), "9"),
        CASE(ToneFunctionText(3, false), "03"),
        CASE(ToneFunctionText(58, true), "10 - Device Activation"),
        CASE(ToneFunctionText(58, false), "10"),
        CASE(ToneFunctionText(139, true), "91 - Alert 91 (Custom)"),
        CASE(ToneFunctionText(143, true), "95 - Activate FM Receiver"),
        CASE(ToneFunctionText("144", true), "96 - Deactivate FM Receiver"),
        CASE(ToneFunctionText(143, false), "95"),
        CASE(ToneFunctionText(0, true), "00 - Embedded - "),
        CASE(ToneFunctionText(0, false), "00"),
        CASE(ToneFunctionText(999, true), ""),
        // Codes 10 to 57 name no tone function: nothing to show, and no special function.
        CASE(ToneFunctionText(30, true), ""),
        CASE(ToneFunctionText(57, false), "00"),
        CASE(DeviceFunctionText(9, true), "09 - Alert 09"),
        CASE(DeviceFunctionText(12, true), "12 - Alert 12 (Custom)"),
        CASE(DeviceFunctionText(8, true), "08 - Embedded - School Bell"),
        CASE(DeviceFunctionText(97, true), "97 - User Defined Message"),
        CASE(DeviceFunctionText(0, true), "00 - Embedded - "),
        CASE(DeviceFunctionText(150, true), "150 - Alert 150 (Custom)"),
        CASE(DeviceFunctionText(0, false), "00"),
        CASE(DeviceFunctionText(98, false), "98"),
        CASE(DeviceFunctionText("5", false), "05"),
        CASE(DurationText(9, true), "20 Seconds"),
        CASE(DurationText("20 Seconds", false), "9"),
        CASE(DurationText(15, true), "1 Second"),
        CASE(DurationText("none", false), "1"),
        CASE(EmbeddedToneName(0), " - "),
        CASE(EmbeddedToneName(9), " - "),
        CASE(EmbeddedToneName(3), " - Lock Down Emergency"),
        CASE(ActivationActionText(4, true), "Activate"),
        CASE(ActivationActionText("Deactivate", false), "3"),

        // Radio lists.
        CASE(DeviationText(7, true), kPm + " 3.5 kHz"),
        CASE(DeviationText(kPm + " 4 kHz", false), "8"),
        CASE(DeviationText(kPm + " 2.5 kHz", false), "5"),
        CASE(IfBandwidthText(5, true), "12.50 kHz"),
        CASE(IfBandwidthText("12.5 kHz", false), "1"),
        CASE(IfBandwidthText("25.00 kHz", false), "2"),
        CASE(LowMedHighText("7", true), "7"),
        CASE(LowMedHighText(5, true), "5 - Med"),
        CASE(LowMedHighText("5 - Med", false), "5"),
        CASE(LowMedHighText("5 - Medium", false), "5 - Medium"),
        CASE(SquelchText("12", true), "12"),
        CASE(SquelchText("05", false), "05"),
        CASE(PagerBaudText(2, true), "2400"),
        CASE(PagerBaudText("2400", false), "2"),
        CASE(PagerBaudText("fast", true), "512"),

        // General lists.
        CASE(OffOnText(2, true), "Off"),
        CASE(OffOnText("ON", false), "0"),
        CASE(OffOnText("x", true), "Off"),
        CASE(OffLowMedHighText("0", true), "0 - Off"),
        CASE(OffLowMedHighText("4", true), "4"),
        CASE(OffLowMedHighText("9 - High", false), "9"),
        CASE(OffLowMedHighText("High", false), "High"),
        CASE(NoneTo99Text("00", true), "None"),
        CASE(NoneTo99Text("0", true), "00"),
        CASE(NoneTo99Text("7", true), "07"),
        CASE(NoneTo99Text("None", false), "00"),
        CASE(NoneTo99Text("5", false), "05"),
        CASE(ZeroToEightText("9", true), "9"),

        // Message, button and device-model lists.
        CASE(ActivationPlanText(10, true), "0 - Always Active"),
        CASE(ActivationPlanText("4 - Daily, 10PM-6AM", false), "4"),
        CASE(ButtonText(7, true), "Horizontal Position"),
        CASE(ButtonText(0, true), "Button 1"),
        CASE(ButtonText("Tamper", false), "2"),
        CASE(ButtonText("button 2", false), "3"),
        CASE(VoiceMemoryPartitionText("409604", true), "04 (128 Seconds Each / 8kbps)"),
        CASE(VoiceMemoryPartitionText("409603", true),
             "03 (170.666666666667 Seconds Each / 8kbps)"),
        CASE(VoiceMemoryPartitionText("102416", true), "16 (8 Seconds Each / 8kbps)"),
        CASE(VoiceMemoryPartitionText("00", true), "00 (Not Supported)"),
        // A configuration without partitions has nothing to divide the memory by.
        CASE(VoiceMemoryPartitionText("409600", true), "00 (Not Supported)"),
        CASE(VoiceMemoryPartitionText("04 (128 Seconds Each / 8kbps)", false), "04"),
        CASE(VoiceMemoryPartitionText(16, false), "16"),
        CASE(VoiceMemoryPartitionText(0, false), "00"),
    };
    // Each case is evaluated only here, under a trace naming its call. A failing conversion is
    // reported by its source text, and the loop carries on with the remaining cases.
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(c.convert(), c.expected);
    }
}

#undef CASE

// A call that should be refused; the lambda passes the test's ok pointer into the converter.
struct RefusedCase {
    const char* call;
    std::function<QString(bool*)> convert;
};

// Like CASE, but the lambda takes bool* ok, which the stringized call names as its last argument.
#define REFUSED(call)                        \
    {                                        \
#call, [](bool* ok) { return call; } \
    }

// Each call hands a converter a value it cannot read. Examples are empty or letter text where a
// number is needed, a display text passed as a code, and a deviation text without a number before
// "kHz". A refusal means ok is false and the result is a null QString, which tells it apart from a
// conversion that yields empty text.
TEST(ConverterTest, CodesThatAreNoNumberAreRefused) {
    const std::vector<RefusedCase> cases = {
        REFUSED(LightColorText("", true, ok)),
        REFUSED(LightIntensityText("high", true, ok)),
        REFUSED(NumberedLabelText("x", "R", true, ok)),
        REFUSED(SizeText("Large", true, ok)),
        REFUSED(TwoDigitOrNaText("N/A", true, ok)),
        REFUSED(AlignmentText("", true, ok)),
        REFUSED(PixelRowText("Pixel Row 1", true, ok)),
        REFUSED(DurationText("None", true, ok)),
        // Converters with device characters have no character in an empty value.
        REFUSED(DisplayFontText("", true, ok)),
        REFUSED(ClockFormatText("", true, ok)),
        REFUSED(RepeatCountText("", true, ok)),
        REFUSED(ToneFunctionText("x", true, ok)),
        REFUSED(DeviceFunctionText("x", false, ok)),
        REFUSED(DeviationText("x", true, ok)),
        REFUSED(DeviationText(" kHz", false, ok)),
        REFUSED(DeviationText(kPm + " fast kHz", false, ok)),
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.call);
        // ok starts true, so EXPECT_FALSE proves that the converter cleared it.
        bool ok = true;
        const QString text = c.convert(&ok);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(text.isNull());
    }
}

#undef REFUSED

// The fourth argument receives the number the code stands for, counting on from '0': ':' reads as
// 10, '?' as 15, and a digit as itself. Code 15 lies past the last repeat count, so its text is
// "None", as for 14 above. ok may be passed as nullptr here.
TEST(ConverterTest, RepeatCountHandsBackTheNumberOfADeviceCharacter) {
    int code = -1;
    EXPECT_EQ(RepeatCountText(":", true, nullptr, &code), "20");
    EXPECT_EQ(code, 10);
    EXPECT_EQ(RepeatCountText("?", true, nullptr, &code), "None");
    EXPECT_EQ(code, 15);
    EXPECT_EQ(RepeatCountText("7", true, nullptr, &code), "7");
    EXPECT_EQ(code, 7);
}

}  // namespace
