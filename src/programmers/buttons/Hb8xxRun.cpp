/*
 * Runs the HB-8xx read and programming jobs against the connected device. Both jobs go through
 * RunInFrame with a Hold callback that toggles the window's busy state. Each wakes the device and
 * checks its identification; only an HB-8XX at firmware 1.00 or later goes on to the blocks.
 * Reading fills the form from blocks 01, 02, the offered 03 slots and 04, with the transmitter
 * mode carried between them in txMode. Programming builds each block's values from the form,
 * counts its progress steps up front, and writes 01, 02, the checked slots and 04 in order. A
 * failed step is marked, but the job carries on to the next one.
 */
#include "programmers/buttons/Hb8xxRun.h"

#include <QHash>

#include "core/FrequencyRoutines.h"
#include "core/ShowMessage.h"
#include "core/TextRoutines.h"
#include "platform/PumpEvents.h"
#include "programmers/buttons/Hb8xxBlocks.h"
#include "programmers/buttons/Hb8xxTables.h"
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

namespace hb8xx {

namespace {

const QString kModel = QStringLiteral("HB-8XX");
const QString kNotApplicable = QStringLiteral("N/A");
constexpr int kShortMessage = 50;
constexpr int kLongMessage = 128;

QString Name(const char* name) { return QString::fromLatin1(name); }

// Padded(42, 7) gives "0000042". A value with more digits than asked for is not cut.
QString Padded(long long value, int digits) {
    return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
}

// Surrounding blanks are ignored. On failure *value is left as it was, so callers' defaults
// survive, such as txMode 0 or the receiver-mode digit -1.
bool Numeric(const QString& text, int* value = nullptr) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (ok && value) *value = v;
    return ok;
}

// The window held for one run; every way out clears the reading flag and
// gives the window back.
std::function<void(bool)> Hold(RunHooks& hooks) {
    // The lambda keeps a reference to hooks, so the hooks object must outlive every call the frame
    // makes to it.
    return [&hooks](bool busy) {
        if (!busy) hooks.SetReadingDevice(false);
        hooks.SetBusy(busy);
    };
}

// The wake of both runs: one ping, then up to five more until one answers;
// the identification and its check. True when accepted.
bool WakeAndIdentify(FormView& form) {
    // The || short-circuits, so WakeDevice is tried only after the first ping fails.
    if (!PingDevice(10) && !WakeDevice(5, 10)) {
        ShowCommunicationError();
        return false;
    }
    ConnectToDevice(false, false, nullptr);
    if (!CheckDetectedDevice()) return false;
    // This first shows the identification's version. ReadBlock1 may then replace it with the
    // version the device reports.
    form.SetText(Name("txtVersion"), VersionText(gDetectedVersion));
    return true;
}

// When this is false, both runs stop after identification without any block traffic. A device that
// passed CheckDetectedDevice still counts as accepted.
bool BlocksApply() { return gDetectedModel == kModel && gDetectedVersion >= 1.00; }

// A list chosen by a numeric code: no selection first; a code selects the
// first entry and then its own (from `start`); anything else leaves none.
void SelectByCode(FormView& form, const char* field, const BlockFields& fields, const char* part,
                  CodeStart start) {
    const QString name = Name(field);
    // Cleared first, so a missing or non-numeric part leaves no earlier selection behind.
    form.SetPosition(name, -1);
    int code = 0;
    if (fields.Has(Name(part)) && Numeric(fields.Value(Name(part)), &code))
        form.SelectCode(name, code, start);
}

void ReadBlock1(FormView& form, double firmware, int* txMode) {
    const BlockFields f = ReadBlockFields(Block(1), firmware);
    // A block that could not be cut into fields leaves the form untouched.
    if (!f.cut) return;
    if (f.Has(Name("txtVersion")))
        form.SetText(Name("txtVersion"), ReportedVersionText(f.Value(Name("txtVersion"))));
    if (f.Has(Name("txtSerialNumber")))
        form.SetText(Name("txtSerialNumber"), f.Value(Name("txtSerialNumber")));
    // N/A is shown unless the field parses as a number, which is then shown with two decimals:
    // "3.1" becomes "3.10".
    form.SetText(Name("lblBatteryLevelValue"), kNotApplicable);
    bool numeric = false;
    const double battery = f.Value(Name("lblBatteryLevelValue")).toDouble(&numeric);
    if (numeric) form.SetText(Name("lblBatteryLevelValue"), QString::number(battery, 'f', 2));
    // Below 1.04 the transmitter mode comes from this block; from 1.04 ReadBlock2 reads it, so
    // txMode has one source per firmware.
    if (firmware < kTxModeInBlock2) Numeric(f.Value(Name("cmbTxOperationMode")), txMode);
    form.SetText(Name("txtDevice"), kNotApplicable);
    // When the serial's leading whole number is zero or less, the device box keeps N/A.
    if (LeadingWholeNumber(form.Text(Name("txtSerialNumber"))) > 0)
        form.SetText(Name("txtDevice"), GetModelFromCode(f.Value(Name("txtDevice"))));
}

void ReadBlock2(FormView& form, RunHooks& hooks, double firmware, int* txMode) {
    const BlockFields f = ReadBlockFields(Block(2), firmware);
    if (!f.cut) return;
    const QString frequency = f.Value(Name("txtFrequency"));
    // Only exactly seven digits are shown, dotted. Anything else keeps the field's previous text.
    if (frequency.size() == 7 && IsDigits(frequency))
        form.SetText(Name("txtFrequency"), DottedFrequency(frequency));
    const QString range = Name("cmbFrequencyRange");
    form.SetPosition(range, -1);
    // The range code is the character's value: the single letter is matched as its Unicode number,
    // and Block2Values turns it back into a letter.
    if (f.Has(range)) form.SelectCode(range, f.Value(range).at(0).unicode(), CodeStart::FirstEntry);
    for (const char* field :
         {"cmbPower", "cmbDeviation", "cmbReceiverBaudRate", "cmbReceiverType", "cmbTXPolarity"})
        SelectByCode(form, field, f, field, CodeStart::FirstEntry);
    // The mode list by its entry's text; another digit leaves none.
    const QString mode = Name("cmbReceiverMode");
    form.SetPosition(mode, -1);
    int digit = -1;
    // Only the digits 0 to 3 select a receiver mode; any other value leaves none.
    if (Numeric(f.Value(mode), &digit) && digit >= 0 && digit <= 3)
        form.SelectCode(mode, digit, CodeStart::NoEntry);
    const QString txList = Name("cmbTxOperationMode");
    if (firmware >= kTxModeInBlock2) Numeric(f.Value(txList), txMode);
    hooks.EnableTxOperationMode(firmware >= kTxModeInBlock2);
    form.SetPosition(txList, -1);
    // The selection uses txMode whichever block supplied it. When neither gave a number, it stays
    // 0.
    form.SelectCode(txList, *txMode, CodeStart::NoEntry);
    // Reset to 0 before the firmware check, so a device below 1.05 or an undecodable field shows
    // 0.
    hooks.SetAlignment(0);
    hooks.EnableAlignment(firmware >= kAlignmentInBlock2);
    if (firmware >= kAlignmentInBlock2) {
        const std::optional<int> value =
            DecodeAlignment(f.Value(Name("updFrequencyAlignment")), firmware);
        if (value) hooks.SetAlignment(*value);
    }
}

void ReadBlock3(FormView& form, double firmware, int row) {
    // Device slots are 1-based, so row 0 reads slot 1.
    const BlockFields f = ReadBlockFields(Block(3), firmware, row + 1);
    if (!f.cut) return;
    if (f.Has(Name("txtCapcode")))
        form.SetText(RowField("txtCapcode", row), f.Value(Name("txtCapcode")));
    if (f.Has(Name("txtMessage")))
        form.SetText(RowField("txtMessage", row), f.Value(Name("txtMessage")));
    if (f.Has(Name("chkMessageActive")))
        form.SetChecked(RowField("chkMessageActive", row),
                        f.Value(Name("chkMessageActive")).toInt() != 0);
}

void ReadBlock4(FormView& form, double firmware, int txMode) {
    const BlockFields f = ReadBlockFields(Block(4), firmware);
    if (!f.cut) return;
    for (const char* field : {"cmbSupervision", "cmbDelayedActivation", "cmbElevatedAlert"})
        SelectByCode(form, field, f, field, CodeStart::NoEntry);
    for (const char* field : {"chkLowBattery", "chkMalfunction"})
        form.SetChecked(Name(field), f.Value(Name(field)).toInt() != 0);
    // In system-monitored mode the repeat count is reduced to the check box, checked for a count
    // of "1", and both repeat lists return to their first entry. Block4Values writes the reverse.
    if (txMode == kSystemMonitored) {
        form.SetChecked(Name("chkAlertRepeatSystemMode"),
                        f.Value(Name("cmbAlertRepeatCount")).trimmed() == QLatin1String("1"));
        form.SetPosition(Name("cmbAlertRepeatCount"), 0);
        form.SetPosition(Name("cmbAlertRepeatInterval"), 0);
    } else {
        for (const char* field : {"cmbAlertRepeatCount", "cmbAlertRepeatInterval"})
            SelectByCode(form, field, f, field, CodeStart::NoEntry);
    }
}

// The code of a list's selected entry as written; none when no entry is
// selected (the block cannot be built).
std::optional<QString> CodeText(const FormView& form, const char* field) {
    const std::optional<int> code = form.Code(Name(field));
    // A negative code is treated as no selection too. The caller then returns nullopt and the
    // block is not written.
    if (!code || *code < 0) return std::nullopt;
    return QString::number(*code);
}

QString Flag(const FormView& form, const QString& field) {
    return form.Checked(field) ? QStringLiteral("1") : QStringLiteral("0");
}

// One block write with its step: failed when it could not be built or was
// not acknowledged.
bool WriteStep(FormView& form, RunHooks& hooks, int number, double firmware,
               const std::optional<QHash<QString, QString>>& values) {
    // nullopt means a required list had no selection. It is counted as a failed step, just like a
    // write that was not acknowledged.
    if (values && WriteBlock(Block(number), firmware, *values)) return true;
    form.MarkStepFailed();
    hooks.SetProgrammingFailed();
    return false;
}

std::optional<QHash<QString, QString>> Block1Values(const FormView& form, double firmware) {
    QHash<QString, QString> v;
    v[Name("txtSerialNumber")] = form.Text(Name("txtSerialNumber"));
    // Below 1.04 the mode travels in block 01; with nothing selected, code 0 is written.
    if (firmware < kTxModeInBlock2)
        v[Name("cmbTxOperationMode")] =
            QString::number(form.Code(Name("cmbTxOperationMode")).value_or(0));
    v[Name("txtDevice")] = GetModelCode(form.Text(Name("cmbDevice")));
    return v;
}

std::optional<QHash<QString, QString>> Block2Values(const FormView& form, double firmware) {
    QHash<QString, QString> v;
    // "123.4567" is sent as "1234567".
    v[Name("txtFrequency")] = form.Text(Name("txtFrequency")).remove(QLatin1Char('.'));
    const std::optional<int> range = form.Code(Name("cmbFrequencyRange"));
    // A range code of zero or less, or no selection, stops the block from being built.
    if (!range || *range <= 0) return std::nullopt;
    v[Name("cmbFrequencyRange")] = QString(QChar(*range));
    for (const char* field : {"cmbPower", "cmbDeviation", "cmbReceiverBaudRate", "cmbReceiverType",
                              "cmbReceiverMode", "cmbTXPolarity"}) {
        const std::optional<QString> code = CodeText(form, field);
        if (!code) return std::nullopt;
        v[Name(field)] = *code;
    }
    if (firmware >= kTxModeInBlock2)
        v[Name("cmbTxOperationMode")] =
            QString::number(form.Code(Name("cmbTxOperationMode")).value_or(0));
    // toInt gives 0 for blank or non-numeric text, which is then written as "00".
    if (firmware >= kAlignmentInBlock2)
        v[Name("updFrequencyAlignment")] =
            EncodeAlignment(form.Text(Name("txtFrequencyAlignment")).toInt(), firmware);
    return v;
}

// The message as block 03 carries it: from 1.14 up to 128 characters, below
// up to 50, trailing blanks dropped, blank-padded to the width.
QString SlotMessage(const QString& text, double firmware) {
    const int width = firmware >= kLongMessages ? kLongMessage : kShortMessage;
    QString message = text;
    while (message.endsWith(QLatin1Char(' '))) message.chop(1);
    // At 1.10 a 60-character text is cut to 50, and a 10-character text is padded with 40 blanks.
    return message.left(width).leftJustified(width, QLatin1Char(' '));
}

std::optional<QHash<QString, QString>> Block4Values(const FormView& form, double firmware) {
    QHash<QString, QString> v;
    for (const char* field : {"cmbSupervision", "cmbElevatedAlert"}) {
        const std::optional<QString> code = CodeText(form, field);
        if (!code) return std::nullopt;
        v[Name(field)] = *code;
    }
    if (firmware >= kDelayedActivation) {
        const std::optional<QString> code = CodeText(form, "cmbDelayedActivation");
        if (!code) return std::nullopt;
        v[Name("cmbDelayedActivation")] = *code;
    } else {
        // Before 1.10 the field is still sent, as five zeros, filling its 5-digit width.
        v[Name("cmbDelayedActivation")] = QStringLiteral("00000");
    }
    v[Name("chkLowBattery")] = Flag(form, Name("chkLowBattery"));
    v[Name("chkMalfunction")] = Flag(form, Name("chkMalfunction"));
    // In system-monitored mode the check box is sent as the repeat count ("1" or "0") and the
    // interval is fixed at "1", mirroring ReadBlock4.
    if (form.Code(Name("cmbTxOperationMode")).value_or(0) == kSystemMonitored) {
        v[Name("cmbAlertRepeatCount")] = Flag(form, Name("chkAlertRepeatSystemMode"));
        v[Name("cmbAlertRepeatInterval")] = QStringLiteral("1");
    } else {
        for (const char* field : {"cmbAlertRepeatCount", "cmbAlertRepeatInterval"}) {
            const std::optional<QString> code = CodeText(form, field);
            if (!code) return std::nullopt;
            v[Name(field)] = *code;
        }
    }
    return v;
}

// Below 1.14: one question for the first checked message over 50
// characters; false when the user declined (the focus on that message).
bool AcceptShortMessages(FormView& form, RunHooks& hooks, double firmware) {
    // From 1.14 every message fits, so no question is asked.
    if (firmware >= kLongMessages) return true;
    for (int row = 0; row < kMessageRows; ++row) {
        if (!form.Checked(RowField("chkProgramCapcode", row))) continue;
        QString message = form.Text(RowField("txtMessage", row));
        while (message.endsWith(QLatin1Char(' '))) message.chop(1);
        // Trailing blanks are dropped before measuring, as SlotMessage does, so 50 characters
        // followed by blanks do not trigger the question.
        if (message.size() <= kShortMessage) continue;
        const int answer = ShowMessage(
            QStringLiteral("Detected version (") + QString::number(firmware) +
                QStringLiteral(") supports a message length of up to 50 characters.\r\n"
                               "Messages longer than 50 characters will be truncated. Continue ?"),
            msg::kYesNo, msg::kResultNo, msg::kExclamation);
        // Yes accepts for all rows. Either answer ends the loop at the first long message.
        if (answer == msg::kResultYes) return true;
        hooks.FocusMessage(row);
        return false;
    }
    return true;
}

void Begin(FormView& form, const QString& caption, int pause) {
    form.StepProgress();
    form.SetCaption(caption);
    if (pause > 0) PauseTicks(pause);
}

// The blocks of a programming run, the device accepted: the reset when
// asked, then blocks 01, 02, the checked message slots and 04, each with its
// step.
void ProgramBlocks(FormView& form, RunHooks& hooks) {
    const double firmware = gDetectedVersion;
    const bool reset = form.Checked(Name("chkContinuousProgrammingModeReset"));
    int checked = 0;
    for (int row = 0; row < kMessageRows; ++row)
        checked += form.Checked(RowField("chkProgramCapcode", row));
    // The three fixed steps are blocks 01, 02 and 04, plus one per checked row and one for the
    // reset. Two checked rows with a reset give 1 + 2 + 2 + 1 = 6, matching the Begin and
    // StepProgress calls below.
    form.StartProgress(1 + 2 + checked + (reset ? 1 : 0));
    form.SetCaption(QString());
    form.ShowCaption();
    platform::PumpPendingEvents();

    if (reset) {
        Begin(form, QStringLiteral("Resetting Device... "), 5);
        // A failed reset is marked, but programming goes on with block 01.
        if (!Command(QStringLiteral("?XR"), QString(), 40)) {
            form.MarkStepFailed();
            hooks.SetProgrammingFailed();
        }
    }

    Begin(form, QStringLiteral("Programming Configuration and Serial Number... "), 1);
    // Taken before the write, so the increment adds to the value actually sent. The S/N inserted
    // into messages is also this sent value, not the advanced one.
    const QString serial = form.Text(Name("txtSerialNumber"));
    const bool serialWritten = WriteStep(form, hooks, 1, firmware, Block1Values(form, firmware));
    if (serialWritten && form.Checked(Name("chkSNAutoIncrement"))) {
        // "00001234" with increment "5" becomes "00001239". A sum over 99999999 leaves the field
        // as it was.
        const long long next =
            LeadingWholeNumber(serial) + LeadingWholeNumber(form.Text(Name("txtSNIncrement")));
        // Eight digits at most: 99999999 is not advanced.
        if (next <= 99999999LL) form.SetText(Name("txtSerialNumber"), Padded(next, 8));
    }

    Begin(form, QStringLiteral("Programming Transmitter Settings..."), 1);
    // From 1.09 the device's current alignment is queried and handed to the window before block 02
    // is built. An empty or non-numeric answer changes nothing.
    if (firmware >= kAlignmentCommands) {
        const QString answer = Query(QStringLiteral("?FO"), QString(), 2, 20).value;
        int value = 0;
        if (!answer.isEmpty() && Numeric(ParseAlignment(answer), &value)) hooks.SetAlignment(value);
    }
    // The result is not checked; the message slots and block 04 are written even when block 02
    // fails.
    WriteStep(form, hooks, 2, firmware, Block2Values(form, firmware));

    int n = 0;
    for (int row = 0; row < kMessageRows; ++row) {
        if (!form.Checked(RowField("chkProgramCapcode", row))) continue;
        ++n;
        // The step advances for each checked row, even one whose write later fails.
        form.StepProgress();
        platform::PumpPendingEvents();
        const QString capcode = form.Text(RowField("txtCapcode", row));
        QHash<QString, QString> values;
        values[Name("slot")] = QString::number(row + 1);
        values[Name("txtCapcode")] = capcode;
        values[Name("txtMessage")] = SlotMessage(form.Text(RowField("txtMessage", row)), firmware);
        values[Name("chkMessageActive")] = Flag(form, RowField("chkMessageActive", row));
        form.SetCaption(QStringLiteral("Programming Messages...%1/%2").arg(n).arg(checked));
        platform::PumpPendingEvents();
        // A failed slot write skips that row's capcode increment and S/N insert.
        if (!WriteStep(form, hooks, 3, firmware, values)) continue;
        if (form.Checked(RowField("chkAutoIncrement", row))) {
            const long long next = LeadingWholeNumber(capcode) +
                                   LeadingWholeNumber(form.Text(RowField("txtIncrement", row)));
            // Capped at seven digits: 9999998 + 5 is not written.
            if (next <= 9999999LL) form.SetText(RowField("txtCapcode", row), Padded(next, 7));
        }
        // The serial is inserted only when block 01 was written, so a message never carries a
        // serial the device does not have.
        if (form.Checked(RowField("chkMessageAddSN", row)) && serialWritten)
            hooks.InsertSerialNumber(row, serial);
    }

    Begin(form, QStringLiteral("Programming Programmable Options..."), 1);
    WriteStep(form, hooks, 4, firmware, Block4Values(form, firmware));
}

}  // namespace

