/*
 * Builds the legacy PA controller's programming run as an ordered table of steps and hands it to
 * ProgramRun, which runs them in table order. Each step pairs a caption with a predicate that
 * decides whether it runs, an optional predicate that reports whether its list has work, and an
 * action. Each action writes one or more commands and marks the step failed when a write is
 * refused. Field values are taken from the view once, before the table is built. Firmware gates
 * read the detected model and version globals, so they follow whatever device was identified last.
 */
#include "programmers/legacy_pa_controller/LegacyProgrammer.h"

#include <functional>

#include "platform/PumpEvents.h"
#include "programmers/framework/device/BitBoxes.h"
#include "programmers/framework/form/FieldRules.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/ListRowsIO.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/legacy_pa_controller/LegacyPaLists.h"
#include "programmers/legacy_pa_controller/LegacyReader.h"
#include "serial/ConnectedDevice.h"
#include "serial/TickCounter.h"
#include "vocabulary/GeneralLists.h"
#include "vocabulary/RadioLists.h"

namespace {

// True only for an LQT3355 or LQT3385 at or above the given version; for example, an LQT3385 at
// 4.19 passes 4.12 but fails 5.0.
bool EitherModelFrom(double version) {
    return (gDetectedModel == QLatin1String("LQT3355") ||
            gDetectedModel == QLatin1String("LQT3385")) &&
           gDetectedVersion >= version;
}

// Removes every dot, so "457.1250" goes out as "4571250".
QString WireFrequency(const QString& text) { return QString(text).remove('.'); }

// A settings row's set command from its Value; a null command sends nothing
// (the row fails).
struct OptionWrite {
    QString command;
    QString parameter;
};

// Maps a settings row and its shown Value to a set command. Rows with no case, and the repeater ID
// on firmware without it, get an empty command, which the settings step counts as a failed row.
// The date/time row never reaches here, because the step handles it first.
OptionWrite OptionRowWrite(int row, const QString& value) {
    switch (row) {
        case kLegacyRxBaud:
            // The wire value is binary: a list code of "5" sends "0", and any other code,
            // including none, sends "1".
            return {"PFBR", PagerBaudText(value, false) == QLatin1String("5") ? "0" : "1"};
        case kLegacyDeviation:
            return {"PFX", DeviationText(value, false)};
        case kLegacySquelch:
            return {"PQ", SquelchText(value, false)};
        case kLegacyRepeaterId:
            // The repeater ID command exists only from 4.12 on either PA model; elsewhere the row
            // fails.
            if (!EitherModelFrom(4.12)) return {};
            return {"PRI", NoneTo99Text(value, false)};
        case kLegacySecurityMode:
            // Only a code of "1" turns security mode on; any other value, recognised or not, sends
            // "0".
            return {"PSM", OffOnText(value, false) == QLatin1String("1") ? "1" : "0"};
        case kLegacyOperationMode:
            return {"PM", ZeroToNineText(value, false)};
        case kLegacyNoiseLevel:
            return {"PAN", OffLowMedHighText(value, false)};
        default:
            return {};
    }
}

}  // namespace

