#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "core/AdminPassword.h"
#include "core/WindowHelpers.h"
#include "data/DataFolders.h"
#include "data/FileLayer.h"
#include "platform/AccessibleNames.h"
#include "serial/ConnectedDevice.h"
#include "serial/DetectionTestFixture.h"
#include "serial/DeviceConnection.h"
#include "shell/ComPortCombo.h"
#include "shell/KX_GEN_Configure.h"
#include "shell/KX_GEN_SelectDevice.h"

namespace {

// The stored state a configuration window starts from: a KR6285 on COM 5
// (configured at 9600), an LQT3355 on COM 2, the other ports absent.
class ConfigureTest : public DetectionFixture {
  protected:
    void SetUp() override {
        DetectionFixture::SetUp();
        KX_GEN_SelectDevice::Install();
        data::SetFileFaultForTests(nullptr);
        gAdminLoggedIn = true;
        ASSERT_TRUE(SaveAdminPassword(QString()));
        Device("KR6285", 5, "00000005");
        Device("LQT3355", 2, "00000002");
        ShadowAbsentPorts();

        dataFolder = Folder() + "/data";
        ASSERT_TRUE(QDir().mkpath(dataFolder));
        gSettings.DataFolder.Set(dataFolder);
        gSettings.ComPort = 5;
        gSettings.ComSettings.Set("9600,N,8,1");
        gSettings.SyncClockToPc = true;
        gSettings.ForcePcAdjustedTime = true;
        gSettings.AutoShowDeviceWindow = false;
        gSettings.AutoReadConnectedDevice = true;
        ASSERT_TRUE(SaveSettings());
        ASSERT_TRUE(OpenCommPort(*gCommPort, 5, "9600,N,8,1"));
        SetPortOpen(false, false);
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->inherits("KX_GEN_Configure") || w->inherits("KX_GEN_SelectDevice")) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        data::SetFileFaultForTests(nullptr);
        SaveAdminPassword(QString());
        gAdminLoggedIn = true;
        DetectionFixture::TearDown();
    }

    KX_GEN_Configure* Open() {
        auto* window = new KX_GEN_Configure();
        window->show();
        opened = window;
        return window;
    }

    // Picks a port entry and a settings entry as the user would.
    static void Pick(QComboBox* combo, const QString& text) {
        const int i = combo->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        combo->setCurrentIndex(i);
    }

    static QByteArray SettingsFile() {
        QFile file(SettingsFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Reads the settings file back into memory.
    static SettingsRecord Stored() {
        EXPECT_TRUE(LoadSettings());
        return gSettings;
    }

    bool Closed() const { return !opened || !opened->isVisible(); }

    QString dataFolder;
    QPointer<KX_GEN_Configure> opened;
};

// Records what the connection writes on the main window's status strip.
struct RecordingConnectionView : ConnectionView {
    void SetConnectionStatus(const QString& text) override { status.push_back(text); }
    void SetReconnectEnabled(bool) override {}
    std::vector<QString> status;
};

QStringList Entries(const QComboBox& combo) {
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i) + "=" + combo.itemData(i).toString();
    return texts;
}

}  // namespace

TEST(ConfigureRules, PortSettingsAndPathForms) {
    EXPECT_EQ(configure::PortSettingsEntries(),
              QStringList({"1200-N-8-1", "2400-N-8-1", "9600-N-8-1", "19200-N-8-1", "38400-N-8-1",
                           "57600-N-8-1", "115200-N-8-1", "460800-N-8-1"}));
    EXPECT_EQ(configure::SettingsForDisplay("38400,N,8,1"), "38400-N-8-1");
    EXPECT_EQ(configure::SettingsForStorage("38400-N-8-1"), "38400,N,8,1");
    struct Case {
        QString typed, stored;
    } cases[] = {{"  /srv/orbek\\\\  ", "/srv/orbek"},
                 {"/srv/orbek/", "/srv/orbek"},
                 {"   ", ""},
                 {"C:\\Data\\", "C:\\Data"}};
    for (const Case& c : cases) EXPECT_EQ(configure::NormaliseDataFolder(c.typed), c.stored);
}

