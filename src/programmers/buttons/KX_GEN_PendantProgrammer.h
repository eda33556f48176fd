#pragma once

#include <QString>

#include "programmers/buttons/PendantRun.h"
#include "programmers/framework/shell/ProgrammerWindow.h"

class FormBinder;
class SecuredFields;

// The HNZ-58 and HNZ-59 pendant programmer: the programmer window's frame
// with every setting in a fixed field (General Details with frequency,
// deviation and power; Programmable Options with baud rate, pager type and
// four capcode and message rows). It opens in its service view.
class KX_GEN_PendantProgrammer : public ProgrammerWindow {
    Q_OBJECT
  public:
    explicit KX_GEN_PendantProgrammer(QWidget* mainWindow);

    FormBinder* Form() const { return form_; }
    bool Loaded() const { return loaded_; }

    // The device routines, with the window held while they run.
    bool ReadDeviceSettings();
    bool ProgramDeviceSettings();
    void ShowFactorySettings() override;

  protected:
  private:
    void BuildControls();
    void ConnectControls();
    void Load() override;
    void UnlockSecuredFields();
    void ReadClicked();
    void ProgramClicked();
    void ResetClicked();
    void TestClicked();
    // The field checks of the Program click; false when one stopped it.
    bool PassChecks();
    void ContinuousModeClicked();
    pendant::PendantHooks Hooks();

    template <class W>
    W* Get(const QString& name) const {
        return findChild<W*>(name);
    }

    FormBinder* form_ = nullptr;
    SecuredFields* secured_ = nullptr;
    bool loaded_ = false;
};
