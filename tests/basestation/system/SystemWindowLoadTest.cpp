/*
 * Loads the system window in devices or events mode from table files written by the fixture, then
 * checks what the member list, tabs, toolbar and station fields show. Each test picks a model with
 * Select and, where a station should answer, puts the simulator on COM 1 with Station; setting the
 * port to 60, where nothing listens, makes the station silent. Open waits for the load and its
 * connection, while the missing and unreadable file tests build the window without showing it, so
 * their checks see only what the constructor did. Fault hooks from data are set around a single
 * load and cleared right after it.
 */
#include <QComboBox>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QToolBar>

#include "basestation/events/EventSettingsPanel.h"

#include "basestation/system/SystemWindowTest.h"
#include "core/AdminPassword.h"
#include "data/FileLayer.h"
#include "platform/AccessibleNames.h"
#include "platform/Twips.h"
#include "support/UnnamedControls.h"

namespace {
// Adds no members; every test relies on SystemWindowTest's helpers and its window pointer.
class SystemWindowLoadTest : public SystemWindowTest {};
}  // namespace

TEST_F(SystemWindowLoadTest, DevicesModeListsTheRecordsInUse) {
    Station("KR6285");
    Select("KR6285");
    // Written to the file but marked not in use, so ID 3 must not appear in the list below.
    DeviceRecord unused = DeviceRow(3, "Gone", "1", 3);
    unused.InUse = false;
    // IDs 7, 1 and 950 are given out of order; the list still comes out in ID order 001, 007, 950.
    const QString path =
        WriteDevices({DeviceRow(7, "Kitchen", "3", 70), DeviceRow(1, "  Front  ", "0", 1234567),
                      DeviceRow(950, "All Staff", "1", 950, true), unused});
    Open();
    QTreeWidget* list = window->lvwMembers;
    ASSERT_EQ(list->columnCount(), 5);
    EXPECT_EQ(list->headerItem()->text(1), "Device ID");
    EXPECT_EQ(list->headerItem()->text(4), "Capcode");
    // The third column is hidden from the user, but its texts are still checked below.
    EXPECT_TRUE(list->header()->isSectionHidden(2));
    EXPECT_EQ(Column(1), (QStringList{"001", "007", "950"}));
    // The description "  Front  " is shown trimmed, and IDs are zero-padded to three digits, so 1
    // becomes 001.
    EXPECT_EQ(Column(0), (QStringList{"Front", "Kitchen", "All Staff"}));
    EXPECT_EQ(Column(2), (QStringList{"2", "4", "3"}));
    EXPECT_EQ(Column(3), (QStringList{"AlphaNumeric", "Voice", "Numeric"}));
    // Codes are padded to seven digits: 70 becomes 0000070, while 1234567 already fills all seven.
    EXPECT_EQ(Column(4), (QStringList{"1234567", "0000070", "0000950"}));
    // Row 2 is device 950, written with the group flag, and is dark red in all five columns; the
    // ordinary row 0 is blue.
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(list->topLevelItem(0)->foreground(c).color(), QColor(0, 0, 255));
        EXPECT_EQ(list->topLevelItem(2)->foreground(c).color(), QColor(192, 0, 0));
    }
    EXPECT_FALSE(list->topLevelItem(0)->icon(0).isNull());
    // The table keeps every slot of the file, in use or not, not just the three listed rows.
    EXPECT_EQ(gDeviceTable.size(), size_t(kDeviceSlots));
    EXPECT_EQ(window->txtFileName->text(), path);
    EXPECT_TRUE(window->txtFileName->isVisible());
    EXPECT_EQ(window->tabMessages->tabText(0), "Syste&m Devices && Activation");
    EXPECT_TRUE(window->fraDeviceSettings->isVisible());
    EXPECT_FALSE(window->fraEventsSettings->isVisible());
    EXPECT_FALSE(window->cmdGlobalCodeUpdate->isVisible());
    EXPECT_EQ(window->cmdSendPage->text(), "Send");
    EXPECT_EQ(window->HelpContext(), 201110);
    EXPECT_EQ(window->cmbSearchIn->itemText(1), "Device Description");
    EXPECT_EQ(window->cmbDisplaySlot->currentIndex(), 0);
    EXPECT_FALSE(window->chkOffLine->isChecked());
    EXPECT_EQ(window->windowTitle(), "Base Stations & Consoles");
    EXPECT_EQ(platform::AccessibleName(window->cmdClose), "Close");

    // The connection at load fills the station fields.
    EXPECT_EQ(window->txtDevice->text(), "KR6285");
    EXPECT_EQ(window->txtVersion->text(), "1.000");
    EXPECT_EQ(window->txtSerialNumber->text(), "00012345");
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->cmdClose->isEnabled());
}

