/*
 * Describes the LED display block as a BlockLayout: its query and set words, its 17-character
 * length, the caller's ticks, and one field per setting. Each field ties a block position and
 * width to a list row, a converter from block characters, a character check and a converter back.
 * The From and To helpers fix the direction flag of each vocabulary lookup (true coming from the
 * block, false going to it), so that each one fits a converter slot.
 */
#include "programmers/framework/jobs/LedDisplayBlock.h"

#include "vocabulary/ClockDisplayLists.h"
#include "vocabulary/LedDisplayLists.h"

namespace {

// Block characters into rows and back.
QString DisplayTimeFrom(const QString& v) { return DisplayTimeText(v, true); }
QString LineLayoutFrom(const QString& v) { return LineLayoutText(v, true); }
QString LevelNineFrom(const QString& v) { return LevelNineText(v, true); }
QString SwitchFrom(const QString& v) { return SwitchText(v, true); }
QString FontFrom(const QString& v) { return DisplayFontText(v, true); }
QString AlignmentFrom(const QString& v) { return AlignmentText(v, true); }
QString PixelRowFrom(const QString& v) { return PixelRowText(v, true); }
QString LevelNineAltFrom(const QString& v) { return LevelNineAltText(v, true); }
QString NoneToNineFrom(const QString& v) { return NoneToNineText(v, true); }
QString NoneToNineAltFrom(const QString& v) { return NoneToNineAltText(v, true); }
QString ClockFormatFrom(const QString& v) { return ClockFormatText(v, true); }
// The timeout takes no vocabulary lookup: it comes in as received and goes out only trimmed.
QString TimeoutFrom(const QString& v) { return v; }
QString DisplayTimeTo(const QString& v) { return DisplayTimeText(v, false); }
QString LineLayoutTo(const QString& v) { return LineLayoutText(v, false); }
QString LevelNineTo(const QString& v) { return LevelNineText(v, false); }
QString SwitchTo(const QString& v) { return SwitchText(v, false); }
QString FontTo(const QString& v) { return DisplayFontText(v, false); }
QString AlignmentTo(const QString& v) { return AlignmentText(v, false); }
QString PixelRowTo(const QString& v) { return PixelRowText(v, false); }
QString LevelNineAltTo(const QString& v) { return LevelNineAltText(v, false); }
QString NoneToNineTo(const QString& v) { return NoneToNineText(v, false); }
QString NoneToNineAltTo(const QString& v) { return NoneToNineAltText(v, false); }
QString ClockFormatTo(const QString& v) { return ClockFormatText(v, false); }
QString TimeoutTo(const QString& v) { return v.trimmed(); }

}  // namespace

// The row numbers come from the caller, so the same layout serves any LED list whose rows are
// given in `r`.
BlockLayout LedDisplayLayout(const LedBlockRows& r, int ticks) {
    using F = FieldCheck;
    // Positions count from 1, and the last field starts at 13 with width 5, so it ends at 17, the
    // block length. Position 3 has no field. Level and delay settings use the Digit check, the
    // timeout uses Number, and the rest accept any character.
    return BlockLayout{"?CE",
                       "PCE",
                       17,
                       ticks,
                       {{1, 1, r.onScreenTime, DisplayTimeFrom, F::Any, DisplayTimeTo},
                        {2, 1, r.displayMode, LineLayoutFrom, F::Any, LineLayoutTo},
                        {4, 1, r.intensity, LevelNineFrom, F::Digit, LevelNineTo},
                        {5, 1, r.flashMode, SwitchFrom, F::Digit, SwitchTo},
                        {6, 1, r.font, FontFrom, F::Any, FontTo},
                        {7, 1, r.alignment, AlignmentFrom, F::Digit, AlignmentTo},
                        {8, 1, r.rowLocation, PixelRowFrom, F::Digit, PixelRowTo},
                        {9, 1, r.scrollSpeed, LevelNineAltFrom, F::Digit, LevelNineAltTo},
                        {10, 1, r.preScroll, NoneToNineFrom, F::Digit, NoneToNineTo},
                        {11, 1, r.postScroll, NoneToNineAltFrom, F::Digit, NoneToNineAltTo},
                        {12, 1, r.clockFormat, ClockFormatFrom, F::Any, ClockFormatTo},
                        {13, 5, r.messageTimeout, TimeoutFrom, F::Number, TimeoutTo}}};
}
