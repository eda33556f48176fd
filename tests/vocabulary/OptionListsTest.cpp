// Every option list through its loader and its converter: the count, first and
// last entries and default selection of the filled combo, and every entry's
// code to text and back.
#include <gtest/gtest.h>

#include <QComboBox>
#include <functional>

#include "vocabulary/ClockDisplayCombos.h"
#include "vocabulary/ClockDisplayLists.h"
#include "vocabulary/CodedList.h"
#include "vocabulary/CodedListCombo.h"
#include "vocabulary/DisplayPageCombos.h"
#include "vocabulary/GeneralCombos.h"
#include "vocabulary/GeneralLists.h"
#include "vocabulary/LedDisplayCombos.h"
#include "vocabulary/LedDisplayLists.h"
#include "vocabulary/LevelCombos.h"
#include "vocabulary/LevelLists.h"
#include "vocabulary/LightCombos.h"
#include "vocabulary/LightLists.h"
#include "vocabulary/MessageDeviceCombos.h"
#include "vocabulary/MessageDeviceLists.h"
#include "vocabulary/RadioCombos.h"
#include "vocabulary/RadioLists.h"
#include "vocabulary/ToneCombos.h"
#include "vocabulary/ToneLists.h"

namespace {

using Loader = std::function<void(QComboBox*)>;
using Converter = std::function<QString(const QVariant&, bool)>;

// How a list's converter writes the code of an entry's text.
enum class Written {
    kNone,       // no text-to-code direction to check (or no converter)
    kDecimal,    // "13"
    kTwoDigits,  // "05"; the written code, not the item data, converts back to the text
    kLetter,     // 10 and up as code + 55 ("A")
    kChar48,     // 10 and up as code + 48 (":")
};

// One list under test: how to fill a combo, how to convert its entries, and what the filled combo
// must hold. firstText/firstCode and lastText/lastCode are the text and item data at index 0 and
// at count - 1. These need not be the smallest and largest codes: PlToneSlot ends on code 0, and
// RxBaud starts at 5 and ends at 1.
struct ListCase {
    const char* name;
    Loader load;
    Converter convert;  // empty: the list has no converter
    // Picks how the text-to-code result is checked. For kTwoDigits it also means the code-to-text
    // check from the item data is skipped.
    Written written;
    int count;
    QString firstText;
    int firstCode;
    QString lastText;
    int lastCode;
    // Expected currentIndex after loading. It is 0 unless given, and -1 for coded lists, whose
    // loader selects nothing. It is not used when count is 0, since an empty combo reports -1.
    int selected = 0;
};

// Adapts a three-argument vocab::OptionConverter to the two-argument Converter by passing nullptr
// as its third argument, so every list is driven the same way.
Converter Conv(vocab::OptionConverter converter) {
    return [converter](const QVariant& value, bool toText) {
        return converter(value, toText, nullptr);
    };
}

// Binds CodedListText to one list id and an optional range, first text and text format. The empty
// braces pass default values for the parameters this test never varies. A case must give Coded the
// same arguments as CodedLoad, as "coded 102 none..99" does with (102, 0, 99, "None", "00"), so
// the converter knows the same entries the combo shows.
Converter Coded(int listId, int from = 0, int to = 0, const QString& firstText = {},
                const QString& textFormat = {}) {
    return [=](const QVariant& value, bool toText) {
        return CodedListText(value, toText, listId, {}, {}, from, to, firstText, {}, textFormat);
    };
}

// Loader counterpart of Coded: it captures the same arguments by value and fills the combo through
// LoadCodedListCombo.
Loader CodedLoad(int listId, int from = 0, int to = 0, const QString& firstText = {},
                 const QString& textFormat = {}) {
    return [=](QComboBox* combo) {
        LoadCodedListCombo(combo, listId, {}, {}, from, to, firstText, {}, textFormat);
    };
}

// The text-to-code result a list of the given style must produce. For example, 5 as kTwoDigits
// gives "05", 10 as kLetter gives "A" (10 + 55 = 65), and 10 as kChar48 gives ":" (10 + 48 = 58).
// Codes 0 to 9 stay single digits in both character styles.
QString ExpectedWritten(int code, Written written) {
    switch (written) {
        case Written::kTwoDigits:
            return QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0'));
        case Written::kLetter:
            return code < 10 ? QString::number(code) : QString(QChar(code + 55));
        case Written::kChar48:
            // RepeatCount's last code, 13, is expected as 13 + 48 = 61, which is "=".
            return code < 10 ? QString::number(code) : QString(QChar(code + 48));
        default:
            // kDecimal lands here; kNone never calls this, because the test skips the text-to-code
            // check for it.
            return QString::number(code);
    }
}

// The plus-minus sign (U+00B1) that starts every deviation text. It is built once so the expected
// strings can prepend it.
const QString kPlusMinus = QString(QChar(0x00B1));

// Built on the first call and kept for the rest of the run, so the std::function members are
// created once. The test walks the lists in this order.
const std::vector<ListCase>& Cases() {
    // Each entry gives, in ListCase's field order: name, loader, converter, written style, count,
    // first text and code, last text and code, and an optional expected selection. Loader
    // arguments change the expected contents: LightMode with true gains an "Off" entry at code 0
    // and has 5 items instead of 4.
    static const std::vector<ListCase> cases = {
        // Coded lists: the loader selects nothing.
        {"coded 1", CodedLoad(1), Coded(1), Written::kDecimal, 13, "Voice Paging", 1,
         "Sequential Group", 12, -1},
        {"coded 2", CodedLoad(2), Coded(2), Written::kDecimal, 3, "Auto", 2, "Disabled", 0, -1},
        {"coded 11", CodedLoad(11), Coded(11), Written::kDecimal, 8,
         "Dry Contact, Normally Open (N.O.)", 1, "Double Mode, High", 8, -1},
        {"coded 22", CodedLoad(22), Coded(22), Written::kDecimal, 5, "1 Min.", 1, "16 Min.", 5, -1},
        {"coded 23", CodedLoad(23), Coded(23), Written::kDecimal, 3, "Two-Way", 0, "Monitor", 2,
         -1},
        {"coded 24", CodedLoad(24), Coded(24), Written::kDecimal, 5, "30 Sec.", 0, "4 Min.", 4, -1},
        {"coded 25", CodedLoad(25), Coded(25), Written::kDecimal, 3, "Default", 0, "Auto-", 2, -1},
        {"coded 26", CodedLoad(26), Coded(26), Written::kDecimal, 44, "None", 0, "254.1", 43, -1},
        {"coded 27", CodedLoad(27), Coded(27), Written::kDecimal, 3, "Alphanumeric", 0, "Voice", 2,
         -1},
        {"coded 28", CodedLoad(28), Coded(28), Written::kDecimal, 3, "512", 0, "2400", 2, -1},
        {"coded 29", CodedLoad(29), Coded(29), Written::kDecimal, 2, "Local", 0, "Remote", 1, -1},
        {"coded 31", CodedLoad(31), Coded(31), Written::kDecimal, 2, "SMS Text Message", 1,
         "Email Text Message", 2, -1},
        {"coded 32", CodedLoad(32), Coded(32), Written::kDecimal, 2, "Subscriber", 1,
         "Subscriber Group", 2, -1},
        {"coded 101", CodedLoad(101), Coded(101), Written::kDecimal, 2, "No", 0, "Yes", 1, -1},
        {"coded 102 none..99", CodedLoad(102, 0, 99, "None", "00"), Coded(102, 0, 99, "None", "00"),
         Written::kDecimal, 100, "None", 0, "99", 99, -1},
        {"coded 21 (empty)", CodedLoad(21), Coded(21), Written::kNone, 0, {}, 0, {}, 0, -1},

        // Level and count lists.
        {"TwoDigitOrNa", [](QComboBox* c) { LoadTwoDigitOrNaCombo(c); }, Conv(TwoDigitOrNaText),
         Written::kTwoDigits, 99, "01", 1, "99", 99},
        {"DefaultLevelFour", [](QComboBox* c) { LoadDefaultLevelFourCombo(c); },
         Conv(DefaultLevelFourText), Written::kDecimal, 5, "0 - Default", 0, "4 - High", 4},
        {"LevelFour", [](QComboBox* c) { LoadLevelFourCombo(c); }, Conv(LevelFourText),
         Written::kDecimal, 4, "1 - Low", 1, "4 - High", 4},
        {"OneToFour", [](QComboBox* c) { LoadOneToFourCombo(c); }, Conv(OneToFourText),
         Written::kDecimal, 4, "1", 1, "4", 4},
        {"OneToNine", [](QComboBox* c) { LoadOneToNineCombo(c); }, Conv(OneToNineText),
         Written::kDecimal, 9, "1", 1, "9", 9},
        {"LevelFourAlt", [](QComboBox* c) { LoadLevelFourAltCombo(c); }, Conv(LevelFourAltText),
         Written::kDecimal, 4, "1 - Low", 1, "4 - High", 4},
        {"PlToneSlot", [](QComboBox* c) { LoadPlToneSlotCombo(c); }, Conv(PlToneSlotText),
         Written::kDecimal, 10, "1", 1, "No PL Tone", 0},
        {"LevelNineMid", [](QComboBox* c) { LoadLevelNineMidCombo(c); }, Conv(LevelNineMidText),
         Written::kDecimal, 9, "1 - Low", 1, "9 - High", 9},
        {"Size", [](QComboBox* c) { LoadSizeCombo(c); }, Conv(SizeText), Written::kDecimal, 4,
         "Test Mode", 0, "Large", 3},
        {"RepeatCount", [](QComboBox* c) { LoadRepeatCountCombo(c); },
         [](const QVariant& v, bool t) { return RepeatCountText(v, t); }, Written::kChar48, 14,
         "None", 0, "240", 13},

        // Alphanumeric display page lists (no converters).
        {"Slot", [](QComboBox* c) { LoadSlotCombo(c); }, {}, Written::kNone, 99, "01", 0, "99", 98},
        {"DisplaySlice",
         [](QComboBox* c) { LoadDisplaySliceCombo(c); },
         {},
         Written::kNone,
         9,
         "5 Seconds",
         1,
         "25 Seconds",
         9},
        {"DisplayDuration",
         [](QComboBox* c) { LoadDisplayDurationCombo(c); },
         {},
         Written::kNone,
         10,
         "Infinite",
         0,
         "60 Minutes",
         9},
        {"DisplayColor",
         [](QComboBox* c) { LoadDisplayColorCombo(c); },
         {},
         Written::kNone,
         34,
         "High Red",
         0,
         "Mixed RGB Colors 3",
         88},
        {"DisplayEffect",
         [](QComboBox* c) { LoadDisplayEffectCombo(c); },
         {},
         Written::kNone,
         24,
         "Hold",
         1,
         "Color Cycle",
         78},
        {"DisplayFontHeight",
         [](QComboBox* c) { LoadDisplayFontHeightCombo(c); },
         {},
         Written::kNone,
         10,
         "7 Dots Height",
         0,
         "24 Dots Height",
         4},
        {"DisplayAlignment",
         [](QComboBox* c) { LoadDisplayAlignmentCombo(c); },
         {},
         Written::kNone,
         3,
         "Left",
         0,
         "Right",
         2},

        // Light and visual-indicator lists.
        {"LightColor", [](QComboBox* c) { LoadLightColorCombo(c); }, Conv(LightColorText),
         Written::kDecimal, 9, "Amber (RGBW: 5-2-0-0)", 1, "User-Defined Color 4", 9},
        {"LightIntensity", [](QComboBox* c) { LoadLightIntensityCombo(c); },
         Conv(LightIntensityText), Written::kDecimal, 9, "1 - Low", 1, "9 - High", 9},
        {"LightMode", [](QComboBox* c) { LoadLightModeCombo(c); }, Conv(LightModeText),
         Written::kDecimal, 4, "On", 1, "Flash - Strobe (5/Sec)", 4},
        {"LightMode with Off", [](QComboBox* c) { LoadLightModeCombo(c, 0, true); },
         Conv(LightModeText), Written::kDecimal, 5, "Off", 0, "Flash - Strobe (5/Sec)", 4},
        {"BeepMode", [](QComboBox* c) { LoadBeepModeCombo(c); }, Conv(BeepModeText),
         Written::kDecimal, 4, "Off", 0, "Repeat (1 Second)", 3},
        {"NumberedLabel R", [](QComboBox* c) { LoadNumberedLabelCombo(c, "R"); },
         [](const QVariant& v, bool t) { return NumberedLabelText(v, "R", t); }, Written::kDecimal,
         6, "R: 0", 0, "R: 5", 5},

        // LED display lists.
        {"LineLayout", [](QComboBox* c) { LoadLineLayoutCombo(c); }, Conv(LineLayoutText),
         Written::kLetter, 2, "Line 1: Message", 0, "Line 1: Clock, Line 2: Message", 1},
        {"DisplayFont", [](QComboBox* c) { LoadDisplayFontCombo(c); }, Conv(DisplayFontText),
         Written::kLetter, 10, "6 x 7 Dots, Capitalized", 0, "9 x 14 Dots", 9},
        {"Alignment", [](QComboBox* c) { LoadAlignmentCombo(c); }, Conv(AlignmentText),
         Written::kDecimal, 3, "0 - Left", 0, "2 - Right", 2},
        {"LevelNine", [](QComboBox* c) { LoadLevelNineCombo(c); }, Conv(LevelNineText),
         Written::kDecimal, 9, "1 - Low", 1, "9 - High", 9},
        {"LevelNineAlt", [](QComboBox* c) { LoadLevelNineAltCombo(c); }, Conv(LevelNineAltText),
         Written::kDecimal, 9, "1 - Low", 1, "9 - High", 9},
        {"NoneToNine", [](QComboBox* c) { LoadNoneToNineCombo(c); }, Conv(NoneToNineText),
         Written::kDecimal, 10, "None", 0, "9", 9},
        {"NoneToNineAlt", [](QComboBox* c) { LoadNoneToNineAltCombo(c); }, Conv(NoneToNineAltText),
         Written::kDecimal, 10, "None", 0, "9", 9},
        {"Switch", [](QComboBox* c) { LoadSwitchCombo(c); }, Conv(SwitchText), Written::kDecimal, 2,
         "Off", 0, "On", 1},
        {"PixelRow", [](QComboBox* c) { LoadPixelRowCombo(c); }, Conv(PixelRowText),
         Written::kDecimal, 10, "Pixel Row 1", 0, "Pixel Row 10", 9},
        {"DisplayTime", [](QComboBox* c) { LoadDisplayTimeCombo(c); }, Conv(DisplayTimeText),
         Written::kLetter, 10, "5 Seconds", 1, "4 Seconds", 10},

        // LED display clock lists.
        {"ClockFormat", [](QComboBox* c) { LoadClockFormatCombo(c); }, Conv(ClockFormatText),
         Written::kLetter, 27, "Disabled", 0, "26 - HH:MM:SS (24 Hours), MMM-DD-YYYY", 26},
        {"ClockFont", [](QComboBox* c) { LoadClockFontCombo(c); }, Conv(ClockFontText),
         Written::kLetter, 10, "Disabled", 0, "6 x 7 Dots, Capitalized (No Time)", 9},

        // Tone, alert and schedule-event lists. The function lists convert codes only.
        {"WeekDay",
         [](QComboBox* c) { LoadWeekDayCombo(c); },
         {},
         Written::kNone,
         7,
         "Monday",
         1,
         "Sunday",
         7},
        {"ToneFunction", [](QComboBox* c) { LoadToneFunctionCombo(c); }, Conv(ToneFunctionText),
         Written::kNone, 18, "01 - Embedded - Single Tone", 1, "96 - Deactivate FM Receiver", 144},
        {"ToneFunction 1-90", [](QComboBox* c) { LoadToneFunctionCombo(c, 0, 1, 90); },
         Conv(ToneFunctionText), Written::kNone, 92, "01 - Embedded - Single Tone", 1,
         "96 - Deactivate FM Receiver", 144},
        {"DeviceFunction", [](QComboBox* c) { LoadDeviceFunctionCombo(c); },
         Conv(DeviceFunctionText), Written::kNone, 88, "01 - Embedded - Single Tone", 1,
         "90 - Alert 90 (Custom)", 90},
        {"DeviceFunction all flags",
         [](QComboBox* c) { LoadDeviceFunctionCombo(c, 0, 1, 99, true, true, false); },
         Conv(DeviceFunctionText), Written::kNone, 93, "01 - Embedded - Single Tone", 1,
         "99 - Device Activation", 99},
        {"ActivationAction", [](QComboBox* c) { LoadActivationActionCombo(c); },
         Conv(ActivationActionText), Written::kDecimal, 3, "Activate", 1, "Deactivate", 3},

        // Radio and transmission lists.
        {"RxBaud", [](QComboBox* c) { LoadRxBaudCombo(c); }, Conv(PagerBaudText), Written::kDecimal,
         2, "512", 5, "1200", 1},
        {"Deviation 3-5", [](QComboBox* c) { LoadDeviationCombo(c, 3, 5); }, Conv(DeviationText),
         Written::kDecimal, 3, kPlusMinus + " 1.5 kHz", 3, kPlusMinus + " 2.5 kHz", 5},
        {"Deviation 1-9", [](QComboBox* c) { LoadDeviationCombo(c, 1, 9); }, Conv(DeviationText),
         Written::kDecimal, 9, kPlusMinus + " 0.5 kHz", 1, kPlusMinus + " 4.5 kHz", 9},
        {"Squelch", [](QComboBox* c) { LoadSquelchCombo(c); }, Conv(SquelchText), Written::kDecimal,
         10, "0", 0, "9", 9},
        {"LowMedHigh", [](QComboBox* c) { LoadLowMedHighCombo(c); }, Conv(LowMedHighText),
         Written::kDecimal, 9, "1 - Low", 1, "9 - High", 9},
        {"IfBandwidth", [](QComboBox* c) { LoadIfBandwidthCombo(c); }, Conv(IfBandwidthText),
         Written::kDecimal, 3, "12.50 kHz", 0, "25.00 kHz", 2},
        {"ClockSync",
         [](QComboBox* c) { LoadClockSyncCombo(c); },
         {},
         Written::kNone,
         4,
         "15 Seconds after Top of the Minute",
         0,
         "Top of the Minute",
         3},

        // General setting lists.
        {"OffOn", [](QComboBox* c) { LoadOffOnCombo(c); }, Conv(OffOnText), Written::kDecimal, 2,
         "Off", 0, "On", 1},
        {"ZeroToNine", [](QComboBox* c) { LoadZeroToNineCombo(c); }, Conv(ZeroToNineText),
         Written::kDecimal, 10, "0", 0, "9", 9},
        {"ZeroToEight", [](QComboBox* c) { LoadZeroToEightCombo(c); }, Conv(ZeroToEightText),
         Written::kDecimal, 9, "0", 0, "8", 8},
        {"OffLowMedHigh", [](QComboBox* c) { LoadOffLowMedHighCombo(c); }, Conv(OffLowMedHighText),
         Written::kDecimal, 10, "0 - Off", 0, "9 - High", 9},
        {"NoneTo99", [](QComboBox* c) { LoadNoneTo99Combo(c); }, Conv(NoneTo99Text),
         Written::kTwoDigits, 100, "None", 0, "99", 99},
        {"DefaultOneToFour",
         [](QComboBox* c) { LoadDefaultOneToFourCombo(c, 0, true); },
         {},
         Written::kNone,
         5,
         "0 - Default",
         0,
         "4",
         4},

        // Message, button and device-model lists.
        {"ActivationPlan", [](QComboBox* c) { LoadActivationPlanCombo(c); },
         Conv(ActivationPlanText), Written::kDecimal, 10, "0 - Always Active", 0,
         "9 - Weekdays Only, 8AM-6PM", 9},
        {"Button", [](QComboBox* c) { LoadButtonCombo(c); }, Conv(ButtonText), Written::kDecimal, 7,
         "Button 1", 3, "Horizontal Position", 7},
        {"PagerClass",
         [](QComboBox* c) { LoadPagerClassCombo(c); },
         {},
         Written::kNone,
         2,
         "AlphaNumeric",
         0,
         "Numeric",
         0},
        {"ClockFamily",
         [](QComboBox* c) { LoadClockFamilyCombo(c); },
         {},
         Written::kNone,
         2,
         "JGxxxx",
         1,
         "JG-ZOB-xxxx",
         2},
        {"ClockType",
         [](QComboBox* c) { LoadClockTypeCombo(c); },
         {},
         Written::kNone,
         6,
         "Analog - Battery",
         1,
         "Digital - LCD",
         12},
        {"VoiceMemoryPartition",
         [](QComboBox* c) { LoadVoiceMemoryPartitionCombo(c); },
         {},
         Written::kNone,
         8,
         "00 (Not Supported)",
         0,
         "64 (8 Seconds Each / 8kbps)",
         64},
    };
    return cases;
}

// Walks every case in turn. It fills a combo that already holds one stray item, checks the size,
// selection and end entries, then converts each entry both ways.
TEST(OptionListsTest, EveryListLoadsAndConvertsBothWays) {
    for (const ListCase& list : Cases()) {
        SCOPED_TRACE(list.name);
        QComboBox combo;
        // A stray item with data 99 that the loader must remove. If it stayed, count would be one
        // too many and the first entry would be wrong.
        combo.addItem("left over", 99);
        list.load(&combo);

        // ASSERT rather than EXPECT: a wrong count ends the whole test, not just this list,
        // because the index checks below rely on count - 1 being a real item.
        ASSERT_EQ(combo.count(), list.count);
        // An empty combo reports -1 whatever selected says, so "coded 21 (empty)" expects -1.
        EXPECT_EQ(combo.currentIndex(), list.count ? list.selected : -1);
        // With no items there is no first or last entry to read.
        if (list.count == 0) continue;
        EXPECT_EQ(combo.itemText(0), list.firstText);
        EXPECT_EQ(combo.itemData(0).toInt(), list.firstCode);
        EXPECT_EQ(combo.itemText(list.count - 1), list.lastText);
        EXPECT_EQ(combo.itemData(list.count - 1).toInt(), list.lastCode);
        // The display page lists and the other lists without a converter are checked only for
        // size, selection and ends.
        if (!list.convert) continue;

        for (int i = 0; i < combo.count(); ++i) {
            const QString text = combo.itemText(i);
            const int code = combo.itemData(i).toInt();
            SCOPED_TRACE(text.toStdString());
            // For kTwoDigits, the item data is not expected to convert back to the item text. The
            // round trip below, through the written two-digit code, is checked instead.
            if (list.written != Written::kTwoDigits) {
                EXPECT_EQ(list.convert(code, true), text);
            }
            // The function lists convert codes only, so only the code-to-text check above applies
            // to them.
            if (list.written == Written::kNone) continue;
            const QString written = list.convert(text, false);
            EXPECT_EQ(written, ExpectedWritten(code, list.written));
            EXPECT_EQ(list.convert(written, true), text);
        }
    }
}

}  // namespace
