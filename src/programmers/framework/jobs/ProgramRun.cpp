/*
 * Carries out a programming run. Go counts the steps with work for the progress bar, wakes and
 * identifies the device, and may bracket the writes with "!FS"/"!FD". It then calls each step's
 * kind in order until one of them marks the run failed. The step kinds write through Write and
 * drive the view's caption, progress and failure marks. They record each option row's outcome in
 * its Status cell as "Passed", "Failed" or "N/P". Serial numbers and capcodes are advanced in the
 * window after they are written, so the next device gets the next value.
 */
#include "programmers/framework/jobs/ProgramRun.h"

#include <QDateTime>
#include <optional>

#include "core/FrequencyRoutines.h"
#include "core/TextRoutines.h"
#include "data/ChannelTable.h"
#include "platform/PumpEvents.h"
#include "programmers/framework/device/BitBoxes.h"
#include "programmers/framework/jobs/BlockLayout.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/jobs/ProgramView.h"
#include "serial/ConnectedDevice.h"
#include "serial/KX_SerialComm.h"
#include "serial/TickCounter.h"

namespace {
// These are the Status cell texts that Rows and Block set; "N/P" marks a row that was not
// programmed.
const QString kPassed = QStringLiteral("Passed");
const QString kFailed = QStringLiteral("Failed");
const QString kNotProgrammed = QStringLiteral("N/P");

// "!FD" follows every "!FS", also when a step ends the run by an error or
// the device is gone: the two are sent unwatched, whatever the line does.
class Bracket {
  public:
    // The bracket is built only after identification, so a refused device never gets "!FS".
    // Because it lives inside Go's try block, its destructor also runs when a step throws.
    Bracket() { SendCommand(QStringLiteral("!FS"), QString(), 40); }
    ~Bracket() {
        PauseTicks(1);
        SendCommand(QStringLiteral("!FD"), QString(), 40);
    }
};
}  // namespace

ProgramRun::ProgramRun(ProgramView& view) : view_(view) {}

bool ProgramRun::Write(const QString& command, const QString& parameter, int ticks) {
    return Command(command, parameter, ticks);
}

void ProgramRun::Begin(const char* caption) {
    view_.StepProgress();
    view_.SetCaption(QString::fromLatin1(caption));
    PauseTicks(1);
}

RunOutcome ProgramRun::Go(const std::vector<ProgramStep>& steps) {
    // The count starts at 1 for the preparation, plus one for each step that will run and has
    // work; e.g. three such steps give a maximum of 4.
    int maximum = 1;
    for (const ProgramStep& s : steps)
        if ((!s.runsWhen || s.runsWhen()) && (!s.hasWork || s.hasWork())) ++maximum;
    // A device that fails identification ends the run here, before any bracket, caption or
    // progress change, and the outcome is NotStarted.
    if (!WakeIdentifyAndAccept()) {
        view_.DeviceIdentified(false);
        return RunOutcome::NotStarted;
    }
    view_.DeviceIdentified(true);
    try {
        std::optional<Bracket> bracket;
        // std::optional lets the bracket be skipped while still tying "!FD" to the end of this
        // scope.
        if (!bracketWhen_ || bracketWhen_()) bracket.emplace();
        view_.SetCaption(QString());
        view_.StartProgress(maximum);
        view_.ShowCaption();
        platform::PumpPendingEvents();
        for (const ProgramStep& s : steps) {
            // Once a step has called Fail, the later steps are skipped and the bracket closes as
            // the block is left.
            if (failed_) break;
            // runsWhen is asked again here at run time; hasWork only shapes the progress maximum.
            if (!s.runsWhen || s.runsWhen()) s.kind(*this, s.caption);
        }
    } catch (const std::exception&) {
        return RunOutcome::Failed;
    }
    return failed_ ? RunOutcome::Failed : RunOutcome::Done;
}

