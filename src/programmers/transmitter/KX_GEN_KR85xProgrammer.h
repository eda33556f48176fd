#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "programmers/framework/jobs/ProgramChecks.h"
#include "programmers/framework/shell/ProgrammerWindow.h"
#include "programmers/transmitter/TransmitterLists.h"
#include "programmers/transmitter/TransmitterRun.h"

class WideningCombo;
class FormBinder;
class QComboBox;
class QPlainTextEdit;

// The transmitter and repeater programmer: the programmer window's frame
// with every setting of a KR858-xx transmitter or MZKD-xx repeater in a fixed
// field, in four frames (General Details, Transmitter Settings, Receive
// Channel && Repeater Settings, Repeater Options), and the command log. It
// opens in its service view and stays in it.
class KX_GEN_KR85xProgrammer : public ProgrammerWindow, public transmitter::RunWindow {
    Q_OBJECT
  public:
    explicit KX_GEN_KR85xProgrammer(QWidget* mainWindow);

    // The band the secondary frequencies are checked against, set just
    // before their dialog opens.
    double mRxSelectedFrequencyLowerLimit = 0;
    double mRxSelectedFrequencyUpperLimit = 0;
    // A read is filling the fields: choosing a device or a mode applies no
    // default settings.
    bool mReadInProgress = false;
    // A step of a programming run failed; the run never clears it (the
    // programmer window's programming-failed flag under this window's name).
    bool& mStepFailed = mProgrammingFailed;
    // Band limits of the two range lists, by list position.
    std::vector<transmitter::FrequencyRangeEntry> mTxFrequencyRanges;
    std::vector<transmitter::FrequencyRangeEntry> mRxFrequencyRanges;

    // The window's fields by name, for its runs.
    FormBinder* Form() const { return form_; }
    // The window's opening sequence has run.
    bool Loaded() const { return loaded_; }

    // Fills a list with the device entries and selects `position` when it is
    // within the list (its handlers run as for a choice by the user).
    void LoadDeviceCombo(QComboBox* combo, std::optional<int> position = std::nullopt);
    // Appends the four clock sync slots to a list (nothing of the window
    // calls it).
    void LoadClockSyncSlotCombo(QComboBox* combo, int position);

    void ShowFactorySettings() override { ShowFactorySettings(false); }
    void ShowFactorySettings(bool askBeforeDefaults);

    // Field states: every field of a frame opened or closed; the fields of a
    // frame the selected mode uses opened; the "N/A" boxes over the closed
    // transmitter lists.
    void EnableTxFields(bool enabled);
    void EnableRxFields(bool enabled);
    void EnableRepeaterOptions(bool enabled);
    void UnlockSecuredTxFields();
    void UnlockSecuredRxFields();
    void UnlockRepeaterOptions();
    void UpdateNABoxes(int deviceType, int mode);
    // Sets the default settings (after the question when `ask`); whether
    // they were set. The receive type and baud rate a mode needs are set
    // whatever the answer.
    bool ApplyDefaultSettings(bool ask);
    // The code of the selected transmitter mode; -1 when none is selected.
    int SelectedMode() const;

    std::optional<FrequencyBand> SecondaryFrequencyBand() const override;

    // Reads the connected device into the fields; the focus then goes to the
    // deviation (a serial number above 0) or the serial number.
    void ReadClicked();
    // The programming run, with the window disabled and the busy pointer;
    // true when the device answered and was accepted.
    bool ProgramDeviceSettings();
    // The factory reset and the test transmission of the service view.
    void ResetClicked();
    void TestClicked();
    // The Program command: its checks, then one run, then the continuous
    // series when its box is checked.
    void ProgramClicked();
    // The checks of the Program command in their order.
    std::vector<ProgramCheck> ProgramCheckTable();

    // The runs' view of the window.
    FormView& Fields() override;
    void SetReadInProgress(bool reading) override { mReadInProgress = reading; }
    int16_t& SecondaryCount() override { return mSecFrequencyCount; }
    bool LogShown() const override;
    void ClearLog() override;
    void AppendLog(const QString& line) override;
    void SetStepFailed() override { mStepFailed = true; }

    QPlainTextEdit* txtViewSerialCommands = nullptr;

  protected:
  private:
    void ConnectControls();
    void Load() override;
    void GrowForFactorySettings();
    void SecondaryFrequenciesClicked();
    bool Condition(const QString& name) const;
    void OpenGroupForMode(int group);
    void CloseAllFields();
    void DeviceClicked();
    void TxConfigurationModeClicked();
    // Closes every field, then opens those of the selected mode.
    void OpenFieldsForMode();
    void RangeClicked(const char* list, const char* box, bool cutMark);
    void EditClicked(bool transmitterFrame);
    void ContinuousModeClicked();
    // A control's own enabled state (not its frame's); a list without a
    // selection or on a heading; a frequency box outside the band of its
    // range list's entry (a text that is no number is outside every band).
    bool OwnEnabled(const char* name) const;
    bool NoSelection(const char* list) const;
    bool OutsideBand(const char* box, const char* list,
                     const std::vector<transmitter::FrequencyRangeEntry>& bands) const;

    template <class W>
    W* Get(const QString& name) const {
        return findChild<W*>(name);
    }
    QWidget* Control(const char* name) const { return Get<QWidget>(QString::fromLatin1(name)); }

    FormBinder* form_ = nullptr;
    WideningCombo* cmbDevice_ = nullptr;
    bool loaded_ = false;
};
