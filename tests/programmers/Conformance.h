#pragma once

// The round trip every programmer window passes: device A with a rich memory
// is read into the window its menu item opens, then device B (same model
// and firmware, factory memory) on the same port is programmed from that
// window. B must then hold A's memory in every round-trip cell.
//
// A window joins by declaring its cases in a file of its own and
// instantiating the suite there:
//
//   INSTANTIATE_TEST_SUITE_P(MyWindow, ConformanceTest,
//                            ::testing::ValuesIn(MyWindowCases()), ConformanceCaseName);

#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ProgrammerFixture.h"
#include "shell/MenuTable.h"

class QWidget;

// A cell that does not make the trip, with why: the whole cell, or only the
// given character positions (from 1). With `becomes`, B must hold that
// value instead of A's.
struct LossyCell {
    std::string reason;
    std::vector<int> positions = {};
    std::string becomes = {};
};

// What the round trip asks of a window, whatever its kind.
class ConformanceWindow {
  public:
    virtual ~ConformanceWindow() = default;
    // The window the menu item opened; false when it is not of this kind.
    virtual bool Attach(QWidget* window) = 0;
    // True once the window's opening sequence has ended.
    virtual bool Ready() const = 0;
    virtual void Read() = 0;
    // Every setting the window lets the user write, selected for writing,
    // but the rows `left` as (list, row).
    virtual void SelectEverything(const std::set<std::pair<int, int>>& left) = 0;
    virtual void Program() = 0;
    // The final status text ("Done !").
    virtual QString Outcome() const = 0;
    // Every row selected for writing whose status is not "Passed", as
    // (list, row) with its status.
    virtual std::vector<std::pair<std::pair<int, int>, std::string>> NotPassed() const = 0;
};

// List programmer windows: both box groups programmed, every row checked
// that the window's rules allow.
std::unique_ptr<ConformanceWindow> ListWindowConformance();

// Form-style programmer windows (fixed fields): `ready` tells the end of the
// opening sequence; every enabled check box named in `programBoxes` (a name,
// or a prefix ending in "_" for a row of boxes) is checked before Program.
// Form windows keep no row status: a failed write shows as a refusal in B's
// transcript.
std::unique_ptr<ConformanceWindow> FormWindowConformance(std::function<bool(QWidget*)> ready,
                                                         std::vector<QString> programBoxes);

struct ConformanceCase {
    std::string name;
    MenuId menu;
    int item;
    std::string model;
    std::string firmware;
    std::function<std::unique_ptr<devsim::RegisterDevice>(double firmware)> device;
    std::map<std::string, std::string> memory = {};  // over the factory memory
    std::map<std::string, LossyCell> lossy = {};
    // Cells the firmware has no word for: B keeps its factory value.
    std::set<std::string> untouched = {};
    // Lines the window sends that the register device does not keep (its
    // identification, the simulator's own words), by prefix.
    std::vector<std::string> ownLines = {};
    // Rows the user may check but that have nothing to write after the
    // read: (list, row) with why.
    std::map<std::pair<int, int>, std::string> leftUnselected = {};
    // Rows that may end without "Passed": (list, row) with why.
    std::map<std::pair<int, int>, std::string> notPassed = {};
    std::function<std::unique_ptr<ConformanceWindow>()> window = ListWindowConformance;
    // Opened by its factory name, the device identified first, instead of
    // by the menu item (for firmware the menu item sends to another window).
    QString windowName = {};
};

// Cells many cases share: a channel table with nine frequencies; the clock
// (set from the PC's), the RSSI (read-only, on the named row) and the
// alignment (written by Align) as lossy cells.
std::map<std::string, std::string> ChannelTableMemory();
std::map<std::string, LossyCell> ClockRssiAlignmentLossy(const std::string& rssiRow);

void PrintTo(const ConformanceCase& c, std::ostream* os);
std::string ConformanceCaseName(const ::testing::TestParamInfo<ConformanceCase>& info);

class ConformanceTest : public ProgrammerTest,
                        public ::testing::WithParamInterface<ConformanceCase> {
  protected:
    void TearDown() override;
    // A simulator of the case's model and firmware on COM 1 playing its
    // register device (`registers`).
    devsim::DeviceSimulator& AddCaseDevice();
    // Starts the program and opens the case's window (by its menu item or
    // its name), attached to `window` and ready; the window, or null.
    QWidget* OpenCaseWindow(std::unique_ptr<ConformanceWindow>& window);
    // Device A (AddCaseDevice with the case's rich memory), then the case's
    // window (OpenCaseWindow).
    QWidget* OpenWithRichDevice(std::unique_ptr<ConformanceWindow>& window);
    std::unique_ptr<devsim::RegisterDevice> deviceA;
};

// The same cases with the device going away part-way through a read and
// through a programming run: device A and the window open for each test.
class DeviceGoneTest : public ConformanceTest {
  protected:
    void SetUp() override;
    std::unique_ptr<ConformanceWindow> window;
    QWidget* opened = nullptr;
};
