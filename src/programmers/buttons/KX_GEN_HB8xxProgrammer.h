#pragma once

#include <QString>

#include "programmers/framework/shell/ProgrammerWindow.h"

class FormBinder;
class SecuredFields;
class QComboBox;

// The HB-8xx buttons and wall stations programmer: the programmer window's
// frame with every setting in a fixed field (General Details, Transmitter
// Settings, six capcode and message rows, Programmable Options). It opens in
// its service view with the default settings.
class KX_GEN_HB8xxProgrammer : public ProgrammerWindow {
    Q_OBJECT
  public:
    explicit KX_GEN_HB8xxProgrammer(QWidget* mainWindow);

    // The window's fields by name, for its runs.
    FormBinder* Form() const { return form_; }
    // Keeps the serial number at the end of message `row`: cuts the message
    // before `find` and appends the serial number while Add S/N is checked.
    void InsertSerialNumber(int row, const QString& find);
    // The code of the selected transmitter mode; 0 when none is selected.
    int GetTxOperationMode() const;
    // The window's opening sequence has run.
    bool Loaded() const { return loaded_; }

    void ShowFactorySettings() override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void ConnectControls();
    void Load();
    void GrowForFactorySettings();
    void ApplyDefaultSettings();
    void UnlockSecuredFields();
    void ApplyModelSlots(const QString& model);
    void ShowAlertRepeatControls(int txMode);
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
    bool loadStarted_ = false;
    bool loaded_ = false;
};
