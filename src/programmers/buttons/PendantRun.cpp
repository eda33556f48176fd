/*
 * Drives a pendant pager over the serial link: it wakes the device, identifies its model and
 * firmware, then either reads its settings into the window or writes the window's settings to it.
 * Both public routines run their body inside RunInFrame with the window held, and both begin with
 * WakeAndIdentify, which sets the capcode row count that bounds every later row loop. BlockMode
 * picks the protocol: block-mode devices exchange numbered data blocks, the others answer one
 * query or command per setting. The programming run counts its progress steps first so they match
 * the StepProgress calls made by ProgramBlocks or ProgramSettings.
 */
#include "programmers/buttons/PendantRun.h"

#include <QHash>

#include "core/BusyPointer.h"
#include "core/FrequencyRoutines.h"
#include "core/ShowMessage.h"
#include "core/TextRoutines.h"
#include "platform/PumpEvents.h"
#include "programmers/buttons/PendantBlocks.h"
#include "programmers/buttons/PendantForm.h"
#include "programmers/framework/form/FieldRules.h"
#include "programmers/framework/jobs/BlockExchange.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/FormView.h"
#include "programmers/framework/jobs/RunFrame.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "serial/DeviceMessages.h"
#include "serial/KX_SerialComm.h"
#include "serial/TickCounter.h"

