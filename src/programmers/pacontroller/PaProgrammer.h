#pragma once

#include <QString>
#include <array>
#include <vector>

#include "programmers/framework/jobs/ProgramRun.h"
#include "programmers/framework/jobs/ProgramView.h"

class OptionListModel;

// What the PA controller's run asks beyond the framework's view: the options
// as written (box 13 cleared when asked), the FM receiver box and the count
// of secondary frequencies.
class PaProgramView : public virtual ProgramView {
  public:
    virtual std::vector<bool> OptionsForWrite(bool clearBox13) = 0;
    virtual bool FmConfigured() const = 0;  // box 10 "FM Radio Receiver"
    virtual int SecondaryCount() const = 0;
};

// The programming run of the PA controller (legacy: the older firmware's
// run): wakes, identifies and checks (gSupportedDevices), brackets the
// writes with "!FS"/"!FD", writes every checked row and sets its Status.
// The caller closes the port and shows the final caption.
RunOutcome ProgramPaController(const std::vector<OptionListModel*>& models, PaProgramView& view,
                               bool legacy);
