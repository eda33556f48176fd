#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "serial/KX_SerialComm.h"

class FormView;

// The device runs of the transmitter and repeater window, over its fields.
namespace transmitter {

// What a run needs of the window besides its fields.
class RunWindow {
  public:
    virtual ~RunWindow() = default;
    virtual FormView& Fields() = 0;
    virtual void SetReadInProgress(bool reading) = 0;
    virtual int16_t& SecondaryCount() = 0;
    // The command log: whether it is shown, emptied, or one more line.
    virtual bool LogShown() const = 0;
    virtual void ClearLog() = 0;
    virtual void AppendLog(const QString& line) = 0;
    // A step of a programming run failed (the window's flag outlives the run).
    virtual void SetStepFailed() = 0;
};

// How a device is read: by its data blocks (firmware 10.0 on), parameter by
// parameter (KR858-xx from 2.44, MZKD-xx from 4.09), or not at all.
enum class ReadMode { Blocks, Parameters, Nothing };
ReadMode ReadModeFor(const QString& model, double version);

// Splits a block text at `separator` from `start` (1-based: 18 behind the
// identity block's model text, 7 for the others) into `fields`; true when at
// least one field resulted. A trailing separator adds no empty field.
bool SplitBlockFields(const QString& text, QStringList& fields, const QString& separator,
                      int start);
// The fields joined by `separator`, none after the last.
bool JoinBlockFields(QString& text, const QStringList& fields, const QString& separator);

// Reads the connected device into the window: wakes, identification and
// check, then the five blocks in order, each applied by its read rules. True
// when the device was accepted and the read ran to its end. The port is
// closed on every path.
bool ReadDeviceSettings(RunWindow& window);

// Writes the window's fields into the connected device: wakes,
// identification and check, the reset when asked, then the blocks whose
// conditions hold, each a step with its caption, progress and log entry. A
// failed step is marked and the run goes on. True when the device answered
// and was accepted ("Done !"), false otherwise ("Canceled !"). The port is
// closed on every path.
bool ProgramDeviceSettings(RunWindow& window);

// The test transmission: whether the identified device has it (KR858-xx
// from 2.44, MZKD-xx from 10.0, any other accepted device), and the
// parameter of "TT" for an entry code of the test list (KR858-xx from 10.0:
// the code itself; any other device: 0 to 2 for the three bauds, nothing
// for the carriers).
bool TestSupported(const QString& model, double version);
QString TestCode(const QString& model, double version, int entryCode);

// One block's entry in the command log: the date line on block 1, the step
// line, then the block line ("RDCnn-"/"PDCnn-" + text) or one line per
// parameter word. A hidden log takes nothing.
void LogSerialCommands(RunWindow& window, bool isRead, int step, bool perParameter,
                       const std::vector<SerialCommandEntry>& entries, const QString& blockText);

}  // namespace transmitter
