/*
 * Declares the data receiver's three option lists (general, capcodes, wireless) as file-local
 * constants whose rows carry wires: the query word with its reply length and reply converter, and
 * the program word with its converter. Dmx588OptionList hands them out by Dmx588List position, and
 * the kDmx row constants are the row numbers used here.
 */
#include "programmers/receiver/Dmx588Rows.h"

#include "programmers/framework/device/RadioWires.h"
#include "programmers/framework/jobs/DeviceExchange.h"

namespace {

// A capcode limit as read: seven digits, "" for a reply that is no number.
QString SevenDigitsFrom(const QString& v) {
    // A reply such as " 1234" becomes "0001234"; anything IsDigits rejects becomes empty.
    return IsDigits(v) ? QStringLiteral("%1").arg(v.trimmed().toLongLong(), 7, 10, QLatin1Char('0'))
                       : QString();
}

QString LimitAsWritten(const QString& v) { return v; }

using E = EditorKind;
using V = Vocabulary;

// Both capcode limits share this row shape and differ only in caption and wire.
RowDecl LimitRow(int number, const char* caption, RowWire wire) {
    return WithWire(TextRow(number, caption, 800, 7, KeyFilterKind::Digits, TextRule::CapcodeLimit),
                    wire);
}

const OptionListDecl kGeneral{
    "lvwGeneralOptions",
    ValueColumns(5.5, 3.5, 1),
    {ComboRow(kDmxReceiverModeRow, "Receiver Mode", V::ReceiverMode, 0, 2500),
     LimitRow(kDmxLowerLimitRow, "Capcode Monitoring Range - Lower Limit",
              {"?CS", 7, SevenDigitsFrom, "PCS", LimitAsWritten}),
     LimitRow(kDmxUpperLimitRow, "Capcode Monitoring Range - Upper Limit",
              {"?CL", 7, SevenDigitsFrom, "PCL", LimitAsWritten}),
     RowDecl{kDmxDateTimeRow, "Date & Time", E::NotApplicable}}};

// Never shown, never read or programmed: the Program checks walk it.
const OptionListDecl kCapcodes{
    "lvwCapcodesOptions",
    {{"Description (Check to program)", 3.5, Cell::Description},
     {"Value", 1.5, Cell::Value},
     {"", 0, Cell::AlertLevel},
     {"Auto Inc.", 3, Cell::AutoInc},
     {"Inc. by", 1.25, Cell::IncBy},
     {"Status", 1, Cell::Status}},
    {CapcodeRow(1, "Capcode 1", false), CapcodeRow(2, "Capcode 2", false)}};

const OptionListDecl kWireless{
    "lvwWirelessSettingsOptions",
    ValueColumns(4.9, 3.7, 1.4),
    {WithWire(ChannelRow(kDmxRxChannelRow, "Rx Channel"), RxChannelWire()),
     WithWire(ComboRow(2, "Rx Baud Rate", V::RxBaud, 1, 1250), RxBaudWire()),
     WithWire(ComboRow(3, "Rx Deviation", V::Deviation3To5, 2, 1250), RxDeviationWire()),
     WithWire(ComboRow(4, "Rx Squelch Level", V::Squelch, 0, 1250), RxSquelchWire()),
     WithWire(ComboRow(5, "IF Bandwidth", V::IfBandwidth, 0, 1250), IfBandwidthWire()), [] {
         // A display-only row: check.never marks it as never checked, and the programming run also
         // skips it by row number, so only its wire's read is used.
         RowDecl r{kDmxRssiRow, "RSSI (dBm)", E::Display, V::None, 0, 525, 5};
         r.check.never = true;
         r.wire = RssiWire();
         return r;
     }()}};

}  // namespace

const OptionListDecl& Dmx588OptionList(int list) {
    // The array order must match Dmx588List (general 0, capcodes 1, wireless 2); list must lie
    // below kDmxListCount, as it indexes the array directly.
    static const OptionListDecl* lists[] = {&kGeneral, &kCapcodes, &kWireless};
    return *lists[list];
}
