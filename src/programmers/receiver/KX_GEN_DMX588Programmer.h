#pragma once

#include <array>

#include "programmers/framework/lists/ListProgrammerWindow.h"

class QComboBox;
class QFrame;
class QLabel;

// The data receiver programmer (DMX-588): the list programmer window with
// its general and wireless lists, the hidden capcode list, the Operation
// Preferences boxes that follow the receiver mode, and its routines.
class KX_GEN_DMX588Programmer : public ListProgrammerWindow {
    Q_OBJECT
  public:
    explicit KX_GEN_DMX588Programmer(QWidget* mainWindow);

    // Frames and their own controls.
    std::array<QWidget*, 3> pbxDummy;
    QLabel* lblVersion;
    QLabel* lblSerialNumber;
    QFrame* fraSeparator;
    // The option lists by Dmx588List position.
    OptionListView* lvwGeneralOptions;
    OptionListView* lvwCapcodesOptions;
    OptionListView* lvwWirelessSettingsOptions;
    // The Device Configuration bits a read sets (no control shows them).
    std::array<bool, 8> mDeviceConfiguration = {};

    // The receiver modes into a combo (position setToIndex selected when it
    // lies within the list); a mode's code from its text and back.
    // includeDefault is accepted and not used.
    void LoadReceiverModeCombo(QComboBox* combo, int setToIndex = -1, bool includeDefault = false);
    QString GetReceiverMode(const QString& info, bool getDesc) const;

    // Box 3 always; boxes 0, 1, 2 and 4 for a data receiver only.
    bool IsDeviceOptionSupported(int index, bool checkVersion) const override;

    // Read: identify and check, read, the editors and counters renewed.
    void ReadCommand() override;
    bool ReadDeviceSettings();
    // Program: the checks, then the run; the run alone.
    void ProgramCommand();
    bool ProgramDeviceSettings();

    // This window takes no refill from the channel frequency dialog.
    QComboBox* ChannelComboToRefill() override { return nullptr; }

  protected:
    QWidget* AdvancedShownFocus() override;
    QWidget* AdvancedHiddenFocus() override;
    void LoadDeviceControls() override;
    // The Device Configuration frame and its supervision test stay hidden.
    void ShowConfigurationControls() override {}

  private:
    void BuildOwnControls();
    ProgramCheck CapcodeRangeCheck();
};
