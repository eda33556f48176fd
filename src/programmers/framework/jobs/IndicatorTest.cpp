/*
 * Builds the test words for a visual indicator from its row texts, and sends one of them to the
 * device. Each row text goes through a vocabulary lookup that reports in its ok flag whether it
 * matched. Unmatched parts take fixed fallback digits, and the fields are then wrapped in the
 * prefix and suffix of the chosen test form.
 */
#include "programmers/framework/jobs/IndicatorTest.h"

#include <QStringList>

#include "serial/DeviceMessages.h"
#include "serial/KX_SerialComm.h"
#include "vocabulary/LightLists.h"

namespace {

const QString kPartSeparator = QStringLiteral(", ");

// A lookup counts only when it matched and gave some text; anything else takes the fallback.
QString CodeOr(const QString& code, bool ok, const char* fallback) {
    return ok && !code.isEmpty() ? code : QString::fromLatin1(fallback);
}

// Pattern, colour, intensity, "00010" and the buzzer.
QString SettingsFields(const QString& colour, const QString& intensity, const QString& pattern,
                       const QString& buzzer) {
    bool patternOk = false, colourOk = false, intensityOk = false, buzzerOk = false;
    const QString p = LightModeText(pattern, false, &patternOk);
    const QString c = LightColorText(colour, false, &colourOk);
    const QString i = LightIntensityText(intensity, false, &intensityOk);
    // An empty buzzer text skips the lookup, so buzzerOk stays false and the field falls back to
    // "0".
    const QString b = buzzer.isEmpty() ? QString() : BeepModeText(buzzer, false, &buzzerOk);
    return CodeOr(p, patternOk, "1") + CodeOr(c, colourOk, "1") + CodeOr(i, intensityOk, "8") +
           QStringLiteral("00010") + CodeOr(b, buzzerOk, "0");
}

}  // namespace

QString IndicatorSettingsTest(const QString& colour, const QString& intensity,
                              const QString& pattern, const QString& buzzer) {
    return QStringLiteral("ST") + SettingsFields(colour, intensity, pattern, buzzer) +
           QStringLiteral("*");
}

QString CorridorIndicatorSettingsTest(const QString& lens, const QString& colour,
                                      const QString& intensity, const QString& pattern,
                                      const QString& buzzer) {
    return QStringLiteral("VSE") + lens + SettingsFields(colour, intensity, pattern, buzzer);
}

QString ColourLevelDigits(const QString& levels) {
    // A part missing from the split is looked up as empty text, and each unmatched level adds "0",
    // so there is one contribution per label in R, G, B, W order.
    const QStringList parts = levels.split(kPartSeparator);
    const char* labels[] = {"R", "G", "B", "W"};
    QString digits;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const QString d = NumberedLabelText(i < parts.size() ? parts[i] : QString(),
                                            QString::fromLatin1(labels[i]), false, &ok);
        digits += ok && !d.isEmpty() ? d : QStringLiteral("0");
    }
    return digits;
}

QString IndicatorColorTest(const QString& levels) {
    // Only an exact four-part split is accepted; anything else returns a null QString rather than
    // a padded word.
    if (levels.split(kPartSeparator).size() != 4) return QString();
    return QStringLiteral("RGBW") + ColourLevelDigits(levels);
}

bool SendIndicatorTest(const QString& word) {
    // A failed presence check short-circuits, so the word is never sent; either failure shows the
    // same communication error.
    if (!PingDevice(20) || !SendCommand(QString(), word, 20)) {
        ShowCommunicationError();
        return false;
    }
    return true;
}
