#pragma once

#include <QString>
#include <optional>

#include "programmers/buttons/Hb8xxRun.h"
#include "programmers/framework/shell/ProgrammerWindow.h"
#include "programmers/framework/shell/RunHold.h"

class FormBinder;
class SecuredFields;
class QComboBox;

// The HB-8xx buttons and wall stations programmer: the programmer window's
// frame with every setting in a fixed field (General Details, Transmitter
// Settings, six capcode and message rows, Programmable Options). It opens in
// its service view with the default settings.
class KX_GEN_HB8xxProgrammer : public ProgrammerWindow, private hb8xx::RunHooks {
    Q_OBJECT
  public:
    explicit KX_GEN_HB8xxProgrammer(QWidget* mainWindow);

    // The window's fields by name, for its runs.
    FormBinder* Form() const { return form_; }
    // Keeps the serial number at the end of message `row`: cuts the message
    // before `find` and appends the serial number while Add S/N is checked.
    void InsertSerialNumber(int row, const QString& find) override;
    // The code of the selected transmitter mode; 0 when none is selected.
    int GetTxOperationMode() const;
    // The window's opening sequence has run.
    bool Loaded() const { return loaded_; }

    void ShowFactorySettings() override;

    // The read and programming runs (the Read click runs the read).
    bool ReadDeviceSettings();
    bool ProgramDeviceSettings();
    void ReadClicked();
    // The Program, Reset and Test clicks.
    void ProgramClicked();
    void ResetClicked();
    void TestClicked();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool FeatureSupported(int feature) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void ConnectControls();
    void Load() override;
    void GrowForFactorySettings();
    void ApplyDefaultSettings();
    void UnlockSecuredFields();
    void ApplyModelSlots(const QString& model) override;
    void ShowAlertRepeatControls(int txMode) override;
    // The runs' hooks.
    void SetBusy(bool busy) override;
    void SetReadingDevice(bool reading) override { mReadingDevice = reading; }
    void SetProgrammingFailed() override { mProgrammingFailed = true; }
    bool RowOffered(int row) const override;
    void SelectDevice(const QString& model) override;
    void SetAlignment(int value) override;
    void EnableAlignment(bool enabled) override;
    void EnableTxOperationMode(bool enabled) override;
    void FocusMessage(int row) override;
    void DeviceClicked();
    void FrequencyRangeClicked();
    void TxOperationModeClicked();
    void AlertRepeatCountClicked();
    void ProgramCapcodeClicked(int row);
    void MessageAddSNClicked(int row);
    void ContinuousModeClicked();
    void SetDeviceComboWide(bool wide);

    template <class W>
    W* Get(const QString& name) const {
        return findChild<W*>(name);
    }
    QWidget* Row(const char* base, int row) const;

    FormBinder* form_ = nullptr;
    SecuredFields* secured_ = nullptr;
    QComboBox* cmbDevice_ = nullptr;
    RunHold runHold_{this};
    bool loaded_ = false;
};
