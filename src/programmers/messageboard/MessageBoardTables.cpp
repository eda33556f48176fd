/*
 * Holds the message board's fixed tables: its programmer identity and the bit boxes of its two
 * frames. The identity covers the window name and caption, the accepted model, the PA speaker's
 * tool bar, two schedule menu entries and the service settings. Each table is built once into a
 * function-local static and returned by reference. The two Shown functions pick the visible box
 * indexes; hidden "N/A" boxes still take their place and bit in the vectors.
 */
#include "programmers/messageboard/MessageBoardTables.h"

#include "programmers/paspeaker/PaSpeakerTables.h"

const ProgrammerIdentity& MessageBoardIdentity() {
    // An immediately called lambda lets the service, status and button fields be set after the
    // aggregate initializer has filled the rest.
    static const ProgrammerIdentity identity = [] {
        ProgrammerIdentity id{
            "KX_GEN_LQT80xxProgrammer",
            "LQT80xx Message Board",
            108100,
            9100,
            15550,
            11420,
            {{"LQT805x", 1.00}},
            // The PA speaker's tool bar.
            PaSpeakerIdentity().toolbar,
            {{"&Weekly Tone && Bell Schedule", "KX_GEN_ToneSchedule", {{"LQT805x", 1.00}}},
             {"&Calendar Tone && Bell Schedule",
              "KX_GEN_ToneScheduleCalendar",
              {{"LQT805x", 1.00}}}},
            "KX_GEN_CustomAlertsProgrammer"};
        // The reset command of the service view is "?XF".
        id.service.resetWord = "?XF";
        // The alignment needs no feature; values of 10 and more from 1.53.
        id.service.alignmentFeature = 0;
        id.service.wideAlignmentMinimum = 1.53;
        // Neither the alignment nor Test Tx is offered in the service view.
        id.service.offersAlignment = false;
        id.service.offersTxTest = false;
        id.status = {10770, 225, 105, 5100, 5295, 3000, 5595};
        id.commandButtons = PagingWindowCommandButtons();
        id.channelConfirmationKept = false;
        return id;
    }();
    return identity;
}

// Eight boxes, indexes 0 to 7. Only boxes 0 and 1 have real captions.
const std::vector<BitBoxDecl>& MessageBoardConfigurationBoxes() {
    static const std::vector<BitBoxDecl> boxes{
        {0, "PA Speaker", {}, 0, 0, 0}, {1, "Tone && Bell Schedule", {}, 0, 1, 0},
        {2, "N/A", {}, 0, 0, 1},        {3, "N/A", {}, 0, 1, 1},
        {4, "N/A", {}, 0, 0, 1},        {5, "N/A", {}, 0, 1, 1},
        {6, "N/A", {}, 0, 0, 1},        {7, "N/A", {}, 0, 1, 1}};
    return boxes;
}

const std::vector<BitBoxDecl>& MessageBoardOptionBoxes() {
    // Shown in the order 0, 1, 6; box 1 needs "Tone && Bell Schedule".
    static const std::vector<BitBoxDecl> boxes{
        {0, "01 - Disable Wireless Commands Monitoring During Execution", {}, 1.00, 0, 0},
        {1, "02 - Enable Calendar Tone && Bell Schedule", {{1}}, 1.00, 0, 1},
        {2, "N/A", {}, 0, 0, 0},
        {3, "N/A", {}, 0, 0, 0},
        {4, "N/A", {}, 0, 0, 0},
        {5, "N/A", {}, 0, 0, 0},
        {6,
         "03 - Add Julian Day to Clock Display (Clock Time Format 3 && 15 only)",
         {},
         1.52,
         0,
         2}};
    return boxes;
}

// Configuration boxes 2 to 7 are never shown.
bool MessageBoardConfigurationBoxShown(int index) { return index == 0 || index == 1; }

bool MessageBoardOptionBoxShown(int index) { return index == 0 || index == 1 || index == 6; }