namespace pendant {

namespace {

const QString kHnz58 = QStringLiteral("HNZ-58");
const QString kHnz59 = QStringLiteral("HNZ-59");
const QString kAlphaNumeric = QStringLiteral("AlphaNumeric");
const QString kNumeric = QStringLiteral("Numeric");
// Tick budget given to every single-setting query of the read.
constexpr int kQueryTicks = 20;

QString F(const char* name) { return QString::fromLatin1(name); }
QString Row(const char* base, int row) { return QString::fromLatin1(RowControl(base, row)); }

// The window held for one run (disabled with the busy pointer), given back
// on every way out.
std::function<void(bool)> Hold(const PendantHooks& hooks) {
    // The lambda keeps a reference to the hooks, so they must outlive the returned function; the
    // public routines pass in their own reference parameter, which lives for the whole run.
    return [&hooks](bool busy) {
        hooks.enableWindow(!busy);
        if (busy)
            ShowBusyPointer();
        else
            ShowDefaultPointer();
    };
}

// The message box needs the window enabled to be answered, and the window is held again afterwards
// because the run is still going.
void Prompt(const PendantHooks& hooks, const QString& text) {
    hooks.enableWindow(true);
    ShowMessage(text, msg::kOk, msg::kResultOk, msg::kInformation);
    hooks.enableWindow(false);
}

// Adds the increment to the value as integers and zero-fills the sum to the width: "0000123" plus
// "5" gives 128 before the fill. Text that does not parse counts as 0.
QString ZeroPlus(const QString& value, const QString& increment, int width) {
    return ZeroFilled(
        QString::number(value.trimmed().toLongLong() + increment.trimmed().toLongLong()), width);
}

// Selects the entry of a coded list whose code equals the digit; a digit no
// entry carries leaves the selection as it is.
void SelectCodeKeeping(FormView& view, const QString& field, const QString& digit) {
    // A digit that is not an integer returns at once, and a code no entry carries falls out of the
    // loop; in both cases the earlier selection stays.
    bool ok = false;
    const int code = digit.toInt(&ok);
    if (!ok) return;
    const std::vector<int> codes = view.Codes(field);
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == code) {
            view.SetPosition(field, static_cast<int>(i));
            return;
        }
}

// A block list: no selection first; a digit selects the entry of its code.
void SelectBlockCode(FormView& view, const QString& field, const BlockFields& fields,
                     const QString& control) {
    // Unlike SelectCodeKeeping, the list is cleared first, so a block without this field leaves no
    // entry selected.
    view.SetPosition(field, -1);
    if (fields.Has(control))
        view.SelectCode(field, fields.Value(control).toInt(), CodeStart::NoEntry);
}

// Wake and identification, the start of both routines: true with the device
// accepted and the rows of its model set.
bool WakeAndIdentify(FormView& view, const PendantHooks& hooks, int& rows) {
    // Callers show nothing on a failed wake, so the communication error is shown here.
    if (!WakePendant(hooks)) {
        ShowCommunicationError();
        return false;
    }
    ConnectToDevice(false, false, nullptr);
    if (!CheckDetectedDevice()) return false;
    view.SetText(F("txtVersion"), VersionText(gDetectedVersion));
    view.SetText(F("txtDevice"), gDetectedModel);
    // HNZ-58 has three rows, so its fourth row is unchecked and disabled to keep it out of a run.
    // HNZ-59 enables it again. Any other model leaves the control alone, and a row count of 0
    // skips every row loop.
    rows = CapcodeRows(gDetectedModel);
    const QString fourth = Row("chkProgramCapcode", 3);
    if (gDetectedModel == kHnz58) {
        view.SetChecked(fourth, false);
        hooks.enableControl(fourth, false);
    } else if (gDetectedModel == kHnz59) {
        hooks.enableControl(fourth, true);
    }
    ShowBusyPointer();
    return true;
}

// Reads blocks 01 to 05 in that order; the fields of a block are applied only when it was cut into
// fields (`cut`).
void ReadBlocks(FormView& view, const PendantHooks& hooks, double version, int rows) {
    // 01: model, version and serial number.
    const BlockFields b1 = ReadBlockFields(Block(1), version);
    if (b1.Has(F("txtDevice"))) view.SetText(F("txtDevice"), TrimBlanks(b1.Value(F("txtDevice"))));
    if (b1.Has(F("txtVersion"))) view.SetText(F("txtVersion"), b1.Value(F("txtVersion")));
    if (b1.Has(F("txtSerialNumber")))
        view.SetText(F("txtSerialNumber"), b1.Value(F("txtSerialNumber")));
    // 02: nothing of it is shown.
    ReadBlock(Block(2), version);
    // 03: the transceiver settings.
    const BlockFields b3 = ReadBlockFields(Block(3), version);
    if (b3.cut) {
        view.SetVisible(F("lblFrequency"), true);
        view.SetVisible(F("txtFrequency"), true);
        if (b3.Has(F("txtFrequency")))
            view.SetText(F("txtFrequency"), DottedFrequency(b3.Value(F("txtFrequency"))));
        view.SetPosition(F("cmbPower"), -1);
        if (b3.Has(F("cmbPagerType"))) {
            const QString type = b3.Value(F("cmbPagerType"));
            // Block 03 codes the pager type as 0 or 1. Block 04, read afterwards, codes it as 1 or
            // 2 and overrides it.
            if (type == QLatin1String("0")) hooks.selectText(F("cmbPagerType"), kAlphaNumeric);
            if (type == QLatin1String("1")) hooks.selectText(F("cmbPagerType"), kNumeric);
        }
        view.SetVisible(F("lblPower"), true);
        view.SetVisible(F("cmbPower"), true);
        SelectBlockCode(view, F("cmbPower"), b3, F("cmbPower"));
        view.SetVisible(F("lblDeviation"), true);
        view.SetVisible(F("cmbDeviation"), true);
        SelectBlockCode(view, F("cmbDeviation"), b3, F("cmbDeviation"));
        SelectBlockCode(view, F("cmbIFBandwidth"), b3, F("cmbIFBandwidth"));
    }
    // 04: baud rate and pager type; 2400 has no entry and leaves none.
    const BlockFields b4 = ReadBlockFields(Block(4), version);
    if (b4.cut) {
        static const QHash<QString, QString> bauds = {
            {QStringLiteral("1"), QStringLiteral("512")},
            {QStringLiteral("2"), QStringLiteral("1200")},
            {QStringLiteral("3"), QStringLiteral("2400")}};
        // Both lists are cleared first, so a code outside the table, or a missing field, leaves
        // them without a selection.
        view.SetPosition(F("cmbBaudRate"), -1);
        if (b4.Has(F("cmbBaudRate")) && bauds.contains(b4.Value(F("cmbBaudRate"))))
            hooks.selectText(F("cmbBaudRate"), bauds.value(b4.Value(F("cmbBaudRate"))));
        view.SetPosition(F("cmbPagerType"), -1);
        const QString type = b4.Value(F("cmbPagerType"));
        if (type == QLatin1String("1")) hooks.selectText(F("cmbPagerType"), kAlphaNumeric);
        if (type == QLatin1String("2")) hooks.selectText(F("cmbPagerType"), kNumeric);
    }
    // 05: one capcode and message per query, row after row.
    for (int n = 0; n < rows; ++n) {
        // The device returns the next row on each query of block 05, so row n gets the n-th reply;
        // a reply that does not cut leaves that row at the values set before the read.
        const QString value = ReadBlock(Block(5), version);
        const BlockFields b5 = CutFields(Block(5), value, version);
        if (!b5.cut) continue;
        if (b5.Has(F("txtCapcode")))
            view.SetText(Row("txtCapcode", n), ZeroPaddedDigits(b5.Value(F("txtCapcode")), 7));
        view.SetText(Row("txtMessage", n), Block5Message(value));
    }
}

// The message of a "?M" reply: the raw line without NUL, LF and CR, its
// trailing "*" removed, blanks trimmed. A refusal is no message.
QString RawMessage(const QString& raw) {
    // Example: "HELLO**\r\n" becomes "HELLO". A reply starting "?99" gives an empty message.
    if (raw.startsWith(QStringLiteral("?99"))) return QString();
    QString text = raw;
    text.remove(QChar(0)).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    while (text.endsWith(QLatin1Char('*'))) text.chop(1);
    return TrimBlanks(text);
}

// Reads the settings one query at a time; an empty reply leaves that control as it was, except for
// the serial number and the baud digit.
void ReadSettings(FormView& view, const PendantHooks& hooks, int rows) {
    const QString serial = Query(QStringLiteral("?I"), QString(), 8, kQueryTicks).value;
    view.SetText(F("txtSerialNumber"),
                 serial.isEmpty() ? ZeroPaddedDigits(view.Text(F("txtSerialNumber")), 8) : serial);
    const QString frequency = Query(QStringLiteral("?F"), QString(), 7, kQueryTicks).value;
    if (!frequency.isEmpty()) {
        view.SetVisible(F("lblFrequency"), true);
        view.SetVisible(F("txtFrequency"), true);
        // The 7-digit reply is split into MHz and decimals: "4501250" gives 450.1250, shown as
        // "450.1250" with 4 decimals, padded to 8 characters with zeros.
        const double mhz = (frequency.left(3) + QLatin1Char('.') + frequency.right(4)).toDouble();
        view.SetText(F("txtFrequency"), QStringLiteral("%1").arg(mhz, 8, 'f', 4, QLatin1Char('0')));
    }
    const QString power = Query(QStringLiteral("?P"), QString(), 1, kQueryTicks).value;
    if (!power.isEmpty()) {
        view.SetVisible(F("lblPower"), true);
        view.SetVisible(F("cmbPower"), true);
        SelectCodeKeeping(view, F("cmbPower"), power);
    }
    const QString deviation = Query(QStringLiteral("?D"), QString(), 1, kQueryTicks).value;
    if (!deviation.isEmpty()) {
        view.SetVisible(F("lblDeviation"), true);
        view.SetVisible(F("cmbDeviation"), true);
        SelectCodeKeeping(view, F("cmbDeviation"), deviation);
    }
    const QString digit = Query(QStringLiteral("?S"), QString(), 1, kQueryTicks).value;
    // Both lists come from the same "?S" digit; an empty or unknown digit selects 512 and
    // AlphaNumeric.
    hooks.selectText(F("cmbBaudRate"), DigitBaud(digit));
    hooks.selectText(F("cmbPagerType"), DigitPagerType(digit));
    for (int n = 0; n < rows; ++n) {
        const QString number = QString::number(n + 1);
        // Each capcode gets one retry on an empty reply; a row still without a capcode skips its
        // message query.
        QString capcode = Query(QStringLiteral("?C") + number, QString(), 7, kQueryTicks).value;
        if (capcode.isEmpty())
            capcode = Query(QStringLiteral("?C") + number, QString(), 7, kQueryTicks).value;
        if (capcode.isEmpty()) continue;
        view.SetText(Row("txtCapcode", n), ZeroPaddedDigits(capcode, 7));
        const QueryReply message = Query(QStringLiteral("?M") + number, QString(), 50, kQueryTicks);
        // The message is cut from the raw reply, not from `value`, so RawMessage can see the "?99"
        // refusal.
        view.SetText(Row("txtMessage", n), RawMessage(message.raw));
    }
}

// One setting step: the bar, the caption, the pause, the write; a write not
// acknowledged marks the step failed.
bool WriteStep(FormView& view, const QString& caption, int pause,
               const std::function<bool()>& write, bool& failed) {
    // The bar advances before the write, so a failed step still counts toward the total set by
    // StartProgress.
    view.StepProgress();
    view.SetCaption(caption);
    PauseTicks(pause);
    if (write()) return true;
    view.MarkStepFailed();
    failed = true;
    return false;
}

bool Send(const QString& command, const QString& parameter, int ticks) {
    return Command(command, parameter, ticks);
}

// The block baud code and pager type of the window; empty without an entry.
QString BlockBaudCode(const QString& baud) {
    // The inverse of the baud table in ReadBlocks: "1200" gives "2". An empty result makes the
    // block 04 step fail without a write.
    if (baud == QLatin1String("512")) return QStringLiteral("1");
    if (baud == QLatin1String("1200")) return QStringLiteral("2");
    if (baud == QLatin1String("2400")) return QStringLiteral("3");
    return {};
}

// Matches the block 04 read codes: AlphaNumeric "1", Numeric "2".
QString BlockPagerType(const QString& type) {
    if (type == kAlphaNumeric) return QStringLiteral("1");
    if (type == kNumeric) return QStringLiteral("2");
    return {};
}

// Empty when the list has no code selected; this is the completeness test of the block 03 write
// and the single-setting writes.
QString CodeText(const FormView& view, const QString& field) {
    const std::optional<int> code = view.Code(field);
    return code ? QString::number(*code) : QString();
}

bool SecuredFieldsOpen(const FormView& view) {
    // The frequency counts only while it is shown and unlocked. Power or deviation count whenever
    // unlocked, whether shown or not.
    return (view.IsVisible(F("txtFrequency")) && !view.IsLocked(F("txtFrequency"))) ||
           !view.IsLocked(F("cmbPower")) || !view.IsLocked(F("cmbDeviation"));
}

void IncrementSerial(FormView& view) {
    // Called only after an acknowledged serial write, so a failed write does not skip a number.
    if (view.SerialAutoIncrement())
        view.SetSerial(ZeroPlus(view.Serial(), view.SerialIncrement(), 8));
}

void IncrementCapcode(FormView& view, int n) {
    // Only rows with auto-increment checked; capcodes keep 7 digits.
    if (view.Checked(Row("chkAutoIncrement", n)))
        view.SetText(Row("txtCapcode", n), ZeroPlus(view.Text(Row("txtCapcode", n)),
                                                    view.Text(Row("txtIncrement", n)), 7));
}

bool ResetFirst(FormView& view, bool& failed) {
    // The reset is a counted step; ProgramDeviceSettings adds one step for it when the box is
    // checked.
    if (!view.Checked(F("chkContinuousProgrammingModeReset"))) return false;
    WriteStep(
        view, QStringLiteral("Resetting Device... "), 5,
        [] { return Send(QStringLiteral("?XR"), QString(), 20); }, failed);
    return true;
}

void ProgramBlocks(FormView& view, double version, int rows, bool& failed) {
    ResetFirst(view, failed);
    // In block mode the serial number is always written; the step count matches with `blocks ||`.
    QHash<QString, QString> serial{{F("txtSerialNumber"), view.Serial()}};
    if (WriteStep(
            view, QStringLiteral("Programming Serial Number... "), 1,
            [&] { return WriteBlock(Block(1), version, serial); }, failed))
        IncrementSerial(view);
    if (SecuredFieldsOpen(view)) {
        const QHash<QString, QString> values{
            {F("txtFrequency"), FrequencyWireText(view.Text(F("txtFrequency")))},
            {F("cmbPower"), CodeText(view, F("cmbPower"))},
            {F("cmbDeviation"), CodeText(view, F("cmbDeviation"))},
            {F("cmbIFBandwidth"), CodeText(view, F("cmbIFBandwidth"))}};
        // A list without an entry is not sent: the device keeps its value.
        const bool complete = !values.value(F("cmbPower")).isEmpty() &&
                              !values.value(F("cmbDeviation")).isEmpty() &&
                              !values.value(F("cmbIFBandwidth")).isEmpty();
        // An incomplete set makes the lambda return false without a write, so the step is marked
        // failed.
        WriteStep(
            view, QStringLiteral("Programming Transceiver Common Settings..."), 1,
            [&] { return complete && WriteBlock(Block(3), version, values); }, failed);
    }
    if (view.Checked(F("chkProgramBaudType"))) {
        const QHash<QString, QString> values{
            {F("cmbBaudRate"), BlockBaudCode(view.Text(F("cmbBaudRate")))},
            {F("cmbPagerType"), BlockPagerType(view.Text(F("cmbPagerType")))}};
        const bool complete =
            !values.value(F("cmbBaudRate")).isEmpty() && !values.value(F("cmbPagerType")).isEmpty();
        WriteStep(
            view, QStringLiteral("Programming Baud Rate and Device Type..."), 1,
            [&] { return complete && WriteBlock(Block(4), version, values); }, failed);
    }
    // Each row advances the bar, checked or not, because the step count adds `rows` in full.
    // Pumping events keeps the window responsive between the slow writes.
    for (int n = 0; n < rows; ++n) {
        view.StepProgress();
        platform::PumpPendingEvents();
        if (!view.Checked(Row("chkProgramCapcode", n))) continue;
        view.SetCaption(
            QStringLiteral("Programming Capcodes & Messages...%1/%2").arg(n + 1).arg(rows));
        platform::PumpPendingEvents();
        // The slot is numbered from 1: row 0 writes slot "1".
        const QHash<QString, QString> values{{F("slot"), QString::number(n + 1)},
                                             {F("txtCapcode"), view.Text(Row("txtCapcode", n))},
                                             {F("txtMessage"), view.Text(Row("txtMessage", n))}};
        if (WriteBlock(Block(5), version, values))
            IncrementCapcode(view, n);
        else {
            view.MarkStepFailed();
            failed = true;
        }
        platform::PumpPendingEvents();
    }
}

void ProgramSettings(FormView& view, int rows, bool& failed) {
    view.SetCaption(QString());
    view.ShowCaption();
    platform::PumpPendingEvents();
    ResetFirst(view, failed);
    // The serial step is taken only when unlocked, matching the step count of the per-setting
    // mode.
    if (!view.SerialLocked()) {
        const QString serial = view.Serial();
        if (WriteStep(
                view, QStringLiteral("Programming Serial Number... "), 1,
                [&] { return Send(QStringLiteral("PI"), serial, 20); }, failed))
            IncrementSerial(view);
    }
    if (view.IsVisible(F("txtFrequency")) && !view.IsLocked(F("txtFrequency")))
        WriteStep(
            view, QStringLiteral("Programming Frequency..."), 1,
            [&] {
                return Send(QStringLiteral("PF"), FrequencyWireText(view.Text(F("txtFrequency"))),
                            20);
            },
            failed);
    const struct {
        const char* field;
        const char* caption;
        const char* word;
    } lists[] = {{"cmbPower", "Programming Power Level...", "PP"},
                 {"cmbDeviation", "Programming Deviation...", "PD"}};
    for (const auto& list : lists) {
        // A locked list is neither sent nor counted. An unlocked list with no entry becomes a
        // failed step without a send.
        if (view.IsLocked(F(list.field))) continue;
        const QString code = CodeText(view, F(list.field));
        WriteStep(
            view, QString::fromLatin1(list.caption), 1,
            [&] { return !code.isEmpty() && Send(QString::fromLatin1(list.word), code, 20); },
            failed);
    }
    if (view.Checked(F("chkProgramBaudType"))) {
        // Example: 1200 with Numeric gives digit 3.
        const int digit = SettingDigit(view.Text(F("cmbBaudRate")), view.Text(F("cmbPagerType")));
        WriteStep(
            view, QStringLiteral("Programming Baud Rate and Device Type..."), 1,
            [&] { return Send(QStringLiteral("SM"), QString::number(digit), 40); }, failed);
    }
    for (int n = 0; n < rows; ++n) {
        view.StepProgress();
        platform::PumpPendingEvents();
        if (!view.Checked(Row("chkProgramCapcode", n))) continue;
        const QString number = QString::number(n + 1);
        const QString of = QStringLiteral("%1/%2").arg(n + 1).arg(rows);
        view.SetCaption(QStringLiteral("Programming Capcodes...") + of);
        // Capcode and message are two sends but one progress step per row. The message is still
        // sent when the capcode send fails.
        if (Send(QStringLiteral("PC") + number, view.Text(Row("txtCapcode", n)), 40))
            IncrementCapcode(view, n);
        else {
            view.MarkStepFailed();
            failed = true;
        }
        platform::PumpPendingEvents();
        view.SetCaption(QStringLiteral("Programming Message...") + of);
        if (!Send(QStringLiteral("PM") + number, view.Text(Row("txtMessage", n)), 40)) {
            view.MarkStepFailed();
            failed = true;
        }
        platform::PumpPendingEvents();
    }
}

}  // namespace

