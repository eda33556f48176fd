#include "programmers/lights/LightProgrammer.h"

#include "platform/PumpEvents.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/jobs/ProgramView.h"
#include "programmers/lights/LightTables.h"

namespace {

// A capcode row: "PC" + n + its value, advanced by "Inc. by" when "Auto
// Inc." is Yes, acknowledged or not.
bool WriteLightCapcode(OptionListModel* capcodes, int row) {
    const OptionRow values = capcodes->Row(row);
    const bool sent = ProgramRun::Write("PC" + QString::number(row), values.value, 40);
    if (values.autoInc == QLatin1String("Yes"))
        capcodes->SetValue(row, QStringLiteral("%1").arg(values.value.trimmed().toLongLong() +
                                                             values.incBy.trimmed().toLongLong(),
                                                         7, 10, QLatin1Char('0')));
    platform::PumpPendingEvents();
    return sent;
}

}  // namespace

RunOutcome ProgramLight(const std::vector<OptionListModel*>& models, ProgramView& view) {
    OptionListModel* general = models[kLightGeneral];
    OptionListModel* capcodes = models[kLightCapcodes];
    OptionListModel* visual = models[kLightVisual];
    OptionListModel* wireless = models[kLightWireless];
    const bool generalWork = PrepareRows(general);
    const bool capcodeWork = PrepareRows(capcodes);
    const bool visualWork = PrepareRows(visual);
    const bool wirelessWork = PrepareRows(wireless);
    const bool channelWork = wireless->Row(1).checked || wireless->Row(4).checked;
    auto always = [] { return true; };
    // clang-format off
    const std::vector<ProgramStep> steps = {
        SerialNumberStep(view),
        ConfigurationStep(view, 12),
        {"Programming Settings... ", always, [=] { return generalWork; },
         [general](ProgramRun& run, const char* caption) { run.Rows(general, caption); }},
        {"Programming Capcodes...", always, [=] { return capcodeWork; },
         [capcodes](ProgramRun& run, const char* caption) {
             run.Rows(capcodes, caption, [capcodes](int r) { return WriteLightCapcode(capcodes, r); });
         }},
        {"Programming Visual Indicators Settings... ", always, [=] { return visualWork; },
         [visual](ProgramRun& run, const char* caption) { run.Rows(visual, caption); }},
        ChannelTableStep([=] { return channelWork; }),
        {"Programming Wireless Settings... ", always, [=] { return wirelessWork; },
         [wireless](ProgramRun& run, const char* caption) {
             run.Rows(wireless, caption, [wireless](int r) {
                 // RSSI is never written.
                 return r != 9 && ProgramRun::WriteRow(wireless, r);
             });
             if (wireless->Row(9).checked) wireless->SetStatus(9, QStringLiteral("N/P"));
         }},
    };
    // clang-format on
    return ProgramRun(view).Go(steps);
}