void ProgramRun::SerialNumber(const char* caption) {
    Begin(caption);
    const QString serial = view_.Serial();
    // A refused serial number marks the step failed and is never advanced.
    if (!Write(QStringLiteral("PS"), serial, 40)) return view_.MarkStepFailed();
    if (!view_.SerialAutoIncrement()) return;
    // LeadingWholeNumber reads the leading digits of each text; e.g. serial "00001234" with
    // increment "1" gives 1235.
    const long long next = LeadingWholeNumber(serial) + LeadingWholeNumber(view_.SerialIncrement());
    // The box's digits at most: 99999999 (or 9999999) is not advanced.
    const int digits = view_.SerialDigits();
    // limit becomes 10 to the power of digits. With 8 digits, 99999999 + 1 reaches 100000000, is
    // not below limit, and the box keeps its old value. Otherwise the value is zero-padded, e.g.
    // 1235 becomes "00001235".
    long long limit = 1;
    for (int i = 0; i < digits; ++i) limit *= 10;
    if (next < limit) view_.SetSerial(QStringLiteral("%1").arg(next, digits, 10, QLatin1Char('0')));
}

void ProgramRun::Mask(const char* caption, const char* word, const std::vector<bool>& bits,
                      int bitCount) {
    Begin(caption);
    // A refusal only marks this step failed; the run goes on to the next step.
    if (!Write(QString::fromLatin1(word), EncodeMask(bits, bitCount), 40)) view_.MarkStepFailed();
}

void ProgramRun::ChannelTable(const char* caption) {
    view_.SetCaption(QString());
    Begin(caption);
    bool someAcknowledged = false;
    bool allWell = true;
    for (int n = 1; n <= kChannelCount; ++n) {
        // Channels are numbered from 1, while the table is indexed from 0.
        const QString text = gChannelTable[static_cast<size_t>(n - 1)].Frequency.Trimmed();
        // Entries that are not numeric are skipped and count neither as acknowledged nor as
        // refused.
        if (!IsNumericText(text)) continue;
        // The character at position 3 is dropped; e.g. "123.4567" on channel 5 is sent as "PFSF5"
        // with "1234567".
        if (Write("PFSF" + QString::number(n), text.left(3) + text.mid(4, 4), 40))
            someAcknowledged = true;
        else
            allWell = false;
    }
    // A table with no numeric channel also marks the step failed, because nothing was
    // acknowledged.
    if (!someAcknowledged || !allWell) view_.MarkStepFailed();
}

bool ProgramRun::WriteRow(OptionListModel* list, int row) {
    // A row whose wire has no write command counts as not written.
    const RowWire& wire = list->RowDeclOf(row).wire;
    if (!wire.write) return false;
    // toDevice can refuse a value by returning a null string; then nothing is sent and the row
    // fails.
    const QString parameter =
        wire.toDevice ? wire.toDevice(list->Row(row).value) : list->Row(row).value;
    return !parameter.isNull() &&
           Write(QString::fromLatin1(wire.write) + RowParameter(wire, row), parameter);
}

bool ProgramRun::WriteDateTime() {
    const QDateTime now = QDateTime::currentDateTime();
    if (!Write(QStringLiteral("PT"), now.toString(QStringLiteral("HHmmss")), 20)) return false;
    // Qt numbers the days Monday 1 to Sunday 7. Here Monday gives 1%7+1 = 2 and Sunday gives 7%7+1
    // = 1.
    const int weekday = now.date().dayOfWeek() % 7 + 1;  // Sunday 1 .. Saturday 7
    return Write(QStringLiteral("PD"),
                 now.toString(QStringLiteral("MMddyy")) + QString::number(weekday), 20);
}

void ProgramRun::Rows(OptionListModel* list, const char* caption,
                      const std::function<bool(int row)>& write,
                      const std::function<void()>& settle) {
    view_.SetCaption(QString());
    bool first = true;
    for (int r = 1; r <= list->RowCount(); ++r) {
        // Unchecked rows get "N/P" with no write and no progress step.
        if (!list->Row(r).checked) {
            list->SetStatus(r, kNotProgrammed);
        } else {
            // Only the first checked row calls Begin, so the whole list takes one progress step; a
            // list with nothing checked takes none.
            if (first) Begin(caption);
            first = false;
            const bool ok = write ? write(r) : WriteRow(list, r);
            // When a write fails the run, this row's Status, the settle call and the remaining
            // rows are all skipped.
            if (failed_) return;
            list->SetStatus(r, ok ? kPassed : kFailed);
        }
        // settle runs after every row, checked or not, so each Status change can be shown as it
        // happens.
        if (settle)
            settle();
        else
            platform::PumpPendingEvents();
    }
}

