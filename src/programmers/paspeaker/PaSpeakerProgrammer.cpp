#include "programmers/paspeaker/PaSpeakerProgrammer.h"

#include "core/TextRoutines.h"
#include "platform/PumpEvents.h"
#include "programmers/framework/jobs/BlockLayout.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/jobs/ProgramView.h"
#include "programmers/paspeaker/PaSpeakerRows.h"

QString StandbyMessageParameter(const QString& text) {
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
    auto checkedRows = [](OptionListModel* list) {
        bool any = false;
        for (int r = 1; r <= list->RowCount(); ++r)
            if (list->Row(r).checked) {
                list->SetStatus(r, QString());
                any = true;
            }
        return any;
    };
    const bool generalWork = checkedRows(general);
    const bool capcodeWork = checkedRows(capcodes);
    const bool wirelessWork = checkedRows(wireless);
    const bool visualWork = view.Configured(0) && checkedRows(visual);
    const bool ledWork = view.Configured(1) && checkedRows(led);
    const bool fmWork = view.Configured(3) && checkedRows(fm);
    const bool channelWork =
        wireless->Row(1).checked || wireless->Row(5).checked || wireless->Row(10).checked;
    auto always = [] { return true; };
    auto capcodeWrite = [capcodes](int r) {
        const OptionRow row = capcodes->Row(r);
        const QString n = QString::number(r);
        const bool sent = ProgramRun::Write("PC" + n, row.value);
        // The next device gets the next capcode, acknowledged or not.
        if (row.autoInc == QLatin1String("Yes"))
            capcodes->SetValue(r, QStringLiteral("%1").arg(
                                      LeadingWholeNumber(row.value) + LeadingWholeNumber(row.incBy),
                                      7, 10, QLatin1Char('0')));
        platform::PumpPendingEvents();
        return sent &&
               ProgramRun::Write("PV" + n, QString::number(LeadingWholeNumber(row.alertLevel)));
    };
    // clang-format off
    const std::vector<ProgramStep> steps = {
        {"Programming Serial Number... ", [&] { return !view.SerialLocked(); }, always,
         [](ProgramRun& run, const char* caption) { run.SerialNumber(caption); }},
        {"Programming Device Configuration...", [&] { return view.ProgramConfiguration(); },
         always,
         [&](ProgramRun& run, const char* caption) {
             run.Mask(caption, "PCM", view.ConfigurationForWrite(), 16);
         }},
        {"Programming Settings... ", always, [=] { return generalWork; },
         [general](ProgramRun& run, const char* caption) {
             run.Rows(general, caption, [general](int r) {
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
             run.Mask(caption, "PO", view.OptionBits(), 16);
         }},
        {"Programming Channel Frequencies... ", [=] { return channelWork; }, always,
         [](ProgramRun& run, const char* caption) { run.ChannelTable(caption); }},
        {"Programming Wireless Settings... ", always, [=] { return wirelessWork; },
         [wireless](ProgramRun& run, const char* caption) {
             run.Rows(wireless, caption, [wireless](int r) {
                 // RSSI is never written.
                 return r != 12 && ProgramRun::WriteRow(wireless, r);
             });
             if (wireless->Row(12).checked) wireless->SetStatus(12, QStringLiteral("N/P"));
         }},
        {"Programming FM Radio Settings... ", [&] { return view.Configured(3); },
         [=] { return fmWork; },
         [fm](ProgramRun& run, const char* caption) { run.Block(fm, FmRadioBlock(), caption); }},
    };
    // clang-format on
    return ProgramRun(view).Go(steps);
}
