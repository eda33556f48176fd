#pragma once

#include <QString>

// The words that test a visual indicator's settings on the device, from the
// texts of its rows. A part that matches no entry takes its fallback:
// pattern 1, colour 1, intensity 8.

// "ST" + pattern + colour + intensity + "00010" + buzzer + "*"; the buzzer
// from its row text (a device without a buzzer row, or a text that matches
// no entry: "0").
QString IndicatorSettingsTest(const QString& colour, const QString& intensity,
                              const QString& pattern, const QString& buzzer = QString());
// The corridor light's form: "VSE" + lens + the same five fields, no "*".
QString CorridorIndicatorSettingsTest(const QString& lens, const QString& colour,
                                      const QString& intensity, const QString& pattern,
                                      const QString& buzzer = QString());
// "R: 5, G: 0, B: 2, W: 1" gives "5021"; a part that matches no level gives
// "0".
QString ColourLevelDigits(const QString& levels);
// "RGBW" + the four level digits; null for a value that is not four parts
// joined by ", ".
QString IndicatorColorTest(const QString& levels);

// Sends one test word to the connected device: a presence check, the word
// (20 ticks, one retry), the communication error when the device is silent
// or does not acknowledge. The caller holds the port.
bool SendIndicatorTest(const QString& word);
