/*
 * Describes the free-text editor's six rows and converts between them and a FreeTextMessageRecord,
 * with the values keyed "I1" to "I6" by row number. Loading pads the numbers and trims the texts.
 * Rebuilding reads the leading integers back and takes the Yes/No code for "Replace Keyword". The
 * opener line and the slot write both come from FreeTextSlotLine in the edited form.
 */
#include "basestation/editors/FreeTextEditing.h"

#include "basestation/messages/MessageSlotCodec.h"
#include "vocabulary/CodedList.h"

namespace editors {

RowSpecs FreeTextRows() {
    RowSpecs rows(6);
    const char* labels[] = {"Message No.", "Description", "Device ID",
                            "Keyword",     "Message",     "Replace Keyword"};
    for (int i = 0; i < 6; ++i) {
        rows[size_t(i)].number = i + 1;
        rows[size_t(i)].label = QString::fromLatin1(labels[i]);
    }
    // The message number is fixed, so the editor's PrepareRow ghosts it and the slot being edited
    // cannot change.
    rows[0].fixed = true;
    rows[1].width = 3000;
    rows[1].maxLength = 25;
    rows[1].optional = true;
    rows[2].maxLength = 3;
    rows[2].filter = RowFilter::Digits;
    for (size_t i : {3u, 4u}) {
        rows[i].width = 3000;
        rows[i].maxLength = 30;
        rows[i].optional = true;
    }
    rows[5].editor = RowEditor::Combo;
    rows[5].width = 1000;
    rows[5].list = RowList::Coded(vocab::kYesNoList);
    return rows;
}

RowValues FreeTextRowsFromRecord(const FreeTextMessageRecord& r) {
    RowValues v;
    // The slot number is shown with two digits, so No 7 appears as "07".
    v["I1"] = {ZeroPad(r.No, 2), {}};
    v["I2"] = {r.Description.Trimmed(), {}};
    v["I3"] = {ZeroPad(r.DeviceID, 3), {}};
    v["I4"] = {r.Keyword.Trimmed(), {}};
    v["I5"] = {r.Message.Trimmed(), {}};
    v["I6"] = YesNoValue(r.ReplaceKeyword);
    return v;
}

FreeTextMessageRecord FreeTextRecordFromRows(const RowValues& v) {
    FreeTextMessageRecord r;
    // LeadingInteger reads the digits back, so "07" gives 7. The value is then narrowed to
    // int16_t.
    r.No = int16_t(LeadingInteger(v.value("I1").text));
    r.DeviceID = int16_t(LeadingInteger(v.value("I3").text));
    r.Keyword.Set(v.value("I4").text);
    r.Message.Set(v.value("I5").text);
    // Only a combo code of 1 counts as Yes; every other code saves No.
    r.ReplaceKeyword = LeadingInteger(v.value("I6").code) == 1;
    r.Description.Set(v.value("I2").text);
    // Nothing from the stored record survives, which matches this kind's keepsStored being false.
    r.Reserved91.Clear();
    return r;
}

QString ValidateFreeTextText(const QString& key, const QString& text) {
    // Only the device ID is normalised, for example "7" becomes "007". Every other key passes
    // through unchanged.
    return key == u"I3" ? ZeroPad(LeadingInteger(text), 3) : text;
}

QString FreeTextLine(const FreeTextMessageRecord& r) {
    return LineText(FreeTextSlotLine(r, kEditedLineForm));
}

SlotWrite FreeTextSlotWrite(const FreeTextMessageRecord& record) {
    return WriteOf(FreeTextSlotLine(record, kEditedLineForm));
}

OpenerCells FreeTextOpenerCells() {
    return {{1, "I2", true}, {2, "I3", true}, {3, "I4", true}, {4, "I5", true}, {5, "I6", true}};
}

}  // namespace editors
