#pragma once

#include <map>
#include <string>
#include <vector>

#include "programmers/ProgrammerFixture.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/lists/RowEditor.h"
#include "programmers/lights/KX_GEN_LQT3433Programmer.h"

// Opens the wired beacon light programmer through its Devices menu item, in
// the programmer fixture's fresh program folder.
class WiredTest : public ProgrammerTest {
  protected:
    void TearDown() override;

    // Starts the program and opens the wired light window; waits for its
    // opening sequence to end. Messages start empty.
    KX_GEN_LQT3433Programmer* OpenWired();
    // Opens the window with an LQT3433 on COM 1 whose cells are set over the
    // factory memory; the transcript and messages start empty.
    void OpenWithWired(const std::map<std::string, std::string>& cells = {});

    // The user ticks or clears a row's box; the user clicks a row.
    void Check(int row, bool checked);
    void Select(int row);
    const OptionRow& Row(int row) const;
    OptionListModel* Model() const;
    RowEditor* Editor() const;

    KX_GEN_LQT3433Programmer* wired = nullptr;
};