TEST_F(ConfigureTest, PortListHoldsThePortsThatOpenAndLeavesThePortObjectAsItWas) {
    for (bool open : {false, true}) {
        ASSERT_TRUE(OpenCommPort(*gCommPort, 5, "38400,N,8,1"));
        if (!open) SetPortOpen(false, false);
        QComboBox combo;
        LoadComPortCombo(&combo, true, 0);
        EXPECT_EQ(Entries(combo), QStringList({"COM 2=2", "COM 5=5"}));
        EXPECT_EQ(combo.currentIndex(), 0);
        EXPECT_EQ(gCommPort->CommPort(), 5);
        EXPECT_EQ(gCommPort->Settings(), "38400,N,8,1");
        EXPECT_EQ(gCommPort->PortOpen(), open);
    }
    // The connection still works on the port it was on.
    EXPECT_TRUE(ConnectToDevice(false, false, nullptr));
    EXPECT_EQ(gDetectedModel, "KR6285");

    QComboBox all;
    LoadComPortCombo(&all, false, 7);
    EXPECT_EQ(all.count(), 100);
    EXPECT_EQ(all.itemText(99), "COM 100");
    EXPECT_EQ(all.currentIndex(), 7);
    QComboBox beyond;
    LoadComPortCombo(&beyond, true, 2);
    EXPECT_EQ(beyond.currentIndex(), -1);
}

TEST_F(ConfigureTest, OpeningShowsTheStoredConfiguration) {
    KX_GEN_Configure* w = Open();
    EXPECT_EQ(w->windowTitle(), "Configuration & Settings");
    EXPECT_EQ(w->txtPath->text(), dataFolder);
    EXPECT_EQ(w->cmbCOMNumber->currentText(), "COM 5");
    EXPECT_EQ(w->cmbComSettings->currentText(), "9600-N-8-1");
    EXPECT_EQ(w->cmbComSettings->count(), 8);
    EXPECT_TRUE(w->txtPassword->text().isEmpty());
    EXPECT_TRUE(w->chkSetDateTime->isChecked());
    EXPECT_TRUE(w->chkOverrideUTCTime->isChecked());
    EXPECT_TRUE(w->chkOverrideUTCTime->isEnabled());
    EXPECT_FALSE(w->chkShowDetectedDeviceMenu->isChecked());
    // Unchecked menu option: the read option is off whatever its flag holds.
    EXPECT_FALSE(w->chkReadDetectedDevice->isChecked());
    EXPECT_FALSE(w->chkReadDetectedDevice->isEnabled());
    for (const char* name :
         {"txtPath", "cmdBrowse", "cmbCOMNumber", "cmdScanPorts", "cmdAutoDetect", "cmbComSettings",
          "txtPassword", "chkSetDateTime", "chkOverrideUTCTime", "chkAutoDetectStartup",
          "chkShowDetectedDeviceMenu", "chkReadDetectedDevice", "chkAutoHideStartup", "cmdSave",
          "cmdCancel", "cmdHelp", "tlbMenu"})
        EXPECT_NE(w->findChild<QWidget*>(name), nullptr) << name;
    for (const char* key : {"cmdSave", "cmdCancel", "cmdHelp"})
        EXPECT_NE(w->tlbMenu->findChild<QAction*>(key), nullptr) << key;
    // The port object is back on the configured port after the list was filled.
    EXPECT_EQ(gCommPort->CommPort(), 5);
    EXPECT_EQ(gCommPort->Settings(), "9600,N,8,1");
}

TEST_F(ConfigureTest, DependentBoxesFollowTheBoxAboveThem) {
    KX_GEN_Configure* w = Open();
    w->chkSetDateTime->setChecked(false);
    EXPECT_FALSE(w->chkOverrideUTCTime->isChecked());
    EXPECT_FALSE(w->chkOverrideUTCTime->isEnabled());
    w->chkSetDateTime->setChecked(true);
    EXPECT_TRUE(w->chkOverrideUTCTime->isEnabled());
    EXPECT_FALSE(w->chkOverrideUTCTime->isChecked());

    w->chkShowDetectedDeviceMenu->setChecked(true);
    EXPECT_TRUE(w->chkReadDetectedDevice->isEnabled());
    w->chkReadDetectedDevice->setChecked(true);
    w->chkShowDetectedDeviceMenu->setChecked(false);
    EXPECT_FALSE(w->chkReadDetectedDevice->isChecked());
    EXPECT_FALSE(w->chkReadDetectedDevice->isEnabled());
}

