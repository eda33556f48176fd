#pragma once

#include "programmers/framework/lists/ListProgrammerWindow.h"
#include "programmers/legacy_pa_controller/LegacyProgrammer.h"

class FormBinder;
struct LegacyReadResult;
class QGroupBox;
class QLabel;
class QLineEdit;
class SecuredFields;

// The legacy PA controller programmer (LQT3355 and LQT3385 with older
// firmware): the list programmer window with two lists, the two box frames,
// and fixed fields in frames that a title box opens for programming.
class KX_GEN_SpeakerProgrammer : public ListProgrammerWindow, public LegacyProgramView {
    Q_OBJECT
  public:
    explicit KX_GEN_SpeakerProgrammer(QWidget* mainWindow);

    // Frames.
    QGroupBox* fraTransceiversCommonSettings;
    QGroupBox* fraPrimaryTransceiverSettings;
    QGroupBox* fraSecondaryTransceiverSettings;
    QGroupBox* fraAlphanumericDisplay;
    // The two lists.
    OptionListView* lvwProgrammableOptions;
    OptionListView* lvwProgrammableCapcodes;
    // Title boxes of the field frames.
    QCheckBox* chkProgramTransceiversCommonSettings;
    QCheckBox* chkProgramPrimaryTransceiverrSettings;
    QCheckBox* chkProgramSecondaryTransceiverSettings;
    QCheckBox* chkProgramAlphanumericDisplay;
    // Fields.
    QLineEdit* txtRx1Frequency;
    QLineEdit* txtRx1RSSI;
    QLineEdit* txtSecurityKey;
    QCheckBox* chkPairedCapcode;
    QLineEdit* txtPairedCapcode;
    QCheckBox* chkProgramNotifiedDevice;
    QLineEdit* txtNotifyFrequency;
    QLineEdit* txtNotifyCapcode;
    QLineEdit* txtPLTone;
    QComboBox* cmbTxDeviation;
    QComboBox* cmbPower;
    QComboBox* cmbIFBandwidth;
    QComboBox* cmbTxBaudRate;
    QLineEdit* txtTx1Frequency;
    QLineEdit* txtRx2Frequency;
    QLineEdit* txtTx2Frequency;
    QLineEdit* txtRx2RSSI;
    QPushButton* cmdEdit;
    QPushButton* cmdSecondaryFrequencies;
    QPushButton* cmdTx2Test;

    FormBinder* Form() const { return form_; }

    // Each frame's inputs editable exactly while its title box is checked.
    void EnableCommonTransceiverFields(bool enabled);
    void EnablePrimaryTransceiverFields(bool enabled);
    void EnableSecondaryTransceiverFields(bool enabled);
    void EnableAlphanumericDisplayFields(bool enabled);
    // Box 4 ("Alphanumeric Display") stays clear and disabled on an LQT3355
    // or LQT3385 from 4.0.
    void EnableDeviceConfiguration(bool enabled) override;
    bool IsFeatureSupported(int feature) const override;
    // Opens the secured radio fields: the Rx frequency, its RSSI, the three
    // transceiver frames and their title boxes, power on an open serial box.
    void UnlockSecuredFields();
    void ShowFactorySettings() override;
    // Option box 13's caption by firmware.
    void SetOption14Caption();

    // Read: identify and check, the read, the counters renewed.
    void ReadCommand() override;
    bool ReadDeviceSettings();
    // Program: the checks in their order, then the run; the run alone.
    void ProgramCommand();
    bool ProgramDeviceSettings();

    // The run's view of the window beyond the list window's.
    std::vector<bool> OptionsForWrite(bool clearBox13) override;
    LegacyRunFields RunFields() const override;
    // The secondary transmitter's test transmission; refused where the
    // firmware has no secondary Tx frequency.
    void TestSecondaryTransmitter();
    int SerialDigits() const override;

  protected:
    void LoadDeviceControls() override;
    void DeviceIdentifiedQuietly() override;
    QWidget* AdvancedShownFocus() override;
    QWidget* AdvancedHiddenFocus() override;
    QWidget* CustomAlertsReturnFocus() override;
    void CommandButtonsEnabled(bool enabled) override;
    QString TransmitterBaudValue() const override;

  private:
    void BuildOwnControls();
    void ConnectOwnControls();
    // "Program Intercom Notified Device" follows "2-Way Intercom" from 4.19.
    void NotifiedDeviceFollowsIntercom();
    // The paired capcode box follows option box 9.
    void PairedCapcodeFollowsOption9();
    std::vector<ProgramCheck> FieldChecks();
    void ShowReadResult(const LegacyReadResult& result);
    template <typename T>
    T* Get(const char* name) const {
        return findChild<T*>(QString::fromLatin1(name));
    }

    FormBinder* form_ = nullptr;
    SecuredFields* secured_ = nullptr;
};
