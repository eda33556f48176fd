#pragma once

#include <map>
#include <string>

#include "programmers/ProgrammerFixture.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/lists/RowEditor.h"
#include "programmers/lights/KX_GEN_LQT3485Programmer.h"

// Opens the corridor light programmer through its Devices menu item, in the
// programmer fixture's fresh program folder.
class CorridorTest : public ProgrammerTest {
  protected:
    void TearDown() override;

    // Starts the program and opens the corridor window; waits for its
    // opening sequence to end. Messages start empty.
    KX_GEN_LQT3485Programmer* OpenCorridor();
    // An LQT3485 simulator on COM 1 at a firmware version playing the
    // corridor light's register device (`registers`).
    devsim::DeviceSimulator& AddCorridor(const std::string& firmware = "1.04");
    // Opens the corridor window with a light whose cells are set over the
    // factory memory; the transcript and messages start empty.
    void OpenWithCorridor(const std::string& firmware,
                          const std::map<std::string, std::string>& cells = {});

    // Closes an open corridor window and removes the simulators, for the
    // next opening in the same test.
    void CloseCorridor();

    // The user ticks or clears a row's box; the user clicks a row.
    void Check(int list, int row, bool checked);
    void Select(int list, int row);
    const OptionRow& Row(int list, int row) const;
    OptionListModel* Model(int list) const;
    RowEditor* Editor(int list) const;

    KX_GEN_LQT3485Programmer* corridor = nullptr;
};
