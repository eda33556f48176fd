#pragma once

#include <map>
#include <string>

#include "programmers/ProgrammerFixture.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/lists/RowEditor.h"
#include "programmers/messageboard/KX_GEN_LQT80xxProgrammer.h"

// Opens the message board programmer through its Devices menu item, in the
// programmer fixture's fresh program folder.
class BoardTest : public ProgrammerTest {
  protected:
    void TearDown() override;

    // Starts the program and opens the board window; waits for its opening
    // sequence to end. Messages start empty.
    KX_GEN_LQT80xxProgrammer* OpenBoard();
    // An LQT805x simulator on COM 1 at a firmware version, playing the
    // message board's register device (`registers`).
    devsim::DeviceSimulator& AddBoard(const std::string& firmware = "1.00");
    // The top-level window of that name that is showing, or null.
    static QWidget* ShowingWindow(const QString& name);

    // The user ticks or clears a row's box; the user clicks a row.
    void CheckRow(int list, int row, bool checked);
    void SelectRow(int list, int row);
    const OptionRow& BoardRow(int list, int row) const;
    RowEditor* BoardEditor(int list) const;

    // Opens the board with a device at a firmware version whose cells are set
    // over the factory memory; the transcript and messages start empty.
    void OpenWithBoard(const std::string& firmware,
                       const std::map<std::string, std::string>& cells = {});

    KX_GEN_LQT80xxProgrammer* board = nullptr;
};
