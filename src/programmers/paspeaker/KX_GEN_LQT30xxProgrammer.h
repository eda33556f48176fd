#pragma once

#include <array>

#include "programmers/framework/lists/ListProgrammerWindow.h"

class QFrame;
class QLabel;

// The PA speaker programmer (LQT30xx): the list programmer window with the
// speaker's six option lists, its Device Configuration and Operation
// Preferences boxes and its routines.
class KX_GEN_LQT30xxProgrammer : public ListProgrammerWindow {
    Q_OBJECT
  public:
    explicit KX_GEN_LQT30xxProgrammer(QWidget* mainWindow);

    // Frames and their own controls.
    std::array<QWidget*, 7> pbxDummy;
    QLabel* lblVersion;
    QLabel* lblSerialNumber;
    QFrame* fraSeparator;
    // The option lists by PaSpeakerList position.
    OptionListView* lvwGeneralOptions;
    OptionListView* lvwCapcodesOptions;
    OptionListView* lvwVisualIndicatorsOptions;
    OptionListView* lvwLEDDisplayOptions;
    OptionListView* lvwFMRadioOptions;
    OptionListView* lvwWirelessSettingsOptions;

    bool IsFeatureSupported(int feature) const override;

    // Read: identify and check, read, the editors and counters renewed.
    void ReadCommand() override;
    bool ReadDeviceSettings();
    // Program: the checks, then the run; the run alone.
    void ProgramCommand();
    bool ProgramDeviceSettings();
    // "Test Settings" / "Test Color" of the visual indicator list.
    void TestVisualIndicators();

  protected:
    QWidget* AdvancedShownFocus() override;
    QWidget* AdvancedHiddenFocus() override;
    QWidget* CustomAlertsReturnFocus() override;
    void LoadDeviceControls() override;
    void ShowConfigurationControls() override;
    QString TransmitterBaudValue() const override;

  private:
    void BuildOwnControls();
};
