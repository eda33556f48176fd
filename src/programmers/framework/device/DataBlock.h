#pragma once

#include <QHash>
#include <QString>
#include <vector>

// The numbered data blocks of the button, pendant and transmitter firmware.
// A block is a fixed sequence of fields. It is read with one request line
// ("R" + "DC" + nn, a slot as "-" + n) and answered with one line, "!DCnn-" +
// the fields joined by "-" + "*" CR; it is written with one line, "PDCnn-" +
// the fields joined by "-", acknowledged by "*" CR. A family declares its
// blocks as data; the codec here cuts a reply into fields and joins fields
// into a write, jobs/BlockExchange.h runs the exchanges.

// Where the fields of a reply start and how they are found.
enum class BlockCut {
    kSplit,            // split at every "-" from the first character after the header (7)
    kSplitAfterModel,  // block 01: the 10-character model text (7-16) may hold "-"; it is
                       // taken by position, the split starts behind it at 18
    kPosition,         // every field by its position and width (free texts holding "-")
};

// What a field's text must look like to be read. A field that is missing from
// the value or does not fit its rule is absent, and the family applies its
// own rule for an absent field.
enum class FieldRead {
    kNotRead,  // not read (the model text, the slot number, a field only written)
    kText,     // any text, as sent
    kMessage,  // free text: NUL characters removed, blanks trimmed on both sides
    kDigits,   // decimal digits only (numbers, codes, check boxes)
    kNumber,   // a decimal number ("3.05")
    kLetter,   // one letter (a frequency range)
};

// How a value becomes the field's text on a write.
enum class FieldWrite {
    kNotWritten,  // not written (a field only read)
    kAsGiven,     // the value as the caller built it
    kZeroPad,     // a number zero-filled to the width; an empty value stays empty
    kBlankPad,    // text without trailing blanks, cut to the width, blank-padded to it
};

// A field the program does not own is written as "X" in every character
// position, punctuation kept: the device keeps the value it holds.
enum class KeepForm {
    kNone,
    kModel,    // "XXXXXXXXXX"
    kVersion,  // "XX.XX"
    kBattery,  // "X.XX"
    kThree,    // "XXX"
};

// The place of a field taken right after the field before it.
inline constexpr int kNextPlace = -1;

struct BlockFieldDecl {
    const char* control;  // the window control it fills and is written from ("" for none,
                          // "slot" for the slot number of a slotted block)
    int width;
    FieldRead read = FieldRead::kDigits;
    FieldWrite write = FieldWrite::kAsGiven;
    KeepForm keep = KeepForm::kNone;  // written as this form whatever the value
    double firstFirmware = 0;         // present from this firmware on
    double belowFirmware = 0;         // present only below this firmware (0: no end)
    int at = kNextPlace;              // split: part number from 0; position: 1-based
};

// The expected length of a block from a firmware version on.
struct BlockLength {
    double fromFirmware;
    int length;
};

struct DataBlock {
    const char* request;               // before "DC": "R" (buttons, transmitters) or ""
    const char* number;                // "01" to "05"
    bool slotted;                      // read per slot, with "-" + slot number
    std::vector<BlockLength> lengths;  // ascending; the last one reached applies
    std::vector<int> furtherLengths;   // other reply lengths a read takes
    BlockCut cut;
    std::vector<BlockFieldDecl> fields;  // in block order
    int writeTicks;
};

// The request word ("RDC01", "DC01") and the slot parameter ("-3").
QString BlockRequest(const DataBlock& block);
QString SlotParameter(int slot);
// The write command before the fields: "PDC01-".
QString BlockWriteCommand(const DataBlock& block);

// The number of characters of the block value at a firmware version, from
// "!" to the end of the last field.
int ExpectedLength(const DataBlock& block, double firmware);

// Whether a field belongs to the block at a firmware version.
bool FieldPresent(const BlockFieldDecl& field, double firmware);

// The value of a reply line for an expected length: the line less "*" CR when
// it is length + 2 long, less also its first character when length + 3 long.
// A refusal, a line without the "*" CR ending or of any other length: empty.
QString AcceptBlockLine(const QString& line, int length);

// The fields cut from a block value, by control name; an absent field has no
// entry. `cut` is false when the value gave no field at all (an empty value):
// the block was not available.
struct BlockFields {
    bool cut = false;
    QHash<QString, QString> values;

    bool Has(const QString& control) const { return values.contains(control); }
    QString Value(const QString& control) const { return values.value(control); }
};

// Cuts a block value into its fields at a firmware version, by the block's cut
// mode. A part that is missing, a position past the value's end and a text
// that does not fit its read rule give an absent field.
BlockFields CutFields(const DataBlock& block, const QString& value, double firmware);

// The fields of a write at a firmware version joined by "-": each written
// field is its keep form, or the value given for its control by its write
// rule; a field without a value stays empty.
QString JoinFields(const DataBlock& block, double firmware, const QHash<QString, QString>& values);

// The text of a keep form ("" for kNone); whether a text is a keep field.
QString KeepText(KeepForm form);
bool IsKeepField(const QString& text);