bool ProgramRun::WriteCapcode(OptionListModel* capcodes, int row,
                              const std::function<void()>& settle) {
    // This is a copy, so the cells used for "PV" are those of the row as it was sent, whatever
    // SetValue changes.
    const OptionRow values = capcodes->Row(row);
    const QString n = QString::number(row);
    const bool sent = Write("PC" + n, values.value);
    // The next device gets the next capcode, acknowledged or not.
    if (values.autoInc == QLatin1String("Yes"))
        capcodes->SetValue(row, QStringLiteral("%1").arg(LeadingWholeNumber(values.value) +
                                                             LeadingWholeNumber(values.incBy),
                                                         7, 10, QLatin1Char('0')));
    if (settle)
        settle();
    else
        platform::PumpPendingEvents();
    // "PV" is sent only when "PC" was acknowledged, and the row passes only when both were.
    return sent && Write("PV" + n, QString::number(LeadingWholeNumber(values.alertLevel)));
}

ProgramStep SerialNumberStep(ProgramView& view) {
    // The step is skipped while the serial box is locked. Its empty hasWork means it always counts
    // a progress step.
    return {"Programming Serial Number... ",
            [&view] { return !view.SerialLocked(); },
            {},
            [](ProgramRun& run, const char* caption) { run.SerialNumber(caption); }};
}

ProgramStep ConfigurationStep(ProgramView& view, int bitCount) {
    return {"Programming Device Configuration...",
            [&view] { return view.ProgramConfiguration(); },
            {},
            [&view, bitCount](ProgramRun& run, const char* caption) {
                run.Mask(caption, "PCM", view.ConfigurationForWrite(), bitCount);
            }};
}

ProgramStep ChannelTableStep(std::function<bool()> runsWhen) {
    return {"Programming Channel Frequencies... ",
            std::move(runsWhen),
            {},
            [](ProgramRun& run, const char* caption) { run.ChannelTable(caption); }};
}

bool PrepareRows(OptionListModel* list) {
    bool any = false;
    for (int r = 1; r <= list->RowCount(); ++r)
        if (list->Row(r).checked) {
            list->SetStatus(r, QString());
            any = true;
        }
    return any;
}

bool ProgramRun::Block(OptionListModel* list, const BlockLayout& layout, const char* caption,
                       const std::function<void()>& extra) {
    view_.SetCaption(QString());
    // With no checked row, the block is not queried and the group takes no progress step.
    if (!PrepareRows(list)) return false;
    Begin(caption);
    // An empty reply means the block was not read. Nothing is written, checked fields end
    // "Failed", and unchecked fields keep their Status.
    const QString value = Query(layout.read, QString(), layout.length, layout.ticks).value;
    const bool read = !value.isEmpty();
    bool ok = false;
    if (read) {
        // Patched on the block characters, so a leading character on the
        // reply line does not shift the fields.
        ok = Write(QString::fromLatin1(layout.write), PatchBlock(layout, value, list) + "*\r");
        platform::PumpPendingEvents();
    }
    // Statuses come only from the layout's fields; rows outside the block are left to `extra`.
    for (const BlockField& f : layout.fields) {
        if (list->Row(f.row).checked)
            list->SetStatus(f.row, ok ? kPassed : kFailed);
        else if (read)
            list->SetStatus(f.row, kNotProgrammed);
    }
    if (extra) extra();
    return read;
}

QString CutCaption(const QString& caption) {
    // e.g. for a 50-character caption whose first blank at or after index 39 is at index 44, the
    // result is the first 45 characters plus "...". With no such blank the caption is returned
    // whole.
    if (caption.size() <= 40) return caption;
    const int blank = caption.indexOf(QLatin1Char(' '), 39);
    return blank < 0 ? caption : caption.left(blank + 1) + QStringLiteral("...");
}
