#pragma once

#include <QString>
#include <vector>

#include "programmers/framework/jobs/ProgramRun.h"

class OptionListModel;
class ProgramView;

// The programming run of the message board: serial number, configuration
// word, general rows with the device clock, capcodes, the LED display block
// with the standby message and the buzzer, the options word, the channel
// table and the wireless rows, each checked row's Status set. The caller
// closes the port and shows the final caption.
RunOutcome ProgramMessageBoard(const std::vector<OptionListModel*>& models, ProgramView& view);

// The "PDM" parameter for the checked standby rows: `mode` is the display
// mode code of row 11 (or, with only the message checked, the board's own
// mode), `text` the message of row 10; "0*" switches the message off.
QString StandbyModeParameter(const QString& mode, const QString& text);
