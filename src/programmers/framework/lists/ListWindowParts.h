#pragma once

#include <QRect>
#include <vector>

class QFrame;
class QLabel;
class QWidget;
class ListProgrammerWindow;

// The parts the list programmer windows place alike in their panels (twips).

// Moves a control into a holder at a place and shows it.
void PutControl(QWidget* control, QWidget* holder, const QRect& place);

// A named panel ("pbxDummy_" + index) in a frame, holding buttons.
QWidget* AddButtonPanel(QWidget* frame, int index, const QRect& place);

// The holders of "Supervision Test" and "Clear All" in the Device
// Configuration frame and of the options' "Clear Selected", each with its
// button (twips).
struct BoxButtonPlaces {
    QRect supervision;
    QRect clearAll;
    QRect clearSelected;
    QRect button{50, 50, 1400, 345};  // Supervision Test and Clear All
    QRect selectedButton{50, 50, 1700, 345};
    // The two holders in the configuration frame take its colour, else that
    // of the details panel like every other panel.
    bool frameColour = false;
};
// The inner panels of the window's frames ("pbxDummy_0", ...) and after them
// the three holders (numbered on), all painted; in that order.
std::vector<QWidget*> PlacePanels(ListProgrammerWindow* window, const BoxButtonPlaces& places);

// The "General Details" line: "Version:" and its box, "Serial Number:" and
// its box, the auto increment box and its increment, Reset; at the places
// most windows give them unless told.
struct GeneralDetailsPlaces {
    QRect versionLabel{100, 50, 700, 255};
    QRect serialLabel{1750, 50, 1300, 255};
    QRect version{800, 20, 800, 285};
    QRect serial{3050, 20, 1100, 285};
    QRect autoIncrement{4300, 35, 2000, 255};
    QRect increment{6300, 20, 400, 285};
    QRect reset{6900, 0, 1100, 345};
};
struct GeneralDetailsLabels {
    QLabel* version;
    QLabel* serialNumber;
};
GeneralDetailsLabels PlaceGeneralDetails(ListProgrammerWindow* window, QWidget* panel,
                                         const GeneralDetailsPlaces& places = {});

// The test line under the option lists: a separator at `top`, the alert
// combo, "&Test Tone" and the Advanced button below it. Returns the
// separator.
QFrame* PlaceTestLine(ListProgrammerWindow* window, QWidget* panel, int top);

// The line under the wireless list at `top`: the alignment controls, "&Test
// Tx" and "Channel Assignment", which opens the channel frequency
// assignment.
void PlaceWirelessButtons(ListProgrammerWindow* window, QWidget* panel, int top);
