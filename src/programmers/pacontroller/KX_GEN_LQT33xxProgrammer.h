#pragma once

#include <array>

#include "programmers/framework/shell/ProgrammerWindow.h"
#include "programmers/pacontroller/PaProgrammer.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QScrollBar;
class BitBoxFrame;
class OptionListModel;
class OptionListView;
class RowEditor;
struct RowDecl;

// The PA controller programmer (LQT3355, LQT3385): the programmer window with
// the PA controller's frames, lists, configuration boxes and routines.
class KX_GEN_LQT33xxProgrammer : public ProgrammerWindow, public PaProgramView {
    Q_OBJECT
  public:
    explicit KX_GEN_LQT33xxProgrammer(QWidget* mainWindow);

    // True once the opening sequence has run to its end.
    bool Loaded() const { return loaded_; }

    // Frames and their controls.
    QGroupBox* fraGeneralDetails;
    QGroupBox* fraProgrammableOptions;
    QGroupBox* fraFMRadioOptions;
    BitBoxFrame* fraDeviceConfiguration;
    BitBoxFrame* fraDeviceOptions;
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

    // Read: identify and check, the reader by firmware, the editors refreshed.
    void ReadCommand();
    bool ReadDeviceSettings(bool legacy);
    // Program: the checks, then the run by firmware; the run alone.
    void ProgramCommand();
    bool ProgramDeviceSettings(bool legacy);

    // The run's view of the window.
    void SetCaption(const QString& text) override;
    QString Caption() const override;
    void ShowCaption() override;
    void StartProgress(int maximum) override;
    void StepProgress() override;
    void HideProgress() override;
    void MarkStepFailed() override { ProgrammerWindow::MarkStepFailed(); }
    void DeviceIdentified(bool accepted) override;
    bool SerialLocked() const override;
    QString Serial() const override;
    void SetSerial(const QString& serial) override;
    bool SerialAutoIncrement() const override;
    QString SerialIncrement() const override;
    bool ProgramConfiguration() const override;
    std::vector<bool> ConfigurationForWrite() override;
    bool ProgramOptions() const override;
    std::vector<bool> OptionsForWrite(bool clearBox13) override;
    bool FmConfigured() const override { return ConfigurationChecked(10); }
    int SecondaryCount() const override { return mSecFrequencyCount; }

    QComboBox* ChannelComboToRefill() override;

  protected:
    bool FeatureSupported(int feature) const override { return IsFeatureSupported(feature); }
    QString TransmitterBaudValue() const override;
    QWidget* AdvancedShownFocus() override;
    QWidget* CustomAlertsReturnFocus() override;
    QWidget* AdvancedHiddenFocus() override;
    void ShowConfigurationControls() override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildFrames();
    void BuildBoxFrames();
    void PlaceServiceControls();
    void BuildListsAndEditors();
    void ConnectBoxes();
    // One refusal of the Program checks: the row selected with its editor,
    // the message, the focus on the list.
    void RefuseRow(int list, int row, const QString& message);
    // The opening sequence from the moment the window is shown.
    void Load();

    bool loadStarted_ = false;
    bool loaded_ = false;
};
