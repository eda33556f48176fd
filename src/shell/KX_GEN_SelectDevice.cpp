/*
 * Shows the devices found by the last scan as rows of a single-selection list and applies the one
 * the user picks. The list is filled once, from gDetectedDevices, in the constructor. Save, or a
 * double click deferred through a zero-delay timer, runs SelectDetectedDevice, and the window
 * closes only when that returns true. While the choice is applied the window is disabled, and
 * closeEvent uses that to refuse closing. On close, the window that opened the detection is
 * enabled again.
 */
#include "shell/KX_GEN_SelectDevice.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include "core/BusyPointer.h"
#include "core/Help.h"
#include "core/ListServices.h"
#include "core/MainFormServices.h"
#include "core/WindowHelpers.h"
#include "data/Settings.h"
#include "platform/TaskWindow.h"
#include "platform/Twips.h"
#include "serial/AcceptedDevices.h"
#include "serial/DeviceConnection.h"
#include "serial/DeviceDetection.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/clsSerialCommAPI.h"
#include "shell/KX_GEN_Configure.h"

namespace {

// Column indexes of the list; rows are written and read by these, so their order must match the
// headers given in InitDeviceListColumns.
enum Column { kNumber, kDevice, kSerial, kComPort, kSettings };

// Object name of the configuration window, matched against mLoadingFormName to decide which window
// is updated and enabled again.
const QString kConfigureName = QStringLiteral("KX_GEN_Configure");

// Centres the window on the frame of the owner's top-level window; with no owner the window stays
// where it is.
void CentreOn(QWidget* window, QWidget* owner) {
    if (!owner) return;
    const QRect area = owner->window()->frameGeometry();
    window->move(area.center() - window->rect().center());
}

}  // namespace

KX_GEN_SelectDevice::KX_GEN_SelectDevice(QWidget* parent) : QWidget(parent) {
    const SaveCancelHelpFrame frame = BuildSaveCancelHelpDialog(
        this, QStringLiteral("KX_GEN_SelectDevice"), QStringLiteral("Select Device"), 5805, 3525);
    tlbMenu = frame.toolBar;
    cmdSave = frame.save;
    cmdCancel = frame.cancel;
    cmdHelp = frame.help;

    lvwDevices = new QTreeWidget(this);
    lvwDevices->setObjectName(QStringLiteral("lvwDevices"));
    lvwDevices->setRootIsDecorated(false);
    lvwDevices->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwDevices->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwDevices->setAllColumnsShowFocus(true);
    platform::PlaceTwips(lvwDevices, 120, 690, 5565, 2715);
    // Double clicks arrive at the viewport, not at the tree itself, so the filter is installed
    // there and eventFilter compares against the viewport.
    lvwDevices->viewport()->installEventFilter(this);

    connect(cmdSave, &QPushButton::clicked, this, &KX_GEN_SelectDevice::OnSave);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdHelp, &QPushButton::clicked, this, &KX_GEN_SelectDevice::OnHelp);

    InitDeviceListColumns();
    LoadDetectedDeviceList();
    lvwDevices->setFocus();
}

void KX_GEN_SelectDevice::Install() {
    SetDeviceSelectionOpener([](QWidget* parentForm) {
        auto* window = new KX_GEN_SelectDevice();
        CentreOn(window, parentForm);
        platform::ShowTaskWindow(window, parentForm);
        // The opener is recorded only after the window is shown; its name is kept apart so the
        // check works by name, and it is empty when no opener was given.
        window->mLoadingForm = parentForm;
        window->mLoadingFormName = parentForm ? parentForm->objectName() : QString();
    });
}

void KX_GEN_SelectDevice::InitDeviceListColumns() {
    AddListColumns(lvwDevices, {2, 4.5, 4.5, 4.5, 4.5},
                   {QStringLiteral("No."), QStringLiteral("Device"), QStringLiteral("S/N"),
                    QStringLiteral("COM Port"), QStringLiteral("Settings")});
}

void KX_GEN_SelectDevice::LoadDetectedDeviceList() {
    lvwDevices->clear();
    // Entry 0 is skipped and the number shown is the entry's own index, so the first row reads 1
    // and matches gDetectedDevices[1].
    for (std::size_t i = 1; i < gDetectedDevices.size(); ++i) {
        const DetectedDevice& device = gDetectedDevices[i];
        auto* row = new QTreeWidgetItem(lvwDevices);
        row->setText(kNumber, QString::number(i));
        row->setText(kDevice, device.Model);
        row->setText(kSerial, device.DeviceSerial);
        row->setText(kComPort, QString::number(device.Port));
        row->setText(kSettings, device.Settings);
    }
    // The first row is made current so Save can apply it without a click.
    if (lvwDevices->topLevelItemCount() > 0)
        lvwDevices->setCurrentItem(lvwDevices->topLevelItem(0));
}

bool KX_GEN_SelectDevice::eventFilter(QObject* watched, QEvent* event) {
    // A double click anywhere in a list with rows applies the selected row,
    // once the click itself has been handled.
    if (watched == lvwDevices->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        lvwDevices->topLevelItemCount() > 0)
        QTimer::singleShot(0, this, &KX_GEN_SelectDevice::OnSave);
    return QWidget::eventFilter(watched, event);
}

void KX_GEN_SelectDevice::OnSave() {
    if (SelectDetectedDevice()) close();
}

void KX_GEN_SelectDevice::OnHelp() { OpenHelpFile(0, this); }

bool KX_GEN_SelectDevice::SelectDetectedDevice() {
    QTreeWidgetItem* row = lvwDevices->currentItem();
    // Nothing is applied and the window stays open unless a current row is also selected.
    if (!row || !row->isSelected()) return false;
    setEnabled(false);
    ShowBusyPointer();
    // Stored settings are reloaded first so that only the port and its settings change before they
    // are saved again.
    LoadSettings();
    // The port number comes back from the row's text, so the list column must hold a plain number.
    gSettings.ComPort = static_cast<int16_t>(row->text(kComPort).toInt());
    gSettings.ComSettings.Set(configure::SettingsForStorage(row->text(kSettings)));
    SaveSettings();
    if (gCommPort) {
        // The session lasts until the end of this block, around reopening the port and identifying
        // the device.
        LinkSession session;
        OpenCommPort(*gCommPort, gSettings.ComPort, gSettings.ComSettings.Trimmed());
        ConnectToDevice(true, false, nullptr);
    }
    // The configuration window that started the scan shows the choice, at
    // the rate the connection settled on.
    if (mLoadingFormName == kConfigureName)
        if (auto* configure = qobject_cast<KX_GEN_Configure*>(mLoadingForm.data()))
            configure->ShowConfiguredPort();
    // With no registered main window the menu is not rebuilt, but the choice is still saved and
    // applied.
    if (MainFormServices* main = MainForm()) {
        main->SetDetectedDevicesMenu();
        main->ShowDetectedDeviceMenu();
    }
    ShowDefaultPointer();
    setEnabled(true);
    return true;
}

void KX_GEN_SelectDevice::closeEvent(QCloseEvent* event) {
    // While disabled the chosen device is being connected on this window's
    // stack: the window stays until that is over.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    // The window that started the detection is usable again: the
    // configuration window, or else the main window.
    QWidget* opener = mLoadingFormName == kConfigureName
                          ? mLoadingForm.data()
                          : (MainForm() ? MainForm()->Window() : mLoadingForm.data());
    // The opener can be null when there is no main window and the stored opener is gone or was
    // never set.
    if (opener) opener->setEnabled(true);
    QWidget::closeEvent(event);
}
