/*
 * Builds the PA speaker's programming run as an ordered table of ProgramStep entries and hands it
 * to ProgramRun::Go. Each entry has a caption, a condition, a has-work test and a body. The work
 * flags are worked out once before the table, while PrepareRows empties the Status of the rows
 * about to be written.
 */
#include "programmers/paspeaker/PaSpeakerProgrammer.h"

#include "core/TextRoutines.h"
#include "platform/PumpEvents.h"
#include "programmers/framework/jobs/BlockLayout.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/jobs/ProgramView.h"
#include "programmers/paspeaker/PaSpeakerRows.h"

QString StandbyMessageParameter(const QString& text) {
    // "WELCOME" gives "1" + "007" + "WELCOME". Two blanks give "0002  ", since the length counts
    // blanks. The width 3 is only a minimum, so a text of 1000 characters gets four digits.
    return (text.trimmed().isEmpty() ? QStringLiteral("0") : QStringLiteral("1")) +
           QStringLiteral("%1").arg(text.size(), 3, 10, QLatin1Char('0')) + text;
}

RunOutcome ProgramPaSpeaker(const std::vector<OptionListModel*>& models, ProgramView& view) {
    OptionListModel* general = models[kSpkGeneral];
    OptionListModel* capcodes = models[kSpkCapcodes];
    OptionListModel* visual = models[kSpkVisual];
    OptionListModel* led = models[kSpkLed];
    OptionListModel* fm = models[kSpkFmRadio];
    OptionListModel* wireless = models[kSpkWireless];
    // Preparation: the Status of the rows to write emptied; a group has work
    // when one of its rows is checked.
    const bool generalWork = PrepareRows(general);
    const bool capcodeWork = PrepareRows(capcodes);
    const bool wirelessWork = PrepareRows(wireless);
    // && skips PrepareRows when the configuration box is off, so those lists' Status cells stay as
    // they were.
    const bool visualWork = view.Configured(0) && PrepareRows(visual);
    const bool ledWork = view.Configured(1) && PrepareRows(led);
    const bool fmWork = view.Configured(3) && PrepareRows(fm);
    // Taken from the check marks of the three channel rows, whatever PrepareRows decided for the
    // wireless list.
    const bool channelWork =
        wireless->Row(1).checked || wireless->Row(5).checked || wireless->Row(10).checked;
    auto always = [] { return true; };
    auto capcodeWrite = [capcodes](int r) { return ProgramRun::WriteCapcode(capcodes, r, {}); };
    // clang-format off
    const std::vector<ProgramStep> steps = {
        SerialNumberStep(view),
        ConfigurationStep(view, 16),
        {"Programming Settings... ", always, [=] { return generalWork; },
         [general](ProgramRun& run, const char* caption) {
             run.Rows(general, caption, [general](int r) {
                 // Row 1 (Date & Time) sends the clock in place of a cell value.
                 return r == 1 ? ProgramRun::WriteDateTime() : ProgramRun::WriteRow(general, r);
             });
         }},
        {"Programming Capcodes...", always, [=] { return capcodeWork; },
         [&](ProgramRun& run, const char* caption) { run.Rows(capcodes, caption, capcodeWrite); }},
        {"Programming Visual Indicators Settings... ", [&] { return view.Configured(0); },
         [=] { return visualWork; },
         [visual](ProgramRun& run, const char* caption) { run.Rows(visual, caption); }},
        {"Programming LED Display Settings... ", [&] { return view.Configured(1); },
         [=] { return ledWork; },
         [led](ProgramRun& run, const char* caption) {
             // Row 8 is not among LedDisplayBlock's fields. So after the block, the standby
             // message is sent alone as "PDM", and only this row's Status is set here.
             run.Block(led, LedDisplayBlock(), caption, [led] {
                 // The standby message, whatever became of the block.
                 if (!led->Row(8).checked) return;
                 const bool ok = ProgramRun::Write(
                     "PDM", StandbyMessageParameter(led->Row(8).value));
                 led->SetStatus(8, ok ? QStringLiteral("Passed") : QStringLiteral("Failed"));
             });
         }},
        {"Programming Operation Preferences...", [&] { return view.ProgramOptions(); }, always,
         [&](ProgramRun& run, const char* caption) {
             // Runs only when the options box is set to be programmed, and then always has work:
             // the 16 option bits go out in one "PO" mask.
             run.Mask(caption, "PO", view.OptionBits(), 16);
         }},
        ChannelTableStep([=] { return channelWork; }),
        {"Programming Wireless Settings... ", always, [=] { return wirelessWork; },
         [wireless](ProgramRun& run, const char* caption) {
             run.Rows(wireless, caption, [wireless](int r) {
                 // RSSI is never written.
                 return r != 12 && ProgramRun::WriteRow(wireless, r);
             });
             // Row 12 is skipped above but marked "N/P" when checked, so its Status is not left
             // empty.
             if (wireless->Row(12).checked) wireless->SetStatus(12, QStringLiteral("N/P"));
         }},
        {"Programming FM Radio Settings... ", [&] { return view.Configured(3); },
         [=] { return fmWork; },
         [fm](ProgramRun& run, const char* caption) { run.Block(fm, FmRadioBlock(), caption); }},
    };
    // clang-format on
    return ProgramRun(view).Go(steps);
}