TEST_F(SystemWindowLoadTest, OneRowDeviceListHasNoSelectionAndPartialRecordIsNotRead) {
    Select("KR6285");
    gSettings.ComPort = 60;  // nothing there
    // Only three slots are written, so the table size below shows exactly what was read.
    const QString path = WriteDevices({DeviceRow(2, "Only", "1", 2)}, 3);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    DeviceRecord extra = DeviceRow(4, "Partial", "1", 4);
    // Appends just the first 100 bytes of a fourth record; the loader must stop at the last whole
    // record, leaving 3 entries.
    file.write(EncodeRecord(extra).left(100));
    file.close();
    Open();
    EXPECT_EQ(Column(1), QStringList{"002"});
    // With a single row, nothing is selected after the load.
    EXPECT_TRUE(window->lvwMembers->selectedItems().isEmpty());
    EXPECT_EQ(gDeviceTable.size(), 3u);
    // Nothing on the port: one refusal, three "N/A", the list still filled.
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(window->txtDevice->text(), "N/A");
    EXPECT_EQ(window->txtVersion->text(), "N/A");
    EXPECT_EQ(window->txtSerialNumber->text(), "N/A");
}

TEST_F(SystemWindowLoadTest, EventsModeShowsEventsAndItsOwnControls) {
    Station("KR6235");
    Select("KR6235");
    WriteEvents({EventRow(4, "Board", 4, 44, "Hello hall"), EventRow(2, "Bell", 2, 2),
                 EventRow(9, "Group", 12, 9), EventRow(11, "Media", 11, 11)});
    Open();
    // KR6235 loads the event file instead; rows are again in ID order, and the hidden third column
    // is empty for events.
    EXPECT_EQ(Column(1), (QStringList{"002", "004", "009", "011"}));
    EXPECT_EQ(Column(3), (QStringList{"Stored Tone/Voice/Alert", "Message Board",
                                      "Sequential Group", "Multimedia"}));
    EXPECT_EQ(Column(2), (QStringList{"", "", "", ""}));
    // Event types 12 and 11 show red and type 2 shows blue.
    EXPECT_EQ(window->lvwMembers->topLevelItem(2)->foreground(0).color(), QColor(192, 0, 0));
    EXPECT_EQ(window->lvwMembers->topLevelItem(3)->foreground(0).color(), QColor(192, 0, 0));
    EXPECT_EQ(window->lvwMembers->topLevelItem(0)->foreground(0).color(), QColor(0, 0, 255));
    EXPECT_EQ(window->lvwMembers->headerItem()->text(4), "Code");
    EXPECT_EQ(window->tabMessages->tabText(0), "Syste&m Events && Activation");
    EXPECT_TRUE(window->fraEventsSettings->isVisible());
    EXPECT_FALSE(window->fraDeviceSettings->isVisible());
    EXPECT_TRUE(window->cmdGlobalCodeUpdate->isVisible());
    EXPECT_TRUE(window->cmdCopyEventCommand->isVisible());
    EXPECT_FALSE(window->cmdLastPage->isVisible());
    EXPECT_EQ(window->cmdSendPage->text(), "Activate Event");
    EXPECT_EQ(window->HelpContext(), 201130);
    EXPECT_EQ(window->txtDevice->text(), "KR6235");

    // The settings panel shows the first event; a row picked in the list loads its message.
    ASSERT_TRUE(window->EventPanel());
    EXPECT_GT(window->EventPanel()->lvwSettingsOptions->topLevelItemCount(), 0);
    // The first row, event 2, is selected after the load; SelectMemberRow takes an ID, since 4 is
    // the event holding "Hello hall" and there is no row index 4 among four rows.
    EXPECT_EQ(window->SelectedMemberId(), 2);
    window->SelectMemberRow(4);
    window->LoadSelectedEvent();
    EXPECT_EQ(window->txtMessage->toPlainText(), "Hello hall");
}

