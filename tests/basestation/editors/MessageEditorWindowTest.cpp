/*
 * Drives the messages window's editors end to end against a simulated station. A test writes a
 * record file, points gSettings at it, opens the window for a model, shows and selects slots,
 * edits rows and clicks Save or Cancel. It then checks where the save went: the station's received
 * lines through Commands and stationSlots, the record in the file through Stored, and the texts of
 * the selected list row. Offline mode, the station's answers and the gSupports and gDetected
 * globals decide whether a save reaches the station, only the file, or is refused.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "EditorWindowFixture.h"
#include "StoredRecord.h"
#include "data/MessageFiles.h"
#include "data/RecordFile.h"
#include "data/Settings.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/clsSerialCommAPI.h"

namespace {

AlarmMessageRecord AlarmSlot(int slot) {
    // The CancelDeviceID of 222 must survive a save, while the Reserved83 of 5 must be reset; both
    // differ from anything the rows carry.
    AlarmMessageRecord r = NewAlarmMessage(slot);
    r.DeviceID = 4;
    r.Message.Set("OLD MESSAGE");
    r.CancelDeviceID = 222;
    r.Reserved83 = 5;
    r.Version.Set("V01");
    return r;
}

QString AlarmFile(const QString& folder, int count) {
    const QString path = folder + "/current.alm";
    for (int slot = 1; slot <= count; ++slot)
        EXPECT_TRUE(WriteRecordAt(path, slot, AlarmSlot(slot)));
    // The window loads the alarm file named in gSettings, so this must be set before Open.
    gSettings.AlarmFile.Set(path);
    return path;
}

}  // namespace

TEST_F(EditorWindowTest, AlarmSlotSavedOnlineThroughTheMessagesWindow) {
    Station("KR6285");
    const QString path = AlarmFile(Folder(), 5);
    Open("KR6285");
    window->chkOffLine->setChecked(false);
    ShowSlots(0, {"003", "004", "005"}, "004");
    KX_SettingsEditorWindow* editor = Edit();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->objectName(), "KX_PPM_MessagesAlarmAdd");
    EXPECT_EQ(editor->windowTitle(), "Alarm Inputs - Edit");
    EXPECT_EQ(editor->Rows().Count(), 9);
    // The editor opens with I2 selected and shows in I1 the slot selected in the list.
    EXPECT_EQ(editor->Rows().SelectedKey(), "I2");
    EXPECT_EQ(editor->Rows().Value("I1"), "004");
    // The messages window stays disabled while its editor is open.
    EXPECT_FALSE(window->isEnabled());

    Apply(editor, "I3", "7");
    // Applying I3 normalises the value the way ValidateAlarmText does, so 7 becomes 007.
    EXPECT_EQ(editor->Rows().Value("I3"), "007");
    Apply(editor, "I4", "EVACUATE");
    Apply(editor, "I7", "Yes");
    Apply(editor, "I8", "10 Sec.");
    editor->editor->SelectRow(editor->Rows().IndexOf("I2"));
    editor->txtSettingsOptionsValue->setText("typed, not applied");  // Save takes it
    editor->cmdSave->click();

    ASSERT_FALSE(Commands().empty());
    const std::string line = Commands().back();
    EXPECT_EQ(line.size(), 68u);
    // stationSlots->Written("Z", 4) holds slot 4 without its leading command letter, hence the
    // comparison with substr(1).
    EXPECT_EQ(stationSlots->Written("Z", 4), line.substr(1));
    const AlarmMessageRecord r = Stored<AlarmMessageRecord>(path, 4);
    EXPECT_EQ(r.DeviceID, 7);
    EXPECT_EQ(r.Message.Trimmed(), "EVACUATE");
    EXPECT_TRUE(r.SendCancel);
    EXPECT_EQ(r.ActivationDelay, 10);
    EXPECT_EQ(r.CancelDeviceID, 222);
    // The stored CancelDeviceID stays 222 because no row carries it, while Reserved83 drops from 5
    // to 0.
    EXPECT_EQ(r.Reserved83, 0);
    EXPECT_EQ(r.Description.Trimmed(), "typed, not applied");
    QTreeWidgetItem* row = window->lvwMessages[0]->currentItem();
    EXPECT_EQ(row->text(0), "004");
    EXPECT_EQ(row->text(2), "007");
    EXPECT_EQ(row->text(3), "EVACUATE");
    EXPECT_EQ(row->text(5), "Yes");
    EXPECT_EQ(row->text(6), "10 Sec.");
    // An online save writes the slot straight to the station, so no upload is left pending.
    EXPECT_FALSE(window->mDeviceUploadRequired);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(EditorWindowTest, OfflineUnsupportedAndRefusedStations) {
    const QString path = AlarmFile(Folder(), 5);
    // Offline with alarm slots known: file written, upload due, no port opened.
    gSupportsAlarm = true;
    Open("KR6285");
    window->chkOffLine->setChecked(true);
    ShowSlots(0, {"001", "002"}, "002");
    KX_SettingsEditorWindow* editor = Edit();
    ASSERT_NE(editor, nullptr);
    Apply(editor, "I4", "OFFLINE TEXT");
    editor->cmdSave->click();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(window->mDeviceUploadRequired);
    EXPECT_EQ(Stored<AlarmMessageRecord>(path, 2).Message.Trimmed(), "OFFLINE TEXT");
    EXPECT_FALSE(gCommPort->PortOpen());

    // Online, a station without alarm slots: the message, the file only.
    window->mDeviceUploadRequired = false;
    window->chkOffLine->setChecked(false);
    devsim::DeviceSimulator& sim = Station("KR6285");
    devsim::ModelProfile profile = sim.Profile();
    // Answering "000" to the Z000? query makes the station report no alarm slots. The save then
    // keeps the file change but sends nothing.
    profile.queries["Z000?"] = "000";
    sim.SetProfile(profile);
    editor = Edit();
    ASSERT_NE(editor, nullptr);
    Apply(editor, "I4", "NO SLOTS");
    editor->cmdSave->click();
    EXPECT_EQ(MessageTexts().value(0),
              "Alarm Inputs option is not supported by the KR6285. \r\nThe KR6285 will not be "
              "updated.");
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(window->mDeviceUploadRequired);
    EXPECT_EQ(Stored<AlarmMessageRecord>(path, 2).Message.Trimmed(), "NO SLOTS");
    // Any 68-character line would be an alarm slot write, so none may appear in the transcript.
    for (const std::string& line : Commands()) EXPECT_NE(line.size(), 68u);  // no slot write

    // A station the window does not accept: nothing written, the editor stays.
    messages.clear();
    // With only the KR6255 accepted, the detected KR6285 is refused. The file keeps the earlier NO
    // SLOTS text and the editor stays open until Cancel.
    gSupportedDevices = {AcceptedDevice("KR6255", 3.20)};
    profile.queries["Z000?"] = "024";
    sim.SetProfile(profile);
    editor = Edit();
    ASSERT_NE(editor, nullptr);
    Apply(editor, "I4", "REFUSED");
    editor->cmdSave->click();
    EXPECT_TRUE(MessageTexts().value(0).startsWith("Detected device (KR6285"));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(Stored<AlarmMessageRecord>(path, 2).Message.Trimmed(), "NO SLOTS");
    editor->cmdCancel->click();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(EditorWindowTest, MissingFileOnlyCancelCloses) {
    Open("KR6285");
    // The file is named only after the window has loaded, and it does not exist.
    gSettings.AlarmFile.Set(Folder() + "/none.alm");  // gone after the window loaded
    ShowSlots(0, {"001"}, "001");
    KX_SettingsEditorWindow* editor = Edit();
    ASSERT_NE(editor, nullptr);
    // With no file there is no selected row, so Save asks for a value and moves the selection to
    // the read-only I1. It creates no file.
    EXPECT_EQ(editor->Rows().Selected(), -1);
    editor->cmdSave->click();
    EXPECT_EQ(MessageTexts().value(0), "Please select applicable value.");
    EXPECT_EQ(editor->Rows().SelectedKey(), "I1");
    EXPECT_TRUE(editor->txtSettingsOptionsValue->isReadOnly());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(data::FileExists(Folder() + "/none.alm"));
}

TEST_F(EditorWindowTest, PabxAndFastKeyRewriteTheirTwoCells) {
    Station("KR6285");
    const QString pabx = Folder() + "/p.pbx";
    const QString fastKey = Folder() + "/k.fsk";
    for (int slot = 1; slot <= 3; ++slot) {
        MessageTextRecord r;
        r.No = int16_t(slot);
        r.Message.Set("OLD");
        // Reserved57 is filled with 'z' so that the save shows it rewritten as 43 NULs.
        r.Reserved57.SetRaw(QByteArray(43, 'z'));
        EXPECT_TRUE(WriteRecordAt(pabx, slot, r));
        EXPECT_TRUE(WriteRecordAt(fastKey, slot, r));
    }
    gSettings.PabxFile.Set(pabx);
    gSettings.FastKeyFile.Set(fastKey);
    Open("KR6285");
    window->chkOffLine->setChecked(false);

    const struct {
        int page;
        const char* caption;
        const char* letter;
        int messageColumn;
        QString path;
    } cases[] = {{1, "PABX Messages - Edit", "C", 2, pabx},
                 {2, "Fast Key Messages - Edit", "K", 3, fastKey}};
    for (const auto& c : cases) {
        ShowSlots(c.page, {"01", "02", "03"}, "02");
        // Column 2 is overwritten to see which cells a save rewrites. On the fast-key page the
        // message sits in column 3, so "key cell" survives. On the PABX page column 2 is the
        // message column and is rewritten.
        window->lvwMessages[c.page]->currentItem()->setText(2, "key cell");
        KX_SettingsEditorWindow* editor = Edit();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->windowTitle(), c.caption);
        Apply(editor, "I2", " Lobby");
        Apply(editor, "I3", "  CALL LOBBY  ");
        EXPECT_EQ(editor->Rows().SelectedKey(), "I3");  // the last row keeps the selection
        editor->cmdSave->click();
        EXPECT_FALSE(editor->isVisible()) << c.caption;
        // The line is the page's letter, the slot "02", the trimmed message padded to 30 and "W".
        EXPECT_EQ(Commands().back(), std::string(c.letter) + "02" +
                                         QString("CALL LOBBY").leftJustified(30).toStdString() +
                                         "W");
        const MessageTextRecord r = Stored<MessageTextRecord>(c.path, 2);
        EXPECT_EQ(r.Description.Text(), QString(" Lobby").leftJustified(25));
        EXPECT_EQ(r.Message.Trimmed(), "CALL LOBBY");
        EXPECT_EQ(r.Reserved57.Raw(), QByteArray(43, '\0'));
        QTreeWidgetItem* row = window->lvwMessages[c.page]->currentItem();
        // The row shows the description trimmed, although the file keeps " Lobby" with its leading
        // space.
        EXPECT_EQ(row->text(1), "Lobby");
        EXPECT_EQ(row->text(c.messageColumn), "CALL LOBBY");
        if (c.page == 2) {
            EXPECT_EQ(row->text(2), "key cell");
        }
    }
}

TEST_F(EditorWindowTest, FreeTextOfflineWithAndWithoutTheTable) {
    const QString path = Folder() + "/f.ftx";
    FreeTextMessageRecord r;
    r.No = 7;
    r.DeviceID = 12;
    EXPECT_TRUE(WriteRecordAt(path, 7, r));
    gSettings.FreeTextFile.Set(path);
    Open("KR6285");
    window->chkOffLine->setChecked(true);
    // The file and the row are saved either way; only the upload flag follows gSupportsFreeText.
    for (const bool supported : {true, false}) {
        gSupportsFreeText = supported;
        window->mDeviceUploadRequired = false;
        ShowSlots(3, {"07"}, "07");
        KX_SettingsEditorWindow* editor = Edit();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->windowTitle(), "Freetext Messages - Edit");
        Apply(editor, "I4", "  FIRE");
        Apply(editor, "I6", "Yes");
        editor->cmdSave->click();
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(window->mDeviceUploadRequired, supported);
        const FreeTextMessageRecord stored = Stored<FreeTextMessageRecord>(path, 7);
        EXPECT_EQ(stored.Keyword.Text(), QString("  FIRE").leftJustified(30));
        EXPECT_TRUE(stored.ReplaceKeyword);
        QTreeWidgetItem* row = window->lvwMessages[3]->currentItem();
        // DeviceID 12 appears in the row as three digits.
        EXPECT_EQ(row->text(2), "012");
        EXPECT_EQ(row->text(3), "FIRE");
        EXPECT_EQ(row->text(5), "Yes");
    }
}

TEST_F(EditorWindowTest, WirelessCancelCallConvertedOnAFirstConnection) {
    Station("KR6285", "1.18");
    const QString path = Folder() + "/w.wir";
    for (int slot = 1; slot <= 5; ++slot) {
        WirelessMessageRecord r = NewWirelessMessage(slot);
        if (slot == 5) {
            r.Code = 1234567;
            r.CallType = 1;  // Cancel
            r.DeviceID = 12;
            r.Message.Set("NURSE CALL");
        }
        EXPECT_TRUE(WriteRecordAt(path, slot, r));
    }
    Open("KR6285");
    gSettings.WirelessFile.Set(path);
    // Nothing identified before this Save (the station came after the window).
    gDetectedModel = kNoDeviceModel;
    gDetectedVersion = 0;
    window->chkOffLine->setChecked(false);
    ShowSlots(4, {"004", "005"}, "005");
    KX_SettingsEditorWindow* editor = Edit();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), "Wireless Buttons - Edit");
    EXPECT_EQ(editor->Rows().Value("I4"), "Cancel");
    editor->cmdSave->click();
    EXPECT_FALSE(editor->isVisible()) << MessageTexts().join("|").toStdString();
    const std::string line = Commands().back();
    EXPECT_EQ(line.size(), 82u);
    // The stored NURSE CALL text goes out from offset 34 as the cancel message, padded to 30 and
    // followed by "Y", matching the SendCancel the saved record then has.
    EXPECT_EQ(line.substr(34, 31), QString("NURSE CALL").leftJustified(30).toStdString() + "Y");
    const WirelessMessageRecord r = Stored<WirelessMessageRecord>(path, 5);
    // The Cancel call type 1 is stored as 3, the message moves to the cancel side and Message is
    // left blank. The row therefore shows an empty column 5 and NURSE CALL in column 6.
    EXPECT_EQ(r.CallType, 3);
    EXPECT_TRUE(r.SendCancel);
    EXPECT_TRUE(r.Message.IsBlank());
    QTreeWidgetItem* row = window->lvwMessages[4]->currentItem();
    EXPECT_EQ(row->text(3), "Button 1");
    EXPECT_EQ(row->text(5), "");
    EXPECT_EQ(row->text(6), "NURSE CALL");
    EXPECT_EQ(row->text(7), "Yes");

    // Now the station is known: the same call type is refused by the model check.
    ShowSlots(4, {"004", "005"}, "004");
    editor = Edit();
    ASSERT_NE(editor, nullptr);
    messages.clear();
    Apply(editor, "I4", "Cancel");
    editor->cmdSave->click();
    // Now that the station is identified, choosing Cancel is refused, the editor stays open and I4
    // stays selected.
    EXPECT_EQ(MessageTexts().value(0),
              "Selected setting is not applicable to detected model and version.\r\n"
              "Please use 08 - Send Cancel and 07 - Cancel Message .");
    EXPECT_EQ(editor->Rows().SelectedKey(), "I4");
    EXPECT_TRUE(editor->isVisible());
}
