/*
 * Holds the table of which window controls each transmitter mode opens, and under which
 * conditions, plus two mode checks that the window applies alongside the table.
 */
#include "programmers/transmitter/TransmitterFieldStates.h"

namespace transmitter {

// Each row gives its controls, their label (nullptr for none), one condition string per mode
// column and the row's frame group. An empty string closes the control in that mode and "y" opens
// it.
const FieldStateTable& FieldStates() {
    // Columns: modes 1, 2, 3 (KR858-xx), 11, 12, 13, 14 (MZKD-xx).
    const char* n = "newer";
    const char* nr = "newer|repeater";
    const char* ns = "newer+service";
    const char* nsr = "newer+service|repeater";
    const char* y = "y";
    const char* c = "";
    // The column order must match the mode list in the first member. For example, the fourth entry
    // of every row belongs to mode 11.
    static const FieldStateTable table{
        {1, 2, 3, 11, 12, 13, 14},
        {
            {{"cmbTxConfigurationMode"}, "lblTxConfigurationMode", {y, y, y, y, y, y, y}, 0},
            {{"txtTxFrequency"}, "lblTxFrequency", {n, n, n, nr, n, n, n}, kTxGroup},
            {{"cmbTxPower"}, "lblTxPower", {n, n, n, nr, n, n, n}, kTxGroup},
            {{"cmbTxDeviation"}, "lblTxDeviation", {n, n, n, nr, n, n, n}, kTxGroup},
            {{"cmbTxIFBandwidth"}, "lblTxIFBandwidth", {ns, ns, ns, nsr, ns, ns, ns}, kTxGroup},
            {{"txtTxPLTone"}, "lblTxPLTone", {n, n, n, n, n, n, n}, kTxGroup},
            {{"cmbTxTimeout"}, "lblTxTimeout", {y, y, y, y, y, y, y}, kTxGroup},
            {{"chkTxListenBeforeTransmit"}, nullptr, {n, c, n, n, c, n, c}, kTxGroup},
            {{"cmbTxPolarity"}, "lblTxPolarity", {c, c, y, y, y, y, y}, kTxGroup},
            {{"cmbTxMode"}, "lblTxMode", {c, c, c, n, n, n, c}, kTxGroup},
            {{"cmbTxType"}, "lblTxType", {c, c, c, n, c, c, c}, kTxGroup},
            {{"cmbTxBaudRate"}, "lblTxBaudRate", {c, c, c, y, c, y, c}, kTxGroup},
            {{"cmdTxEdit"}, nullptr, {c, c, c, c, c, c, c}, kTxGroup},
            {{"fraRxSettings"}, nullptr, {c, y, c, y, y, y, y}, kRxGroup},
            {{"txtRxFrequency"}, "lblRxFrequency", {c, y, c, y, y, y, y}, kRxGroup},
            {{"cmbRxDeviation"}, "lblRxDeviation", {c, y, c, y, y, y, y}, kRxGroup},
            {{"cmbRxIFBandwidth"}, "lblRxIFBandwidth", {c, y, c, y, y, y, y}, kRxGroup},
            {{"txtRxPLTone"}, "lblRxPLTone", {c, n, c, n, n, n, n}, kRxGroup},
            {{"cmbRxMode"}, "lblRxMode", {c, n, c, n, n, n, c}, kRxGroup},
            {{"cmbRxType"}, "lblRxType", {c, c, c, y, c, y, c}, kRxGroup},
            {{"cmbRxBaudRate"}, "lblRxBaudRate", {c, c, c, y, c, y, c}, kRxGroup},
            {{"cmbRxPolarity"}, "lblRxPolarity", {c, c, c, y, c, y, c}, kRxGroup},
            {{"cmbRxSquelchLevel"}, "lblRxSquelchLevel", {c, y, c, y, y, y, y}, kRxGroup},
            {{"txtRx1RSSI"}, "lblRx1RSSI", {c, y, c, y, y, y, y}, kRxGroup, true},
            {{"chkRxCapcodeRange", "txtCapcode_0", "txtCapcode_1"},
             "lblRxCapcodeRange",
             {c, c, c, y, c, c, c},
             kRxGroup,
             true},
            {{"cmdSecondaryFrequencies"}, nullptr, {c, c, c, y, c, y, c}, kRxGroup},
            {{"cmdRxEdit"}, nullptr, {c, c, c, c, c, c, c}, kRxGroup},
            {{"fraRxOptions"}, nullptr, {c, c, c, y, y, y, c}, kOptionsGroup},
            {{"cmbDelayedActivation"},
             "lblDelayedActivation",
             {c, c, c, y, c, c, c},
             kOptionsGroup},
            {{"chkIgnoreRepeaters"}, nullptr, {c, c, c, y, c, y, c}, kOptionsGroup},
            {{"cmbIntercomRepeaterID"},
             "lblIntercomRepeaterID",
             {c, c, c, c, y, c, c},
             kOptionsGroup},
            {{"cmbClockSyncSlot"}, "lblClockSyncSlot", {c, c, c, c, c, y, c}, kOptionsGroup},
        }};
    return table;
}

// Only modes 11 and 13 keep them. These are the same columns where the table opens
// cmdSecondaryFrequencies.
bool KeepsSecondaryFrequencies(int mode) { return mode == 11 || mode == 13; }

// True only for mode 11 with a repeater connected and without newer firmware. In the table, mode
// 11's Tx frequency row reads "newer|repeater", so a repeater alone opens the field.
bool TxFrequencyStaysGrey(int mode, bool newer, bool repeater) {
    return mode == 11 && repeater && !newer;
}

}  // namespace transmitter
