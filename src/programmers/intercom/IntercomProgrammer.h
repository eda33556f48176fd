#pragma once

#include <vector>

#include "programmers/framework/jobs/ProgramRun.h"
#include "programmers/framework/jobs/ProgramView.h"

class OptionListModel;

// What the intercom station's run asks of its window beyond the shared
// view: the Station ID editor following the advanced value, and the word
// when the Station ID cannot advance.
class IntercomProgramView : public virtual ProgramView {
  public:
    // Row 1 Station ID was advanced after its write.
    virtual void StationIdAdvanced() = 0;
    // The Station ID is at the top of its range and stays.
    virtual void StationIdAtEnd() = 0;
};

// The programming run of the intercom station: serial number,
// configuration word, the general, capcode, directory (option box 7) and
// zone (option box 8) rows, the options word, the channel table, the
// wireless rows and the FM record (configuration box 1), each checked
// row's Status set. The caller closes the port and shows the final caption.
RunOutcome ProgramIntercom(const std::vector<OptionListModel*>& models, IntercomProgramView& view);
