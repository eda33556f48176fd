#include "programmers/lights/WiredLightTables.h"

#include "programmers/framework/jobs/RowConverters.h"
#include "programmers/lights/LightTables.h"

QString SoftwareConfigurationFrom(const QString& reply) {
    return reply.size() >= 6 && reply[5] == QLatin1Char('1') ? QStringLiteral("Yes")
                                                             : QStringLiteral("No");
}

const OptionListDecl& WiredVisualList() {
    static const OptionListDecl list = [] {
        // The beacon's visual rows, then the read-only software row.
        OptionListDecl l = LightOptionList(kLightVisual, 1);
        // The value text box keeps its text on every row but the software
        // row, which shows its own value there.
        for (RowDecl& row : l.rows) row.keepsText = true;
        // The timeout is written in five digits; a text that is no number
        // (the software row's "Yes" left in the box) is not written at all.
        const int timeout = VisualRowsFor(1).timeout;
        l.rows[static_cast<size_t>(timeout - 1)].wire.toDevice = wire::FiveDigitsFrom;
        RowDecl software{kWiredSoftwareRow, "Configuration by Software", EditorKind::Display};
        software.check.never = true;
        software.wire = {"?DS", 6, SoftwareConfigurationFrom};
        l.rows.push_back(software);
        return l;
    }();
    return list;
}

namespace {

EditorPlaces WiredVisualEditor() {
    EditorPlaces e = EditorLine(QRect(135, 100, 7695, 3150), 3300, 135, 1300, 1250, 600,
                                QRect(5050, 3300, 1250, 300), QRect(6350, 3300, 1500, 300));
    e.valueLabel = QRect(135, 3345, 1100, 255);
    e.text.setHeight(300);
    for (int left : {1300, 2100, 2900, 3700}) e.colourLevels.push_back(QRect(left, 3300, 700, 315));
    e.rowButton = QRect(6600, 3700, 1250, 300);
    return e;
}

}  // namespace

const ListWindowLayout& WiredLayout() {
    static const ListWindowLayout layout{
        {{"fraGeneralDetails", "General Details", QRect(200, 100, 8100, 750), "pbxDummy_0"},
         {"fraProgrammableOptions", "Programmable Options", QRect(200, 950, 8100, 4350),
          "pbxDummy_1"}},
        {},
        {},
        {{&WiredVisualList(),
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
          WiredVisualEditor()}}};
    return layout;
}

const ProgrammerIdentity& WiredIdentity() {
    static const ProgrammerIdentity identity = [] {
        ProgrammerIdentity id{
            "KX_GEN_LQT3433Programmer",
            "LQT3433 Wired Beacon Light",
            106910,
            8595,
            8595,
            6500,
            {{"LQT3433", 1.00}},
            // The beacon's tool bar: Close, Read, Program, Alerts, Schedule, Help.
            BeaconIdentity().toolbar,
            {},
            nullptr};
        // Alerts and Schedule stand on the tool bar without an action.
        id.schedulesOffered = false;
        id.service.offersAlignment = false;
        id.service.offersTxTest = false;
        id.status = {5850, 210, 105, 5100, 5295, 3000, 5300};
        id.commandButtons = {};
        // Enter moves on from the red, green and blue level combos.
        id.enterTabCombos = BeaconIdentity().enterTabCombos;
        id.channelConfirmationKept = false;
        id.advancedView = false;
        id.exchangesHoldWindow = true;
        return id;
    }();
    return identity;
}