// Builds the same "<base>_<row>" names as Hb8xxRowName in Hb8xxForm.
QString RowField(const char* base, int row) { return QStringLiteral("%1_%2").arg(base).arg(row); }

bool ReadDeviceSettings(FormView& form, RunHooks& hooks) {
    bool accepted = false;
    const bool ended = RunInFrame(form, RunKind::Read, Hold(hooks), [&] {
        // The rows are cleared before the wake, so a failed or refused device still leaves blank
        // rows with capcode "0000000".
        for (int row = 0; row < kMessageRows; ++row) {
            form.SetText(RowField("txtCapcode", row), QStringLiteral("0000000"));
            form.SetText(RowField("txtMessage", row), QString());
            form.SetChecked(RowField("chkMessageActive", row), false);
            form.SetChecked(RowField("chkMessageAddSN", row), false);
        }
        accepted = WakeAndIdentify(form);
        // Set even when identification failed. Hold clears it when the frame gives the window
        // back.
        hooks.SetReadingDevice(true);
        if (!accepted || !BlocksApply()) return;
        const double firmware = gDetectedVersion;
        int txMode = 0;
        ReadBlock1(form, firmware, &txMode);
        hooks.SelectDevice(form.Text(Name("txtDevice")));
        ReadBlock2(form, hooks, firmware, &txMode);
        hooks.ApplyModelSlots(form.Text(Name("txtDevice")));
        hooks.ShowAlertRepeatControls(txMode);
        for (int row = 0; row < kMessageRows; ++row)
            if (row == kMonitoringRow || hooks.RowOffered(row)) ReadBlock3(form, firmware, row);
        ReadBlock4(form, firmware, txMode);
        PauseTicks(20);
        form.SetCaption(QString());
        form.SetVisible(Name("lblInfo"), false);
    });
    // True for any accepted device, including one whose blocks do not apply; false when the frame
    // did not end or identification failed.
    return ended && accepted;
}

bool ProgramDeviceSettings(FormView& form, RunHooks& hooks) {
    bool accepted = false;
    bool declined = false;
    const bool ended = RunInFrame(form, RunKind::Program, Hold(hooks), [&] {
        accepted = WakeAndIdentify(form);
        // The length question comes before any block write, so declining leaves the device
        // untouched.
        if (accepted && !AcceptShortMessages(form, hooks, gDetectedVersion)) {
            declined = true;
            return;
        }
        if (accepted && BlocksApply()) ProgramBlocks(form, hooks);
    });
    // A frame that did not end, or a declined question, returns false without the closing caption.
    if (!ended || declined) return false;
    // "Canceled !" appears when identification failed. Otherwise "Done !" appears even when steps
    // failed, as those are only marked.
    form.SetCaption(accepted ? QStringLiteral("Done !") : QStringLiteral("Canceled !"));
    form.HideProgress();
    return accepted;
}

}  // namespace hb8xx
