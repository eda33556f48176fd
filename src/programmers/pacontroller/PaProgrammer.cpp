/*
 * Runs the PA controller's programming as an ordered list of steps handed to ProgramRun::Go, each
 * with a caption, two conditions and an action. The steps in order are serial number,
 * configuration mask, general rows, capcodes, a one-tick pause, the options mask, the channel
 * table, wireless rows and FM settings. Rows are prepared up front so each step knows whether it
 * has work. The legacy flag switches individual writes to the older firmware's commands, gated by
 * feature checks on the device identified last.
 */
#include "programmers/pacontroller/PaProgrammer.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "core/FrequencyRoutines.h"
#include "core/TextRoutines.h"
#include "data/ChannelTable.h"
#include "platform/PumpEvents.h"
#include "programmers/framework/jobs/BlockLayout.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/ListRowsIO.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/pacontroller/PaControllerRows.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "serial/DeviceMessages.h"
#include "serial/KX_SerialComm.h"
#include "serial/TickCounter.h"
#include "vocabulary/GeneralLists.h"
#include "vocabulary/LevelLists.h"
#include "vocabulary/RadioLists.h"

namespace {

const QString kPassed = QStringLiteral("Passed");
const QString kFailed = QStringLiteral("Failed");
const QString kNotProgrammed = QStringLiteral("N/P");

// Zero-fills to a fixed width, so Padded(12345, 7) gives "0012345".
QString Padded(long long value, int digits) {
    return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
}

// A write: command and parameter.
struct RowWrite {
    QString command;
    QString parameter;
};

std::optional<RowWrite> Plain(const char* command, const QString& parameter) {
    return RowWrite{QString::fromLatin1(command), parameter};
}

// The older firmware's write of a wireless row where it differs from the
// row's own: channel rows carry their channel's frequency, several rows need
// a feature (none: "Failed" without a write), row 15 sends the secondary
// list.
std::optional<RowWrite> LegacyWrite(int r, const QString& v, int secondaryCount) {
    // A channel value without a wire frequency yields no write, so the row fails.
    auto channel = [&](const char* command) -> std::optional<RowWrite> {
        const QString wire = ChannelWireFrequency(v);
        if (wire.isNull()) return std::nullopt;
        return Plain(command, wire);
    };
    switch (r) {
        case 1:
            return channel("PFR1");
        case 2:
            return channel("PFR2");
        case 6:
            return channel("PFT1");
        case 7:
            if (!PaFeatureOfDetected(1)) return std::nullopt;
            return channel("PFT2");
        case 8:
            if (!PaFeatureOfDetected(7)) return std::nullopt;
            return channel("PSVF");
        case 13:
            // Row 13 goes out with the same command as row 2.
            return channel("PFR2");
        case 14:
            if (!PaFeatureOfDetected(14)) return std::nullopt;
            return Plain("PPLL", PlToneSlotText(v, false));
        case 15: {
            if (!PaFeatureOfDetected(3)) return std::nullopt;
            // Row 15 sends the list built from the secondary frequency count, not the cell's
            // value.
            return Plain("PFRS", SecondaryListParameter(secondaryCount));
        }
        default:
            return std::nullopt;
    }
}

// A wireless row as the run writes it; an older run that meets a channel
// number without a table entry ends with its error.
bool WriteWireless(ProgramRun& run, OptionListModel* wireless, int r, bool legacy,
                   int secondaryCount) {
    if (r == 16 || (!legacy && r == 15)) return false;  // marked "N/P" after the rows
    const QString value = wireless->Row(r).value;
    // Only the older run stops here, and not for rows 7 and 8 when their feature is missing. Those
    // rows reach LegacyWrite, get no write and fail only themselves, so the run keeps going.
    if (legacy && IsPaChannelRow(r) && ChannelWireFrequency(value).isNull() &&
        !((r == 7 && !PaFeatureOfDetected(1)) || (r == 8 && !PaFeatureOfDetected(7)))) {
        run.Fail();
        return false;
    }
    // The current run uses each row's declared wire, and so does the older run for every row other
    // than the channel rows, 14 and 15.
    if (!legacy || !(IsPaChannelRow(r) || r == 14 || r == 15))
        return ProgramRun::WriteRow(wireless, r);
    const std::optional<RowWrite> w = LegacyWrite(r, value, secondaryCount);
    return w && ProgramRun::Write(w->command, w->parameter);
}

}  // namespace

