/*
 * Fills the HB-8xx window's combo boxes from the list tables. LoadWindowLists finds each combo by
 * object name under the form and hands it, with its list and opening position, to LoadListCombo.
 * LoadListCombo passes the table's entries to the shared option-combo loader. Power and deviation
 * are filled by their own loaders instead.
 */
#include "programmers/buttons/Hb8xxCombos.h"

#include <QComboBox>

#include "vocabulary/OptionCombo.h"
#include "vocabulary/RadioCombos.h"

namespace hb8xx {

void LoadListCombo(QComboBox* combo, List list, int position) {
    vocab::LoadOptionCombo(combo, ListTable(list).entries, position);
}

void LoadWindowLists(QWidget* form) {
    // findChild gives null for a name not found under the form, and that combo is then skipped by
    // the checks below.
    auto combo = [form](const char* name) {
        return form->findChild<QComboBox*>(QString::fromLatin1(name));
    };
    struct Entry {
        const char* name;
        List list;
        int position;  // -1: no selection
    };
    const auto load = [&combo](std::initializer_list<Entry> entries) {
        for (const Entry& e : entries)
            if (QComboBox* box = combo(e.name)) LoadListCombo(box, e.list, e.position);
    };
    // The device, range and transmitter-mode lists open on their first entry.
    load({{"cmbDevice", List::kDevice, 0},
          {"cmbFrequencyRange", List::kFrequencyRange, 0},
          {"cmbTxOperationMode", List::kTxOperationMode, 0}});
    // Power and deviation are not List tables; they are filled by their dedicated loaders with
    // these fixed arguments.
    if (QComboBox* power = combo("cmbPower")) LoadLowMedHighCombo(power, 7, false);
    if (QComboBox* deviation = combo("cmbDeviation")) LoadDeviationCombo(deviation, 3, 5, -1);
    // Most receiver and option lists open with no selection (-1). The test, alert-interval and
    // elevated-alert lists open on their first entry.
    load({{"cmbReceiverBaudRate", List::kBaudRate, -1},
          {"cmbReceiverType", List::kMessageType, -1},
          {"cmbReceiverMode", List::kModeNumber, -1},
          {"cmbTXPolarity", List::kTxPolarity, -1},
          {"cmbTxTest", List::kTxTest, 0},
          {"cmbSupervision", List::kSupervision, -1},
          {"cmbDelayedActivation", List::kDelayedActivation, -1},
          {"cmbAlertRepeatCount", List::kAlertRepeatCount, -1},
          {"cmbAlertRepeatInterval", List::kAlertRepeatInterval, 0},
          {"cmbElevatedAlert", List::kElevatedAlert, 0}});
}

}  // namespace hb8xx
