/*
 * Holds the two lists of the legacy PA controller window as data. Each list is built once in a
 * function-local static on its first call and returned by reference for the rest of the run. The
 * option rows are numbered 1 to 8, in the order of the LegacyPaOptionRow values.
 */
#include "programmers/legacy_pa_controller/LegacyPaLists.h"

const OptionListDecl& LegacyPaOptionList() {
    using V = Vocabulary;
    // The row numbers must stay equal to the LegacyPaOptionRow values, because the read and the
    // programming run reach the rows through those numbers.
    static const OptionListDecl list{
        "lvwProgrammableOptions",
        ValueColumns(3.5, 5.5, 1),
        {RowDecl{kLegacyDateTime, "Date & Time"},
         ComboRow(kLegacyRxBaud, "Rx Baud Rate", V::RxBaud, 1),
         ComboRow(kLegacyDeviation, "Rx Deviation", V::Deviation3To5, 2),
         ComboRow(kLegacySquelch, "Squelch Level", V::Squelch, 0),
         ComboRow(kLegacyRepeaterId, "Intercom Repeater ID", V::NoneTo99, 0),
         ComboRow(kLegacySecurityMode, "Security Mode", V::OffOn, 0),
         ComboRow(kLegacyOperationMode, "Operation Mode", V::ZeroToNine, 0),
         ComboRow(kLegacyNoiseLevel, "Ambient Noise Level", V::OffLowMedHigh, 5)}};
    return list;
}

const OptionListDecl& LegacyPaCapcodeList() {
    // Eight capcode rows, numbered 1 to 8, with the same six-column layout for each row.
    static const OptionListDecl list{
        "lvwProgrammableCapcodes",
        CapcodeColumns(3.5, 1.5, 1.5, 1.5, 1.25, 1),
        {CapcodeRow(1, "Capcode 1"), CapcodeRow(2, "Capcode 2"), CapcodeRow(3, "Capcode 3"),
         CapcodeRow(4, "Capcode 4"), CapcodeRow(5, "Capcode 5"), CapcodeRow(6, "Capcode 6"),
         CapcodeRow(7, "Capcode 7"), CapcodeRow(8, "Capcode 8")},
        true};  // a read empties every cell, "Auto Inc." and "Inc. by" too
    return list;
}
