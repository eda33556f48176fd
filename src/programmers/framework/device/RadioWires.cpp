/*
 * Builds the RowWire entries for the receiver rows that radio lists share. Each entry pairs a
 * query mnemonic and its reply length with a reply-to-Value conversion, and a set command with a
 * Value-to-parameter conversion. The conversions are plain functions in the anonymous namespace,
 * so they fit the TextConversion pointer type. ChannelWireFrequency maps a channel Value to its
 * table frequency with the decimal point removed.
 */
#include "programmers/framework/device/RadioWires.h"

#include "data/ChannelTable.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "vocabulary/RadioLists.h"

namespace {

QString NumberFromReply(const QString& v) { return IsDigits(v) ? v.trimmed() : QString(); }
QString RxBaudFromReply(const QString& v) {
    const QString first = v.trimmed().left(1);
    // Only the first trimmed character decides: " 1xyz" gives "1200", and an empty reply gives a
    // null text.
    return first == "0" ? "512" : first == "1" ? "1200" : QString();
}
QString DeviationFromReply(const QString& v) {
    return IsDigits(v) ? DeviationText(v.trimmed(), true) : QString();
}
QString BandwidthFromReply(const QString& v) {
    return IsDigits(v) ? IfBandwidthText(v.trimmed(), true) : QString();
}
QString RssiFromReply(const QString& v) {
    // toInt drops the leading zeros: "085" gives 85, which becomes "-85".
    return IsDigits(v) ? QStringLiteral("-%1").arg(v.trimmed().toInt()) : QStringLiteral("N/A");
}

QString ValueAsSent(const QString& v) { return v; }
QString RxBaudToDevice(const QString& v) {
    // Only a PagerBaudText result of exactly "5" sends "0"; every other result, an empty one
    // included, sends "1".
    return PagerBaudText(v, false) == QLatin1String("5") ? "0" : "1";
}
QString DeviationToDevice(const QString& v) { return DeviationText(v, false); }
QString BandwidthToDevice(const QString& v) { return IfBandwidthText(v, false); }

}  // namespace

RowWire RxChannelWire() { return {"?FRS", 1, NumberFromReply, "PFRS", ValueAsSent}; }
RowWire RxBaudWire() { return {"?FBR", 1, RxBaudFromReply, "PFBR", RxBaudToDevice}; }
RowWire RxDeviationWire() { return {"?FX", 1, DeviationFromReply, "PFX", DeviationToDevice}; }
RowWire RxSquelchWire() { return {"?Q", 1, NumberFromReply, "PQ", ValueAsSent}; }
RowWire IfBandwidthWire() { return {"?FI", 1, BandwidthFromReply, "PFI", BandwidthToDevice}; }
// No set command or toDevice conversion is given, so both stay null in the aggregate and the row
// can only be read.
RowWire RssiWire() { return {"?FS1", 3, RssiFromReply}; }

QString ChannelWireFrequency(const QString& channelValue) {
    bool ok = false;
    const int channel = channelValue.trimmed().toInt(&ok);
    // The range check comes before indexing: "0", "abc" and any number above kChannelCount give a
    // null QString.
    if (!ok || channel < 1 || channel > kChannelCount) return QString();
    // Channel 1 is index 0. Removing '.' turns "460.0000" into "4600000".
    return gChannelTable[static_cast<size_t>(channel - 1)].Frequency.Trimmed().remove('.');
}