TEST_F(SystemWindowLoadTest, MissingFileGivesAnEmptyListAndOneEventOfTypeTwo) {
    Select("KR6285");
    gSettings.ComPort = 60;
    gSettings.DeviceFile.Set(FilePath("missing.dev"));
    gEventTable.assign(5, EventRow(1, "x", 4, 1));
    gDeviceTable.assign(2, DeviceRow(1, "kept", "1", 1));
    // The window is constructed but not opened, so these checks see only the constructor's work.
    window = new KX_PPM_MainSystem();
    // Before the window is shown: the file name is back at once.
    EXPECT_EQ(window->txtFileName->text(), FilePath("missing.dev"));
    EXPECT_FALSE(window->lblInfo->isVisibleTo(window));
    EXPECT_TRUE(window->txtFileName->isVisibleTo(window));
    EXPECT_EQ(window->lvwMembers->topLevelItemCount(), 0);
    // A missing device file leaves the event table with a single record of type 2, while the
    // device table keeps its two entries.
    ASSERT_EQ(gEventTable.size(), 1u);
    EXPECT_EQ(gEventTable[0].EventType, 2);
    EXPECT_EQ(gDeviceTable.size(), 2u);
}

TEST_F(SystemWindowLoadTest, UnreadableFileShowsTheAccessMessage) {
    Select("KR6285");
    gSettings.ComPort = 60;
    const QString path = WriteDevices({DeviceRow(2, "Only", "1", 2)});
    // EACCES is returned only at the Open step for this one path, so any other file the
    // constructor touches opens normally.
    data::SetFileFaultForTests([path](data::FileStep step, const QString& p) {
        return step == data::FileStep::Open && p == path ? EACCES : 0;
    });
    window = new KX_PPM_MainSystem();
    // Cleared right after construction so the fault cannot reach later file steps.
    data::SetFileFaultForTests(nullptr);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Please confirm the file " + path +
                  " exists and that you have the appropriate access permissions.");
    EXPECT_EQ(messages[0].icon, 16);
    EXPECT_EQ(window->lvwMembers->topLevelItemCount(), 0);

    // Other errors show nothing.
    messages.clear();
    // An EIO at the Read step gives no message, unlike EACCES at Open.
    data::SetFileFaultForTests([path](data::FileStep step, const QString& p) {
        return step == data::FileStep::Read && p == path ? EIO : 0;
    });
    window->LoadTableFile();
    data::SetFileFaultForTests(nullptr);
    EXPECT_TRUE(messages.empty());
}

