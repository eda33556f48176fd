#pragma once

#include "programmers/framework/lists/ListProgrammerWindow.h"
#include "programmers/pacontroller/PaProgrammer.h"

class QFrame;
class QLabel;

// The PA controller programmer (LQT3355, LQT3385): the programmer window with
// the PA controller's frames, lists, configuration boxes and routines.
class KX_GEN_LQT33xxProgrammer : public ListProgrammerWindow, public PaProgramView {
    Q_OBJECT
  public:
    explicit KX_GEN_LQT33xxProgrammer(QWidget* mainWindow);

    // Frames and their own controls.
    QLabel* lblVersion;
    QLabel* lblSerialNumber;
    QPushButton* cmdSecondaryFrequencies;
    QFrame* fraSeparator;
    // The option lists (general, capcodes, FM radio, wireless) by PaList
    // position.
    OptionListView* lvwGeneralOptions;
    OptionListView* lvwCapcodesOptions;
    OptionListView* lvwFMRadioOptions;
    OptionListView* lvwWirelessSettingsOptions;

    // Firmware and configuration gates.
    bool IsFeatureSupported(int feature) const override;
    void EnableDeviceConfiguration(bool enabled) override;
    void ApplyDeviceConfiguration() override;
    void SetConfiguration4Caption();
    void SetOption14Caption();

    // Read: identify and check, the reader by firmware, the editors refreshed.
    void ReadCommand() override;
    bool ReadDeviceSettings(bool legacy);
    // Program: the checks, then the run by firmware; the run alone.
    void ProgramCommand();
    bool ProgramDeviceSettings(bool legacy);

    // The run's view of the window beyond the list window's.
    void DeviceIdentified(bool accepted) override;
    std::vector<bool> ConfigurationForWrite() override;
    std::vector<bool> OptionsForWrite(bool clearBox13) override;
    bool FmConfigured() const override { return ConfigurationChecked(10); }
    int SecondaryCount() const override { return mSecFrequencyCount; }

  protected:
    QString TransmitterBaudValue() const override;
    QWidget* AdvancedShownFocus() override;
    QWidget* CustomAlertsReturnFocus() override;
    QWidget* AdvancedHiddenFocus() override;
    void LoadDeviceControls() override;
    void DeviceIdentifiedQuietly() override;
    bool TxTestEnabled() const override { return ConfigurationChecked(5); }
    void ConfigurationTitleClicked(bool checked) override;

  private:
    void BuildOwnControls();
    void PlaceServiceControls();
};