bool WakePendant(const PendantHooks& hooks) {
    // When the first ping is answered no prompts appear, but the five further pings still run.
    const bool first = PingDevice(10);
    if (!first) Prompt(hooks, kHoldPrompt);
    bool answered = false;
    for (int i = 0; i < 5 && !answered; ++i) answered = PingDevice(10);
    if (!answered) return false;
    if (!first) Prompt(hooks, kReleasePrompt);
    return true;
}

bool BlockMode(const QString& model, double version) {
    // The versions compare as doubles, so HNZ-59 at 2.11 is below 2.2 and uses per-setting mode.
    return (model == kHnz59 && version >= 2.2) || (model == kHnz58 && version >= 2.5);
}

bool TestTransmissionSupported(const QString& model, double version) {
    // HNZ-59 at 2.11 offers the test although it is not in block mode.
    if (model == kHnz58) return version >= 2.4;
    if (model == kHnz59) return version >= 2.11;
    return true;
}

int CapcodeRows(const QString& model) {
    if (model == kHnz58) return 3;
    if (model == kHnz59) return 4;
    return 0;
}

int SettingDigit(const QString& baud, const QString& pagerType) {
    // 512/AlphaNumeric 0, 1200/AlphaNumeric 1, 512/Numeric 2, 1200/Numeric 3; any other baud gives
    // 0 whatever the pager type. DigitBaud and DigitPagerType split these digits back.
    const int numeric = pagerType == kAlphaNumeric ? 0 : 2;
    if (baud == QLatin1String("512")) return numeric;
    if (baud == QLatin1String("1200")) return 1 + numeric;
    return 0;
}

