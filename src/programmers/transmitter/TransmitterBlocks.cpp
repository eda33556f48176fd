#include "programmers/transmitter/TransmitterBlocks.h"

#include <array>
#include <cmath>

#include "core/FrequencyRoutines.h"
#include "programmers/framework/jobs/FormView.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/transmitter/TransmitterLists.h"

namespace transmitter {

namespace {

using enum FieldRead;
using enum FieldWrite;

constexpr int kWriteTicks = 20;
const QString kNotApplicable = QStringLiteral("N/A");

QString SecondaryName(int i) { return QStringLiteral("sec_%1").arg(i); }

DataBlock SecondaryBlock() {
    DataBlock block{"R", "04", false, {{0, 128}}, {}, BlockCut::kSplit, {}, kWriteTicks};
    block.fields.push_back({"count", 2, kDigits, kZeroPad});
    static std::array<QByteArray, kSecondaryFrequencyCount> names;
    for (int i = 0; i < kSecondaryFrequencyCount; ++i) {
        names[static_cast<size_t>(i)] = SecondaryName(i).toLatin1();
        block.fields.push_back({names[static_cast<size_t>(i)].constData(), 7, kDigits});
    }
    return block;
}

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

// The list rule: emptied; a number selects the first entry, then its code.
void ListRule(FormView& view, const BlockFields& fields, const char* list) {
    const QString name = QString::fromLatin1(list);
    view.SetPosition(name, -1);
    if (fields.Has(name)) view.SelectCode(name, fields.Value(name).toInt(), CodeStart::FirstEntry);
}

// A mode list: emptied; a number selects the entry whose text is the number.
void ModeTextRule(FormView& view, const BlockFields& fields, const char* list) {
    const QString name = QString::fromLatin1(list);
    view.SetPosition(name, -1);
    if (fields.Has(name)) view.SelectCode(name, fields.Value(name).toInt(), CodeStart::NoEntry);
}

void FrequencyRule(FormView& view, const BlockFields& fields, const char* box) {
    const QString name = QString::fromLatin1(box);
    view.SetText(name, fields.Has(name) ? DecodeFrequency(fields.Value(name)) : kNotApplicable);
}

void PlToneRule(FormView& view, const BlockFields& fields, const char* box) {
    const QString name = QString::fromLatin1(box);
    view.SetText(name, QStringLiteral("000.0"));
    if (fields.Has(name) && fields.Value(name).toInt() != 0)
        view.SetText(name, DecodePlTone(fields.Value(name)));
}

void CheckRule(FormView& view, const BlockFields& fields, const char* check) {
    const QString name = QString::fromLatin1(check);
    if (fields.Has(name)) view.SetChecked(name, fields.Value(name).toInt() != 0);
}

void ApplyIdentity(const BlockFields& fields, FormView& view) {
    if (fields.Has(QStringLiteral("txtVersion")))
        view.SetText(QStringLiteral("txtVersion"), fields.Value(QStringLiteral("txtVersion")));
    const QString serial = fields.Value(QStringLiteral("txtSerialNumber"));
    if (fields.Has(QStringLiteral("txtSerialNumber")))
        view.SetText(QStringLiteral("txtSerialNumber"), serial);
    const QString type = fields.Value(QStringLiteral("cmbDevice"));
    view.SetText(QStringLiteral("txtDevice"), serial.toLongLong() > 0 && !type.isEmpty()
                                                  ? DeviceTypeName(type.toInt())
                                                  : kNotApplicable);
}

void ApplyTransmitter(const BlockFields& fields, FormView& view) {
    const QString mode = QStringLiteral("cmbTxConfigurationMode");
    view.SetPosition(mode, view.Codes(mode).empty() ? -1 : 0);
    if (fields.Has(mode)) view.SelectCode(mode, fields.Value(mode).toInt(), CodeStart::FirstEntry);
    FrequencyRule(view, fields, "txtTxFrequency");
    for (const char* list :
         {"cmbTxFrequencyRange", "cmbTxIFBandwidth", "cmbTxDeviation", "cmbTxPower"})
        ListRule(view, fields, list);
    const bool repeater = view.Text(QStringLiteral("cmbDevice")) == QLatin1String(kRepeaterModel);
    view.SetPosition(QStringLiteral("cmbTxBaudRate"), -1);
    if (repeater) ListRule(view, fields, "cmbTxBaudRate");
    ListRule(view, fields, "cmbTxType");
    ModeTextRule(view, fields, "cmbTxMode");
    view.SetPosition(QStringLiteral("cmbTxPolarity"), -1);
    if (repeater || view.Code(mode) == 3) ListRule(view, fields, "cmbTxPolarity");
    PlToneRule(view, fields, "txtTxPLTone");
    ListRule(view, fields, "cmbTxTimeout");
    view.SetChecked(QStringLiteral("chkTxListenBeforeTransmit"), false);
    CheckRule(view, fields, "chkTxListenBeforeTransmit");
}

void ApplyReceiver(const BlockFields& fields, FormView& view) {
    FrequencyRule(view, fields, "txtRxFrequency");
    for (const char* list : {"cmbRxFrequencyRange", "cmbRxIFBandwidth", "cmbRxDeviation",
                             "cmbRxBaudRate", "cmbRxType"})
        ListRule(view, fields, list);
    ModeTextRule(view, fields, "cmbRxMode");
    ListRule(view, fields, "cmbRxPolarity");
    CheckRule(view, fields, "chkRxCapcodeRange");
    for (const char* box : {"txtCapcode_0", "txtCapcode_1"}) {
        const QString name = QString::fromLatin1(box);
        view.SetText(name, QStringLiteral("0000000"));
        if (fields.Has(name))
            view.SetText(name, QStringLiteral("%1").arg(fields.Value(name).toLongLong(), 7, 10,
                                                        QLatin1Char('0')));
    }
    PlToneRule(view, fields, "txtRxPLTone");
    ListRule(view, fields, "cmbRxSquelchLevel");
    const QString rssi = QStringLiteral("txtRx1RSSI");
    view.SetText(rssi, QStringLiteral("0"));
    view.SetText(rssi, fields.Has(rssi)
                           ? QString::number(std::lround(fields.Value(rssi).toDouble()))
                           : kNotApplicable);
}

void ApplySecondary(const BlockFields& fields, int16_t& secondaryCount) {
    // A count the table cannot hold is cut to its 15 slots.
    const int count = fields.Value(QStringLiteral("count")).toInt();
    secondaryCount = static_cast<int16_t>(std::clamp(count, 0, kSecondaryFrequencyCount));
    for (int i = 0; i < kSecondaryFrequencyCount; ++i) {
        const QString name = SecondaryName(i);
        gSecondaryFrequencies[static_cast<size_t>(i)] =
            fields.Has(name) ? DecodeFrequency(fields.Value(name)) : QStringLiteral("000.0000");
    }
}

void ApplyOptions(const BlockFields& fields, FormView& view) {
    for (const char* list : {"cmbDelayedActivation", "cmbIntercomRepeaterID", "cmbClockSyncSlot"})
        ListRule(view, fields, list);
    view.SetChecked(
        QStringLiteral("chkIgnoreRepeaters"),
        fields.Value(QStringLiteral("chkIgnoreRepeaters")).trimmed() == QLatin1String("1"));
}

QString CodeText(const FormView& view, const char* list) {
    const std::optional<int> code = view.Code(QString::fromLatin1(list));
    return code ? QString::number(*code) : QString();
}

QString WithoutPoint(const FormView& view, const char* box) {
    return view.Text(QString::fromLatin1(box)).remove(QLatin1Char('.'));
}

QString CheckText(const FormView& view, const char* check) {
    return view.Checked(QString::fromLatin1(check)) ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

const DataBlock& Block(int number) { return Blocks().at(static_cast<size_t>(number - 1)); }

QString DecodeFrequency(const QString& field) {
    const QString text = FormatFrequencyText(field.left(3) + QLatin1Char('.') + field.mid(3, 4));
    return text.isEmpty() ? QStringLiteral("000.0000") : text;
}

QString DecodePlTone(const QString& field) {
    const double hz = (field.left(3) + QLatin1Char('.') + field.mid(3, 1)).toDouble();
    return QStringLiteral("%1").arg(hz, 5, 'f', 1, QLatin1Char('0'));
}

void ApplyBlockFields(int number, const BlockFields& fields, FormView& view,
                      int16_t& secondaryCount) {
    if (!fields.cut) return;
    switch (number) {
        case 1:
            ApplyIdentity(fields, view);
            break;
        case 2:
            ApplyTransmitter(fields, view);
            break;
        case 3:
            ApplyReceiver(fields, view);
            break;
        case 4:
            ApplySecondary(fields, secondaryCount);
            break;
        case 5:
            ApplyOptions(fields, view);
            break;
        default:
            break;
    }
}

void FollowDeviceBox(FormView& view) {
    const QString device = view.Text(QStringLiteral("txtDevice"));
    const auto& entries = ListTable(List::kDevice).entries;
    int position = 0;
    if (device != kNotApplicable)
        for (int i = 0; i < entries.size(); ++i)
            if (entries.at(i).text == device) position = i;
    view.SetPosition(QStringLiteral("cmbDevice"), position);
}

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
            values.insert(QStringLiteral("txtSerialNumber"),
                          view.Text(QStringLiteral("txtSerialNumber")));
            values.insert(QStringLiteral("cmbDevice"),
                          QString::number(DeviceTypeIndex(view.Text(QStringLiteral("cmbDevice")))));
            break;
        case 2:
            list("cmbTxConfigurationMode");
            point("txtTxFrequency");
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
            for (const char* name : {"txtCapcode_0", "txtCapcode_1"})
                values.insert(QString::fromLatin1(name), view.Text(QString::fromLatin1(name)));
            point("txtRxPLTone");
            list("cmbRxSquelchLevel");
            break;
        case 4:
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
