/*
 * Builds the intercom station's fixed declarations on first use and hands out references to them.
 * These are the programmer identity (window name, accepted model with its version, tool bar,
 * schedule menu, service words, status layout and command buttons) and the two bit-box tables for
 * Device Configuration and Operation Preferences. Each getter holds a function-local static, so
 * its data is built once and the reference it returns stays valid for the rest of the run. The
 * window layout depends on that, because it keeps pointers to these vectors.
 */
#include "programmers/intercom/IntercomTables.h"

const ProgrammerIdentity& IntercomIdentity() {
    // The lambda that is invoked at once lets the aggregate be built first. The fields it does not
    // set are then adjusted inside the same one-time static initialisation.
    static const ProgrammerIdentity identity = [] {
        ProgrammerIdentity id{
            "KX_GEN_LQT36xxProgrammer",
            "LQT36xx Intercom Station",
            106800,
            8595,
            15050,
            11865,
            {{"LQT36xx", 1.03}},
            {{"&Close    ", "cmdClose", "Close", "Close"},
             {"&Read    ", "cmdRead", "Read ", "Download"},
             {"&Program", "cmdProgram", "Program ", "Update"},
             {"", nullptr, "", nullptr},
             {"Alerts    ", "cmdCustomAlerts", "Custom Audio Alerts Programmer", "Audio"},
             {"&Schedule", "cmdToneSchedule", "Tone && Bell Schedules", "Search", true},
             {"&Help   ", "cmdHelp", "Help and Instructions ", "Help"}},
            {{"&Weekly Tone && Bell Schedule", "KX_GEN_ToneSchedule", {{"LQT36xx", 1.03}}},
             {"&Calendar Tone && Bell Schedule",
              "KX_GEN_ToneScheduleCalendar",
              {{"LQT36xx", 1.03}}}},
            "KX_GEN_CustomAlertsProgrammer"};
        // The station keeps the schedule menu but offers none of it.
        id.schedulesOffered = false;
        id.service.resetWord = "?XF";
        // The alignment needs no feature; 1.068 aligns from -31 to +31. The
        // station answers "?FO" within 40 ticks, and within 60 after "PFO";
        // a silent second answer is reported.
        id.service.alignmentFeature = 0;
        id.service.wideAlignmentMinimum = 1.068;
        id.service.alignmentQueryTicks = 40;
        id.service.alignmentRequeryTicks = 60;
        id.service.requerySilenceMessage = true;
        id.service.txTestNeedsBaud = true;
        id.status = {11200, 225, 105, 5100, 5295, 3000, 5595};
        // Starts from the paging window's shared command buttons and adds cmdTx1Test. The intercom
        // window hides that button in LoadDeviceControls and shows it again only in
        // ShowConfigurationControls.
        id.commandButtons = PagingWindowCommandButtons();
        id.commandButtons.push_back({"cmdTx1Test", false});
        id.channelConfirmationKept = false;
        return id;
    }();
    return identity;
}

// The FM Radio box names lvwFMRadioOptions and the 2-Way Radio box names
// lvwWirelessSettingsOptions, each in a different slot of the trailing pair. At Program, the FM
// list is checked against box 1 through kFmRadioReceiver.
const std::vector<BitBoxDecl>& IntercomConfigurationBoxes() {
    // Boxes 0-3 one below the other; 4-11 hidden, kept for the mask.
    static const std::vector<BitBoxDecl> boxes{
        {0, "LCD Display", {}, 0, 0, 0},
        {1, "FM Radio Receiver", {}, 0, 0, 1, {{"lvwFMRadioOptions"}, {}}},
        {2, "2-Way Radio", {}, 0, 0, 2, {{}, {"lvwWirelessSettingsOptions"}}},
        {3, "Hands Free", {}, 0, 0, 3},
        {4, "Supervision", {}, 0, 0, 4, {}, false},
        {5, "Tone && Bell Schedule", {}, 0, 0, 5, {}, false},
        {6, "N/A", {}, 0, 0, 6, {}, false},
        {7, "N/A", {}, 0, 0, 7, {}, false},
        {8, "N/A", {}, 0, 0, 8, {}, false},
        {9, "N/A", {}, 0, 0, 9, {}, false},
        {10, "N/A", {}, 0, 0, 10, {}, false},
        {11, "N/A", {}, 0, 0, 11, {}, false}};
    return boxes;
}

// The index is the box's bit, and the label number is the index plus one (box 7 is "08"). Boxes
// 9-12 carry 1.04, which the header calls minimum firmware, and boxes 11 and 12 also carry {{0}}.
// Box 7 governs the directory and zone lists and box 8 the zone list. The Program checks read
// boxes 7 and 8 to decide whether those lists are validated.
const std::vector<BitBoxDecl>& IntercomOptionBoxes() {
    static const std::vector<BitBoxDecl> boxes{
        {0, "01 - Enable Hands Free / Full Duplex Mode", {}, 0, 0, 0},
        {1, "02 - Enable Auto Answer Mode", {}, 0, 0, 1},
        {2, "03 - Disable Incoming Call Tone on Auto Answer Mode", {}, 0, 0, 2},
        {3, "04 - Disable Wireless Commands Monitoring During Execution", {}, 0, 0, 3},
        {4, "05 - Enable Custom Incoming Call Tone (Alert 11)", {}, 0, 0, 4},
        {5, "06 - Enable Custom Incoming Call Tone (Alert 11) with Auto Answer", {}, 0, 0, 5},
        {6, "07 - Enable 2-Way Radio Custom Incoming Call Tone (Alert 12)", {}, 0, 0, 6},
        {7,
         "08 - Enable Station to Station 2-Way Communication",
         {},
         0,
         0,
         7,
         {{"lvwStationsDirectoryOptions", "lvwZoneCapcodesOptions"}, {}}},
        {8,
         "09 - Enable Station to PA Speaker Announcement Mode",
         {},
         0,
         0,
         8,
         {{"lvwZoneCapcodesOptions"}, {}}},
        {9, "10 - Enable Handset Mode", {}, 1.04, 0, 9},
        {10, "11 - Enable External Speaker", {}, 1.04, 0, 10},
        {11, "12 - Enable Pre-Programmed Messages PA Speaker Announcements", {{0}}, 1.04, 0, 11},
        {12, "13 - Enable Intercom Communication with Base Station", {{0}}, 1.04, 0, 12}};
    return boxes;
}
