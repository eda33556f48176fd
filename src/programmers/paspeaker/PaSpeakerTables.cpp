/*
 * Builds the PA speaker programmer's fixed tables on first use and returns references to them: its
 * identity (accepted model LQT30xx at 1.00, tool bar, two schedule menu entries, custom alerts
 * window), the Device Configuration boxes, the Operation Preferences boxes and the firmware
 * feature test. Each table is a function-local static, so it is built on the first call and every
 * later call returns the same object. Option boxes name configuration boxes by index, so both
 * vectors must keep their index order.
 */
#include "programmers/paspeaker/PaSpeakerTables.h"

#include <cmath>

const ProgrammerIdentity& PaSpeakerIdentity() {
    static const ProgrammerIdentity identity = [] {
        ProgrammerIdentity id{
            "KX_GEN_LQT30xxProgrammer",
            "LQT30xx PA Speaker",
            106700,
            9100,
            15550,
            11850,
            {{"LQT30xx", 1.00}},
            {{"&Close    ", "cmdClose", "Close", "Close"},
             {"&Read    ", "cmdRead", "Read ", "Download"},
             {"&Program", "cmdProgram", "Program ", "Update"},
             {"Alerts    ", "cmdCustomAlerts", "Custom Audio Alerts Programmer", "Audio"},
             {"Schedule", "cmdToneSchedule", "Tone && Bell Schedules", "Search", true},
             {"&Help   ", "cmdHelp", "Help and Instructions ", "Help"}},
            {{"&Weekly Tone && Bell Schedule", "KX_GEN_ToneSchedule", {{"LQT30xx", 1.00}}},
             {"&Calendar Tone && Bell Schedule",
              "KX_GEN_ToneScheduleCalendar",
              {{"LQT30xx", 1.00}}}},
            "KX_GEN_CustomAlertsProgrammer"};
        id.service.resetWord = "?XF";
        id.service.txTestNeedsBaud = true;
        // The alignment needs no feature; 1.106 aligns from -31 to +31.
        id.service.alignmentFeature = 0;
        id.service.wideAlignmentMinimum = 1.106;
        id.status = {11200, 225, 105, 5100, 5295, 3000, 5595};
        // The shared paging window buttons come first and cmdTx1Test is appended after them, so it
        // follows them in order.
        id.commandButtons = PagingWindowCommandButtons();
        id.commandButtons.push_back({"cmdTx1Test", false});
        // Combo boxes named here are ones Enter also moves on from; an empty list, as the data
        // receiver uses, leaves every combo box out.
        id.enterTabCombos = {"cmbAlertNumber", "cmbVisualIndicatorsColorRedValue",
                             "cmbVisualIndicatorsColorGreenValue",
                             "cmbVisualIndicatorsColorBlueValue"};
        id.channelConfirmationKept = false;
        return id;
    }();
    return identity;
}

// The fifth value is the column (0 left, 1 right) and the sixth the row within it, so box 6 opens
// the right column at row 0.
const std::vector<BitBoxDecl>& PaSpeakerConfigurationBoxes() {
    // Left column: 0-5; right column: 6-10. Boxes 2, 5 and 6 govern through
    // the option boxes and rows that need them.
    static const std::vector<BitBoxDecl> boxes{
        {0, "Visual Indicators", {}, 0, 0, 0, {{"lvwVisualIndicatorsOptions"}, {}}},
        {1, "Alphanumeric Display", {}, 0, 0, 1, {{"lvwLEDDisplayOptions"}, {}}},
        {2, "Tone && Bell Schedule", {}, 0, 0, 2},
        {3, "FM Radio Receiver", {}, 0, 0, 3, {{"lvwFMRadioOptions"}, {}}},
        {4, "2-Way Radio", {}, 0, 0, 4, {{}, {"lvwWirelessSettingsOptions"}}},
        {5, "Room Monitor", {}, 0, 0, 5},
        {6, "Supervision", {}, 0, 1, 0},
        {7, "Weather Alert", {}, 0, 1, 1},
        {8, "WIFI", {}, 0, 1, 2},
        {9, "Bluetooth", {}, 0, 1, 3},
        {10, "Ambient Sensor", {}, 0, 1, 4}};
    return boxes;
}

const std::vector<BitBoxDecl>& PaSpeakerOptionBoxes() {
    static const std::vector<BitBoxDecl> boxes{
        {0, "01 - Activate Visual Indicators with Speaker Activation", {{0}}, 0, 0, 0},
        {1, "02 - Disable Wireless Commands Monitoring During Execution", {}, 1.00, 0, 1},
        {2, "03 - Enable Calendar Tone && Bell Schedule", {{2}}, 1.00, 0, 2},
        {3, "04 - Enable Wireless Commands Monitoring During 2-Way Radio", {{4}}, 0, 0, 3}};
    return boxes;
}

bool PaSpeakerFeatureSupported(int feature, double version) {
    const long thousandths = std::lround(version * 1000.0);
    // Rounding to thousandths keeps binary fractions from failing the test: 1.03 * 1000 may come
    // out just under 1030 and lround makes it 1030. A version of 1.05 (1050) has feature 1 but not
    // 10.
    switch (feature) {
        case 1:
            return thousandths >= 1030;
        case 10:
            return thousandths >= 1060;
        default:
            return false;
    }
}
