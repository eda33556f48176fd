/*
 * Builds the intercom station's programming run as an ordered list of steps and hands it to
 * ProgramRun. It first works out which groups have work from the view's option bits, the
 * configuration boxes and the checked rows. Those flags are captured by value in the step lambdas,
 * so they are fixed before any step runs. Each step pairs a caption with two tests and an action
 * that writes rows and sets their Status cells. Writing the Station ID row can also advance its
 * value in the general model and tell the view.
 */
#include "programmers/intercom/IntercomProgrammer.h"

#include "core/TextRoutines.h"
#include "programmers/framework/jobs/BlockLayout.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/intercom/IntercomRows.h"

namespace {

constexpr int kDirectoryOption = 7;
constexpr int kZonesOption = 8;
constexpr int kFmRadioBox = 1;
constexpr int kRssiRow = 14;

// A box past the end of the bits counts as off instead of being indexed, and the bits are taken
// into a local vector on every call.
bool OptionOn(const ProgramView& view, int box) {
    const std::vector<bool> bits = view.OptionBits();
    return box < static_cast<int>(bits.size()) && bits[static_cast<size_t>(box)];
}

// After its write, acknowledged or not, a Station ID that auto increments
// moves on to the next station; 99 is the last.
void AdvanceStationId(OptionListModel* general, IntercomProgramView& view) {
    // The Station ID is taken from the leading whole number of row 1 and written back zero padded
    // to two digits: "07" becomes "08", while "99" is left alone and only StationIdAtEnd is
    // called.
    const qint64 id = LeadingWholeNumber(general->Row(1).value);
    if (id >= 99) return view.StationIdAtEnd();
    general->SetValue(1, QStringLiteral("%1").arg(id + 1, 2, 10, QLatin1Char('0')));
    view.StationIdAdvanced();
}

}  // namespace

// The models vector is indexed by the kIcm constants, one model per group.
RunOutcome ProgramIntercom(const std::vector<OptionListModel*>& models, IntercomProgramView& view) {
    OptionListModel* general = models[kIcmGeneral];
    OptionListModel* capcodes = models[kIcmCapcodes];
    OptionListModel* directory = models[kIcmDirectory];
    OptionListModel* zones = models[kIcmZones];
    OptionListModel* fm = models[kIcmFmRadio];
    OptionListModel* wireless = models[kIcmWireless];
    // Preparation: a group has work when one of its rows is checked; the
    // general, directory, wireless and FM rows to write lose their Status.
    const bool directoryOn = OptionOn(view, kDirectoryOption);
    const bool zonesOn = OptionOn(view, kZonesOption);
    const bool generalWork = PrepareRows(general);
    const bool capcodeWork = capcodes->CheckedCount() > 0;
    // The && keeps PrepareRows from running on the directory when option 7 is off, so those rows
    // keep their old Status.
    const bool directoryWork = directoryOn && PrepareRows(directory);
    const bool zoneWork = zonesOn && zones->CheckedCount() > 0;
    const bool wirelessWork = PrepareRows(wireless);
    // The channel table is due when any of wireless rows 1, 2, 6, 7 or 12 is checked; these are
    // the rows built with ChannelRow.
    const bool channelWork = wireless->Row(1).checked || wireless->Row(2).checked ||
                             wireless->Row(6).checked || wireless->Row(7).checked ||
                             wireless->Row(12).checked;
    const bool fmWork = view.Configured(kFmRadioBox) && PrepareRows(fm);
    auto always = [] { return true; };
    // clang-format off
    const std::vector<ProgramStep> steps = {
        SerialNumberStep(view),
        ConfigurationStep(view, 16),
        {"Programming Settings... ", always, [=] { return generalWork; },
         [general, &view](ProgramRun& run, const char* caption) {
             run.Rows(general, caption, [general, &view](int r) {
                 // The write result decides the row's outcome, but the advance below happens even
                 // when the write failed, and only when the Auto Inc. cell reads exactly "Yes".
                 const bool ok = ProgramRun::WriteRow(general, r);
                 if (r == 1 && general->Row(1).autoInc == QLatin1String("Yes"))
                     AdvanceStationId(general, view);
                 return ok;
             });
         }},
        {"Programming Capcodes...", always, [=] { return capcodeWork; },
         [capcodes](ProgramRun& run, const char* caption) {
             run.Rows(capcodes, caption,
                      [capcodes](int r) { return ProgramRun::WriteCapcode(capcodes, r, {}); });
         }},
        {"Programming Stations Directory... ", [=] { return directoryOn; },
         [=] { return directoryWork; },
         [directory](ProgramRun& run, const char* caption) { run.Rows(directory, caption); }},
        {"Programming Paging Zone Capcode...", always, [=] { return zoneWork; },
         [zones, zonesOn](ProgramRun& run, const char* caption) {
             // Row writing happens only when the zone option was on at the start.
             if (zonesOn) return run.Rows(zones, caption);
             // Without the zone option nothing is written: the checked rows
             // say so rather than keep an old result.
             for (int r = 1; r <= zones->RowCount(); ++r)
                 if (zones->Row(r).checked) zones->SetStatus(r, QStringLiteral("N/P"));
         }},
        {"Programming Operation Preferences...", [&view] { return view.ProgramOptions(); }, always,
         [&view](ProgramRun& run, const char* caption) {
             // The whole options word goes out under "PO" from the view's bits with a width of 16.
             run.Mask(caption, "PO", view.OptionBits(), 16);
         }},
        ChannelTableStep([=] { return channelWork; }),
        {"Programming Wireless Settings... ", always, [=] { return wirelessWork; },
         [wireless](ProgramRun& run, const char* caption) {
             // Row 14 yields false without anything being sent, and each other row is written
             // normally.
             run.Rows(wireless, caption, [wireless](int r) {
                 // RSSI is never written.
                 return r != kRssiRow && ProgramRun::WriteRow(wireless, r);
             });
             // A checked RSSI row ends with N/P in its Status.
             if (wireless->Row(kRssiRow).checked)
                 wireless->SetStatus(kRssiRow, QStringLiteral("N/P"));
         }},
        {"Programming FM Radio Settings... ", [&view] { return view.Configured(kFmRadioBox); },
         [=] { return fmWork; },
         [fm](ProgramRun& run, const char* caption) { run.Block(fm, FmRadioBlock(), caption); }},
    };
    // clang-format on
    return ProgramRun(view).Go(steps);
}