RunOutcome ProgramPaController(const std::vector<OptionListModel*>& models, PaProgramView& view,
                               bool legacy) {
    OptionListModel* general = models[kPaGeneral];
    OptionListModel* capcodes = models[kPaCapcodes];
    OptionListModel* fm = models[kPaFmRadio];
    OptionListModel* wireless = models[kPaWireless];
    const bool generalWork = PrepareRows(general);
    const bool capcodeWork = PrepareRows(capcodes);
    const bool wirelessWork = PrepareRows(wireless);
    bool channelStep = false;
    for (int r : {1, 2, 6, 7, 8, 13}) channelStep = channelStep || wireless->Row(r).checked;
    // The short circuit leaves the FM rows unprepared when box 10 is clear.
    const bool fmWork = view.FmConfigured() && PrepareRows(fm);
    // The older firmware with feature 10 takes a tick between rows.
    auto settle = [legacy] {
        // Feature 10 needs version 5.0; without it, pending events are pumped instead of pausing.
        if (legacy && PaFeatureOfDetected(10))
            PauseTicks(1);
        else
            platform::PumpPendingEvents();
    };
    auto always = [] { return true; };
    auto never = [] { return false; };
    // clang-format off
    const std::vector<ProgramStep> steps = {
        SerialNumberStep(view),
        ConfigurationStep(view, 12),
        {"Programming Settings... ", always, [=] { return generalWork; },
         [&](ProgramRun& run, const char* caption) {
             // Row 1 writes the device clock rather than its cell, and row 4 fails on the older
             // firmware below feature 5 (4.12). The settle pause between rows is passed only in
             // the older run.
             run.Rows(general, caption, [&](int r) {
                 if (r == 1) return ProgramRun::WriteDateTime();
                 if (r == 4 && legacy && !PaFeatureOfDetected(5)) return false;
                 return ProgramRun::WriteRow(general, r);
             }, legacy ? std::function<void()>(settle) : std::function<void()>());
         }},
        {"Programming Capcodes...", always, [=] { return capcodeWork; },
         [&](ProgramRun& run, const char* caption) {
             run.Rows(capcodes, caption, [&](int r) {
                 bool ok = false;
                 // Rows 1 to 8 are full capcodes written with settle, row 9 sends its cell as is,
                 // and row 10 sends the leading number zero-filled to seven digits. On the older
                 // firmware without feature 7, row 10 stays false without a write.
                 if (r <= 8)
                     ok = ProgramRun::WriteCapcode(capcodes, r, settle);
                 else if (r == 9)
                     ok = ProgramRun::Write("PC0", capcodes->Row(r).value);
                 else if (!legacy || PaFeatureOfDetected(7))
                     ok = ProgramRun::Write(
                         "PSVC", Padded(LeadingWholeNumber(capcodes->Row(r).value), 7));
                 settle();
                 return ok;
             });
         }},
        {"", always, never, [](ProgramRun&, const char*) { PauseTicks(1); }},
        {"Programming Operation Preferences...", [&] { return view.ProgramOptions(); }, always,
         [&](ProgramRun& run, const char* caption) {
             // Sixteen option bits are written; in the older run below feature 8 (4.22), box 13
             // goes out cleared.
             run.Mask(caption, "PO", view.OptionsForWrite(legacy && !PaFeatureOfDetected(8)), 16);
         }},
        ChannelTableStep([=] { return !legacy && channelStep; }),
        {"Programming Wireless Settings... ", always, [=] { return wirelessWork; },
         [&](ProgramRun& run, const char* caption) {
             // The count is read once so every row of the step uses the same value.
             const int secondary = view.SecondaryCount();
             run.Rows(wireless, caption, [&](int r) {
                 return WriteWireless(run, wireless, r, legacy, secondary);
             });
             // After a failure the remaining rows keep their status instead of being marked "N/P".
             if (run.Failed()) return;
             // Row 16 is always marked when checked; row 15 is marked only in the current run,
             // since the older run wrote it through LegacyWrite.
             for (int r : {15, 16})
                 if ((r == 16 || !legacy) && wireless->Row(r).checked)
                     wireless->SetStatus(r, kNotProgrammed);
         }},
        {"Programming FM Radio Settings... ", [&] { return view.FmConfigured(); },
         [=] { return fmWork; },
         [&](ProgramRun& run, const char* caption) {
             // The FM block goes out in the current run, and in the older run from 5.3 (feature
             // 12).
             if (!legacy || PaFeatureOfDetected(12)) {
                 run.Block(fm, FmRadioBlock(), caption);
                 return;
             }
             // The older FM receivers without the FM record: row 1 goes as
             // the second receive frequency; the other rows are not
             // programmed.
             bool any = false;
             for (int r = 1; r <= fm->RowCount(); ++r) any = any || fm->Row(r).checked;
             if (!any) return;
             view.SetCaption(QString());
             run.Begin(caption);
             for (int r = 1; r <= fm->RowCount(); ++r) {
                 if (r != 1 || !fm->Row(r).checked) {
                     fm->SetStatus(r, kNotProgrammed);
                     continue;
                 }
                 // For "101.5", removing the dot and cutting to four characters gives "1015", sent
                 // as "1015000". "88.1" gives "881000", one digit shorter.
                 const QString digits = QString(fm->Row(1).value).remove('.').left(4);
                 fm->SetStatus(r, ProgramRun::Write("PFR2", digits + "000") ? kPassed : kFailed);
             }
         }},
    };
    // clang-format on
    ProgramRun run(view);
    // The bracketing writes wrap the run only in the current run, or in the older run from feature
    // 11 (5.0).
    run.BracketWhen([legacy] { return !legacy || PaFeatureOfDetected(11); });
    return run.Go(steps);
}
