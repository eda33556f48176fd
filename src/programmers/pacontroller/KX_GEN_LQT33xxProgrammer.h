#pragma once

#include <array>

#include "programmers/framework/shell/ProgrammerWindow.h"

class QCheckBox;
class QGroupBox;
class QScrollBar;

// The PA controller programmer (LQT3355, LQT3385): the programmer window with
// the PA controller's frames, lists, configuration boxes and routines.
class KX_GEN_LQT33xxProgrammer : public ProgrammerWindow {
    Q_OBJECT
  public:
    explicit KX_GEN_LQT33xxProgrammer(QWidget* mainWindow);

    // True once the opening sequence has run to its end.
    bool Loaded() const { return loaded_; }

    // Frames and their controls.
    QGroupBox* fraGeneralDetails;
    QGroupBox* fraProgrammableOptions;
    QGroupBox* fraFMRadioOptions;
    QGroupBox* fraDeviceConfiguration;
    QGroupBox* fraDeviceOptions;
    QGroupBox* fraWirelessSettingsOptions;
    QLabel* lblVersion;
    QLabel* lblSerialNumber;
    QCheckBox* chkProgramDeviceConfiguration;
    std::array<QCheckBox*, 12> chkDeviceConfiguration;
    QPushButton* cmdClearDeviceConfiguration;
    QCheckBox* chkProgramDeviceOptions;
    QWidget* pbxDeviceOptionsMain;
    QWidget* pbxDeviceOptionsSec;
    QScrollBar* scrDeviceOptions;
    std::array<QCheckBox*, 16> chkDeviceOptions;
    QPushButton* cmdClearDeviceOptions;
    QPushButton* cmdSecondaryFrequencies;
    QPushButton* cmdChannelFrequencyAssignment;

  protected:
    QWidget* AdvancedShownFocus() override;
    QWidget* AdvancedHiddenFocus() override;
    void ShowConfigurationControls() override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildFrames();
    void BuildConfigurationFrame();
    void BuildOptionsFrame();
    void PlaceServiceControls();
    void ScrollDeviceOptions(int value);
    // The opening sequence from the moment the window is shown.
    void Load();

    bool loadStarted_ = false;
    bool loaded_ = false;
};
