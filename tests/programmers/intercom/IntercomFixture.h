#pragma once

#include <map>
#include <string>

#include "programmers/ProgrammerFixture.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/lists/RowEditor.h"
#include "programmers/intercom/IntercomRows.h"
#include "programmers/intercom/KX_GEN_LQT36xxProgrammer.h"

// Opens the intercom station programmer through its Devices menu item, in
// the programmer fixture's fresh program folder.
class IntercomTest : public ProgrammerTest {
  protected:
    void TearDown() override;

    // Starts the program and opens the intercom window; waits for its
    // opening sequence to end. Messages start empty.
    KX_GEN_LQT36xxProgrammer* OpenIntercom();
    // An LQT36xx simulator on COM 1 at a firmware version, playing the
    // station's register device (`registers`).
    devsim::DeviceSimulator& AddIntercom(const std::string& firmware = "1.03");
    // Opens the window with a station at a firmware version whose cells are
    // set over the factory memory; the transcript and messages start empty.
    void OpenWithIntercom(const std::string& firmware,
                          const std::map<std::string, std::string>& cells = {});
    // The top-level window of that name that is showing, or null.
    static QWidget* ShowingWindow(const QString& name);

    // The user ticks or clears a row's box; the user clicks a row.
    void Check(int list, int row, bool checked);
    void Select(int list, int row);
    const OptionRow& Row(int list, int row) const;
    OptionListModel* Model(int list) const;
    RowEditor* Editor(int list) const;
    QCheckBox* Box(int i) const;
    QCheckBox* Option(int i) const;

    KX_GEN_LQT36xxProgrammer* intercom = nullptr;
};
