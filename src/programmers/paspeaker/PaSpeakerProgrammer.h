#pragma once

#include <QString>
#include <vector>

#include "programmers/framework/jobs/ProgramRun.h"

class OptionListModel;
class ProgramView;

// The programming run of the PA speaker: its ten groups in order over the
// six lists (general, capcodes, visual indicators, LED display, FM radio,
// wireless), each checked row's Status set. The caller closes the port and
// shows the final caption.
RunOutcome ProgramPaSpeaker(const std::vector<OptionListModel*>& models, ProgramView& view);

// "PDM" parameter of a standby message: a flag ("1" when the text holds
// more than blanks), its length in three digits, the text.
QString StandbyMessageParameter(const QString& text);
