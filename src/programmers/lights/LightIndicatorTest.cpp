/*
 * Picks the indicator test word for the selected visual row: a colour test for a user colour row,
 * otherwise a settings test built from the lens, intensity, pattern and buzzer values.
 */
#include "programmers/lights/LightIndicatorTest.h"

#include "programmers/framework/jobs/IndicatorTest.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/lights/LightTables.h"

QString LightVisualTestWord(const OptionListModel& visual, int lenses) {
    const LightVisualRows rows = VisualRowsFor(lenses);
    const int r = visual.Selected();
    if (r < 1 || r > visual.RowCount() || r > rows.count || r == rows.timeout ||
        visual.Row(r).value.isEmpty())
        return QString();
    // A user colour row sends only its own level value.
    if (r >= rows.firstUserColour) return IndicatorColorTest(visual.Row(r).value);
    auto value = [&visual](int n) { return visual.Row(n).value; };
    // The one-lens form has no lens number and takes row 1 as the colour.
    if (lenses == 1)
        return IndicatorSettingsTest(value(1), value(rows.intensity), value(rows.pattern),
                                     value(rows.buzzer));
    // A lens row tests its own lens and colour; the other rows lens 1.
    const int lens = r <= lenses ? r : 1;
    return CorridorIndicatorSettingsTest(QString::number(lens), value(lens), value(rows.intensity),
                                         value(rows.pattern), value(rows.buzzer));
}
