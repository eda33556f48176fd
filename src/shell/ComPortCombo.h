#pragma once

#include <optional>

class QComboBox;

// Fills a port list with "COM 1" to "COM 100" (item data: the port number).
// With onlyAvailable only the ports that open at "9600,N,8,1" are listed;
// each is opened and closed again through the one port object gCommPort,
// which afterwards is back on the port, settings and open state it had.
// listIndex, when given and within the list, selects that entry. Shows no
// message: a port that does not open is only left out.
void LoadComPortCombo(QComboBox* combo, bool onlyAvailable,
                      std::optional<int> listIndex = std::nullopt);

// Selects the entry of a port number in a port list, adding "COM " + n in
// number order when the list was filled before that port could be opened.
// A port number below 1 selects nothing.
void SelectComPortEntry(QComboBox* combo, int portNumber);
