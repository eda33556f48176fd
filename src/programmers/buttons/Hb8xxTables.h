#pragma once

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "vocabulary/OptionTable.h"

// The HB-8xx buttons and wall stations: the model table, the window's lists
// with the codes the data blocks carry, and the rules that offer the message
// rows by model and transmitter mode.

namespace hb8xx {

// One model: list name, two-digit code, "Program Button" rows offered in
// direct mode (rows 0 upward), whether row 4 ("Program Cancel Alert") is
// offered, and the captions of rows 0 and 1.
struct ModelDecl {
    const char* name;
    const char* code;
    int buttonRows;
    bool cancelRow;
    const char* row0Caption;
    const char* row1Caption;
    bool wallStation;
};

// The twelve models, buttons first, in list order.
const std::vector<ModelDecl>& Models();
// The model of a list name, or null (headings, "N/A" and the family name).
const ModelDecl* FindModel(const QString& name);
// The model code of a list name; "" for any other text.
QString GetModelCode(const QString& model);
// The list name of a model code; "N/A" for any other code.
QString GetModelFromCode(const QString& code);

// The window's lists, each an option table whose codes are what the data
// blocks carry. Power and deviation come from the shared vocabulary
// (LoadLowMedHighCombo, LoadDeviationCombo with 3 and 5).
enum class List {
    kDevice,               // models under two headings; item data 0, headings -1
    kFrequencyRange,       // range letters as character codes, headings -1
    kSupervision,          // minutes
    kDelayedActivation,    // seconds
    kAlertRepeatCount,     // times
    kAlertRepeatInterval,  // codes 1-9 in list order
    kTxPolarity,
    kMessageType,
    kBaudRate,
    kModeNumber,
    kTxTest,         // the digit sent after "TT"
    kElevatedAlert,  // seconds
    kTxOperationMode,
};
inline constexpr int kListCount = 13;

const vocab::OptionTable& ListTable(List list);

// Transmitter operation modes (codes of kTxOperationMode).
inline constexpr int kDirectPage = 0;
inline constexpr int kSystemMonitored = 1;

// Frequency ranges by list position (0-10): a frequency lies in a range when
// it is at least the lower limit and below the upper limit, in MHz. Headings
// hold 0 and 0, so no frequency lies in them.
struct FrequencyRange {
    double lower;
    double upper;
};
const std::vector<FrequencyRange>& FrequencyRanges();
// Whether a frequency lies in the range at a list position (false for a
// position outside the list).
bool InFrequencyRange(int position, double megahertz);
// The range as its text box shows it: the entry without its first three
// characters ("G: 427 - 470 MHz" gives "427 - 470 MHz").
QString FrequencyRangeBoxText(const QString& entryText);

// The programmable message rows 0-5: four button rows, the Cancel row (4)
// and the Monitoring row (5).
inline constexpr int kMessageRows = 6;
inline constexpr int kCancelRow = 4;
inline constexpr int kMonitoringRow = 5;
// The designed captions of the rows' "program" check boxes.
QString DesignedRowCaption(int row);

// What offering the rows does to one row. Every row also gets its capcode
// zeroed and its "Add S/N to Message" box cleared; its message, auto
// increment box and increment are kept unless said here.
struct MessageRowState {
    bool enabled = false;            // the row's "program" box is offered
    bool checked = false;            // the row's "program" box
    std::optional<QString> caption;  // a new caption for the box; none: unchanged
    bool active = false;             // "Active"
    bool emptyMessage = false;       // the message is emptied
};
struct MessageRowsState {
    std::array<MessageRowState, kMessageRows> rows;
};

// The rows offered for a model text (the device box's text) and the selected
// operation mode (none: no selection): direct mode offers the model's button
// rows, its Cancel row and the Monitoring row; System Monitored only the
// Monitoring row, checked, locked, active and with an empty message; no
// model, no mode or another mode offers none.
MessageRowsState ApplyModelSlots(const QString& model, std::optional<int> txMode);

// Which alert-repeat controls an operation mode shows: System Monitored the
// "Repeat Alert After 1 Minute" box, any other mode the repeat count and
// interval lists with their labels.
struct AlertRepeatControls {
    bool systemModeBox;
    bool repeatLists;
};
AlertRepeatControls ShowAlertRepeatControls(int txMode);

}  // namespace hb8xx