TEST_F(SystemWindowLoadTest, SearchAndSorting) {
    Select("KR6285");
    gSettings.ComPort = 60;
    WriteDevices({DeviceRow(1, "Front Desk", "0", 5551000), DeviceRow(12, "kitchen", "3", 120),
                  DeviceRow(25, "Kiosk", "1", 250), DeviceRow(100, "Lobby", "2", 1001)});
    Open();
    struct Case {
        int searchIn;
        QString text;
        QString foundId;  // "" : nothing selected
    };
    // Search index 0 matches the start of any column and index 1 only the description, both
    // ignoring case; the first match in list order (001, 012, 025, 100) is selected. For "01", row
    // 001 fails because "001" starts with "00", so 012 is picked.
    const std::vector<Case> cases = {
        {0, "01", "012"},                    // the first row with a column beginning so
        {0, "100", "100"},                   // ID column
        {0, "555", "001"},                   // code column
        {0, "voi", "012"},                   // type column, case-blind
        {0, "9", ""},                        // nothing
        {1, "KI", "012"},                    // description, case-blind
        {1, "kio", "025"}, {1, "desk", ""},  // descriptions are matched from their start
    };
    for (const Case& c : cases) {
        window->cmbSearchIn->setCurrentIndex(c.searchIn);
        window->txtSearch->setText(c.text);
        // Setting the text alone runs the search; no button is pressed.
        const QList<QTreeWidgetItem*> selected = window->lvwMembers->selectedItems();
        if (c.foundId.isEmpty()) {
            EXPECT_TRUE(selected.isEmpty()) << c.text.toStdString();
        } else {
            ASSERT_EQ(selected.size(), 1) << c.text.toStdString();
            EXPECT_EQ(selected[0]->text(1), c.foundId) << c.text.toStdString();
        }
    }

    // The first click sorts descending, each further click reverses, whatever the column.
    QHeaderView* header = window->lvwMembers->header();
    // The order flips on every click, not per column: the first click, on IDs, gives descending,
    // so the next click, on column 0, gives ascending.
    emit header->sectionClicked(1);
    EXPECT_EQ(Column(1), (QStringList{"100", "025", "012", "001"}));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    emit header->sectionClicked(0);
    // The comparison is case-sensitive, so "kitchen" sorts after "Lobby" and "Front Desk" comes
    // first.
    EXPECT_EQ(Column(0), (QStringList{"Front Desk", "Kiosk", "Lobby", "kitchen"}));
    EXPECT_EQ(header->sortIndicatorSection(), 0);
    emit header->sectionClicked(0);
    EXPECT_EQ(Column(0), (QStringList{"kitchen", "Lobby", "Kiosk", "Front Desk"}));
}

TEST_F(SystemWindowLoadTest, PagesSwitchHelpContextAndTransferCommands) {
    Select("KR6255");
    gSettings.ComPort = 60;
    WriteDevices({});
    Open();
    // On KR6255, Custom Alerts is disabled as a button and hidden as a toolbar action.
    EXPECT_FALSE(window->cmdCustomAlerts->isEnabled());
    QAction* alerts = window->tlbMenu->findChild<QAction*>("cmdCustomAlerts");
    ASSERT_TRUE(alerts);
    EXPECT_FALSE(alerts->isVisible());
    // Page 1 has its own help context and turns Upload and Download off; going back to page 0
    // restores the help context and leaves Save As on, as both button and action.
    window->tabMessages->setCurrentIndex(1);
    EXPECT_EQ(window->HelpContext(), 201120);
    EXPECT_FALSE(window->cmdUpload->isEnabled());
    EXPECT_FALSE(window->tlbMenu->findChild<QAction*>("cmdDownload")->isEnabled());
    window->tabMessages->setCurrentIndex(0);
    EXPECT_EQ(window->HelpContext(), 201110);
    EXPECT_TRUE(window->cmdSaveAs->isEnabled());
    EXPECT_TRUE(window->tlbMenu->findChild<QAction*>("cmdSaveAs")->isEnabled());
}

TEST_F(SystemWindowLoadTest, ToolBarTipsNameTheDetectedModel) {
    Station("KR6285");
    Select("KR6285");
    WriteDevices({});
    gDetectedModel = "KR6285";
    Open();
    // The tips are built from gDetectedModel, which is set before Open.
    EXPECT_EQ(window->tlbMenu->findChild<QAction*>("cmdUpload")->toolTip(), "Upload to KR6285");
    EXPECT_EQ(window->tlbMenu->findChild<QAction*>("cmdDownload")->toolTip(),
              "Download from KR6285");
    EXPECT_FALSE(window->tlbMenu->findChild<QAction*>("cmdEdit")->isVisible());
    EXPECT_TRUE(window->tlbMenu->findChild<QAction*>("cmdActivations"));
}

