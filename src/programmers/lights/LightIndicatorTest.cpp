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
    if (r >= rows.firstUserColour) return IndicatorColorTest(visual.Row(r).value);
    auto value = [&visual](int n) { return visual.Row(n).value; };
    return IndicatorSettingsTest(value(1), value(rows.intensity), value(rows.pattern),
                                 value(rows.buzzer));
}
