#pragma once

#include "programmers/framework/lists/ListProgrammerWindow.h"

class QLabel;

// The wired beacon light programmer (LQT3433): General Details with the
// serial number controls and Reset, and the visual indicator list of ten
// rows with its editors and indicator test. No advanced view; every device
// exchange holds the whole window disabled.
class KX_GEN_LQT3433Programmer : public ListProgrammerWindow {
    Q_OBJECT
  public:
    explicit KX_GEN_LQT3433Programmer(QWidget* mainWindow);

    QLabel* lblVersion;
    QLabel* lblSerialNumber;
    OptionListView* lvwVisualIndicatorsOptions;

    // Read: identify and check, read, the editor and the Clear caption renewed.
    void ReadCommand() override;
    bool ReadDeviceSettings();
    // Program: identify and check, the rows' values, then the run.
    void ProgramCommand();
    bool ProgramDeviceSettings();
    // "Test Settings" / "Test Color".
    void TestVisualIndicators();

  protected:
    void LoadDeviceControls() override;

  private:
    void BuildOwnControls();
};
