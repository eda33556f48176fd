/*
 * Describes the device's five data blocks and moves their fields from a block read into the
 * window, and from the window into the values of a block write. Blocks() builds the block table
 * once. SecondaryBlock() assembles block 04 from a count and one seven-digit field per secondary
 * slot. ApplyBlockFields hands a read that was cut into fields to one Apply function per block;
 * each resets a control, reports an absent part through Steps, then applies its field by a small
 * rule (list, mode text, frequency, PL tone, check box). BlockWriteValues walks the same controls
 * the other way. Block 04 uses the shared gSecondaryFrequencies table and the caller's count
 * instead of the view.
 */
#include "programmers/transmitter/TransmitterBlocks.h"

#include <array>
#include <cmath>

#include "core/FrequencyRoutines.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/FormView.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/transmitter/TransmitterLists.h"

namespace transmitter {

namespace {

using enum FieldRead;
using enum FieldWrite;

// Passed as the last member of every block in the table, so all five blocks share this one value.
constexpr int kWriteTicks = 20;
// Shown in boxes that have no value. FollowDeviceBox reads a device box holding exactly this text
// as having no model.
const QString kNotApplicable = QStringLiteral("N/A");

// Field names of block 04's slots, e.g. slot 3 is "sec_3". SecondaryBlock, ApplySecondary and
// BlockWriteValues each rebuild the same name, so all three must keep this one format.
QString SecondaryName(int i) { return QStringLiteral("sec_%1").arg(i); }

// The block holds a two-digit zero-padded count followed by one seven-digit field per slot, so
// each slot adds 7 characters to the count's 2.
DataBlock SecondaryBlock() {
    DataBlock block{"R", "04", false, {{0, 128}}, {}, BlockCut::kSplit, {}, kWriteTicks};
    block.fields.push_back({"count", 2, kDigits, kZeroPad});
    // The fields are given raw pointers into these byte arrays. The arrays are static so the
    // pointed-to bytes stay alive after this function returns and its local strings are gone.
    static std::array<QByteArray, kSecondaryFrequencyCount> names;
    for (int i = 0; i < kSecondaryFrequencyCount; ++i) {
        names[static_cast<size_t>(i)] = SecondaryName(i).toLatin1();
        block.fields.push_back({names[static_cast<size_t>(i)].constData(), 7, kDigits});
    }
    return block;
}

// Built on the first call only. Index 0 holds block 01, which is why Block(n) reads index n - 1;
// block 04 comes from SecondaryBlock() in that slot.
const std::array<DataBlock, kBlockCount>& Blocks() {
    // The replies' lengths, and the lengths the blocks' own fields give.
    static const std::array<DataBlock, kBlockCount> blocks{
        DataBlock{"R",
                  "01",
                  false,
                  {{0, 36}},
                  {33},
                  BlockCut::kSplitAfterModel,
                  {{"", 10, kNotRead, kAsGiven, KeepForm::kModel},
                   {"txtVersion", 5, kText, kAsGiven, KeepForm::kVersion},
                   {"txtSerialNumber", 8, kDigits},
                   {"cmbDevice", 1}},
                  kWriteTicks},
        DataBlock{"R",
                  "02",
                  false,
                  {{0, 36}},
                  {44},
                  BlockCut::kSplit,
                  {{"cmbTxConfigurationMode", 2, kDigits, kZeroPad},
                   {"txtTxFrequency", 7},
                   {"cmbTxFrequencyRange", 2, kDigits, kZeroPad},
                   {"cmbTxIFBandwidth", 1},
                   {"cmbTxDeviation", 1},
                   {"cmbTxPower", 1},
                   {"cmbTxBaudRate", 1},
                   {"cmbTxType", 1},
                   {"cmbTxMode", 1},
                   {"cmbTxPolarity", 1},
                   {"txtTxPLTone", 4},
                   {"cmbTxTimeout", 3, kDigits, kZeroPad},
                   {"chkTxListenBeforeTransmit", 1}},
                  kWriteTicks},
        DataBlock{"R",
                  "03",
                  false,
                  {{0, 52}},
                  {57},
                  BlockCut::kSplit,
                  {{"txtRxFrequency", 7},
                   {"cmbRxFrequencyRange", 2, kDigits, kZeroPad},
                   {"cmbRxIFBandwidth", 1},
                   {"cmbRxDeviation", 1},
                   {"cmbRxBaudRate", 1},
                   {"cmbRxType", 1},
                   {"cmbRxMode", 1},
                   {"cmbRxPolarity", 1},
                   {"chkRxCapcodeRange", 1},
                   {"txtCapcode_0", 7},
                   {"txtCapcode_1", 7},
                   {"txtRxPLTone", 4},
                   {"cmbRxSquelchLevel", 1},
                   {"txtRx1RSSI", 3, kNumber, kAsGiven, KeepForm::kThree}},
                  kWriteTicks},
        SecondaryBlock(),
        DataBlock{"R",
                  "05",
                  false,
                  {{0, 16}},
                  {15},
                  BlockCut::kSplit,
                  {{"cmbDelayedActivation", 2, kDigits, kZeroPad},
                   {"cmbIntercomRepeaterID", 2, kDigits, kZeroPad},
                   {"cmbClockSyncSlot", 1, kDigits, kZeroPad},
                   {"chkIgnoreRepeaters", 1, kText}},
                  kWriteTicks},
    };
    return blocks;
}

// The failed steps of one block's fields, by their part number.
class Steps {
  public:
    // Keeps a reference to the faults, so the FieldFaults must outlive the Steps; ApplyBlockFields
    // creates both for the length of one call.
    explicit Steps(const FieldFaults& faults) : faults_(faults) {}
    // A part counts as absent only when the read reported a part count. With parts = 3, parts 0 to
    // 2 are present and part 3 onward is absent; with parts = -1, nothing is ever absent.
    bool Missing(int part) const { return faults_.parts >= 0 && part >= faults_.parts; }
    // The field at `part` is taken; `tested` when its rule tests it for a
    // number first (a missing one then fails in the test and in its use).
    void Take(int part, bool tested) const {
        if (!Missing(part)) return;
        Fail();
        // A tested field reports twice: with parts = 5, Take(6, true) calls the report two times
        // and Take(6, false) calls it once.
        if (tested) Fail();
    }
    // With no callback set, every failure is dropped without a report.
    void Fail() const {
        if (faults_.failed) faults_.failed();
    }

