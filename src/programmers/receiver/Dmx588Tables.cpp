/*
 * Holds the data receiver's fixed tables and the rules for its device options word. The identity
 * and the box list are built once as function-local statics. ReceiverOptionSupported decides which
 * Operation Preferences boxes the receiver mode allows. ProgrammedOptionsWord combines the word
 * read with the box states into the word a programming run writes.
 */
#include "programmers/receiver/Dmx588Tables.h"

#include "vocabulary/ReceiverLists.h"

const ProgrammerIdentity& Dmx588Identity() {
    static const ProgrammerIdentity identity = [] {
        ProgrammerIdentity id{
            "KX_GEN_DMX588Programmer",
            "DMX-588 Data Receiver",
            108100,
            9100,
            15550,
            7450,
            {{"DMX-588", 1.00}},
            {{"&Close    ", "cmdClose", "Close", "Close"},
             {"&Read    ", "cmdRead", "Read ", "Download"},
             {"&Program", "cmdProgram", "Program ", "Update"},
             {"Alerts    ", "cmdCustomAlerts", "Custom Audio Alerts Programmer", "Audio"},
             {"&Help   ", "cmdHelp", "Help and Instructions ", "Help"}},
            {},
            "KX_GEN_CustomAlertsProgrammer"};
        id.service.resetWord = "?XF";
        // No transmitter: no alignment and no transmitter test.
        id.service.offersAlignment = false;
        id.service.offersTxTest = false;
        id.status = {6800, 210, 105, 5100, 5295, 3500, 5595};
        id.commandButtons = PagingWindowCommandButtons();
        // Enter moves on from every control but a combo box.
        id.enterTabCombos = {};
        // The channel frequencies are confirmed anew in every opening.
        id.channelConfirmationKept = false;
        return id;
    }();
    return identity;
}

// The sixth value is the box's row, so box 0 (caption 04) sits on row 3 and the rows read 01 to 05
// from the top, while each box index stays its bit number.
const std::vector<BitBoxDecl>& Dmx588OptionBoxes() {
    static const std::vector<BitBoxDecl> boxes{
        {0, "04 - Include Capcode with Data Output", {}, 0, 0, 3},
        {1, "05 - Include RSSI with Data Output", {}, 0, 0, 4},
        {2, "03 - Output Full Decoded Data", {}, 0, 0, 2},
        {3, "01 - Process Paging Activity Only in Specified Capcode Range", {}, 0, 0, 0},
        {4, "02 - Process Only Numeric Format Paging Activity", {}, 0, 0, 1},
        // Never shown: they keep the bits a read puts into them.
        {5, "N/A", {}, 0, 0, 5, {}, false},
        {6, "N/A", {}, 0, 0, 6, {}, false}};
    return boxes;
}

bool ReceiverOptionSupported(int index, const QString& receiverMode) {
    switch (index) {
        case 3:
            return true;
        case 0:
        case 1:
        case 2:
        case 4:
            // Mode text "0" is the data receiver mode; in any other mode only box 3 is allowed.
            return ReceiverModeText(receiverMode, false) == QLatin1String("0");
        default:
            return false;
    }
}

// Worked: w = 0x10F (monitoring) with box 3 checked gives 0x08 + 0x100 = 0x108; with boxes null it
// keeps only bit 3 of w, again 0x108. Not monitoring, boxes {1,0,1,1} give 0x0D and drop every bit
// of w; with boxes null w returns unchanged.
unsigned ProgrammedOptionsWord(unsigned w, const std::vector<bool>* boxes) {
    const bool monitoring = (w & kReceiverModeBit) != 0;
    unsigned v = 0;
    if (boxes) {
        if (monitoring) {
            v = boxes->size() > 3 && (*boxes)[3] ? kCapcodeRangeBit : 0;
        } else {
            // Only boxes 0-6 count, each adding its own distinct bit once, so the sum equals a
            // bitwise OR.
            for (size_t i = 0; i < boxes->size() && i < 7; ++i)
                if ((*boxes)[i]) v += 1u << i;
        }
    } else {
        v = monitoring ? (w & kCapcodeRangeBit) : w;
    }
    return monitoring ? v + kReceiverModeBit : v;
}
