#pragma once

#include <QString>
#include <vector>

#include "programmers/framework/jobs/ProgramRun.h"
#include "programmers/framework/jobs/ProgramView.h"

class OptionListModel;

// The fields of the legacy PA controller window a programming run writes,
// as they stand when the run starts.
struct LegacyRunFields {
    QString securityKey;
    bool rx1Open = false;  // the Rx frequency box is shown and editable
    QString rx1Frequency;
    bool programNotified = false;
    QString notifyFrequency;
    QString notifyCapcode;
    bool programPaired = false;
    QString pairedCapcode;
    bool programCommon = false;
    int power = -1;  // item data of the selected entries (-1: none)
    int deviation = -1;
    int ifBandwidth = -1;
    QString txBaud;  // "512", "1200"
    QString plTone;
    bool plLocked = true;
    bool programPrimary = false;
    QString tx1Frequency;
    bool programSecondary = false;
    QString rx2Frequency;
    QString tx2Frequency;
    bool programAlphanumeric = false;
    int secondaryCount = 0;
};

// What the run asks of the window beyond the framework's view: the option
// boxes as written (box 13 cleared below 4.22 in the window first) and the
// field values.
class LegacyProgramView : public virtual ProgramView {
  public:
    virtual std::vector<bool> OptionsForWrite(bool clearBox13) = 0;
    virtual LegacyRunFields RunFields() const = 0;
};

// The programming run of a legacy PA controller: wakes, identifies and
// checks the device, brackets the writes with "!FS"/"!FD" from 5.0, writes
// the checked rows of both lists and every programmed frame in the device's
// order, and sets the rows' Status. The caller closes the port and shows the
// final caption.
RunOutcome ProgramLegacyPaController(OptionListModel* options, OptionListModel* capcodes,
                                     LegacyProgramView& view);
