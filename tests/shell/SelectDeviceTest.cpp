/*
 * Tests the window that a connected-device scan opens to choose among the devices it found. The
 * fixture registers two simulated devices, saves settings with COM 1 so later reads show whether
 * anything changed, and shows a widget named KX_MainForm linked to mainForm.window. Each test
 * starts a scan, then finds the selection window and checks that it lists each device with its
 * port and settings and that it disables the window that started it. A choice made by button, by
 * double click, from the configuration window or during a close request must save the port and
 * settings, reconnect the port object and enable the caller again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "serial/ConnectedDevice.h"
#include "serial/DetectionTestFixture.h"
#include "shell/KX_GEN_Configure.h"
#include "shell/KX_GEN_SelectDevice.h"

namespace {

// Two devices found by a scan started from the main window: a KR6285 on
// COM 3 at 115200 and an LQT3355 on COM 5 that answers only at 9600.
class SelectDeviceTest : public DetectionFixture {
  protected:
    void SetUp() override {
        DetectionFixture::SetUp();
        KX_GEN_SelectDevice::Install();
        Device("KR6285", 3, "00000003");
        // The fourth argument is the baud rate. The LQT3355 answers only at 9600, so its row and
        // the stored ComSettings show 9600,N,8,1.
        Device("LQT3355", 5, "00000005", 9600);
        ShadowAbsentPorts();
        gSettings.DataFolder.Set(Folder());
        gSettings.ComPort = 1;
        // Stored port 1 is the baseline: the scan and Cancel must leave it, and Save must replace
        // it with 5.
        ASSERT_TRUE(SaveSettings());
        // The selection window records this name in mLoadingFormName, which the first test checks.
        mainWindow.setObjectName("KX_MainForm");
        mainWindow.show();
        mainForm.window = &mainWindow;
    }
    void TearDown() override {
        // Closes any configuration or selection window a test left open, then flushes deferred
        // deletes so none of them outlives the fixture.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("KX_GEN_Configure") || w->inherits("KX_GEN_SelectDevice")) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DetectionFixture::TearDown();
    }

    // Returns the first visible selection window among the top-level widgets, or null if the scan
    // opened none. A hidden one left from an earlier close is skipped.
    static KX_GEN_SelectDevice* SelectionWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<KX_GEN_SelectDevice*>(w); s && s->isVisible()) return s;
        return nullptr;
    }

    // Collects every column of row i as text, for example {"1", "KR6285", "00000003", "3",
    // "115200,N,8,1"}. Row i must exist, because topLevelItem returns null out of range.
    static QStringList Row(QTreeWidget* list, int i) {
        QStringList texts;
        for (int c = 0; c < list->columnCount(); ++c) texts << list->topLevelItem(i)->text(c);
        return texts;
    }

    // The stored record, read back from the file.
    static SettingsRecord Stored() {
        // LoadSettings overwrites gSettings, so the in-memory record is copied first and restored
        // after, and the test's state is unchanged.
        const SettingsRecord inMemory = gSettings;
        EXPECT_TRUE(LoadSettings());
        const SettingsRecord stored = gSettings;
        gSettings = inMemory;
        return stored;
    }

    // These checks hold for every successful choice of the second row. The file, the detected
    // model and the port object all move to COM 5 at 9600, the menu is rebuilt at least once, and
    // the window is armed exactly once.
    void ExpectChosenLqt3355() {
        const SettingsRecord s = Stored();
        EXPECT_EQ(s.ComPort, 5);
        EXPECT_EQ(s.ComSettings.Trimmed(), "9600,N,8,1");
        EXPECT_EQ(gDetectedModel, "LQT3355");
        EXPECT_EQ(gCommPort->CommPort(), 5);
        EXPECT_EQ(gCommPort->Settings(), "9600,N,8,1");
        EXPECT_GE(mainForm.menuRebuilds, 1);
        EXPECT_EQ(mainForm.windowArmings, 1);
    }

    QWidget mainWindow;
};

}  // namespace

TEST_F(SelectDeviceTest, ListsTheFoundDevicesAndSavesTheChosenOne) {
    DetectConnectedDevices(&mainWindow);
    KX_GEN_SelectDevice* w = SelectionWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Select Device");
    EXPECT_EQ(w->mLoadingFormName, "KX_MainForm");
    EXPECT_FALSE(mainWindow.isEnabled());
    QTreeWidget* list = w->lvwDevices;
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->headerItem()->text(3), "COM Port");
    EXPECT_EQ(Row(list, 0), QStringList({"1", "KR6285", "00000003", "3", "115200,N,8,1"}));
    EXPECT_EQ(Row(list, 1), QStringList({"2", "LQT3355", "00000005", "5", "9600,N,8,1"}));
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    // The scan itself left the stored port alone.
    EXPECT_EQ(Stored().ComPort, 1);

    list->setCurrentItem(list->topLevelItem(1));
    // The QPointer turns null if saving deletes the window, so the later check accepts a window
    // that is either deleted or hidden.
    QPointer<KX_GEN_SelectDevice> guard = w;
    w->cmdSave->click();

    ExpectChosenLqt3355();
    EXPECT_TRUE(!guard || !guard->isVisible());
    EXPECT_TRUE(mainWindow.isEnabled());
}

TEST_F(SelectDeviceTest, DoubleClickOnAnEmptyPartAppliesTheSelectedRow) {
    DetectConnectedDevices(&mainWindow);
    KX_GEN_SelectDevice* w = SelectionWindow();
    ASSERT_NE(w, nullptr);
    w->lvwDevices->setCurrentItem(w->lvwDevices->topLevelItem(1));
    QPointer<KX_GEN_SelectDevice> guard = w;
    // Well below the two rows.
    const QPoint empty(10, w->lvwDevices->viewport()->height() - 5);
    // The double click hits no item, yet the row already selected is applied.
    QTest::mouseDClick(w->lvwDevices->viewport(), Qt::LeftButton, {}, empty);
    // The window may close only after pending events are handled, so the check is retried for up
    // to five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!guard || !guard->isVisible(), 5000);
    ExpectChosenLqt3355();
}

TEST_F(SelectDeviceTest, CancelChangesNothingAndEnablesTheMainWindow) {
    DetectConnectedDevices(&mainWindow);
    KX_GEN_SelectDevice* w = SelectionWindow();
    ASSERT_NE(w, nullptr);
    w->cmdCancel->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(mainWindow.isEnabled());
    EXPECT_EQ(Stored().ComPort, 1);
    EXPECT_EQ(mainForm.windowArmings, 0);
    // The port object is on the configured port, not on the last one scanned.
    EXPECT_EQ(gCommPort->CommPort(), 1);
}

TEST_F(SelectDeviceTest, ChoiceFromTheConfigurationWindowShowsInItsControls) {
    // Starting the scan from the configuration window makes it the loading form, and it is
    // disabled in place of the main window.
    auto* configure = new KX_GEN_Configure();
    configure->show();
    configure->cmdAutoDetect->click();

    KX_GEN_SelectDevice* w = SelectionWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->mLoadingFormName, "KX_GEN_Configure");
    EXPECT_FALSE(configure->isEnabled());
    w->lvwDevices->setCurrentItem(w->lvwDevices->topLevelItem(1));
    w->cmdSave->click();

    ExpectChosenLqt3355();
    EXPECT_TRUE(configure->isEnabled());
    // The configuration combo boxes write the choice differently from the file: "COM 5", and the
    // settings with dashes.
    EXPECT_EQ(configure->cmbCOMNumber->currentText(), "COM 5");
    EXPECT_EQ(configure->cmbComSettings->currentText(), "9600-N-8-1");
    // The choice is saved even if the configuration window is cancelled.
    configure->cmdCancel->click();
    EXPECT_EQ(Stored().ComPort, 5);
}

TEST_F(SelectDeviceTest, ACloseRequestWhileTheChosenDeviceConnectsIsRefused) {
    DetectConnectedDevices(&mainWindow);
    QPointer<KX_GEN_SelectDevice> w = SelectionWindow();
    ASSERT_FALSE(w.isNull());
    w->lvwDevices->setCurrentItem(w->lvwDevices->topLevelItem(1));
    int requests = 0;
    bool closedWhileConnecting = false;
    QTimer closer;
    // The timer fires every millisecond but asks to close only once, and only while the window is
    // disabled for connecting. It records whether that request hid or deleted the window.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (w && !w->isEnabled() && requests == 0) {
            ++requests;
            w->close();
            closedWhileConnecting = !w || !w->isVisible();
        }
    });
    closer.start(1);
    // The call is made directly. Expecting one request means events are pumped while the chosen
    // device connects.
    const bool chosen = w->SelectDetectedDevice();
    closer.stop();
    EXPECT_TRUE(chosen);
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(closedWhileConnecting);
    ExpectChosenLqt3355();
}
