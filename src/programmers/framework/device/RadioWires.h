#pragma once

#include "programmers/framework/device/RowDecl.h"

// The wires of the receiver rows radio lists share, from one table of words
// and conversions: a reply that is not a number leaves the Value empty.

// "?FRS" / "PFRS": the channel number as received.
RowWire RxChannelWire();
// "?FBR" / "PFBR": a reply beginning "0" is "512", "1" "1200", anything else
// nothing; written "0" for "512", else "1".
RowWire RxBaudWire();
// "?FX" / "PFX": the deviation text of the code and back.
RowWire RxDeviationWire();
// "?Q" / "PQ": the squelch level as received.
RowWire RxSquelchWire();
// "?FI" / "PFI": the IF bandwidth text of the code and back.
RowWire IfBandwidthWire();
// "?FS1", three digits: "-" and the number ("085" gives "-85"), else "N/A";
// never written.
RowWire RssiWire();

// The seven digits of the frequency of a channel row's channel ("3" gives
// channel 3's "460.0000" as "4600000"); a null text when the channel number
// has no table entry.
QString ChannelWireFrequency(const QString& channelValue);
