#pragma once

#include <QString>

// Conversions of the radio settings most list programmers share, for their
// rows' wires (RowWire): device replies into Value cells ("" leaves the cell
// empty) and Values into set-command parameters.

// A one-digit reply as it is.
QString WireDigit(const QString& reply);
// "0" 512, "1" 1200 (first character); anything else "".
QString WireRxBaud(const QString& reply);
// A digit n as plus-minus n / 2 kHz.
QString WireDeviation(const QString& reply);
QString WireSquelch(const QString& reply);
// "0" "12.50 kHz", "1" "18.75 kHz", "2" "25.00 kHz".
QString WireBandwidth(const QString& reply);
// "-" and the level without leading zeros ("085" gives "-85"); "N/A" for a
// reply that is no number.
QString WireRssi(const QString& reply);

// The Value as it is.
QString WireSame(const QString& value);
// "0" for 512 baud, "1" otherwise.
QString WireBaudCode(const QString& value);
QString WireDeviationCode(const QString& value);
QString WireBandwidthCode(const QString& value);
