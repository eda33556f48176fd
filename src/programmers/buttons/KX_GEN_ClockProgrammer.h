#pragma once

#include <QString>

#include "programmers/buttons/ClockRun.h"
#include "programmers/framework/shell/ProgrammerWindow.h"
#include "programmers/framework/shell/RunHold.h"

class FormBinder;

// The synchronized clock programmer (JG6xxx, JG-ZOB-xxxx, NUM_PNL): the
// programmer window's frame with one panel of fixed fields (serial number,
// frequency, Rx deviation, mode with the analog indicators, digital clock
// compatibility), each optional setting behind a check box of its own. It
// opens in its service view.
class KX_GEN_ClockProgrammer : public ProgrammerWindow, private syncclock::RunHooks {
    Q_OBJECT
  public:
    explicit KX_GEN_ClockProgrammer(QWidget* mainWindow);

    FormBinder* Form() const { return form_; }
    // The window's opening sequence has run.
    bool Loaded() const { return loaded_; }

    void ShowFactorySettings() override;
    // The mode's analog indicators and the compatibility, by the mode chosen.
    void UpdateModeOptions();

    // The device routines, with the window held while they run.
    bool ReadDeviceSettings();
    bool ProgramDeviceSettings();

  protected:
  private:
    void ConnectControls();
    void Load() override;
    void ReadClicked();
    void ProgramClicked();
    void ResetClicked();
    // The runs' hooks.
    void SetBusy(bool busy) override;
    void SetProgrammingFailed() override { mProgrammingFailed = true; }
    void FocusField(const QString& field) override;

    template <class W>
    W* Get(const QString& name) const {
        return findChild<W*>(name);
    }

    FormBinder* form_ = nullptr;
    RunHold runHold_{this};
    bool loaded_ = false;
};