TEST_F(ConfigureTest, SaveStoresAppliesAndConnectsTheNewConfiguration) {
    KX_GEN_Configure* w = Open();
    w->txtPath->setText("  " + dataFolder + "/new\\\\ ");
    Pick(w->cmbCOMNumber, "COM 2");
    Pick(w->cmbComSettings, "115200-N-8-1");
    w->chkSetDateTime->setChecked(false);
    w->chkAutoDetectStartup->setChecked(true);
    w->chkShowDetectedDeviceMenu->setChecked(true);
    w->chkReadDetectedDevice->setChecked(true);
    w->chkAutoHideStartup->setChecked(true);
    QTest::keyClicks(w->txtPassword, "Secret");
    Answer(msg::kResultYes);  // create the new folder

    w->cmdSave->click();

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Folder does not exist. Do you want to create the " + dataFolder + "/new folder ?");
    EXPECT_TRUE(Closed());
    const SettingsRecord s = Stored();
    EXPECT_EQ(s.DataFolder.Trimmed(), dataFolder + "/new");
    EXPECT_EQ(s.ComPort, 2);
    EXPECT_EQ(s.ComSettings.Trimmed(), "115200,N,8,1");
    EXPECT_EQ(s.SyncClockToPc.raw, 0);
    EXPECT_EQ(s.ForcePcAdjustedTime.raw, 0);
    EXPECT_EQ(s.AutoDetectOnStartup.raw, -1);
    EXPECT_EQ(s.AutoShowDeviceWindow.raw, -1);
    EXPECT_EQ(s.AutoReadConnectedDevice.raw, -1);
    EXPECT_EQ(s.AutoHideOnStartup.raw, -1);
    // The tree and the default device and event files of the new folder.
    EXPECT_EQ(s.DeviceFile.Trimmed(), dataFolder + "/new/Databases/Devices/Default.dev");
    EXPECT_TRUE(QFile::exists(s.DeviceFile.Trimmed()));
    EXPECT_TRUE(QFile::exists(s.EventFile.Trimmed()));
    EXPECT_TRUE(gDatabaseReady);
    // The password store holds the new password; a new password logs out.
    EXPECT_TRUE(AdminPasswordSet());
    EXPECT_TRUE(CheckAdminPassword(" SECRET "));
    EXPECT_FALSE(gAdminLoggedIn);
    EXPECT_EQ(mainForm.adminOptions, std::vector<bool>{false});
    EXPECT_EQ(mainForm.menuRebuilds, 1);
    EXPECT_EQ(mainForm.windowArmings, 1);
    // The port was reopened on the new port and the device there identified.
    EXPECT_EQ(gDetectedModel, "LQT3355");
    EXPECT_EQ(gCommPort->CommPort(), 2);
    EXPECT_EQ(gCommPort->Settings(), "115200,N,8,1");
}

