/*
 * Places every part of a light programmer window: three frame panels, the configuration and
 * options box frames, and the four option lists with their value editors. All rectangles are
 * fixed. A light varies only by its lens count, which picks the list tables, and by the general
 * Apply caption. MakeLightLayout builds a fresh layout on each call, so the light windows keep
 * theirs in a function-local static.
 */
#include "programmers/lights/LightLayout.h"

#include "programmers/lights/LightTables.h"

namespace {

// clang-format off
const BitBoxFrameDecl kLightConfigurationFrame{
    "fraDeviceConfiguration", "     Device Configuration", "chkProgramDeviceConfiguration",
    "chkDeviceConfiguration", "cmdClearDeviceConfiguration", "Clear All", false,
    {100}, 250, 250, 2000};
// Unlike the configuration frame, the options frame names its own main and secondary picture boxes
// and a scroll bar, and its Clear button reads Clear Selected.
const BitBoxFrameDecl kLightOptionsFrame{
    "fraDeviceOptions", "     Operation Preferences", "chkProgramDeviceOptions",
    "chkDeviceOptions", "cmdClearDeviceOptions", "Clear Selected", true,
    {60}, 50, 250, 5500, "pbxDeviceOptionsMain", "pbxDeviceOptionsSec", "scrDeviceOptions", 240};
// clang-format on

EditorPlaces LightCapcodeEditor() {
    // Placed field by field because the capcode line also has Auto Increment and increment places;
    // the list ends at 4050 (2050 + 2000), just above the editor line at 4100.
    EditorPlaces e;
    e.list = QRect(150, 2050, 7710, 2000);
    e.valueLabel = QRect(150, 4145, 1100, 255);
    e.text = QRect(1300, 4100, 800, 300);
    e.autoIncrement = QRect(2300, 4170, 1935, 240);
    e.increment = QRect(4250, 4100, 350, 300);
    e.apply = QRect(5050, 4100, 1250, 300);
    e.clear = QRect(6350, 4100, 1500, 300);
    return e;
}

EditorPlaces LightVisualEditor() {
    // The list spans 4700 to 7300 (4700 + 2600), and the editor line sits at 7350 just below it.
    EditorPlaces e = EditorLine(QRect(135, 4700, 7695, 2600), 7350, 135, 1300, 1750, 800,
                                QRect(5050, 7350, 1250, 300), QRect(6350, 7350, 1500, 300));
    // The level combos are wide enough for "W: 5" whole.
    for (int left : {1300, 2100, 2900, 3700}) e.colourLevels.push_back(QRect(left, 7350, 780, 315));
    // The level combos start 800 apart and are 780 wide, leaving 20 between them; the last ends at
    // 4480, clear of Apply at 5050. The row button sits on its own line under Apply.
    e.rowButton = QRect(6600, 7750, 1250, 300);
    return e;
}

}  // namespace

// Lists go in the order general, capcodes, visual, wireless, matching the kLight indices the
// window uses. The first three lists sit on the Programmable Options panel and the wireless list
// on the Wireless Settings panel, each with its editor's control names and places.
ListWindowLayout MakeLightLayout(const LightLayoutDecl& decl) {
    const int lenses = decl.lenses;
    return {{{"fraGeneralDetails", "General Details", QRect(200, 100, 8100, 750), "pbxDummy_0"},
             {"fraProgrammableOptions", "Programmable Options", QRect(200, 950, 8100, 9000),
              "pbxDummy_1"},
             {"fraWirelessSettingsOptions", "Wireless Settings", QRect(8500, 2350, 6250, 4450),
              "pbxDummy_2"}},
            {&kLightConfigurationFrame, &LightConfigurationBoxes(), QRect(8500, 100, 6250, 2100),
             QRect(), QRect()},
            {&kLightOptionsFrame, &LightOptionBoxes(), QRect(8505, 6950, 6250, 3000),
             QRect(150, 300, 5950, 2150), QRect()},
            {{&LightOptionList(kLightGeneral, lenses),
              "pbxDummy_1",
              {"lblGeneralOptionsValue",
               "cmbGeneralOptionsValue",
               "txtGeneralOptionsValue",
               "lblGeneralOptionsNA",
               "cmdApplyGeneralOptions",
               "cmdClearGeneralOptions",
               {},
               nullptr,
               false,
               nullptr,
               "Auto Increment",
               decl.generalApplyCaption},
              EditorLine(QRect(150, 100, 7700, 1500), 1650, 150, 1300, 1250, 800,
                         QRect(5050, 1657, 1250, 300), QRect(6350, 1657, 1500, 300))},
             {&LightOptionList(kLightCapcodes, lenses),
              "pbxDummy_1",
              {"lblCapcodesOptionsValue", nullptr, "txtCapcode", nullptr, "cmdApplyCapcodesOptions",
               "cmdClearCapcodesOptions"},
              LightCapcodeEditor()},
             {&LightOptionList(kLightVisual, lenses),
              "pbxDummy_1",
              {"lblVisualIndicatorsOptions",
               "cmbVisualIndicatorsOptionsValue",
               "txtVisualIndicatorsOptionsValue",
               nullptr,
               "cmdApplyVisualIndicatorsOptions",
               "cmdClearVisualIndicatorsOptions",
               {"cmbVisualIndicatorsColorRedValue", "cmbVisualIndicatorsColorGreenValue",
                "cmbVisualIndicatorsColorBlueValue", "cmbVisualIndicatorsColorWhiteValue"},
               "cmdTestVisualIndicatorsOptions"},
              LightVisualEditor()},
             {&LightOptionList(kLightWireless, lenses),
              "pbxDummy_2",
              {"lblWirelessSettingsOptionsValue", "cmbWirelessSettingsOptionsValue",
               "txtWirelessSettingsOptionsValue", nullptr, "cmdApplyRadioRxTxOptions",
               "cmdClearWirelessSettingsOptions"},
              EditorLine(QRect(150, 100, 5850, 3250), 3393, 150, 1300, 1250, 800,
                         QRect(3200, 3400, 1250, 300), QRect(4500, 3400, 1500, 300))}}};
}
