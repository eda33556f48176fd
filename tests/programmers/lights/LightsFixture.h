#pragma once

#include <QLabel>
#include <QStringList>
#include <QTimer>
#include <map>
#include <string>
#include <vector>

#include "programmers/ProgrammerFixture.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/lists/RowEditor.h"
#include "programmers/lights/KX_GEN_LQT3435Programmer.h"

// Opens the beacon light programmer through its Devices menu item, in the
// programmer fixture's fresh program folder.
class BeaconTest : public ProgrammerTest {
  protected:
    void TearDown() override;

    // Starts the program and opens the beacon window; waits for its opening
    // sequence to end. Messages start empty.
    KX_GEN_LQT3435Programmer* OpenBeacon();
    // An LQT3435 simulator on COM 1 at a firmware version playing the beacon
    // light's register device (`registers`).
    devsim::DeviceSimulator& AddBeacon(const std::string& firmware = "1.00");
    // Opens the beacon with a light whose cells are set over the factory
    // memory; the transcript and messages start empty.
    void OpenWithBeacon(const std::string& firmware,
                        const std::map<std::string, std::string>& cells = {});

    // The user ticks or clears a row's box; the user clicks a row.
    void Check(int list, int row, bool checked);
    void Select(int list, int row);
    const OptionRow& Row(int list, int row) const;
    RowEditor* Editor(int list) const;

    KX_GEN_LQT3435Programmer* beacon = nullptr;
};

// Every distinct text a status label takes while it is watched (polled
// each millisecond, so the waits of a run let it look).
class StatusLabelTexts {
  public:
    explicit StatusLabelTexts(QLabel* label) {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, label, [this, label] {
            const QString text = label->text();
            if (!text.isEmpty() && (seen.isEmpty() || seen.back() != text)) seen.push_back(text);
        });
        timer_.start();
    }
    QStringList seen;

  private:
    QTimer timer_;
};

// Presses Enter in each named control of a light window (enabled, shown and
// focused first) and checks whether the focus moves on.
struct EnterCase {
    const char* name;
    bool movesOn;
};
void ExpectEnterMovesOn(ProgrammerWindow* window, const std::vector<EnterCase>& cases);
