#pragma once

#include <array>

#include "programmers/framework/lists/ListProgrammerWindow.h"

class QFrame;
class QLabel;

// The window of the light family (beacon and corridor lights): the list
// programmer window with the family's four option lists, the Supervision
// box, the hidden Operation Preferences, the service view and the visual
// indicator test. A light differs only in its tables: identity, layout and
// number of lenses.
class LightProgrammerWindow : public ListProgrammerWindow {
    Q_OBJECT
  public:
    LightProgrammerWindow(const ProgrammerIdentity& identity, const ListWindowLayout& layout,
                          int lenses, QWidget* mainWindow);

    int Lenses() const { return lenses_; }

    // Frames and their own controls.
    std::array<QWidget*, 6> pbxDummy;
    QLabel* lblVersion;
    QLabel* lblSerialNumber;
    QFrame* fraSeparator;
    OptionListView* lvwGeneralOptions;
    OptionListView* lvwCapcodesOptions;
    OptionListView* lvwVisualIndicatorsOptions;
    OptionListView* lvwWirelessSettingsOptions;

    // No Operation Preferences box is supported by a light.
    bool IsDeviceOptionSupported(int index, bool checkVersion) const override;
    // The firmware features of the light (LightFeature): every one unless
    // the light says otherwise.
    bool IsFeatureSupported(int feature) const override;
    // Read: identify and check, read, the editors and counters renewed.
    void ReadCommand() override;
    bool ReadDeviceSettings();
    // Program: the checks, then the run; the run alone.
    void ProgramCommand();
    bool ProgramDeviceSettings();
    // "Test Settings" / "Test Color" of the visual indicator list.
    void TestVisualIndicators();
    // The test word of the selected visual row; null: nothing is sent.
    QString VisualTestWord() const;

  protected:
    QWidget* AdvancedShownFocus() override;
    QWidget* AdvancedHiddenFocus() override;
    void LoadDeviceControls() override;
    void ShowConfigurationControls() override;
    QString TransmitterBaudValue() const override;
    // The channel table read: "?FSF" + n for the nine channels.
    virtual bool ReadChannels();

  private:
    void BuildOwnControls();
    int lenses_;
};
