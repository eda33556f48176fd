#pragma once

#include <QRect>

class QFrame;
class QLabel;
class QWidget;
class ListProgrammerWindow;

// The parts the list programmer windows place alike in their panels (twips).

// Moves a control into a holder at a place and shows it.
void PutControl(QWidget* control, QWidget* holder, const QRect& place);

// A named panel ("pbxDummy_" + index) in a frame, holding buttons.
QWidget* AddButtonPanel(QWidget* frame, int index, const QRect& place);

// The "General Details" line: "Version:" and its box, "Serial Number:" and
// its box, the auto increment box and its increment, Reset.
struct GeneralDetailsLabels {
    QLabel* version;
    QLabel* serialNumber;
};
GeneralDetailsLabels PlaceGeneralDetails(ListProgrammerWindow* window, QWidget* panel);

// The test line under the option lists: a separator at `top`, the alert
// combo, "&Test Tone" and the Advanced button below it. Returns the
// separator.
QFrame* PlaceTestLine(ListProgrammerWindow* window, QWidget* panel, int top);

// The line under the wireless list at `top`: the alignment controls, "&Test
// Tx" and "Channel Assignment", which opens the channel frequency
// assignment.
void PlaceWirelessButtons(ListProgrammerWindow* window, QWidget* panel, int top);
