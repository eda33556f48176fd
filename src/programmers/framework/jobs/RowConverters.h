#pragma once

#include <QString>

// The conversions the option-list programmers share between a reply and a
// row's Value (…From: "" leaves the Value empty) and between a Value and a
// set command's parameter (…To), as the rows' wires name them.
namespace wire {

QString Same(const QString& v);
QString DigitFrom(const QString& v);
QString ThreeDigitsFrom(const QString& v);
QString FiveDigitsFrom(const QString& v);
QString OffOnFrom(const QString& v);
QString OffOnTo(const QString& v);

// Lights: the colour, intensity, pattern and buzzer codes; four colour
// levels "3210" <-> "R: 3, G: 2, B: 1, W: 0" (a level above 5 reads 0).
QString ColourFrom(const QString& v);
QString ColourTo(const QString& v);
QString IntensityFrom(const QString& v);
QString IntensityTo(const QString& v);
QString PatternFrom(const QString& v);
QString PatternTo(const QString& v);
QString BeepFrom(const QString& v);
QString BeepTo(const QString& v);
QString ColourLevelsFrom(const QString& v);
QString ColourLevelsTo(const QString& v);

// Radio: receiver baud from the first character, transmitter baud from the
// last ("2400" included); "512" is written "0", anything else "1".
QString RxBaudFrom(const QString& v);
QString TxBaudFrom(const QString& v);
QString BaudTo(const QString& v);
QString DeviationFrom(const QString& v);
QString DeviationTo(const QString& v);
QString PowerFrom(const QString& v);
QString PowerTo(const QString& v);
QString BandwidthFrom(const QString& v);
QString BandwidthTo(const QString& v);
// "085" gives "-85"; anything else "N/A".
QString RssiFrom(const QString& v);

}  // namespace wire