QString DigitBaud(const QString& digit) {
    return digit == QLatin1String("1") || digit == QLatin1String("3") ? QStringLiteral("1200")
                                                                      : QStringLiteral("512");
}

QString DigitPagerType(const QString& digit) {
    return digit == QLatin1String("2") || digit == QLatin1String("3") ? kNumeric : kAlphaNumeric;
}

bool ReadDeviceSettings(FormView& view, const PendantHooks& hooks) {
    bool read = false;
    const bool ended = RunInFrame(view, RunKind::Read, Hold(hooks), [&] {
        // All four rows are cleared before the wake, so a failed read shows no values left from
        // the last device.
        for (int n = 0; n < kCapcodeRows; ++n) {
            view.SetText(Row("txtCapcode", n), QStringLiteral("0000000"));
            view.SetText(Row("txtMessage", n), QString());
        }
        int rows = 0;
        if (!WakeAndIdentify(view, hooks, rows)) return;
        // The model is taken from the window text that WakeAndIdentify set; models other than the
        // two named read nothing but still count as read.
        const QString model = view.Text(F("txtDevice"));
        if (BlockMode(model, gDetectedVersion))
            ReadBlocks(view, hooks, gDetectedVersion, rows);
        else if (model == kHnz58 || model == kHnz59)
            ReadSettings(view, hooks, rows);
        PauseTicks(20);
        view.SetCaption(QString());
        view.SetVisible(F("lblInfo"), false);
        read = true;
    });
    // False when the frame did not end normally or the body returned early after the wake or
    // acceptance failed.
    return ended && read;
}

