#pragma once

#include <QString>
#include <vector>

// What a programmer window is: its name, caption, help context, sizes (twips),
// the models it accepts and its tool bar. Plain data, one table per device.

// One tool-bar button: caption as stored (trailing blanks kept), the key that
// names the command button it runs, the tool tip and the image key in the main
// window's image lists. A row without a key is a spacer.
struct ToolbarButtonDecl {
    const char* caption;
    const char* key;
    const char* tip;
    const char* image;
    bool dropDown = false;
};

// An accepted model and its lowest firmware version.
struct AcceptedModel {
    const char* model;
    double minimumVersion;
};

// A tone and bell schedule the window's schedule menu opens, with the models
// (and minimum firmware) the schedule window accepts.
struct ScheduleMenuItem {
    const char* caption;
    const char* window;
    std::vector<AcceptedModel> accepted;
};

// The production controls' words and limits of a device family.
struct ServiceSpec {
    const char* resetWord = "?XR";
    // "&Test Tx" sends nothing while the transmitter baud row is empty (else
    // the empty row tests at the default rate).
    bool txTestNeedsBaud = false;
    int alignmentFeature = 6;            // firmware feature of the alignment (0: none)
    double wideAlignmentMinimum = 5.48;  // firmware for alignments of 10 and more
    const char* alignmentQuery = "?FO";
    int alignmentQueryTicks = 20;
    int stepTicks = 40;  // "OC+" / "OC-"
    // The service view shows the transmitter alignment controls and the
    // transmitter test button; a device without a transmitter has neither.
    bool offersAlignment = true;
    bool offersTxTest = true;
    // The wait of the second alignment query, after "PFO" (0: the first's).
    int alignmentRequeryTicks = 0;
    // A silent second alignment query shows the communication message.
    bool requerySilenceMessage = false;
    // The alignment button's caption while no carrier test runs.
    const char* alignIdleCaption = "&Align";
    // The alignment writes the box's value ("PFO") before the carrier test;
    // without it the device's own value is read into the up-down box.
    bool alignmentWritesValue = true;
    // The shown alignment value has two digits ("+03"); else one ("+3").
    bool alignmentTwoDigits = true;
};

// Where the status label and the progress bar sit under the details panel
// (twips). The progress bar's width in the advanced view is the window width
// less `progressMargin`.
struct StatusPlaces {
    int top = 10400;
    int height = 225;
    int infoLeft = 100;
    int infoWidth = 5100;
    int progressLeft = 5300;
    int progressWidth = 3000;
    int progressMargin = 5595;
};

// A command button EnableCommandButtons sets, and whether a tool-bar button
// of the same key copies its state.
struct CommandButtonDecl {
    const char* name;
    bool onToolbar;
};

// The command buttons of the paging-family list windows (PA controller and
// those built like it): the tool-bar commands, Reset and the two tests.
inline std::vector<CommandButtonDecl> PagingWindowCommandButtons() {
    return {{"cmdClose", true},        {"cmdRead", true},
            {"cmdProgram", true},      {"cmdCustomAlerts", true},
            {"cmdToneSchedule", true}, {"cmdReset", false},
            {"cmdTest", false},        {"cmdSupervisionTest", false}};
}

// The form windows' tool bar (Close, Read, Program, Help) and the command
// buttons their EnableCommandButtons sets.
inline std::vector<ToolbarButtonDecl> FormWindowToolbar() {
    return {{"&Close    ", "cmdClose", "Close", "Close"},
            {"&Read    ", "cmdRead", "Read ", "Download"},
            {"&Program", "cmdProgram", "Program ", "Update"},
            {"&Help   ", "cmdHelp", "Help and Instructions ", "Help"}};
}
inline std::vector<CommandButtonDecl> FormWindowCommandButtons() {
    return {{"cmdClose", true},
            {"cmdRead", true},
            {"cmdProgram", true},
            {"cmdReset", false},
            {"cmdTxTest", false}};
}

// What Enter does when no default button takes it: Tab, except on combo
// boxes other than the named ones; or Tab everywhere, combo boxes included.
enum class EnterPolicy { TabExceptCombos, TabEverywhere };

struct ProgrammerIdentity {
    const char* windowName;
    const char* caption;
    int helpContext;
    int narrowWidth;    // twips, the narrow view
    int advancedWidth;  // twips, the advanced view
    int height;         // twips, outer height
    std::vector<AcceptedModel> accepted;
    std::vector<ToolbarButtonDecl> toolbar;
    std::vector<ScheduleMenuItem> schedules;
    const char* customAlertsWindow = nullptr;
    ServiceSpec service;
    StatusPlaces status = {};
    // The buttons EnableCommandButtons sets, and which of them carry their
    // tool-bar key along; every window declares its own.
    std::vector<CommandButtonDecl> commandButtons = {};
    EnterPolicy enter = EnterPolicy::TabExceptCombos;
    // Combo boxes Enter leaves like Tab under TabExceptCombos.
    std::vector<const char*> enterTabCombos = {"cmbAlertNumber"};
    // The channel table confirmation outlives the window (kept across
    // closings) or starts unconfirmed at every opening.
    bool channelConfirmationKept = true;
    // The designed client area (twips); 0: the window is sized by its outer
    // width and height.
    int clientWidth = 0;
    int clientHeight = 0;
    // Whether the schedule menu is offered; when not, "Tone Schedule", its
    // tool-bar button and drop-down do nothing.
    bool schedulesOffered = true;
    // Whether the window has an advanced view: the Advanced button and the
    // wide layout. Without one there is no Advanced button and the service
    // view shows only the serial number controls and Reset.
    bool advancedView = true;
    // The window sets no command button one by one: every device exchange,
    // the indicator test included, holds the whole window disabled.
    bool exchangesHoldWindow = false;
};