TEST_F(SystemWindowLoadTest, EveryVisibleControlHasAnAccessibleNameInBothModes) {
    for (const char* model : {"KR6285", "KR6255", "KR6235"}) {
        SCOPED_TRACE(model);
        // Each model gets fresh files and a fresh window, and every tab page is visited so that
        // the controls on each page are shown and checked.
        Station(model);
        Select(QString::fromLatin1(model));
        WriteDevices({DeviceRow(1, "Front", "0", 1)});
        WriteEvents({EventRow(4, "Board", 4, 44, "Hello hall"), EventRow(2, "Bell", 2, 2)});
        Open();
        for (int page = 0; page < window->tabMessages->count(); ++page) {
            window->tabMessages->setCurrentIndex(page);
            EXPECT_EQ(UnnamedControls(window), QStringList()) << "page " << page;
        }
        // The window is deleted here and pending events are pumped, so the next model starts
        // without it; the QPointer then reads null, and TearDown skips the last one.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        delete window.data();
        platform::PumpPendingEvents();
    }
}

TEST_F(SystemWindowLoadTest, EventsModeTabGoesFromTheListThroughThePanelToTheMessage) {
    Station("KR6235");
    Select("KR6235");
    WriteEvents({EventRow(2, "Bell", 2, 2)});
    Open();
    // The next control Tab reaches from `from`.
    const auto next = [this](QWidget* from) {
        QWidget* w = from->nextInFocusChain();
        while (w != from &&
               !(w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)))
            w = w->nextInFocusChain();
        return w;
    };
    QWidget* w = next(window->lvwMembers);
    EXPECT_EQ(w->objectName(), "lvwSettingsOptions");
    // Up to five steps through the panel's controls are allowed before the Apply button must be
    // reached.
    for (int i = 0; i < 5 && w->objectName() != "cmdApplySettingsOptions"; ++i) w = next(w);
    EXPECT_EQ(w->objectName(), "cmdApplySettingsOptions");
    EXPECT_EQ(next(w), window->txtMessage);
}

// The settings panel's widest list, "Pre-Programmed Alert", is 3100 twips
// wide, so its entries read whole; "Apply && Next" stays clear of it, inside
// the frame.
TEST_F(SystemWindowLoadTest, EventsModePanelShowsTheAlertListWhole) {
    Station("KR6235");
    Select("KR6235");
    WriteEvents({EventRow(2, "Bell", 2, 2)});
    Open();
    // Shown so the widget geometry and the style rects are real.
    window->show();
    EventSettingsPanel* panel = window->EventPanel();
    ASSERT_TRUE(panel);
    // Selects row I3 and opens its editor, so the option combo is placed and filled.
    ASSERT_TRUE(panel->Rows().SelectKey(QStringLiteral("I3")));
    panel->editor->ShowOptionEditor(panel->lvwSettingsOptions, true);
    QComboBox* combo = panel->editor->cmbSettingsOptionsValue;
    ASSERT_TRUE(combo->isVisibleTo(window));
    EXPECT_EQ(combo->width(), platform::TwipsToPixels(3100));
    const int index = combo->findText(QStringLiteral("Embedded 1 - Single Tone"));
    ASSERT_GE(index, 0);
    // The entry's width is compared with the edit field the style leaves inside the combo, not
    // with the combo's full width.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const QRect text = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, combo);
    EXPECT_LE(combo->fontMetrics().horizontalAdvance(combo->itemText(index)), text.width());
    QPushButton* apply = panel->editor->cmdApplySettingsOptions;
    // Apply must not overlap the combo, and both must lie inside the events settings frame.
    EXPECT_FALSE(apply->geometry().intersects(combo->geometry()));
    const QRect frame = window->fraEventsSettings->rect();
    EXPECT_TRUE(frame.contains(combo->geometry()));
    EXPECT_TRUE(frame.contains(apply->geometry()));
}
