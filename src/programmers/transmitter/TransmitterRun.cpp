/*
 * Reads and programs a transmitter or repeater against the window's fields. A read wakes and
 * identifies the device, picks block or per-parameter mode from the detected model and firmware,
 * then fetches the five blocks in order, splitting, applying and logging each. A programming run
 * identifies the device, sizes the progress bar, optionally resets, then writes each step of
 * kProgramSteps that StepApplies allows, whole or per parameter, advancing the serial number after
 * block 1. The detected model and version globals set during identification drive every later
 * helper, and the window's secondary count carries from block 3 into block 4 and into programming.
 * Helpers also decide test transmission support and its code.
 */
#include "programmers/transmitter/TransmitterRun.h"

#include <QDateTime>
#include <optional>

#include "core/ShowMessage.h"
#include "core/TextRoutines.h"
#include "platform/PumpEvents.h"
#include "programmers/framework/jobs/BlockExchange.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/FormView.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/framework/jobs/RunFrame.h"
#include "programmers/transmitter/ParameterLists.h"
#include "programmers/transmitter/TransmitterBlocks.h"
#include "programmers/transmitter/TransmitterLists.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "serial/DeviceMessages.h"
#include "serial/TickCounter.h"

namespace transmitter {

namespace {

// From this firmware on a device is read and written block by block; below it, from the model's
// oldest version, parameter by parameter.
constexpr double kBlockFirmware = 10.0;
constexpr double kOldestTransmitter = 2.44;
constexpr double kOldestRepeater = 4.09;
constexpr int kReadPauseTicks = 20;
constexpr int kResetPauseTicks = 5;
constexpr int kResetTicks = 20;
// Width the auto-incremented serial is zero-filled to; the largest serial it allows is 99999999.
constexpr int kSerialDigits = 8;
const QString kSeparator = QStringLiteral("-");

void ShowReadError() {
    ShowMessage(QStringLiteral("Error Reading Device"), msg::kOk, msg::kResultOk, msg::kCritical);
}

QString BlockName(int number) {
    // Two digits, zero-padded: block 4 is "DC04", the name both the log lines and the parameter
    // lists use.
    return QStringLiteral("DC%1").arg(number, 2, 10, QLatin1Char('0'));
}

// One block's text: by its request, or assembled from its parameters.
QString BlockText(int number, ReadMode mode, const QString& model, int& operationMode,
                  int16_t& secondaryOffset, std::vector<SerialCommandEntry>& entries) {
    // Block mode leaves operationMode, secondaryOffset and entries untouched, so the log shows no
    // parameter lines for it.
    if (mode == ReadMode::Blocks) return ReadBlock(Block(number), gDetectedVersion);
    const QString name = BlockName(number);
    entries = BuildParameterQueryList(name, model);
    QueryParameters(entries);
    const std::optional<QString> text = BuildBlockReplyText(name, entries, model, operationMode);
    // A reply that cannot be assembled shows the read error and yields an empty text, which the
    // caller still splits and applies.
    if (!text) {
        ShowReadError();
        return QString();
    }
    // The transmitter counts its primary frequency among the scanned ones.
    if (number == 4 && model == QLatin1String(kTransmitterModel)) secondaryOffset = 1;
    return *text;
}

// The steps of a programming run after the reset, in order.
struct ProgramStep {
    int block;
    const char* caption;
};
// Written in this order after the optional reset; StepApplies judges each step from the window at
// that moment.
constexpr ProgramStep kProgramSteps[] = {
    {1, "Programming Configuration and Serial Number... "},
    {2, "Programming Transmitter Settings..."},
    {3, "Programming Receive Channel && Repeater Settings..."},
    {4, "Programming Receive Channel Secondary Frequencies..."},
    {5, "Programming Repeater Options..."},
};

// Codes 11 and 13 are the Data and Clock Repeater modes of the mode table.
bool IsRepeaterMode(int mode) { return mode == 11 || mode == 13; }

// Whether a step is written, by the window as it stands when the run
// reaches it.
bool StepApplies(int block, const FormView& view) {
    // A device box whose text is not the repeater model counts as a transmitter.
    const bool repeater = DeviceTypeIndex(view.Text(QStringLiteral("cmbDevice"))) == kRepeaterType;
    switch (block) {
        case 1:
            return !view.IsLocked(QStringLiteral("txtSerialNumber"));
        case 3:
            return !view.IsLocked(QStringLiteral("txtRxFrequency"));
        case 4:
            // Block 4 needs both a repeater device and a repeater mode; an unset mode reads as -1
            // and fails.
            return repeater &&
                   IsRepeaterMode(view.Code(QStringLiteral("cmbTxConfigurationMode")).value_or(-1));
        case 5:
            return repeater;
        // Block 2 is always written.
        default:
            return true;
    }
}

// A frequency box that holds no number ("N/A" after a read) is never sent.
bool FrequencySendable(const FormView& view, const char* box) {
    bool ok = false;
    // Example: "146.5" converts and may be sent; "N/A" or an empty box fails the conversion.
    view.Text(QString::fromLatin1(box)).trimmed().toDouble(&ok);
    return ok;
}

// One block step in block mode: the fields joined into `text`, written;
// false when not acknowledged or when a frequency of the block is no number
// (nothing is sent then).
bool WriteBlockStep(int number, const FormView& view, int16_t secondaryCount, QString& text) {
    const QHash<QString, QString> values = BlockWriteValues(number, view, secondaryCount);
    const DataBlock& block = Block(number);
    // The text is joined before the frequency checks so the log still shows what would have been
    // sent.
    text = JoinFields(block, gDetectedVersion, values);
    if (number == 2 && !FrequencySendable(view, "txtTxFrequency")) return false;
    if (number == 3 && !FrequencySendable(view, "txtRxFrequency")) return false;
    return WriteBlock(block, gDetectedVersion, values);
}

// One block step in per-parameter mode: its set list, all acknowledged; a
// list that cannot be built sends nothing and fails.
bool WriteParameterStep(int number, const FormView& view, int16_t secondaryCount,
                        std::vector<SerialCommandEntry>& entries) {
    // The builder gets the detected model and the secondary count; a nullopt list means no command
    // is sent.
    std::optional<std::vector<SerialCommandEntry>> list =
        BuildParameterSetList(BlockName(number), view, {gDetectedModel, secondaryCount});
    if (!list) return false;
    entries = std::move(*list);
    return WriteParameters(entries);
}

// Programming needs the identified model at or above its oldest supported firmware; any other
// model writes no step.
bool ModelWritable() {
    if (gDetectedModel == QLatin1String(kTransmitterModel))
        return gDetectedVersion >= kOldestTransmitter;
    if (gDetectedModel == QLatin1String(kRepeaterModel)) return gDetectedVersion >= kOldestRepeater;
    return false;
}

}  // namespace

ReadMode ReadModeFor(const QString& model, double version) {
    const bool transmitter = model == QLatin1String(kTransmitterModel);
    const bool repeater = model == QLatin1String(kRepeaterModel);
    // Unknown models are not read at all.
    if (!transmitter && !repeater) return ReadMode::Nothing;
    if (version >= kBlockFirmware) return ReadMode::Blocks;
    // Example: KR858-xx at 3.0 reads by parameters, while MZKD-xx at 3.0 is below 4.09 and reads
    // nothing.
    if (version >= (transmitter ? kOldestTransmitter : kOldestRepeater))
        return ReadMode::Parameters;
    return ReadMode::Nothing;
}

bool TestSupported(const QString& model, double version) {
    if (model == QLatin1String(kTransmitterModel)) return version >= kOldestTransmitter;
    if (model == QLatin1String(kRepeaterModel)) return version >= kBlockFirmware;
    // Models other than the two named ones are always allowed the test.
    return true;
}

QString TestCode(const QString& model, double version, int entryCode) {
    if (model == QLatin1String(kTransmitterModel) && version >= kBlockFirmware)
        return QString::number(entryCode);
    // The baud tests count from 0; the carriers have no code of their own.
    constexpr int kBaudTests = 3;
    // Example: entry 2 ("1200 bps") gives "1"; entries 4 and 5, the carriers, give an empty code.
    return entryCode >= 1 && entryCode <= kBaudTests ? QString::number(entryCode - 1) : QString();
}

bool SplitBlockFields(const QString& text, QStringList& fields, const QString& separator,
                      int start) {
    return SplitText(text, fields, separator, start);
}

bool JoinBlockFields(QString& text, const QStringList& fields, const QString& separator) {
    // Joining cannot fail, so the result is always true.
    JoinText(text, fields, separator);
    return true;
}

void LogSerialCommands(RunWindow& window, bool isRead, int step, bool perParameter,
                       const std::vector<SerialCommandEntry>& entries, const QString& blockText) {
    if (!window.LogShown()) return;
    // Block 1 starts a fresh log with the date line, so each run's log holds only that run.
    if (step == 1) {
        window.ClearLog();
        window.AppendLog(
            QStringLiteral("Date & Time: ") +
            QDateTime::currentDateTime().toString(QStringLiteral("MM/dd/yy, hh:mm:ss AP")));
    }
    window.AppendLog(QStringLiteral("--- %1 --- ").arg(step));
    if (!perParameter) {
        window.AppendLog((isRead ? QStringLiteral("R") : QStringLiteral("P")) + BlockName(step) +
                         kSeparator + blockText);
        return;
    }
    for (const SerialCommandEntry& e : entries) {
        // Entries without a command word produce no line.
        if (e.Command.isEmpty()) continue;
        // Reads log the parsed response when the query succeeded and the raw reply otherwise;
        // writes log only success or failure.
        const QString outcome =
            isRead ? (e.Result ? e.Response : e.RawReply)
                   : (e.Result ? QStringLiteral("Success") : QStringLiteral("Failed"));
        window.AppendLog(QStringLiteral("Description: ") + e.Description +
                         QStringLiteral("\t, Command: ") + e.Command +
                         QStringLiteral("\t, Response: ") + outcome);
    }
}

bool ReadDeviceSettings(RunWindow& window) {
    FormView& view = window.Fields();
    bool accepted = false;
    // The window holds itself around the run; the reading flag is cleared on
    // every way out.
    const auto hold = [&window](bool busy) {
        if (!busy) window.SetReadInProgress(false);
    };
    const bool ended = RunInFrame(view, RunKind::Read, hold, [&] {
        window.ClearLog();
        // The capcode boxes are zeroed before identification, so a read that stops early leaves
        // them at 0000000.
        for (const char* box : {"txtCapcode_0", "txtCapcode_1"})
            view.SetText(QString::fromLatin1(box), QStringLiteral("0000000"));
        // Without an accepted device the body ends here and accepted stays false.
        if (!WakeIdentifyAndAccept()) return;
        view.SetText(QStringLiteral("txtVersion"), VersionText(gDetectedVersion));
        const ReadMode mode = ReadModeFor(gDetectedModel, gDetectedVersion);
        if (mode != ReadMode::Nothing) {
            // Raised only for a readable model and version; the hold callback lowers it when the
            // frame ends.
            window.SetReadInProgress(true);
            int operationMode = 0;
            const bool perParameter = mode == ReadMode::Parameters;
            for (int n = 1; n <= kBlockCount; ++n) {
                int16_t offset = 0;
                std::vector<SerialCommandEntry> entries;
                const QString text =
                    BlockText(n, mode, gDetectedModel, operationMode, offset, entries);
                LogSerialCommands(window, true, n, perParameter, entries, text);
                QStringList parts;
                FieldFaults faults;
                // Block 1's fields start at 18, behind the model text, the others at 7; an
                // unsplittable text records zero parts.
                faults.parts = SplitBlockFields(text, parts, kSeparator, n == 1 ? 18 : 7)
                                   ? static_cast<int>(parts.size())
                                   : 0;
                faults.failed = ShowReadError;
                ApplyBlockFields(n, CutFields(Block(n), text, gDetectedVersion), view,
                                 window.SecondaryCount(), faults);
                // Lowered only while positive, so the count never goes below zero.
                if (n == 4 && offset > 0 && window.SecondaryCount() > 0) --window.SecondaryCount();
                if (n == 1) FollowDeviceBox(view);
                if (n == 3) {
                    // Clearing after block 3 means block 4 is applied from a zero count.
                    window.SecondaryCount() = 0;
                    ResetSecondaryFrequencies();
                }
            }
        }
        // The pause and the caption reset run even when the mode reads nothing.
        PauseTicks(kReadPauseTicks);
        view.SetCaption(QString());
        view.SetVisible(QStringLiteral("lblInfo"), false);
        accepted = true;
    });
    return ended && accepted;
}

bool ProgramDeviceSettings(RunWindow& window) {
    FormView& view = window.Fields();
    bool accepted = false;
    // The window holds itself around the run.
    const bool ended = RunInFrame(
        view, RunKind::Program, [](bool) {},
        [&] {
            window.ClearLog();
            // Waking is tried only when the ping fails; if both fail the error is shown and
            // nothing is written.
            if (PingDevice(10) || WakeDevice(5, 10)) {
                ConnectToDevice(false, false, nullptr);
                accepted = CheckDetectedDevice();
                if (accepted)
                    view.SetText(QStringLiteral("txtVersion"), VersionText(gDetectedVersion));
            } else {
                ShowCommunicationError();
            }
            // Chosen by firmware alone: 2.44 up to below 10.0 writes per parameter; ModelWritable
            // separately keeps a repeater below 4.09 from being written.
            const bool perParameter =
                gDetectedVersion >= kOldestTransmitter && gDetectedVersion < kBlockFirmware;
            if (accepted) {
                const bool reset =
                    view.Checked(QStringLiteral("chkContinuousProgrammingModeReset"));
                const int mode = view.Code(QStringLiteral("cmbTxConfigurationMode")).value_or(-1);
                const bool repeater =
                    DeviceTypeIndex(view.Text(QStringLiteral("cmbDevice"))) == kRepeaterType;
                // Example: a transmitter with both boxes unlocked, mode 1 and no reset gives 1 + 1
                // + 1 + 0 + 0 + 0 = 3 steps, the leading 1 being block 2.
                view.StartProgress(1 + !view.IsLocked(QStringLiteral("txtSerialNumber")) +
                                   !view.IsLocked(QStringLiteral("txtRxFrequency")) +
                                   IsRepeaterMode(mode) + repeater + reset);
                view.SetCaption(QString());
                view.ShowCaption();
                platform::PumpPendingEvents();
            }
            if (accepted && ModelWritable()) {
                auto failed = [&view, &window] {
                    view.MarkStepFailed();
                    window.SetStepFailed();
                };
                if (view.Checked(QStringLiteral("chkContinuousProgrammingModeReset"))) {
                    view.SetCaption(QStringLiteral("Resetting Device... "));
                    view.StepProgress();
                    PauseTicks(kResetPauseTicks);
                    // A failed reset is only marked; the block steps still run.
                    if (!Command(QStringLiteral("?XR"), QString(), kResetTicks)) failed();
                }
                for (const ProgramStep& step : kProgramSteps) {
                    if (!StepApplies(step.block, view)) continue;
                    view.StepProgress();
                    view.SetCaption(QString::fromLatin1(step.caption));
                    PauseTicks(1);
                    const int16_t count = window.SecondaryCount();
                    std::vector<SerialCommandEntry> entries;
                    QString text;
                    // Read before the write so the increment starts from the serial just sent.
                    const QString serial = view.Text(QStringLiteral("txtSerialNumber"));
                    const bool written = perParameter
                                             ? WriteParameterStep(step.block, view, count, entries)
                                             : WriteBlockStep(step.block, view, count, text);
                    if (written && step.block == 1 &&
                        view.Checked(QStringLiteral("chkSNAutoIncrement"))) {
                        // Example: serial "00001234" with increment "1" gives 1235, shown as
                        // "00001235".
                        const qint64 next =
                            LeadingWholeNumber(serial) +
                            LeadingWholeNumber(view.Text(QStringLiteral("txtSNIncrement")));
                        // Eight digits at most: the last number is not advanced.
                        if (next <= 99999999LL)
                            view.SetText(QStringLiteral("txtSerialNumber"),
                                         ZeroFilled(QString::number(next), kSerialDigits));
                    }
                    // A failed step marks the window and the run goes on to the next step.
                    if (!written) failed();
                    LogSerialCommands(window, false, step.block, perParameter, entries, text);
                }
            }
        });
    // When the frame itself did not end, the caption and progress bar are left as they are.
    if (!ended) return false;
    view.SetCaption(accepted ? QStringLiteral("Done !") : QStringLiteral("Canceled !"));
    view.HideProgress();
    return accepted;
}

}  // namespace transmitter
