/*
 * Rows, record conversion, slot write and opener cells for the PABX and fast-key message editors.
 * Both tables share three rows and differ only in the slot letter ("C" for PABX, "K" otherwise)
 * and the opener column that shows the message.
 */
#include "basestation/editors/TextMessageEditing.h"

#include "basestation/messages/MessageSlotCodec.h"
#include "core/TextRoutines.h"

namespace editors {

RowSpecs TextMessageRows() {
    RowSpec slot;
    slot.number = 1;
    slot.label = QStringLiteral("Message No.");
    slot.fixed = true;
    RowSpec description;
    description.number = 2;
    description.label = QStringLiteral("Description");
    description.width = 3000;
    description.maxLength = 25;
    description.optional = true;
    // The message row copies the description's width and optional flag, then takes its own number,
    // label and 30-character limit.
    RowSpec message = description;
    message.number = 3;
    message.label = QStringLiteral("Message");
    message.maxLength = 30;
    return {slot, description, message};
}

RowValues TextMessageRowsFromRecord(const MessageTextRecord& r) {
    RowValues values;
    // The number is padded to two digits, e.g. 5 gives "05".
    values["I1"] = {ZeroPad(r.No, 2), {}};
    values["I2"] = {r.Description.Trimmed(), {}};
    values["I3"] = {r.Message.Trimmed(), {}};
    return values;
}

MessageTextRecord TextMessageRecordFromRows(const RowValues& rows) {
    MessageTextRecord r;
    r.No = int16_t(LeadingInteger(rows.value("I1").text));
    // The description is stored as typed and only the message is trimmed.
    r.Description.Set(rows.value("I2").text);
    r.Message.Set(TrimBlanks(rows.value("I3").text));
    r.Reserved57.Clear();
    return r;
}

SlotWrite TextMessageSlotWrite(TextTable table, const MessageTextRecord& r) {
    const QString letter = table == TextTable::Pabx ? QStringLiteral("C") : QStringLiteral("K");
    return WriteOf(TextSlotLine(letter, r, kEditedLineForm));
}

OpenerCells TextMessageOpenerCells(TextTable table) {
    // The description fills column 1; the message fills column 2 for PABX and column 3 for
    // fast-key. Both are trimmed.
    return {{1, "I2", true}, {table == TextTable::Pabx ? 2 : 3, "I3", true}};
}

}  // namespace editors
