/*
 * Builds the PA controller's fixed tables once each, on first call, as function-local statics
 * whose references stay valid for the rest of the program. The tables are the programmer identity
 * and the two check box tables for Device Configuration and Operation Preferences. The identity
 * holds the accepted models with their minimum versions, the tool bar entries and the schedule
 * menu with each entry's per-model minimum versions.
 */
#include "programmers/pacontroller/PaControllerTables.h"

const ProgrammerIdentity& PaControllerIdentity() {
    // A lambda fills the aggregate and then adjusts it, which a plain braced initializer could not
    // do.
    static const ProgrammerIdentity identity = [] {
        ProgrammerIdentity id{
            "KX_GEN_LQT33xxProgrammer",
            "LQT33xx PA Controller",
            106100,
            8595,
            15050,
            11050,
            {{"LQT3355", 3.18}, {"LQT3385", 4.00}},
            {{"&Close    ", "cmdClose", "Close", "Close"},
             {"&Read    ", "cmdRead", "Read ", "Download"},
             {"&Program", "cmdProgram", "Program ", "Update"},
             {"Alerts    ", "cmdCustomAlerts", "Custom Audio Alerts Programmer", "Audio"},
             {"Schedule", "cmdToneSchedule", "Tone && Bell Schedules", "Search", true},
             {"&Help   ", "cmdHelp", "Help and Instructions ", "Help"}},
            {{"&Weekly Tone && Bell Schedule",
              "KX_GEN_ToneSchedule",
              {{"LQT3355", 3.18}, {"LQT3385", 4.00}}},
             {"&Calendar Tone && Bell Schedule",
              "KX_GEN_ToneScheduleCalendar",
              {{"LQT3355", 4.17}, {"LQT3385", 4.17}}}},
            "KX_GEN_CustomAlertsProgrammer"};
        // The command buttons come from the shared paging window set, assigned after the aggregate
        // is built.
        id.commandButtons = PagingWindowCommandButtons();
        return id;
    }();
    return identity;
}

// Each entry holds the box index, its caption, an empty need list and a zero minimum version, then
// column and position as the comment below spells out. For example, box 11 sits at column 0,
// position 4.
const std::vector<BitBoxDecl>& PaConfigurationBoxes() {
    // Left column top to bottom: 0, 1, 2, 3, 11, 9, 5; right: 8, 7, 6, 10, 4.
    static const std::vector<BitBoxDecl> boxes{
        {0, "Speaker Channel 1", {}, 0, 0, 0},        {1, "Speaker Channel 2", {}, 0, 0, 1},
        {2, "Controlled Output 1", {}, 0, 0, 2},      {3, "Controlled Output 2", {}, 0, 0, 3},
        {4, "Solar Power Mode", {}, 0, 1, 4},         {5, "2-Way Intercom", {}, 0, 0, 6},
        {6, "2-Way Radio / Scan Freq.", {}, 0, 1, 2}, {7, "Tone && Bell Schedule", {}, 0, 1, 1},
        {8, "Secondary Transceiver", {}, 0, 1, 0},    {9, "Dry-Contact Closure", {}, 0, 0, 5},
        {10, "FM Radio Receiver", {}, 0, 1, 3},       {11, "Line Level Audio", {}, 0, 0, 4}};
    return boxes;
}

// The third field lists groups of configuration box indexes the option depends on (option 6 names
// box 5 and box 8). The fourth is the minimum firmware (4.05 for box 2). The last is the row,
// which equals the caption number minus one: box 2, captioned 09, sits in row 8.
const std::vector<BitBoxDecl>& PaOptionBoxes() {
    // One column in the order of the caption numbers (the line).
    static const std::vector<BitBoxDecl> boxes{
        {0,
         "01 - Activate Dry-Contact Closure with Controlled Output Activation",
         {{9}, {2, 3}},
         0,
         0,
         0},
        {1,
         "02 - Activate Dry-Contact Closure with Speaker Channel Activation",
         {{9}, {0, 1}},
         0,
         0,
         1},
        {2,
         "09 - Enable Intercom Station ID Playback on 2-Way Radio (Alert 11)",
         {{5}},
         4.05,
         0,
         8},
        {3, "06 - Disable Incoming Call Tone on Intercom Auto Answer Mode", {{5}}, 4.05, 0, 5},
        {4, "03 - Activate Controlled Output with Speaker Channel Activation", {{2, 3}}, 0, 0, 2},
        {5, "05 - Enable Intercom Auto Answer Mode", {{5}}, 0, 0, 4},
        {6, "07 - Enable Intercom Hands Free / Full Duplex Mode", {{5}, {8}}, 0, 0, 6},
        {7, "11 - Disable Wireless Commands Monitoring During Execution", {}, 4.05, 0, 10},
        {8, "04 - Disable Dry-Contact Closure During Audio Pauses / Repeats", {{9, 11}}, 0, 0, 3},
        {9, "08 - Enable Intercom Station to Station 2-Way Communication", {{5}}, 4.05, 0, 7},
        {10, "12 - Enable Wireless Commands Monitoring During 2-Way Radio", {{6}}, 0, 0, 11},
        {11, "13 - Enable Calendar Tone && Bell Schedule", {{7}}, 4.17, 0, 12},
        {12, "10 - Enable Intercom Station to PA Speaker Announcement Mode", {{5}}, 4.05, 0, 9},
        {13, "14 - Force LQT330x Intercom Wall Station Configuration", {{5}}, 4.22, 0, 13},
        {14,
         "15 - Enable Intercom Station Custom Incoming Call Tone (Alert 11)",
         {{5}},
         4.27,
         0,
         14},
        {15, "16 - Enable Controlled Output Continuous Operation", {{2, 3}}, 5.12, 0, 15}};
    return boxes;
}
