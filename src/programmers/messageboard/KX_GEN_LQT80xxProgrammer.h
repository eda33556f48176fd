#pragma once

#include <array>

#include "programmers/framework/lists/ListProgrammerWindow.h"

class QComboBox;
class QFrame;
class QLabel;

// The LED message board programmer (LQT80xx): the list programmer window
// with the board's four option lists, its display type and Device
// Configuration boxes, its Operation Preferences and its routines.
class KX_GEN_LQT80xxProgrammer : public ListProgrammerWindow {
    Q_OBJECT
  public:
    explicit KX_GEN_LQT80xxProgrammer(QWidget* mainWindow);

    // Frames and their own controls.
    std::array<QWidget*, 7> pbxDummy;
    QLabel* lblVersion;
    QLabel* lblSerialNumber;
    QFrame* fraSeparator;
    QLabel* lblDisplayConfiguration;
    QComboBox* cmbDisplayConfiguration;
    // The option lists by MessageBoardList position.
    OptionListView* lvwGeneralOptions;
    OptionListView* lvwCapcodesOptions;
    OptionListView* lvwLEDDisplayOptions;
    OptionListView* lvwWirelessSettingsOptions;

    bool IsDeviceOptionSupported(int index, bool checkVersion) const override;

    // Read: identify and check, read, the editors and counters renewed.
    void ReadCommand() override;
    bool ReadDeviceSettings();
    // Program: the checks, then the run; the run alone.
    void ProgramCommand();
    bool ProgramDeviceSettings();

  protected:
    QWidget* AdvancedShownFocus() override;
    QWidget* AdvancedHiddenFocus() override;
    QWidget* CustomAlertsReturnFocus() override;
    void LoadDeviceControls() override;

  private:
    void BuildOwnControls();
    // A checked "Buzzer On" below firmware 1.01 is refused.
    ProgramCheck BuzzerCheck();
};
