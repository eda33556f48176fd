/*
 * Declares the message board's four option lists and the layout of its LED display block. Most
 * rows are copied from the PA speaker's lists by their speaker row number and given the board's
 * own number, with storesOnLeave turned off. The General list adds a date row and a volume combo
 * wired to "?VT" and "PVT", and the LED list adds the standby display mode and buzzer combos.
 * MessageBoardOptionList builds all four lists once, on its first call, into a static array
 * indexed by MessageBoardList. BoardLedDisplayBlock likewise builds one static layout that maps
 * each block field to an LED row.
 */
#include "programmers/messageboard/MessageBoardRows.h"

#include "programmers/framework/jobs/LedDisplayBlock.h"
#include "programmers/paspeaker/PaSpeakerRows.h"
#include "vocabulary/LevelLists.h"

namespace {

using E = EditorKind;
using V = Vocabulary;

// "?VT" into "Speaker Volume": the level's text; anything but a number
// leaves the row empty.
QString VolumeFrom(const QString& v) {
    // The ok flag of toInt on the trimmed text decides: " 3 " passes the trimmed "3" on, while
    // "loud" or an empty reply returns an empty QString.
    bool number = false;
    v.trimmed().toInt(&number);
    return number ? DefaultLevelFourText(v.trimmed(), true) : QString();
}
QString VolumeTo(const QString& v) { return DefaultLevelFourText(v, false); }

// A row of the PA speaker's lists that the board shares, at its own place.
RowDecl SpeakerRow(int list, int speakerRow, int number) {
    // speakerRow is 1-based, so speaker row 1 is index 0. The caller must pass a row that exists
    // in that speaker list.
    RowDecl r = PaSpeakerOptionList(list).rows[static_cast<size_t>(speakerRow - 1)];
    r.number = number;
    // The board's copy never stores on leave, whatever the speaker's row sets.
    r.storesOnLeave = false;
    return r;
}

// The speaker row and the board number differ: LedRow(10, 6) puts the speaker's LED row 10 at
// board row 6.
RowDecl LedRow(int speakerRow, int number) { return SpeakerRow(kSpkLed, speakerRow, number); }

RowDecl WirelessRow(int speakerRow, int number) {
    return SpeakerRow(kSpkWireless, speakerRow, number);
}

// Row 1 has no editor; ReadMessageBoard fills it from the device clock before the other general
// rows are read.
OptionListDecl General() {
    return {"lvwGeneralOptions",
            ValueColumns(3.5, 5.5, 1),
            {RowDecl{1, "Date & Time", E::NotApplicable},
             WithWire(ComboRow(2, "Speaker Volume", V::DefaultLevelFour, 0, 1250),
                      {"?VT", 1, VolumeFrom, "PVT", VolumeTo}),
             SpeakerRow(kSpkGeneral, 3, 3), SpeakerRow(kSpkGeneral, 4, 4)}};
}

OptionListDecl Capcodes() {
    return {"lvwCapcodesOptions",
            CapcodeColumns(3.5, 1.5, 1.5, 1.5, 1.25, 1),
            {CapcodeRow(1, "Capcode 1"), CapcodeRow(2, "Capcode 2"), CapcodeRow(3, "Capcode 3"),
             CapcodeRow(4, "Capcode 4"), CapcodeRow(5, "Capcode 5"), CapcodeRow(6, "Capcode 6"),
             CapcodeRow(7, "Capcode 7"), CapcodeRow(8, "Capcode 8")}};
}

// The vector follows the board numbers 1 to 15, so the own rows fall at 11 (kBoardStandbyModeRow)
// and 15 (kBoardBuzzerRow). Board row 10 (kBoardStandbyMessageRow) is the speaker's row 8, and
// board row 6 is the speaker's row 10.
OptionListDecl Led() {
    return {"lvwLEDDisplayOptions",
            ValueColumns(4, 5, 1),
            {LedRow(1, 1), LedRow(2, 2), LedRow(3, 3), LedRow(4, 4), LedRow(5, 5), LedRow(10, 6),
             LedRow(11, 7), LedRow(6, 8), LedRow(9, 9), LedRow(8, 10),
             ComboRow(11, "Standby Message Display Mode", V::ClockFont, 0, 3000), LedRow(7, 12),
             LedRow(12, 13), LedRow(13, 14), [] {
                 // "0-No^!^1-Yes", nothing preselected.
                 RowDecl r = ComboRow(15, "Buzzer On", V::CodedList, -1, 1000);
                 // This ties the combo to kBoardBuzzerCodes, the same list ReadMessageBoard uses
                 // to turn the "?BUZ" digit into text.
                 r.codedList = kBoardBuzzerCodes;
                 return r;
             }()}};
}

// Speaker wireless rows 9 and 12 become board rows 5 and 6; the speaker's other wireless rows are
// left out.
OptionListDecl Wireless() {
    return {"lvwWirelessSettingsOptions",
            ValueColumns(4.9, 3.7, 1.4),
            {WirelessRow(1, 1), WirelessRow(2, 2), WirelessRow(3, 3), WirelessRow(4, 4),
             WirelessRow(9, 5), WirelessRow(12, 6)}};
}

}  // namespace

const OptionListDecl& MessageBoardOptionList(int list) {
    // Built on first use, after the PA speaker's lists they take rows from.
    static const OptionListDecl lists[] = {General(), Capcodes(), Led(), Wireless()};
    // list must be a MessageBoardList value from 0 to 3. The array holds exactly four lists and
    // the index is used as given.
    return lists[list];
}

const BlockLayout& BoardLedDisplayBlock() {
    // Each field names the LED row its part of the block decodes into; for example, the on-screen
    // time goes to row 14 and the font to row 2. Rows 10, 11 and 15 are absent because the reader
    // fills them from "?DM" and "?BUZ".
    static const BlockLayout block = LedDisplayLayout({.onScreenTime = 14,
                                                       .displayMode = 1,
                                                       .intensity = 4,
                                                       .flashMode = 9,
                                                       .font = 2,
                                                       .alignment = 3,
                                                       .rowLocation = 13,
                                                       .scrollSpeed = 5,
                                                       .preScroll = 6,
                                                       .postScroll = 7,
                                                       .clockFormat = 12,
                                                       .messageTimeout = 8},
                                                      20);
    return block;
}