bool ProgramDeviceSettings(FormView& view, const PendantHooks& hooks, bool& programmingFailed) {
    bool done = false;
    const bool ended = RunInFrame(view, RunKind::Program, Hold(hooks), [&] {
        int rows = 0;
        if (!WakeAndIdentify(view, hooks, rows)) return;
        const bool blocks = BlockMode(view.Text(F("txtDevice")), gDetectedVersion);
        // Example: HNZ-59 in block mode with reset, baud type and an open secured field gives 4 +
        // 1 + 1 + 1 + 1 = 8 steps, one for each StepProgress call.
        int steps = rows + (blocks || !view.SerialLocked() ? 1 : 0);
        if (view.Checked(F("chkContinuousProgrammingModeReset"))) ++steps;
        if (view.Checked(F("chkProgramBaudType"))) ++steps;
        if (blocks) {
            if (SecuredFieldsOpen(view)) ++steps;
        } else {
            if (view.IsVisible(F("txtFrequency")) && !view.IsLocked(F("txtFrequency"))) ++steps;
            if (!view.IsLocked(F("cmbPower"))) ++steps;
            if (!view.IsLocked(F("cmbDeviation"))) ++steps;
        }
        view.StartProgress(steps);
        // The run's captions are shown in both modes, so the user sees
        // what is being written and how it ended.
        view.ShowCaption();
        if (blocks)
            ProgramBlocks(view, gDetectedVersion, rows, programmingFailed);
        else
            ProgramSettings(view, rows, programmingFailed);
        done = true;
    });
    // `done` stays true even when steps failed; the failures are reported only through
    // `programmingFailed`.
    if (!ended) return false;
    view.SetCaption(done ? QStringLiteral("Done !") : QStringLiteral("Canceled !"));
    view.HideProgress();
    return done;
}

}  // namespace pendant
