/*
 * Declares the LQT6655 gateway window once per run: its identity with tool bar and command
 * buttons, and its radio settings option list. Each is built on the first call in a function-local
 * static and returned by reference.
 */
#include "gateway/GatewayDecl.h"

const ProgrammerIdentity& GatewayIdentity() {
    // The lambda lets members set after the aggregate is built be filled in once, before any
    // caller sees the identity.
    static const ProgrammerIdentity identity = [] {
        // Seven of the eight tool bar commands also appear in commandButtons. cmdHelp does not,
        // and cmdReset appears only there, flagged false.
        ProgrammerIdentity id{"KX_GEN_LQT6655",
                              "LQT6655 Wireless Gateway",
                              215000,
                              11610,
                              17810,
                              13815,
                              {{"LQT6655", 1.00}},
                              {{"&Close    ", "cmdClose", "Close ", "Close"},
                               {"&Read    ", "cmdRead", "Read Settings ", "Search"},
                               {"&Program", "cmdProgram", "Program Settings ", "Update"},
                               {"Up&load   ", "cmdUpload",
                                "Upload Subscribers, Groups && Activations Data  ", "Upload"},
                               {"&Download", "cmdDownload",
                                "Download Subscribers, Groups && Activations Data  ", "Download"},
                               {"&Open     ", "cmdOpen",
                                "Open Subscribers, Groups && Activations from Disk  ", "Open"},
                               {"&Save As   ", "cmdSaveAs",
                                "Save Subscribers, Groups && Activations to Disk ", "Save"},
                               {"&Help   ", "cmdHelp", "Help and Instructions ", "Help"}},
                              {},
                              nullptr};
        id.service.resetWord = "?XF";
        id.service.alignmentFeature = 0;
        id.service.offersAlignment = false;
        id.service.offersTxTest = false;
        // The status label and bar inside the information strip (its own
        // coordinates), which the window moves when it fits the screen.
        id.status = {30, 255, 100, 3600, 3800, 7700, 3960};
        id.commandButtons = {{"cmdClose", true},  {"cmdRead", true},     {"cmdProgram", true},
                             {"cmdUpload", true}, {"cmdDownload", true}, {"cmdOpen", true},
                             {"cmdSaveAs", true}, {"cmdReset", false}};
        id.enter = EnterPolicy::TabEverywhere;
        id.enterTabCombos = {};
        id.channelConfirmationKept = false;
        return id;
    }();
    return identity;
}

const OptionListDecl& GatewayRadioList() {
    // Six rows numbered 1 to 6: a channel row, four combo rows each tied to its vocabulary, and
    // the RSSI display row.
    static const OptionListDecl list{
        "lvwWirelessSettingsOptions",
        ValueColumns(4.9, 3.7, 1.4),
        {ChannelRow(1, "Rx Channel"), ComboRow(2, "Rx Baud Rate", Vocabulary::RxBaud, 1),
         ComboRow(3, "Rx Deviation", Vocabulary::Deviation3To5, 2),
         ComboRow(4, "Rx Squelch Level", Vocabulary::Squelch, 0),
         ComboRow(5, "IF Bandwidth", Vocabulary::IfBandwidth, 0), [] {
             // Built in a lambda because check.never is set after construction, which the braced
             // row list cannot do inline.
             RowDecl r{6, "RSSI (dBm)", EditorKind::Display, Vocabulary::None, 0, 525, 5};
             r.check.never = true;
             return r;
         }()}};
    return list;
}
