#pragma once

#include <array>

#include "programmers/framework/shell/ProgrammerWindow.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QScrollBar;
class OptionListModel;
class OptionListView;
class RowEditor;
struct RowDecl;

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
    QFrame* fraSeparator;
    // The option lists (general, capcodes, FM radio, wireless), their models
    // and row editors, by PaList position.
    std::array<OptionListModel*, 4> models;
    std::array<OptionListView*, 4> lists;
    std::array<RowEditor*, 4> editors;
    OptionListView* lvwGeneralOptions;
    OptionListView* lvwCapcodesOptions;
    OptionListView* lvwFMRadioOptions;
    OptionListView* lvwWirelessSettingsOptions;

    // Lists and editors.
    void BuildOptionLists();
    void ShowOptionEditor(OptionListView* list, bool enabled);
    void UpdateClearButtons();
    void FlashNotSupported();
    // Firmware and configuration gates.
    bool IsFeatureSupported(int feature) const;
    bool IsDeviceOptionSupported(int index, bool checkVersion) const;
    bool RowRuleHolds(const RowDecl& row) const;
    bool ConfigurationChecked(int index) const;
    void EnableDeviceConfiguration(bool enabled);
    void UpdateDeviceOptions();
    void ApplyDeviceConfiguration();
    void SetConfiguration4Caption();
    void SetOption14Caption();

    QComboBox* ChannelComboToRefill() override;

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
    void BuildListsAndEditors();
    void ConnectBoxes();
    // The opening sequence from the moment the window is shown.
    void Load();

    bool loadStarted_ = false;
    bool loaded_ = false;
};
