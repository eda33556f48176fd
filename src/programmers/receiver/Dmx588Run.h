#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "programmers/framework/jobs/ListRowsIO.h"
#include "programmers/framework/jobs/ProgramRun.h"

class OptionListModel;
class ProgramView;

// What a read of a data receiver leaves besides the list cells: the device
// options word ("?CM"; 0 when silent); a word that is not hexadecimal fails
// the read.
struct ReceiverReadResult : ReadOutcome {
    unsigned word = 0;
};

// The reader of the data receiver: wakes, identifies and checks the device
// (gSupportedDevices), then reads the options word, the serial number, the
// general rows, the channel table and the wireless rows into the three list
// models (general, capcodes, wireless). The port is left open; the caller
// closes it.
ReceiverReadResult ReadDmx588(const std::vector<OptionListModel*>& models,
                              const QString& currentSerial);

// The programming run of the data receiver: serial number, general rows,
// the device options word (on every run), the channel table with the Rx
// Channel row, the wireless rows. The caller closes the port and shows the
// final caption.
RunOutcome ProgramDmx588(const std::vector<OptionListModel*>& models, ProgramView& view);

// A device options word as read: four hexadecimal digits; none for a silent
// device or a reply that is not hexadecimal.
std::optional<unsigned> OptionsWordFrom(const QString& reply);
// The word as written: four upper-case hexadecimal digits.
QString OptionsWordText(unsigned word);
