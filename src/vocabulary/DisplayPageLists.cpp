/*
 * Holds the option lists of an alphanumeric display page and packs the chosen codes into one
 * parameter text. Each list is a static built on its first call, with entries in combo order
 * rather than code order. BuildDisplayParameters writes each code in turn: slice and timeout as
 * decimal numbers, effect and colour through DigitOrCharacter, and the font through FontCharacter,
 * whose offset depends on the alignment.
 */
#include "vocabulary/DisplayPageLists.h"

namespace vocab {

namespace {

// Alignment codes and the character value added to the font code for each.
constexpr int kCentred = 1;
constexpr int kRightAligned = 2;
constexpr int kCentredFontBase = 65;  // "A" to "J"
constexpr int kRightFontBase = 75;    // "K" to "T"

// Effect and colour: 0 to 9 as the digit, 65 and up as the character of that value.
QString DigitOrCharacter(int code) {
    // Codes 0 to 9 stay one digit; every other code, including a negative one, goes to
    // CharacterOfValue, so colour 65 is written as the character of value 65.
    return code >= 0 && code <= 9 ? QString::number(code) : CharacterOfValue(code);
}

QString FontCharacter(int font, int alignment) {
    // Centred adds the font to 65 and right adds it to 75, so font 3 centred is the character of
    // value 68 and font 3 right is the character of value 78.
    if (alignment == kCentred) return CharacterOfValue(kCentredFontBase + font);
    if (alignment == kRightAligned) return CharacterOfValue(kRightFontBase + font);
    return QString::number(font);  // left, and any alignment the list does not hold
}

}  // namespace

const QList<OptionEntry>& SlotEntries() {
    static const QList<OptionEntry> entries = NumberEntries(1, 99, 2, -1);
    return entries;
}

const QList<OptionEntry>& DisplaySliceEntries() {
    static const QList<OptionEntry> entries{
        {1, "5 Seconds"},  {2, "6 Seconds"},  {3, "7 Seconds"},  {4, "8 Seconds"}, {5, "9 Seconds"},
        {6, "10 Seconds"}, {7, "15 Seconds"}, {8, "20 Seconds"}, {9, "25 Seconds"}};
    return entries;
}

const QList<OptionEntry>& DisplayDurationEntries() {
    static const QList<OptionEntry> entries{{0, "Infinite"},   {1, "2 Minutes"},  {2, "5 Minutes"},
                                            {3, "8 Minutes"},  {4, "10 Minutes"}, {5, "15 Minutes"},
                                            {6, "20 Minutes"}, {7, "30 Minutes"}, {8, "45 Minutes"},
                                            {9, "60 Minutes"}};
    return entries;
}

const QList<OptionEntry>& DisplayColorEntries() {
    // Codes jump from 9 to 65; codes 65 to 88 reach CharacterOfValue through DigitOrCharacter
    // instead of being written as numbers.
    static const QList<OptionEntry> entries{{0, "High Red"},
                                            {1, "High Green"},
                                            {2, "High Green / High Red"},
                                            {3, "Low Red"},
                                            {4, "Low Green"},
                                            {5, "Low Red / High Green"},
                                            {6, "High Red / Low Green"},
                                            {7, "Rainbow"},
                                            {8, "Low Red / Low Green"},
                                            {9, "Mixed1"},
                                            {65, "Mixed2"},
                                            {66, "Mixed3"},
                                            {67, "Black"},
                                            {68, "High Blue"},
                                            {69, "Low Blue"},
                                            {70, "High Red / High Blue"},
                                            {71, "High Red / Low Blue"},
                                            {72, "Low Red / High Blue"},
                                            {73, "Low Red / Low Blue"},
                                            {74, "High Green / High Blue"},
                                            {75, "High Green / Low Blue"},
                                            {76, "Low Green / High Blue"},
                                            {77, "Low Green / Low Blue"},
                                            {78, "High Red / High Green / High Blue"},
                                            {79, "High Red / High Green / Low Blue"},
                                            {80, "High Red / Low Green / High Blue"},
                                            {81, "High Red / Low Green / Low Blue"},
                                            {82, "Low Red / High Green / High Blue"},
                                            {83, "Low Red / High Green / Low Blue"},
                                            {84, "Low Red / Low Green / High Blue"},
                                            {85, "Low Red / Low Green / Low Blue"},
                                            {86, "Mixed RGB Colors 1"},
                                            {87, "Mixed RGB Colors 2"},
                                            {88, "Mixed RGB Colors 3"}};
    return entries;
}

const QList<OptionEntry>& DisplayEffectEntries() {
    // Hold, code 1, comes before Rotate, code 0, so list position 0 selects Hold; positions and
    // codes differ here and in the font height list.
    static const QList<OptionEntry> entries{
        {1, "Hold"},       {0, "Rotate"},     {2, "Roll Down"},   {3, "Snow"},
        {4, "Roll Right"}, {5, "Roll Left"},  {6, "Roll Up"},     {7, "Flash"},
        {8, "Wipe Out"},   {9, "Inter Lock"}, {65, "Roll In"},    {66, "Roll Out"},
        {67, "Slide"},     {68, "Sparkle"},   {69, "Spray"},      {70, "Star Burst"},
        {71, "Switch"},    {72, "Twinkle"},   {73, "Wipe Down"},  {74, "Wipe Up"},
        {75, "Wipe In"},   {76, "Wipe Left"}, {77, "Wipe Right"}, {78, "Color Cycle"}};
    return entries;
}

const QList<OptionEntry>& DisplayFontHeightEntries() {
    static const QList<OptionEntry> entries{{0, "7 Dots Height"},
                                            {6, "7 Dots Height, Bold"},
                                            {1, "5 Dots Height"},
                                            {5, "5 Dots Height, Bold"},
                                            {9, "5 Dots Height, Bold, Wide"},
                                            {2, "10 Dots Height"},
                                            {7, "10 Dots Height, Bold"},
                                            {3, "15 Dots Height"},
                                            {8, "15 Dots Height, Bold"},
                                            {4, "24 Dots Height"}};
    return entries;
}

const QList<OptionEntry>& DisplayAlignmentEntries() {
    static const QList<OptionEntry> entries{{0, "Left"}, {1, "Center"}, {2, "Right"}};
    return entries;
}

}  // namespace vocab

QString BuildDisplayParameters(int slot, int slice, int timeout, int color, int effect, int font,
                               int alignment, bool clear, bool keep) {
    // clear is tested before keep, so with both set the slot text and "0" are returned; both early
    // returns ignore the remaining codes.
    const QString slotText = vocab::TwoDigits(slot);
    if (clear) return slotText + QLatin1Char('0');
    if (keep) return QStringLiteral("*");
    // Example: slot 5, slice 3, effect 1, colour 0, timeout 2, font 4, left alignment gives the
    // slot's two digits and then "31024". The result is seven characters only while slice and
    // timeout stay below 10.
    return slotText + QString::number(slice) + vocab::DigitOrCharacter(effect) +
           vocab::DigitOrCharacter(color) + QString::number(timeout) +
           vocab::FontCharacter(font, alignment);
}
