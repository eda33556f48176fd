#pragma once

#include <array>

#include "programmers/framework/lists/ListProgrammerWindow.h"
#include "programmers/intercom/IntercomProgrammer.h"

class QFrame;
class QLabel;

// The intercom station programmer (LQT36xx): the list programmer window with
// the station's six option lists (general, capcodes, stations directory,
// zone capcodes, FM radio, wireless), its Device Configuration and
// Operation Preferences boxes and the rules between them, all declared.
class KX_GEN_LQT36xxProgrammer : public ListProgrammerWindow, public IntercomProgramView {
    Q_OBJECT
  public:
    explicit KX_GEN_LQT36xxProgrammer(QWidget* mainWindow);

    // Frames and their own controls.
    std::array<QWidget*, 7> pbxDummy;
    QLabel* lblVersion;
    QLabel* lblSerialNumber;
    QLabel* lblZoneAlertLevel;
    QFrame* fraSeparator;
    // The option lists by IntercomList position.
    OptionListView* lvwGeneralOptions;
    OptionListView* lvwCapcodesOptions;
    OptionListView* lvwStationsDirectoryOptions;
    OptionListView* lvwZoneCapcodesOptions;
    OptionListView* lvwFMRadioOptions;
    OptionListView* lvwWirelessSettingsOptions;

    // Read: identify and check, read, the editors and counters renewed.
    void ReadCommand() override;
    bool ReadDeviceSettings();
    // Program: the checks, then the run; the run alone.
    void ProgramCommand();
    bool ProgramDeviceSettings();
    // The run's Station ID advance: the editor combo follows when it shows
    // row 1; at 99 the station is told it cannot go further.
    void StationIdAdvanced() override;
    void StationIdAtEnd() override;

    // The wireless combo after a channel table Save, while a channel row is
    // shown; any other row keeps its own entries.
    QComboBox* ChannelComboToRefill() override;

  protected:
    QWidget* AdvancedShownFocus() override;
    QWidget* AdvancedHiddenFocus() override;
    QWidget* CustomAlertsReturnFocus() override;
    void LoadDeviceControls() override;
    void ShowConfigurationControls() override;
    // "&Test Tx" is enabled whenever it is shown.
    bool TxTestEnabled() const override { return true; }
    QString TransmitterBaudValue() const override;

  private:
    void BuildOwnControls();
    // The station's own Program checks: options its LCD-less configuration
    // cannot combine; a Station ID that would advance past 99.
    ProgramCheck CombinationCheck();
    ProgramCheck StationIdRangeCheck();
};
