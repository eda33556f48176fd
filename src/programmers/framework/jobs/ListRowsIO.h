#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "programmers/framework/device/RowDecl.h"

class OptionListModel;

// What a device's read leaves for its window besides the list cells.
struct ReadOutcome {
    bool accepted = false;  // the device answered and was accepted
    bool failed = false;    // a reply stopped the read ("Error reading device.")
    QString version;        // "0.000"
    QString serial;         // the serial number box's new text
    bool channelsConfirmed = false;
};

// The read side of the option lists: every list programmer declares its
// rows' wires and calls these in its Part's order.

// Reads every row of `list` that has a query: one query per row (its
// length, its ticks or 20), unless `skip` says otherwise or its feature
// does not hold; the reply converted into the Value. A silent, refused or
// unconvertible reply leaves the Value empty (or the converter's fallback)
// and the read goes on.
void ReadListRows(OptionListModel* list, const std::function<bool(int feature)>& featureSupported,
                  const std::function<bool(int row)>& skip = {});

// The Date & Time row: "Monday, 03/14/22 01:05:09 PM" from "?D" (asked
// twice when silent) and "?T" (6 digits, then 4); "" when nothing usable
// came back. The port is left as it was found.
QString ReadDeviceDateTime();

// The question a failed download asks (AskRetryDownload) while asking is on;
// "Don't ask me again" turns asking off for the rest of the read, No turns
// skipping on.
class RetryQuestion {
  public:
    // Asks when asking is on; false when the answer was No.
    bool AskGoOn();
    bool Skipping() const { return skipping_; }

  private:
    bool asking_ = true;
    bool skipping_ = false;
};

// One capcode query ("?C1"): asked again once when silent (`secondTry`);
// the seven digits zero-padded, "" when silent.
QString ReadCapcode(const QString& word, bool secondTry = true);
// The alert level text of capcode `k` (from 1) in the "?OV" levels: "0 -
// Default" for "0", a non-digit or a missing character, else the digit.
QString AlertLevelText(const QString& levels, int k);

// The alert levels and capcodes of a capcode list: "?OV" (8, one level
// digit per capcode; silent: the question, No skips every capcode), then
// "?C" + n for every row, each "0000000" until its capcode answers, with
// the question after a capcode that stays silent. The list's cells are
// emptied first.
void ReadCapcodesWithLevels(OptionListModel* capcodes);

// What a list programmer's read leaves besides the list cells.
struct ListReadResult {
    bool accepted = false;  // the device answered and was accepted
    bool failed = false;    // a run-time failure ended the read
    QString version;        // "0.000"
    QString serial;         // the serial number box's new text
    int alignment = 0;
    std::vector<bool> configuration = std::vector<bool>(16, false);  // the configuration word
    std::vector<bool> options = std::vector<bool>(16, false);        // the options word
    bool boxesRead = false;
    bool channelsConfirmed = false;
};

// The channel table: "?FSF" + n for the nine channels into gChannelTable
// (`unusable`, "000.0000" unless told, for a reply that is not seven
// digits). True when every channel was read.
bool ReadChannelTable(const QString& unusable = QStringLiteral("000.0000"));

// One channel's reply into gChannelTable (channel `n` from 1): a numeric
// reply as "ddd.dddd", anything else `unusable`. True when it was numeric.
bool StoreChannelReply(int n, const QString& value,
                       const QString& unusable = QStringLiteral("000.0000"));

// The secondary receive frequency list of a 122-character reply: a
// two-digit count, a separator, then fifteen seven-digit frequencies each
// followed by a separator. Every numeric frequency goes into its slot of
// gSecondaryFrequencies (the others are left as they are); the count, held
// to the fifteen slots (0 when the reply does not start with two digits).
int16_t ParseSecondaryList(const QString& reply);

// The parameter of the secondary frequency list's set command: the count
// in two digits, then "-" and every entry of gSecondaryFrequencies without
// its point (122 characters with every entry set).
QString SecondaryListParameter(int count);

// The opening a settings read of the paging list devices shares, into `r`:
// wake, identify and accept (the version); the configuration and options
// words ("?CM", "?O", 16 bits each; one that is not hexadecimal fails the
// read); the serial number (a silent device keeps the box's text, zero
// padded to 8 digits) and the alignment ("?FO"). True when the read goes on
// (accepted and not failed).
bool ReadListOpening(ListReadResult& r, const QString& currentSerial);

// A mask word ("?CM", "?O") as bits; `valid` is false when a reply came that
// is not a hexadecimal number (a silent device gives no bits and stays valid).
std::vector<bool> ReadMask(const QString& word, int bitCount, bool* valid = nullptr);
