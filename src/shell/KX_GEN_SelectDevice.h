#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QPushButton;
class QToolBar;
class QTreeWidget;

// The device selection window: after a scan that found several devices the
// user picks the one to work with. Its port and settings become the
// configured ones (saved at once), the port is reopened on them, the device
// identified and the main window's Detected Devices menu rebuilt. When the
// configuration window started the scan, the choice is also shown in its
// port controls.
class KX_GEN_SelectDevice : public QWidget {
    Q_OBJECT
  public:
    explicit KX_GEN_SelectDevice(QWidget* parent = nullptr);

    // Makes the device detection open this window when it finds several devices.
    static void Install();

    // Applies the selected row (Save or a double click); false when no row is selected.
    bool SelectDetectedDevice();

    // The window that started the detection and its name; only the name
    // "KX_GEN_Configure" changes what the window does.
    QString mLoadingFormName;
    QPointer<QWidget> mLoadingForm;

    QToolBar* tlbMenu;
    QTreeWidget* lvwDevices;
    // Hidden command buttons that the tool bar's buttons run.
    QPushButton* cmdSave;
    QPushButton* cmdCancel;
    QPushButton* cmdHelp;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void InitDeviceListColumns();
    void LoadDetectedDeviceList();
    void OnSave();
    void OnHelp();
};