RunOutcome ProgramLegacyPaController(OptionListModel* options, OptionListModel* capcodes,
                                     LegacyProgramView& view) {
    // Taking one snapshot means edits made while the run pumps events cannot change what the later
    // steps write.
    const LegacyRunFields f = view.RunFields();
    // Each result tells whether its list has any row to write; the work predicates capture it by
    // value.
    const bool optionWork = PrepareRows(options);
    const bool capcodeWork = PrepareRows(capcodes);
    // From 5.0 the list rows only let pending events run; below, a tick.
    auto settle = [] {
        if (EitherModelFrom(5.0))
            platform::PumpPendingEvents();
        else
            PauseTicks(1);
    };
    auto always = [] { return true; };
    auto never = [] { return false; };
    // A plain field step: caption, bar, a tick, the write; a refusal marks
    // the step.
    auto field = [](const char* command, std::function<QString()> value) {
        return [command, value](ProgramRun& run, const char* caption) {
            run.Begin(caption);
            if (!ProgramRun::Write(QString::fromLatin1(command), value()))
                run.View().MarkStepFailed();
        };
    };
    // A -1 code, meaning nothing is selected, becomes an empty parameter; 2 becomes "2".
    auto code = [](int c) { return c >= 0 ? QString::number(c) : QString(); };
    // clang-format off
    const std::vector<ProgramStep> steps = {
        SerialNumberStep(view),
        {"Programming Primary Tranceiver Rx Frequency...", [&] { return f.rx1Open; }, {},
         field("PFR1", [&] { return WireFrequency(f.rx1Frequency); })},
        // Asked for its own sake; the reply is not used.
        {"", always, never,
         [](ProgramRun&, const char*) { Query(QStringLiteral("?C"), QStringLiteral("9"), 7); }},
        {"Programming Settings... ", always, [=] { return optionWork; },
         [&](ProgramRun& run, const char* caption) {
             run.Rows(options, caption, [&](int r) {
                 // The date/time row sets the device clock through the framework and bypasses
                 // OptionRowWrite.
                 if (r == kLegacyDateTime) return ProgramRun::WriteDateTime();
                 const OptionWrite w = OptionRowWrite(r, options->Row(r).value);
                 return !w.command.isEmpty() && ProgramRun::Write(w.command, w.parameter);
             }, settle);
         }},
        {"Programming Capcodes...", always, [=] { return capcodeWork; },
         [&](ProgramRun& run, const char* caption) {
             run.Rows(capcodes, caption, [&](int r) {
                 // Settle is handed to the capcode write and also run again after it, so every row
                 // ends with one more settle.
                 const bool ok = ProgramRun::WriteCapcode(capcodes, r, settle);
                 settle();
                 return ok;
             });
         }},
        {"Programming Security Key... ", always, never,
         field("PSS", [&] { return f.securityKey; })},
        {"Programming Intercom Call Notified Device... ",
         [&] { return EitherModelFrom(4.19) && f.programNotified; }, {},
         [&](ProgramRun& run, const char* caption) {
             run.Begin(caption);
             // Both writes are tried even when the first is refused; either refusal marks the
             // step. The capcode is zero-padded to seven digits.
             if (!ProgramRun::Write("PSVF", WireFrequency(f.notifyFrequency)))
                 view.MarkStepFailed();
             if (!ProgramRun::Write("PSVC", ZeroPaddedDigits(f.notifyCapcode, 7)))
                 view.MarkStepFailed();
         }},
        {"", always, never, [](ProgramRun&, const char*) { PauseTicks(1); }},
        {"Programming Matching Intercom Station Capcode ...", [&] { return f.programPaired; }, {},
         [&](ProgramRun&, const char* caption) {
             // This step bypasses Begin, advancing the bar and caption itself. It sends the paired
             // capcode with a leading "0" and then waits one tick.
             view.StepProgress();
             view.SetCaption(QString::fromLatin1(caption));
             if (!ProgramRun::Write("PC", "0" + f.pairedCapcode)) view.MarkStepFailed();
             PauseTicks(1);
         }},
        ConfigurationStep(view, 12),
        {"Programming Device Options...", [&] { return view.ProgramOptions(); }, {},
         [&](ProgramRun& run, const char* caption) {
             // The sixteen option boxes are encoded as a mask, with box 13 cleared below 4.22.
             // Firmware without the four-digit options word receives only the mask's last two
             // characters.
             const QString mask = EncodeMask(view.OptionsForWrite(gDetectedVersion < 4.22), 16);
             run.Begin(caption);
             if (!ProgramRun::Write("PO", LegacyFourDigitOptions() ? mask : mask.right(2)))
                 view.MarkStepFailed();
         }},
        {"Programming Tranceiver Power Level...", [&] { return f.programCommon; }, {},
         [&](ProgramRun& run, const char* caption) {
             // The step is always counted, but with a locked serial box it sends nothing.
             run.Begin(caption);
             // Power is written only in the service view (an open serial box).
             if (!view.SerialLocked() &&
                 !ProgramRun::Write("PFP", code(f.power)))
                 view.MarkStepFailed();
         }},
        {"Programming Tx Deviation...", [&] { return f.programCommon; }, {},
         field("PFD", [&] { return code(f.deviation); })},
        {"Programming Tranceiver IF Bandwidth...", [&] { return f.programCommon; }, {},
         field("PFI", [&] { return code(f.ifBandwidth); })},
        {"Programming Tx Baud Rate... ", [&] { return f.programCommon; }, {},
         [&](ProgramRun& run, const char* caption) {
             run.Begin(caption);
             // Uses the same binary mapping as the Rx baud row. The PL tone follows only from 5.0,
             // and only when its box is unlocked.
             const QString baud = PagerBaudText(f.txBaud, false) == QLatin1String("5") ? "0" : "1";
             if (!ProgramRun::Write("PFBT", baud)) view.MarkStepFailed();
             if (EitherModelFrom(5.0) && !f.plLocked &&
                 !ProgramRun::Write("PPL", WireFrequency(f.plTone)))
                 view.MarkStepFailed();
         }},
        {"Programming Primary Tranceiver Tx Frequency...", [&] { return f.programPrimary; }, {},
         field("PFT1", [&] { return WireFrequency(f.tx1Frequency); })},
        {"Programming Secondary Tranceiver Rx Frequency...", [&] { return f.programSecondary; }, {},
         field("PFR2", [&] { return WireFrequency(f.rx2Frequency); })},
        {"Programming Secondary Tranceiver Tx Frequency...",
         [&] { return f.programSecondary && LegacyTx2Offered(); }, {},
         field("PFT2", [&] { return WireFrequency(f.tx2Frequency); })},
        {"Programming Secondary Rx Frequencies...", [&] { return f.programPrimary && LegacySecondaryListOffered(); }, {},
         field("PFRS", [&] { return SecondaryListParameter(f.secondaryCount); })},
        // Counted, never written.
        {"", [&] { return f.programAlphanumeric; }, {}, [](ProgramRun&, const char*) {}},
    };
    // clang-format on
    ProgramRun run(view);
    // The framework brackets the writes only when the predicate holds at run time, which means
    // from 5.0 on either PA model.
    run.BracketWhen([] { return EitherModelFrom(5.0); });
    return run.Go(steps);
}
