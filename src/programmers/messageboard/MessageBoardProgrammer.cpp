#include "programmers/messageboard/MessageBoardProgrammer.h"

#include "programmers/framework/jobs/BlockLayout.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/jobs/ProgramView.h"
#include "programmers/messageboard/MessageBoardRows.h"
#include "vocabulary/ClockDisplayLists.h"
#include "vocabulary/CodedList.h"

namespace {

// The board's own standby line ("?DM"): mode, three-digit length, text, "*"
// CR; empty when no line (or a refusal) came back.
QString StandbyLine() {
    const QString raw = Query("?DM", QString(), 1, 20).raw;
    return raw.isEmpty() || raw.startsWith(QLatin1String("?99")) ? QString() : raw;
}

// The standby message rows: the parameter from the rows and, where one of
// them is checked alone, from the board's own line. A board that gives no
// line leaves the checked rows "Failed" and nothing is written.
void WriteStandbyMessage(OptionListModel* led) {
    const bool message = led->Row(kBoardStandbyMessageRow).checked;
    const bool mode = led->Row(kBoardStandbyModeRow).checked;
    if (!message && !mode) return;
    const QString newMode = ClockFontText(led->Row(kBoardStandbyModeRow).value, false);
    QString parameter;
    if (message && mode) {
        parameter = StandbyModeParameter(newMode, led->Row(kBoardStandbyMessageRow).value);
    } else if (mode && newMode == QLatin1String("0")) {
        StandbyLine();
        parameter = QStringLiteral("0*");
    } else {
        const QString line = StandbyLine();
        if (!line.isEmpty() && mode)
            parameter = newMode + line.mid(1, line.size() - 3);
        else if (!line.isEmpty())
            parameter = StandbyModeParameter(line.left(1), led->Row(kBoardStandbyMessageRow).value);
    }
    const bool ok = !parameter.isEmpty() && ProgramRun::Write(QStringLiteral("PDM"), parameter);
    // The board keeps no text while its standby mode is 0 ("0*"): a text
    // that went with it is not "Passed", it waits for a mode.
    const bool textDropped =
        parameter == QLatin1String("0*") && !led->Row(kBoardStandbyMessageRow).value.isEmpty();
    for (int row : {kBoardStandbyMessageRow, kBoardStandbyModeRow}) {
        if (!led->Row(row).checked) continue;
        if (!ok)
            led->SetStatus(row, QStringLiteral("Failed"));
        else if (row == kBoardStandbyMessageRow && textDropped)
            led->SetStatus(row, QStringLiteral("No Mode"));
        else
            led->SetStatus(row, QStringLiteral("Passed"));
    }
}

// The LED step: the block read and written back with the checked rows, the
// standby message, then the buzzer (its own Status).
void WriteLedDisplay(ProgramRun& run, OptionListModel* led, const char* caption) {
    const bool read = run.Block(led, BoardLedDisplayBlock(), caption);
    // Rows outside the block, and every unchecked row when the block did not
    // come: "N/P".
    for (int r = 1; r <= led->RowCount(); ++r)
        if (!led->Row(r).checked && (!read || r == kBoardStandbyMessageRow ||
                                     r == kBoardStandbyModeRow || r == kBoardBuzzerRow))
            led->SetStatus(r, QStringLiteral("N/P"));
    WriteStandbyMessage(led);
    if (led->Row(kBoardBuzzerRow).checked) {
        const bool ok = ProgramRun::Write(
            QStringLiteral("PBUZ"),
            CodedListText(led->Row(kBoardBuzzerRow).value, false, kBoardBuzzerCodes));
        led->SetStatus(kBoardBuzzerRow, ok ? QStringLiteral("Passed") : QStringLiteral("Failed"));
    }
}

}  // namespace

QString StandbyModeParameter(const QString& mode, const QString& text) {
    if (mode == QLatin1String("0")) return QStringLiteral("0*");
    return mode + QStringLiteral("%1").arg(text.size(), 3, 10, QLatin1Char('0')) + text;
}

RunOutcome ProgramMessageBoard(const std::vector<OptionListModel*>& models, ProgramView& view) {
    OptionListModel* general = models[kBoardGeneral];
    OptionListModel* capcodes = models[kBoardCapcodes];
    OptionListModel* led = models[kBoardLed];
    OptionListModel* wireless = models[kBoardWireless];
    // Preparation: the Status of the general, LED and wireless rows to write
    // emptied (capcodes keep theirs until written).
    const bool generalWork = PrepareRows(general);
    const bool ledWork = PrepareRows(led);
    const bool wirelessWork = PrepareRows(wireless);
    bool capcodeWork = false;
    for (int r = 1; r <= capcodes->RowCount(); ++r) capcodeWork |= capcodes->Row(r).checked;
    auto always = [] { return true; };
    // clang-format off
    const std::vector<ProgramStep> steps = {
        SerialNumberStep(view),
        ConfigurationStep(view, 16),
        {"Programming Settings... ", always, [=] { return generalWork; },
         [general](ProgramRun& run, const char* caption) {
             run.Rows(general, caption, [general](int r) {
                 return r == 1 ? ProgramRun::WriteDateTime() : ProgramRun::WriteRow(general, r);
             });
         }},
        {"Programming Capcodes...", always, [=] { return capcodeWork; },
         [capcodes](ProgramRun& run, const char* caption) {
             run.Rows(capcodes, caption,
                      [capcodes](int r) { return ProgramRun::WriteCapcode(capcodes, r, {}); });
         }},
        {"Programming LED Display Settings... ", [=] { return ledWork; }, always,
         [led](ProgramRun& run, const char* caption) { WriteLedDisplay(run, led, caption); }},
        {"Programming Operation Preferences...", [&view] { return view.ProgramOptions(); }, always,
         [&view](ProgramRun& run, const char* caption) {
             run.Mask(caption, "PO", view.OptionBits(), 16);
         }},
        ChannelTableStep([wireless] { return wireless->Row(1).checked; }),
        {"Programming Wireless Settings... ", always, [=] { return wirelessWork; },
         [wireless](ProgramRun& run, const char* caption) {
             // RSSI is a reading, never written.
             run.Rows(wireless, caption, [wireless](int r) {
                 return r != 6 && ProgramRun::WriteRow(wireless, r);
             });
         }},
    };
    // clang-format on
    return ProgramRun(view).Go(steps);
}
