#pragma once

#include <map>
#include <string>

#include "programmers/ProgrammerFixture.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/lists/RowEditor.h"
#include "programmers/paspeaker/KX_GEN_LQT30xxProgrammer.h"

// Opens the PA speaker programmer through its Devices menu item, in the
// programmer fixture's fresh program folder.
class SpeakerTest : public ProgrammerTest {
  protected:
    void TearDown() override;

    // Starts the program and opens the speaker window; waits for its opening
    // sequence to end. Messages start empty.
    KX_GEN_LQT30xxProgrammer* OpenSpeaker();
    // An LQT30xx simulator on COM 1 at a firmware version, playing the PA
    // speaker's register device (`registers`).
    devsim::DeviceSimulator& AddSpeaker(const std::string& firmware = "1.00");
    // The top-level window of that name that is showing, or null.
    static QWidget* Showing(const QString& name);

    // The user ticks or clears a row's box; the user clicks a row.
    void Check(int list, int row, bool checked);
    void Select(int list, int row);
    const OptionRow& Row(int list, int row) const;
    RowEditor* Editor(int list) const;

    // Opens the speaker with a device at a firmware version whose cells are
    // set over the factory memory; the transcript and messages start empty.
    void OpenWithSpeaker(const std::string& firmware,
                         const std::map<std::string, std::string>& cells = {});

    KX_GEN_LQT30xxProgrammer* speaker = nullptr;
};
