#pragma once

#include <QString>
#include <QVariant>

#include "vocabulary/OptionTable.h"

class QComboBox;

// The data receiver's modes: "0" "Data Receiver", "1" "HB-8xx Monitoring
// Receiver".
namespace vocab {
const OptionTable& ReceiverModeTable();
}  // namespace vocab

// Code to text: "1" gives "HB-8xx Monitoring Receiver", anything else "Data
// Receiver". Text to code: "HB-8xx Monitoring Receiver" gives "1", anything
// else (an empty text included) "0".
QString ReceiverModeText(const QVariant& value, bool toText, bool* ok = nullptr);

// Fills the combo with the two modes (item data 0 and 1) and selects
// position listIndex when it lies within the list.
void LoadReceiverModeCombo(QComboBox* combo, int listIndex = 0);
