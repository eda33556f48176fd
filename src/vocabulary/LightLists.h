#pragma once

#include <QString>
#include <QVariant>

#include "vocabulary/OptionTable.h"

// Light and visual-indicator option lists: code/text converters.

namespace vocab {
const OptionTable& LightColorTable();
const OptionTable& LightIntensityTable();
const OptionTable& LightModeTable();  // "Off" is listed only when asked for
const OptionTable& BeepModeTable();
// The level list of one colour channel: label + ": " + 0 to 5.
OptionTable NumberedLabelTable(const QString& label);
}  // namespace vocab

QString LightColorText(const QVariant& value, bool toText, bool* ok = nullptr);
QString LightIntensityText(const QVariant& value, bool toText, bool* ok = nullptr);
QString LightModeText(const QVariant& value, bool toText, bool* ok = nullptr);
QString BeepModeText(const QVariant& value, bool toText, bool* ok = nullptr);
QString NumberedLabelText(const QVariant& value, const QString& label, bool toText,
                          bool* ok = nullptr);
