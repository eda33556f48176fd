#pragma once

#include <map>
#include <memory>
#include <string>

#include "devsim/SimClock.h"
#include "programmers/ProgrammerFixture.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/lists/RowEditor.h"
#include "programmers/receiver/KX_GEN_DMX588Programmer.h"

// Opens the data receiver programmer through its Devices menu item, in the
// programmer fixture's fresh program folder.
class ReceiverTest : public ProgrammerTest {
  protected:
    void TearDown() override;

    // Starts the program and opens the receiver window; waits for its
    // opening sequence to end. Messages start empty.
    KX_GEN_DMX588Programmer* OpenReceiver();
    // A DMX-588 simulator on COM 1 playing the receiver's register device
    // (`registers`) with the simulator's clock (`clock`).
    devsim::DeviceSimulator& AddReceiver();
    // Opens the receiver with a device whose cells are set over the factory
    // memory; the transcript and messages start empty.
    void OpenWithReceiver(const std::map<std::string, std::string>& cells = {});
    // The top-level window of that name that is showing, or null.
    static QWidget* Showing(const QString& name);

    // The user ticks or clears a row's box; the user clicks a row.
    void Check(int list, int row, bool checked);
    void Select(int list, int row);
    const OptionRow& Row(int list, int row) const;
    RowEditor* Editor(int list) const;

    KX_GEN_DMX588Programmer* receiver = nullptr;
    std::shared_ptr<devsim::SimClock> clock;
};
