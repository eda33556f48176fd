#pragma once

class QWidget;

// The main window's operations that other windows and routines call. The
// main window registers itself at load; while no main window exists (tests
// of single windows, start-up) MainForm() is null and callers skip the call.
class MainFormServices {
  public:
    virtual ~MainFormServices() = default;
    // Shows the administrator state in the Settings menu (True: logged in).
    virtual void SetAdminOptions(bool status) = 0;
    // Rebuilds the detected-devices submenu from gDetectedDevices.
    virtual void SetDetectedDevicesMenu() = 0;
    // Arms the automatic window of the connected model when the option asks.
    virtual void ShowDetectedDeviceMenu() = 0;
    // Sends the coverage-test page gCoverPageRecord.
    virtual void SendCoverPager() = 0;
    // The main window itself (opener of task windows, placement anchor).
    virtual QWidget* Window() = 0;
};

MainFormServices* MainForm();
void SetMainForm(MainFormServices* form);