  private:
    const FieldFaults& faults_;
};

// The list rule: emptied; a number selects the first entry, then its code.
void ListRule(FormView& view, const BlockFields& fields, const char* list) {
    // The list is emptied first, so a field absent from the read leaves it with no selection. A
    // text that is no number gives toInt() 0, so code 0 is passed on.
    const QString name = QString::fromLatin1(list);
    view.SetPosition(name, -1);
    if (fields.Has(name)) view.SelectCode(name, fields.Value(name).toInt(), CodeStart::FirstEntry);
}

// A mode list: emptied; a number selects the entry whose text is the number.
void ModeTextRule(FormView& view, const BlockFields& fields, const char* list) {
    // Empties the list like ListRule; only the CodeStart argument passed to SelectCode differs.
    const QString name = QString::fromLatin1(list);
    view.SetPosition(name, -1);
    if (fields.Has(name)) view.SelectCode(name, fields.Value(name).toInt(), CodeStart::NoEntry);
}

// An absent field shows N/A rather than a zero frequency. A present one goes through
// DecodeFrequency, which itself falls back to "000.0000" when formatting gives nothing.
void FrequencyRule(FormView& view, const BlockFields& fields, const char* box) {
    const QString name = QString::fromLatin1(box);
    view.SetText(name, fields.Has(name) ? DecodeFrequency(fields.Value(name)) : kNotApplicable);
}

// Starts from "000.0", so an absent field and a zero tone such as "0000" look the same. Only a
// nonzero field is decoded, e.g. "1000" becomes "100.0".
void PlToneRule(FormView& view, const BlockFields& fields, const char* box) {
    const QString name = QString::fromLatin1(box);
    view.SetText(name, QStringLiteral("000.0"));
    if (fields.Has(name) && fields.Value(name).toInt() != 0)
        view.SetText(name, DecodePlTone(fields.Value(name)));
}

// Only a present field changes the box. A caller that needs a default clears the box itself
// beforehand, as ApplyTransmitter does for listen-before-transmit.
void CheckRule(FormView& view, const BlockFields& fields, const char* check) {
    const QString name = QString::fromLatin1(check);
    if (fields.Has(name)) view.SetChecked(name, fields.Value(name).toInt() != 0);
}

// Steps 0, 1 and 2 cover the version, the serial number and the device type, in that order, none
// of them tested for a number.
void ApplyIdentity(const BlockFields& fields, FormView& view, const Steps& steps) {
    steps.Take(0, false);
    if (fields.Has(QStringLiteral("txtVersion")))
        view.SetText(QStringLiteral("txtVersion"),
                     ReportedVersionText(fields.Value(QStringLiteral("txtVersion"))));
    steps.Take(1, false);
    const QString serial = fields.Value(QStringLiteral("txtSerialNumber"));
    if (fields.Has(QStringLiteral("txtSerialNumber")))
        view.SetText(QStringLiteral("txtSerialNumber"), serial);
    // The device read is shown whatever its serial number (a factory device
    // has none yet), so that its mode is looked up in its own list.
    const QString type = fields.Value(QStringLiteral("cmbDevice"));
    steps.Take(2, false);
    bool numeric = false;
    // The device code is trimmed before parsing, so padding does not make it a non-number. A
    // non-number, or a code for which DeviceTypeName gives no name, shows N/A.
    const int code = type.trimmed().toInt(&numeric);
    const QString device = numeric ? DeviceTypeName(code) : QString();
    view.SetText(QStringLiteral("txtDevice"), device.isEmpty() ? kNotApplicable : device);
}

// Steps 0 to 12 follow block 02's thirteen fields in order. Step 0, the mode, is reported through
// Fail() directly because the mode is used without a test.
void ApplyTransmitter(const BlockFields& fields, FormView& view, const Steps& steps) {
    const QString mode = QStringLiteral("cmbTxConfigurationMode");
    // The mode list starts at its first entry, or with no selection when the device type gave it
    // no modes at all.
    view.SetPosition(mode, view.Codes(mode).empty() ? -1 : 0);
    // The mode is taken as a number without a test: any other text fails.
    if (fields.Has(mode))
        view.SelectCode(mode, fields.Value(mode).toInt(), CodeStart::FirstEntry);
    else
        steps.Fail();
    steps.Take(1, true);
    FrequencyRule(view, fields, "txtTxFrequency");
    int part = 2;
    for (const char* list :
         {"cmbTxFrequencyRange", "cmbTxIFBandwidth", "cmbTxDeviation", "cmbTxPower"}) {
        steps.Take(part++, true);
        ListRule(view, fields, list);
    }
    // The repeater test reads the device list's text, so the device list must already show the
    // right model (see FollowDeviceBox) before this block is applied.
    const bool repeater = view.Text(QStringLiteral("cmbDevice")) == QLatin1String(kRepeaterModel);
    view.SetPosition(QStringLiteral("cmbTxBaudRate"), -1);
    // For any other device, the baud rate list stays empty and step 6 reports nothing, even when
    // the part is absent.
    if (repeater) {
        steps.Take(6, true);
        ListRule(view, fields, "cmbTxBaudRate");
    }
    steps.Take(7, true);
    ListRule(view, fields, "cmbTxType");
    steps.Take(8, true);
    ModeTextRule(view, fields, "cmbTxMode");
    view.SetPosition(QStringLiteral("cmbTxPolarity"), -1);
    // Polarity is filled for a repeater, or when the mode just selected has code 3. The mode is
    // applied first so that Code(mode) reflects this read and not an earlier one.
    if (repeater || view.Code(mode) == 3) {
        steps.Take(9, true);
        ListRule(view, fields, "cmbTxPolarity");
    }
    steps.Take(10, true);
    PlToneRule(view, fields, "txtTxPLTone");
    steps.Take(11, true);
    ListRule(view, fields, "cmbTxTimeout");
    // Cleared before the step so that an absent field leaves the box unchecked rather than keeping
    // an earlier state.
    view.SetChecked(QStringLiteral("chkTxListenBeforeTransmit"), false);
    steps.Take(12, true);
    CheckRule(view, fields, "chkTxListenBeforeTransmit");
}

// Steps 0 to 13 follow block 03's fourteen fields in order, and every one is tested.
void ApplyReceiver(const BlockFields& fields, FormView& view, const Steps& steps) {
    steps.Take(0, true);
    FrequencyRule(view, fields, "txtRxFrequency");
    int part = 1;
    for (const char* list : {"cmbRxFrequencyRange", "cmbRxIFBandwidth", "cmbRxDeviation",
                             "cmbRxBaudRate", "cmbRxType"}) {
        steps.Take(part++, true);
        ListRule(view, fields, list);
    }
    steps.Take(6, true);
    ModeTextRule(view, fields, "cmbRxMode");
    steps.Take(7, true);
    ListRule(view, fields, "cmbRxPolarity");
    steps.Take(8, true);
    CheckRule(view, fields, "chkRxCapcodeRange");
    part = 9;
    for (const char* box : {"txtCapcode_0", "txtCapcode_1"}) {
        const QString name = QString::fromLatin1(box);
        // Each capcode box starts at seven zeros. A present field is padded again to seven digits,
        // e.g. "4521" shows as "0004521".
        view.SetText(name, QStringLiteral("0000000"));
        steps.Take(part++, true);
        if (fields.Has(name))
            view.SetText(name, QStringLiteral("%1").arg(fields.Value(name).toLongLong(), 7, 10,
                                                        QLatin1Char('0')));
    }
    steps.Take(11, true);
    PlToneRule(view, fields, "txtRxPLTone");
    steps.Take(12, true);
    ListRule(view, fields, "cmbRxSquelchLevel");
    const QString rssi = QStringLiteral("txtRx1RSSI");
    // RSSI starts at "0" before its step. It is then replaced by the field rounded to a whole
    // number (e.g. "8.6" gives "9"), or by N/A when the field is absent.
    view.SetText(rssi, QStringLiteral("0"));
    steps.Take(13, true);
    view.SetText(rssi, fields.Has(rssi)
                           ? QString::number(std::lround(fields.Value(rssi).toDouble()))
                           : kNotApplicable);
}

// Writes the shared gSecondaryFrequencies table and the caller's count, not the view. Every slot
// is rewritten, with "000.0000" for a slot the read lacks, so no slot keeps an earlier device's
// frequency.
void ApplySecondary(const BlockFields& fields, int16_t& secondaryCount, const Steps& steps) {
    // A count the table cannot hold is cut to its 15 slots.
    steps.Take(0, false);
    const int count = fields.Value(QStringLiteral("count")).toInt();
    // int16_t always holds the clamped value, since it lies between 0 and
    // kSecondaryFrequencyCount.
    secondaryCount = static_cast<int16_t>(std::clamp(count, 0, kSecondaryFrequencyCount));
    for (int i = 0; i < kSecondaryFrequencyCount; ++i) {
        const QString name = SecondaryName(i);
        // Slot i is part 1 + i because part 0 is the count.
        steps.Take(1 + i, true);
        gSecondaryFrequencies[static_cast<size_t>(i)] =
            fields.Has(name) ? DecodeFrequency(fields.Value(name)) : QStringLiteral("000.0000");
    }
}

// Parts 0 to 2 are the three lists. Part 3, the ignore-repeaters box, is checked by hand below
// instead of through Take.
void ApplyOptions(const BlockFields& fields, FormView& view, const Steps& steps) {
    int part = 0;
    for (const char* list : {"cmbDelayedActivation", "cmbIntercomRepeaterID", "cmbClockSyncSlot"}) {
        steps.Take(part++, true);
        ListRule(view, fields, list);
    }
    // The box takes the field as it stands: a text that is no number (or no
    // field) fails and the box keeps its state.
    const QString name = QStringLiteral("chkIgnoreRepeaters");
    const QString value = fields.Value(name).trimmed();
    bool number = false;
    const int on = value.toInt(&number);
    // Fails once, either for a non-number or for an absent part 3 (whose empty text is no number
    // either). Take(3, true) would fail twice in that case.
    if (!number || steps.Missing(3))
        steps.Fail();
    else
        view.SetChecked(name, on != 0);
}

// A list with no selection gives an empty value rather than a code.
QString CodeText(const FormView& view, const char* list) {
    const std::optional<int> code = view.Code(QString::fromLatin1(list));
    return code ? QString::number(*code) : QString();
}

// E.g. "462.7500" becomes "4627500", undoing the point that DecodeFrequency inserts after three
// digits.
QString WithoutPoint(const FormView& view, const char* box) {
    return view.Text(QString::fromLatin1(box)).remove(QLatin1Char('.'));
}

QString CheckText(const FormView& view, const char* check) {
    return view.Checked(QString::fromLatin1(check)) ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

// std::array::at throws std::out_of_range for a number outside 1 to kBlockCount instead of reading
// past the table.
const DataBlock& Block(int number) { return Blocks().at(static_cast<size_t>(number - 1)); }

QString DecodeFrequency(const QString& field) {
    // Puts a point after the first three characters and keeps the next four, e.g. "1520000"
    // becomes "152.0000" before FormatFrequencyText.
    const QString text = FormatFrequencyText(field.left(3) + QLatin1Char('.') + field.mid(3, 4));
    return text.isEmpty() ? QStringLiteral("000.0000") : text;
}

QString DecodePlTone(const QString& field) {
    // Reads three digits, a point and one more digit as a number, e.g. "0885" gives 88.5. A text
    // that is no number gives 0.
    const double hz = (field.left(3) + QLatin1Char('.') + field.mid(3, 1)).toDouble();
    // Padded to width 5 with one decimal, so 88.5 shows as "088.5" and 0 shows as "000.0".
    return QStringLiteral("%1").arg(hz, 5, 'f', 1, QLatin1Char('0'));
}

void ApplyBlockFields(int number, const BlockFields& fields, FormView& view,
                      int16_t& secondaryCount, const FieldFaults& faults) {
    // A read whose text was not cut into fields changes nothing. An unknown block number also
    // falls through without effect.
    if (!fields.cut) return;
    const Steps steps(faults);
    switch (number) {
        case 1:
            ApplyIdentity(fields, view, steps);
            break;
        case 2:
            ApplyTransmitter(fields, view, steps);
            break;
        case 3:
            ApplyReceiver(fields, view, steps);
            break;
        case 4:
            ApplySecondary(fields, secondaryCount, steps);
            break;
        case 5:
            ApplyOptions(fields, view, steps);
            break;
        default:
            break;
    }
}

void FollowDeviceBox(FormView& view) {
    const QString device = view.Text(QStringLiteral("txtDevice"));
    const auto& entries = ListTable(List::kDevice).entries;
    int position = 0;
    // Picks the last entry whose text equals the device box, since the loop does not stop at a
    // match. Position 0 is kept when nothing matches or the box shows N/A.
    if (device != kNotApplicable)
        for (int i = 0; i < entries.size(); ++i)
            if (entries.at(i).text == device) position = i;
    view.SetPosition(QStringLiteral("cmbDevice"), position);
}

// Works in the reverse direction of ApplyBlockFields. The three lambdas each insert one value
// under the control's own name, which is also the block's field name.
QHash<QString, QString> BlockWriteValues(int number, const FormView& view, int16_t secondaryCount) {
    QHash<QString, QString> values;
    auto list = [&](const char* name) {
        values.insert(QString::fromLatin1(name), CodeText(view, name));
    };
    auto point = [&](const char* name) {
        values.insert(QString::fromLatin1(name), WithoutPoint(view, name));
    };
    auto check = [&](const char* name) {
        values.insert(QString::fromLatin1(name), CheckText(view, name));
    };
    switch (number) {
        case 1:
            // Block 01 writes only the serial number and the device index; the version and model
            // fields are not included.
            values.insert(QStringLiteral("txtSerialNumber"),
                          view.Text(QStringLiteral("txtSerialNumber")));
            values.insert(QStringLiteral("cmbDevice"),
                          QString::number(DeviceTypeIndex(view.Text(QStringLiteral("cmbDevice")))));
            break;
        case 2:
            list("cmbTxConfigurationMode");
            point("txtTxFrequency");
            // Unlike reading, baud rate and polarity are written whatever the device. Each is a
            // code, or empty when the list has no selection.
            for (const char* name :
                 {"cmbTxFrequencyRange", "cmbTxIFBandwidth", "cmbTxDeviation", "cmbTxPower",
                  "cmbTxBaudRate", "cmbTxType", "cmbTxMode", "cmbTxPolarity"})
                list(name);
            point("txtTxPLTone");
            list("cmbTxTimeout");
            check("chkTxListenBeforeTransmit");
            break;
        case 3:
            point("txtRxFrequency");
            for (const char* name : {"cmbRxFrequencyRange", "cmbRxIFBandwidth", "cmbRxDeviation",
                                     "cmbRxBaudRate", "cmbRxType", "cmbRxMode", "cmbRxPolarity"})
                list(name);
            check("chkRxCapcodeRange");
            // Capcodes are written as their box text, unchanged.
            for (const char* name : {"txtCapcode_0", "txtCapcode_1"})
                values.insert(QString::fromLatin1(name), view.Text(QString::fromLatin1(name)));
            // RSSI is filled on reading but is not among the values written.
            point("txtRxPLTone");
            list("cmbRxSquelchLevel");
            break;
        case 4:
            // The count is written as held. All slots are written whatever the count, with their
            // points removed.
            values.insert(QStringLiteral("count"), QString::number(secondaryCount));
            for (int i = 0; i < kSecondaryFrequencyCount; ++i)
                values.insert(SecondaryName(i),
                              QString(gSecondaryFrequencies[static_cast<size_t>(i)])
                                  .remove(QLatin1Char('.')));
            break;
        case 5:
            for (const char* name :
                 {"cmbDelayedActivation", "cmbIntercomRepeaterID", "cmbClockSyncSlot"})
                list(name);
            check("chkIgnoreRepeaters");
            break;
        default:
            break;
    }
    return values;
}

}  // namespace transmitter
