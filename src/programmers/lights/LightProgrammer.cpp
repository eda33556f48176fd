#include "programmers/lights/LightProgrammer.h"

#include "platform/PumpEvents.h"
#include "programmers/framework/device/RadioWires.h"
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

// A channel row of a light without the channel words: "PFR1" or "PFT1" and
// the seven digits of its channel's frequency; a channel number without a
// table entry fails the row without a write.
bool WriteChannelFrequency(OptionListModel* wireless, int row) {
    const QString frequency = ChannelWireFrequency(wireless->Row(row).value);
    if (frequency.isNull()) return false;
    return ProgramRun::Write(row == 1 ? QStringLiteral("PFR1") : QStringLiteral("PFT1"), frequency,
                             40);
}

}  // namespace

RunOutcome ProgramLight(const std::vector<OptionListModel*>& models, ProgramView& view,
                        const std::function<bool(int feature)>& featureSupported) {
    OptionListModel* general = models[kLightGeneral];
    OptionListModel* capcodes = models[kLightCapcodes];
    OptionListModel* visual = models[kLightVisual];
    OptionListModel* wireless = models[kLightWireless];
    const bool generalWork = PrepareRows(general);
    const bool capcodeWork = PrepareRows(capcodes);
    const bool visualWork = PrepareRows(visual);
    const bool wirelessWork = PrepareRows(wireless);
    const bool channelWork = wireless->Row(1).checked || wireless->Row(4).checked;
    // Without the channel words the light takes no channel table, and its
    // channel rows carry their channel's frequency ("PFR1", "PFT1").
    const bool channelWords = featureSupported(kLightChannelWords);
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
        // Counted whenever a channel row is checked, written only with the
        // channel words.
        {"Programming Channel Frequencies... ", [=] { return channelWork; }, {},
         [=](ProgramRun& run, const char* caption) {
             if (channelWords) run.ChannelTable(caption);
         }},
        {"Programming Wireless Settings... ", always, [=] { return wirelessWork; },
         [=](ProgramRun& run, const char* caption) {
             run.Rows(wireless, caption, [=](int r) {
                 // RSSI is never written.
                 if (r == 9) return false;
                 if (!channelWords && (r == 1 || r == 4)) return WriteChannelFrequency(wireless, r);
                 return ProgramRun::WriteRow(wireless, r);
             });
             if (wireless->Row(9).checked) wireless->SetStatus(9, QStringLiteral("N/P"));
         }},
    };
    // clang-format on
    return ProgramRun(view).Go(steps);
}