TEST_F(ConfigureTest, PasswordPlaceholderKeepsClearsOrReplacesThePassword) {
    enum class Edit { Untouched, Cleared, Retyped };
    struct Case {
        Edit edit;
        bool setAfter;
        const char* accepted;  // a password the store accepts afterwards
        const char* refused;
    } cases[] = {{Edit::Untouched, true, "abc", "new"},
                 {Edit::Cleared, false, "", "abc"},
                 {Edit::Retyped, true, "new", "abc"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(SaveAdminPassword("abc"));
        gAdminLoggedIn = true;
        KX_GEN_Configure* w = Open();
        // The password itself is never shown.
        EXPECT_FALSE(w->txtPassword->text().isEmpty());
        EXPECT_NE(w->txtPassword->text().trimmed().toUpper(), "ABC");
        EXPECT_EQ(w->txtPassword->echoMode(), QLineEdit::Password);
        if (c.edit != Edit::Untouched) {
            w->txtPassword->selectAll();
            QTest::keyClick(w->txtPassword, Qt::Key_Backspace);
        }
        if (c.edit == Edit::Retyped) QTest::keyClicks(w->txtPassword, "new");
        w->cmdSave->click();
        EXPECT_TRUE(Closed());
        EXPECT_EQ(AdminPasswordSet(), c.setAfter) << int(c.edit);
        ASSERT_TRUE(LoadAdminPassword());  // what the store holds
        EXPECT_TRUE(CheckAdminPassword(c.accepted)) << int(c.edit);
        EXPECT_FALSE(CheckAdminPassword(c.refused)) << int(c.edit);
        // A password that was already set does not log the administrator out,
        // and the menus show the state as it is.
        EXPECT_TRUE(gAdminLoggedIn) << int(c.edit);
        EXPECT_EQ(mainForm.adminOptions.back(), true) << int(c.edit);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ConfigureTest, CancelChangesNothingAndTheConnectionStillWorks) {
    const QByteArray before = SettingsFile();
    KX_GEN_Configure* w = Open();
    Pick(w->cmbCOMNumber, "COM 2");
    Pick(w->cmbComSettings, "1200-N-8-1");
    w->chkAutoHideStartup->setChecked(true);
    w->txtPath->setText(Folder() + "/elsewhere");
    QTest::keyClicks(w->txtPassword, "pw");

    w->cmdCancel->click();

    EXPECT_TRUE(Closed());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(SettingsFile(), before);
    EXPECT_EQ(gSettings.ComPort, 5);
    EXPECT_FALSE(AdminPasswordSet());
    EXPECT_EQ(gCommPort->CommPort(), 5);
    EXPECT_EQ(gCommPort->Settings(), "9600,N,8,1");
    EXPECT_TRUE(ConnectToDevice(false, false, nullptr));
    EXPECT_EQ(gDetectedModel, "KR6285");
}

TEST_F(ConfigureTest, ValidationKeepsTheWindowOpenWithItsMessage) {
    struct Case {
        const char* what;
        QString path;
        int answer;  // to the create-folder question, 0 when none is asked
        bool noPort;
        QString message;
    } cases[] = {
        {"blank path", "  \\ ", 0, false, "Path is not valid. Please confirm database location."},
        {"missing folder refused", Folder() + "/missing", msg::kResultNo, false,
         "Folder does not exist. Do you want to create the " + Folder() + "/missing folder ?"},
        {"no port", Folder(), 0, true, "Serial COM Port is not valid. Please confirm COM Port."},
    };
    const QByteArray before = SettingsFile();
    for (const Case& c : cases) {
        messages.clear();
        KX_GEN_Configure* w = Open();
        w->txtPath->setText(c.path);
        if (c.noPort) w->cmbCOMNumber->setCurrentIndex(-1);
        if (c.answer) Answer(c.answer);
        EXPECT_FALSE(w->UpdateConfiguration()) << c.what;
        EXPECT_TRUE(w->isVisible()) << c.what;
        EXPECT_TRUE(w->isEnabled()) << c.what;
        ASSERT_EQ(messages.size(), 1u) << c.what;
        EXPECT_EQ(messages[0].text, c.message) << c.what;
        EXPECT_EQ(SettingsFile(), before) << c.what;
        w->close();
    }
    EXPECT_FALSE(QDir(Folder() + "/missing").exists());
}

TEST_F(ConfigureTest, AFailedStepFailsTheSaveAndTheDatabaseIsNotReady) {
    struct Case {
        const char* what;
        QString path;
        data::FileStep failingStep;  // made to fail for every path; Open: none
        QString message;
    } cases[] = {
        // The parent folder does not exist, so the folder cannot be made.
        {"folder", Folder() + "/no/such/place", data::FileStep::Open,
         "Unable to create working folders. Please confirm that you have the appropriate "
         "access permissions."},
        // The settings cannot be written: nothing further is done.
        {"settings", dataFolder + "/other", data::FileStep::Rename,
         "Error writing system settings."},
    };
    for (const Case& c : cases) {
        messages.clear();
        gDatabaseReady = false;
        const QByteArray before = SettingsFile();
        KX_GEN_Configure* w = Open();
        w->txtPath->setText(c.path);
        Answer(msg::kResultYes);  // create the folder
        if (c.failingStep != data::FileStep::Open)
            data::SetFileFaultForTests([step = c.failingStep](data::FileStep s, const QString&) {
                return s == step ? EIO : 0;
            });

        EXPECT_FALSE(w->UpdateConfiguration()) << c.what;

        data::SetFileFaultForTests(nullptr);
        ASSERT_EQ(messages.size(), 2u) << c.what;
        EXPECT_EQ(messages[1].text, c.message) << c.what;
        EXPECT_TRUE(w->isVisible()) << c.what;
        EXPECT_TRUE(w->isEnabled()) << c.what;
        EXPECT_FALSE(gDatabaseReady) << c.what;
        EXPECT_TRUE(mainForm.adminOptions.empty()) << c.what;
        EXPECT_FALSE(QDir(c.path + "/Databases").exists()) << c.what;
        if (c.failingStep != data::FileStep::Open) {
            EXPECT_EQ(SettingsFile(), before) << c.what;
        }
        w->close();
    }
}

TEST_F(ConfigureTest, NoOpenablePortLeavesTheListEmptyAndClosed) {
    devices.clear();  // every port is absent now
    gSettings.ComPort = 0;
    SaveSettings();
    KX_GEN_Configure* w = Open();
    QTest::qWait(20);
    EXPECT_EQ(w->cmbCOMNumber->count(), 0);
    EXPECT_FALSE(w->cmbCOMNumber->view()->isVisible());
    EXPECT_FALSE(w->UpdateConfiguration());
    EXPECT_EQ(messages.back().text, "Serial COM Port is not valid. Please confirm COM Port.");
}

TEST_F(ConfigureTest, UnconfiguredPortDropsTheListDown) {
    gSettings.ComPort = 0;
    SaveSettings();
    KX_GEN_Configure* w = Open();
    EXPECT_EQ(w->cmbCOMNumber->currentIndex(), -1);
    QTRY_VERIFY_WITH_TIMEOUT(w->cmbCOMNumber->view()->isVisible(), 2000);
    w->cmbCOMNumber->hidePopup();
}

TEST_F(ConfigureTest, ScanPortsSelectsTheSavedPortAgain) {
    KX_GEN_Configure* w = Open();
    Pick(w->cmbCOMNumber, "COM 2");
    w->cmdScanPorts->click();
    EXPECT_EQ(w->cmbCOMNumber->currentText(), "COM 5");
    EXPECT_EQ(w->cmbCOMNumber->count(), 2);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(w->cmdCancel->isEnabled());
    EXPECT_TRUE(w->tlbMenu->findChild<QAction*>("cmdCancel")->isEnabled());
    w->cmbCOMNumber->hidePopup();
    EXPECT_EQ(gCommPort->CommPort(), 5);
}

TEST_F(ConfigureTest, CancelledFolderBrowserEmptiesThePathAndSaveRefusesIt) {
    KX_GEN_Configure* w = Open();
    QTimer::singleShot(50, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
    });
    w->cmdBrowse->click();
    EXPECT_TRUE(w->txtPath->text().isEmpty());
    EXPECT_FALSE(w->UpdateConfiguration());
    EXPECT_EQ(messages.back().text, "Path is not valid. Please confirm database location.");
}

// The window shows COM 5, where the KR6285 stays silent; the detection finds
// the LQT3355 on COM 2 and connects it at the rate it answers. The window
// then shows that port and rate, and Save keeps the connection: it stores
// them and reopens the port on them.
TEST_F(ConfigureTest, AutoDetectOnAnotherPortShowsThatPortAndSaveKeepsIt) {
    struct Case {
        const char* what;
        int baud;           // the only rate the LQT3355 answers at (0: any)
        bool listedAtOpen;  // COM 2 could be opened when the port list was filled
        const char* shown;  // the settings entry shown after the detection
        const char* stored;
    } cases[] = {
        {"first rate", 0, true, "115200-N-8-1", "115200,N,8,1"},
        {"38400 only", 38400, true, "38400-N-8-1", "38400,N,8,1"},
        {"port added to the list", 9600, false, "9600-N-8-1", "9600,N,8,1"},
    };
    devices[0]->SetSilent(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        RecordingConnectionView view;
        SetConnectionView(&view);
        gSettings.ComPort = 5;
        gSettings.ComSettings.Set("9600,N,8,1");
        ASSERT_TRUE(SaveSettings());
        if (!c.listedAtOpen) {
            devices.pop_back();  // COM 2 absent while the window fills its list
            ShadowAbsentPorts();
        }
        KX_GEN_Configure* w = Open();
        ASSERT_EQ(w->cmbCOMNumber->currentText(), "COM 5");
        ASSERT_EQ(w->cmbComSettings->currentText(), "9600-N-8-1");
        if (!c.listedAtOpen) {
            ASSERT_EQ(w->cmbCOMNumber->findText("COM 2"), -1);
            Device("LQT3355", 2, "00000002");
        }
        devices.back()->SetRequiredBaud(c.baud);

        w->cmdAutoDetect->click();

        ASSERT_EQ(gDetectedDevices.size(), 2u);
        EXPECT_EQ(gDetectedModel, "LQT3355");
        EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(w->cmbCOMNumber->currentText(), "COM 2");
        EXPECT_EQ(w->cmbCOMNumber->currentData().toInt(), 2);
        EXPECT_EQ(w->cmbComSettings->currentText(), c.shown);
        // The list stays in port order.
        EXPECT_EQ(w->cmbCOMNumber->itemText(0), "COM 2");
        EXPECT_EQ(w->cmbCOMNumber->itemText(1), "COM 5");
        const QString connected = QString("Connected to LQT3355 on COM 2 (") + c.stored + ")";
        ASSERT_FALSE(view.status.empty());
        EXPECT_EQ(view.status.back(), connected);

        w->cmdSave->click();

        EXPECT_TRUE(Closed());
        EXPECT_EQ(messages.size(), 1u);  // only the detection's prompt
        EXPECT_EQ(Stored().ComPort, 2);
        EXPECT_EQ(Stored().ComSettings.Trimmed(), c.stored);
        EXPECT_EQ(gDetectedModel, "LQT3355");
        EXPECT_EQ(gCommPort->CommPort(), 2);
        EXPECT_EQ(gCommPort->Settings(), c.stored);
        EXPECT_EQ(view.status.back(), connected);
        SetConnectionView(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Save on a port where nothing can be reached: the status says why nothing
// is connected, naming the port.
TEST_F(ConfigureTest, SaveOnAPortWithoutADeviceSaysWhyNothingIsConnected) {
    struct Case {
        const char* what;
        const char* port;
        std::function<void()> prepare;
        QString status;
    } cases[] = {
        {"silent", "COM 5", [this] { devices[0]->SetSilent(true); },
         "Not Connected: no answer on COM 5"},
        {"unknown model", "COM 2", [this] { devices[1]->SetProfile(devsim::ProfileFor("XYZ123")); },
         "Not Connected: unknown device on COM 2"},
        // Listed when the window opened, gone by the time Save opens it.
        {"gone", "COM 2",
         [this] {
             devices.pop_back();
             ShadowAbsentPorts();
         },
         "Not Connected: COM 2 cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        RecordingConnectionView view;
        SetConnectionView(&view);
        KX_GEN_Configure* w = Open();
        Pick(w->cmbCOMNumber, c.port);
        c.prepare();

        w->cmdSave->click();

        EXPECT_TRUE(Closed());
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(gDetectedModel, "N/A");
        EXPECT_EQ(view.status, std::vector<QString>{c.status});
        SetConnectionView(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ConfigureTest, ACloseRequestDuringTheDetectionIsRefused) {
    // The detection runs on this window's stack: closing (and so deleting)
    // the window meanwhile must not happen.
    KX_GEN_Configure* w = Open();
    int requests = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (opened && !opened->isEnabled() && requests == 0) {
            ++requests;
            opened->close();
        }
    });
    closer.start(1);
    w->cmdAutoDetect->click();
    closer.stop();
    EXPECT_EQ(requests, 1);
    ASSERT_FALSE(opened.isNull());
    EXPECT_TRUE(opened->isVisible());
}

// Escape in an open drop-down list closes the list and leaves the window.
TEST_F(ConfigureTest, EscapeInAnOpenListClosesOnlyTheList) {
    KX_GEN_Configure* w = Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    w->activateWindow();
    w->cmbComSettings->showPopup();
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    // Through the window system, as a real key press comes (shortcuts first).
    ASSERT_NE(popup->windowHandle(), nullptr);
    QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(w->cmbComSettings->view()->isVisible());
    EXPECT_TRUE(w->isVisible());
    // With no list open Escape cancels the window (which may delete itself).
    QPointer<KX_GEN_Configure> guard(w);
    QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(!guard || !guard->isVisible());
}

// Every control, tool-bar buttons included, has an accessible name.
TEST_F(ConfigureTest, EveryControlHasAnAccessibleName) {
    platform::InstallAccessibleNames();
    KX_GEN_Configure* w = Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    int controls = 0;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(c) || qobject_cast<QLineEdit*>(c) ||
                             qobject_cast<QComboBox*>(c);
        if (!control || !c->isVisible()) continue;
        ++controls;
        EXPECT_FALSE(platform::AccessibleName(c).isEmpty()) << c->objectName().toStdString();
    }
    EXPECT_GT(controls, 10);
}

// A first start without a port detects the one device there is: its port and
// the rate that answered are saved at once, so the configuration window, which
// reads the settings file when it opens, shows them.
TEST_F(ConfigureTest, AfterDetectingOneDeviceTheWindowShowsItsPort) {
    devices.erase(devices.begin() + 1);  // only the KR6285 on COM 5 is left
    ShadowAbsentPorts();
    gSettings.ComPort = 0;
    ASSERT_TRUE(SaveSettings());
    DetectConnectedDevices(nullptr);
    ASSERT_EQ(gDetectedDevices.size(), 2u);
    gSettings.ComPort = 0;  // what is in memory does not matter: the file does
    KX_GEN_Configure* w = Open();
    EXPECT_EQ(w->cmbCOMNumber->currentText(), "COM 5");
    EXPECT_EQ(w->cmbComSettings->currentText(), "115200-N-8-1");
}

// With the program's font every caption fits its control: no button, box or
// label is narrower than the width its caption needs.
TEST_F(ConfigureTest, EveryCaptionFitsItsControl) {
    const QFont before = QApplication::font();
    QApplication::setFont(DesignFont());
    KX_GEN_Configure* w = Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    int captioned = 0;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (!c->isVisible() || c->window() != w) continue;
        auto* button = qobject_cast<QAbstractButton*>(c);
        auto* label = qobject_cast<QLabel*>(c);
        if (!(button && !button->text().isEmpty()) && !(label && !label->text().isEmpty()))
            continue;
        ++captioned;
        const int needed = c->sizeHint().width();
        EXPECT_LE(needed, c->width()) << c->objectName().toStdString();
        EXPECT_LE(c->geometry().right(), w->rect().right()) << c->objectName().toStdString();
    }
    // The port list still shows its longest entry.
    w->cmbCOMNumber->addItem(QStringLiteral("COM 100"));
    EXPECT_LE(w->cmbCOMNumber->sizeHint().width(), w->cmbCOMNumber->width());
    QApplication::setFont(before);
    EXPECT_GE(captioned, 13);
}

// The tool buttons show picture and caption the same way at rest and under
// the pointer: one picture size in both states, and the caption fits under
// the picture inside the tool bar.
TEST_F(ConfigureTest, ToolButtonsLookTheSameAtRestAndUnderThePointer) {
    const QFont before = QApplication::font();
    QApplication::setFont(DesignFont());
    KX_GEN_Configure* w = Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QToolBar* bar = w->tlbMenu;
    EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    int buttons = 0;
    for (QAction* action : bar->actions()) {
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        ++buttons;
        const QSize size = button->iconSize();
        EXPECT_EQ(size, bar->iconSize());
        EXPECT_EQ(action->icon().actualSize(size, QIcon::Active),
                  action->icon().actualSize(size, QIcon::Normal))
            << action->objectName().toStdString();
        EXPECT_LE(button->sizeHint().height(), bar->contentsRect().height())
            << action->objectName().toStdString();
        EXPECT_TRUE(button->autoRaise());
    }
    QApplication::setFont(before);
    EXPECT_EQ(buttons, 3);
}
