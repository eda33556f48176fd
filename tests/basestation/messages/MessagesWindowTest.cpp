/*
 * Checks the messages window's layout and behaviour model by model. The kModelCases table drives
 * checks of visible pages, caption, toolbar buttons, help context and the alarm page's column
 * captions and widths. The remaining tests cover page changes and closing with an upload pending,
 * keys, login gating, child editors owned by the window, slot proposals, sorting, the details
 * toggle and setting the clock on a station. Replies to message boxes are queued in advance with
 * Answer and consumed in order; the shown boxes are read back from messages.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "MessagesFixture.h"
#include "basestation/messages/MessagesWindows.h"
#include "platform/TaskWindow.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "shell/TaskWindowFactory.h"

namespace {

// Expected layout for one model: pages holds the tab indexes that must be visible, firstPage the
// page selected on opening, and zeroWidthAlarmColumns the alarm-page columns that exist but have
// width zero.
struct ModelCase {
    const char* model;
    std::vector<int> pages;
    const char* caption;
    bool alertsShown;
    bool manualShown;
    bool setDateShown;
    int firstPage;
    int helpContext;
    QStringList alarmColumns;  // empty: page 0 has none
    std::vector<int> zeroWidthAlarmColumns;
};

// The KR6155 has no page 0, so it opens on page 1 with no alarm columns. The KR6235's last two
// alarm captions are empty and both are zero-width.
const ModelCase kModelCases[] = {
    {"KR6285",
     {0, 1, 2, 3, 4, 5},
     "Pre-Programmed Activations & Messages",
     true,
     true,
     false,
     0,
     201210,
     {"No.", "Description", "Device ID", "Message", "Cancel Message", "Send Cancel",
      "Activation Delay", "Repeat Time", "Activiation Plan"},
     {8}},
    {"KR6255",
     {0, 1, 2, 3, 4, 5},
     "Pre-Programmed Activations & Messages",
     true,
     true,
     false,
     0,
     201210,
     {"No.", "Description", "Device ID", "Message", "Cancel Message", "Send Cancel",
      "Activation Delay", "Repeat Time", "Activiation Plan"},
     {8}},
    {"KR6155",
     {1, 3, 4, 5},
     "Pre-Programmed Activations & Messages",
     true,
     true,
     false,
     1,
     201220,
     {},
     {}},
    {"KR6235",
     {0, 4},
     "Pre-Programmed Activations",
     true,
     false,
     false,
     0,
     201210,
     {"No.", "Description", "On Event", "Off Event", "Activation Delay", "Repeats",
      "Activiation Plan", "", ""},
     {7, 8}},
    {"KR8285",
     {0},
     "Pre-Programmed Messages",
     false,
     false,
     true,
     0,
     201210,
     {"No.", "Description", "Device ID", "Message", "Cancel Device ID", "Cancel Message",
      "Activiation Delay", "Repeat Time", "Activiation Plan"},
     {8}},
};

QStringList HeaderTexts(QTreeWidget* list) {
    QStringList texts;
    // Collects every header caption in column order, so comparing with alarmColumns checks the
    // count and the order too.
    for (int c = 0; c < list->columnCount(); ++c) texts << list->headerItem()->text(c);
    return texts;
}

}  // namespace

TEST_F(MessagesTest, EachModelShowsItsPagesButtonsAndColumns) {
    for (const ModelCase& c : kModelCases) {
        SCOPED_TRACE(c.model);
        KX_PPM_MainMessages* w = Open(QString::fromLatin1(c.model));
        for (int page = 0; page < kMessagePageCount; ++page) {
            // A page must be visible exactly when it is listed: for the KR6235 ({0, 4}) pages 1,
            // 2, 3 and 5 must be hidden.
            const bool shown = std::find(c.pages.begin(), c.pages.end(), page) != c.pages.end();
            EXPECT_EQ(w->tabMessages->isTabVisible(page), shown) << "page " << page;
        }
        EXPECT_EQ(w->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(w->ToolButton("cmdCustomAlerts")->isVisible(), c.alertsShown);
        // The custom-alerts button must be enabled as well as shown, not just hidden on models
        // without alerts.
        EXPECT_EQ(w->cmdCustomAlerts->isEnabled(), c.alertsShown);
        EXPECT_EQ(w->ToolButton("cmdManualTone")->isVisible(), c.manualShown);
        // isVisibleTo(pages[0]) tests the button relative to page 0, so the check works even when
        // page 0 is not the current tab.
        EXPECT_EQ(w->cmdSetDateTime->isVisibleTo(w->pages[0]), c.setDateShown);
        EXPECT_EQ(w->CurrentPage(), c.firstPage);
        EXPECT_EQ(w->tabMessages->currentIndex(), c.firstPage);
        EXPECT_EQ(w->HelpContext(), c.helpContext);
        EXPECT_EQ(w->ToolButton("cmdUpload")->toolTip(), QStringLiteral("Upload to ") + c.model);
        EXPECT_EQ(w->ToolButton("cmdDownload")->toolTip(),
                  QStringLiteral("Download from ") + c.model);

        QTreeWidget* alarm = w->lvwMessages[kAlarmPage];
        if (c.alarmColumns.isEmpty()) {
            // With no alarm page the list must never have had its columns added, which the window
            // records in this property.
            EXPECT_FALSE(alarm->property("orbekListColumnsAdded").toBool());
        } else {
            EXPECT_EQ(HeaderTexts(alarm), c.alarmColumns);
            for (int col = 0; col < alarm->columnCount(); ++col) {
                const bool zero =
                    std::find(c.zeroWidthAlarmColumns.begin(), c.zeroWidthAlarmColumns.end(),
                              col) != c.zeroWidthAlarmColumns.end();
                // Exactly the listed columns have zero width; for the KR6285 that is column 8
                // alone.
                EXPECT_EQ(alarm->header()->sectionSize(col) == 0, zero) << "column " << col;
            }
        }
        // Page 5 always has its 13 columns, the brief set showing four.
        QTreeWidget* schedule = w->lvwMessages[kScheduledPage];
        // Brief view: columns 0 to 3 have a width, columns 4 to 12 are present but zero-width.
        EXPECT_EQ(schedule->columnCount(), 13);
        for (int col = 0; col < 13; ++col)
            EXPECT_EQ(schedule->header()->sectionSize(col) > 0, col < 4) << "column " << col;
        // The event labels of the KR6235.
        const bool events = QString::fromLatin1(c.model) == QLatin1String("KR6235");
        EXPECT_EQ(w->lblCopyMessage[kWirelessPage]->text().startsWith("Copy Selected Line"),
                  events);
        EXPECT_EQ(w->chkIncrementDeviceID[kAlarmPage]->text(),
                  events ? QStringLiteral("&Increment Event ID")
                         : QStringLiteral("&Increment Device ID"));
        // Each case deletes its own window and nulls the fixture pointer, so the next Open starts
        // fresh and TearDown does not delete it twice.
        delete window;
        window = nullptr;
    }
}

// Every shown column of every page is wide enough for its caption, as the
// KR6235's "Activiation Plan" on the wireless page.
TEST_F(MessagesTest, EveryShownColumnHoldsItsCaption) {
    for (const ModelCase& c : kModelCases) {
        SCOPED_TRACE(c.model);
        KX_PPM_MainMessages* w = Open(QString::fromLatin1(c.model));
        for (int page = 0; page < kMessagePageCount; ++page) {
            if (!w->tabMessages->isTabVisible(page)) continue;
            // The page is made current before its widths are read, so each visible page is
            // measured as it is shown.
            w->tabMessages->setCurrentIndex(page);
            QTreeWidget* list = w->lvwMessages[page];
            const QHeaderView* header = list->header();
            for (int col = 0; col < list->columnCount(); ++col) {
                const QString caption = list->headerItem()->text(col);
                // Hidden columns and empty captions, such as the KR6235's last two alarm columns,
                // have nothing to fit.
                if (header->sectionSize(col) == 0 || caption.isEmpty()) continue;
                // The column must be at least the caption's pixel width in the header's own font.
                EXPECT_GE(header->sectionSize(col),
                          header->fontMetrics().horizontalAdvance(caption))
                    << "page " << page << " \"" << caption.toStdString() << '"';
            }
        }
        delete window;
        window = nullptr;
    }
}

TEST_F(MessagesTest, EnteringAPageProposesSlotTwoAndShowsItsIncrementBoxes) {
    KX_PPM_MainMessages* w = Open("KR6285");
    w->tabMessages->setCurrentIndex(kWirelessPage);
    // Entering the wireless page with no rows proposes "002" in both the From and To boxes.
    EXPECT_EQ(w->txtMessageFromID[kWirelessPage]->text(), "002");
    EXPECT_EQ(w->txtMessageToID[kWirelessPage]->text(), "002");
    EXPECT_TRUE(w->chkIncrementDeviceID[kWirelessPage]->isVisibleTo(w->pages[kWirelessPage]));
    EXPECT_TRUE(w->chkIncrementSecondaryData[kWirelessPage]->isVisibleTo(w->pages[kWirelessPage]));
    // Copy is enabled only for the current page's controls; the alarm page's button stays
    // disabled.
    EXPECT_FALSE(w->cmdCopyMessage[kAlarmPage]->isEnabled());
    EXPECT_TRUE(w->cmdCopyMessage[kWirelessPage]->isEnabled());
    w->tabMessages->setCurrentIndex(kPabxPage);
    EXPECT_FALSE(w->chkIncrementDeviceID[kPabxPage]->isVisibleTo(w->pages[kPabxPage]));
    // The PABX page has its own help context, different from the alarm page's 201210 in the table.
    EXPECT_EQ(w->HelpContext(), 201220);
    w->tabMessages->setCurrentIndex(kScheduledPage);
    // The scheduled page disables upload and download but enables copying a day.
    EXPECT_FALSE(w->cmdUpload->isEnabled());
    EXPECT_FALSE(w->ToolButton("cmdDownload")->isEnabled());
    EXPECT_TRUE(w->cmdCopyFrom->isEnabled());
}

TEST_F(MessagesTest, UploadAndDownloadFollowThePagesSupportedKind) {
    // Only PABX is marked supported; the fixture leaves alarm and the other kinds unsupported.
    gSupportsPabx = true;
    KX_PPM_MainMessages* w = Open("KR6285");
    EXPECT_FALSE(w->cmdUpload->isEnabled());  // no alarm table on the last connection
    w->tabMessages->setCurrentIndex(kPabxPage);
    EXPECT_TRUE(w->cmdUpload->isEnabled());
    EXPECT_TRUE(w->ToolButton("cmdDownload")->isEnabled());
    w->tabMessages->setCurrentIndex(kFreeTextPage);
    // Free text is unsupported, so upload is disabled again after leaving the PABX page.
    EXPECT_FALSE(w->ToolButton("cmdUpload")->isEnabled());
}

TEST_F(MessagesTest, PageChangeWithAnUploadPending) {
    Station("KR6285");
    KX_PPM_MainMessages* w = Open("KR6285");
    const QString question =
        "Messages have been modified and must be uploaded for your changes to take effect. "
        "Upload now? ";

    // Yes: back on the modified page, and Upload runs (its own question).
    w->mDeviceUploadRequired = true;
    // Two answers are queued in order: Yes to the pending-upload question, then No to the upload's
    // own confirmation that follows.
    Answer(msg::kResultYes);
    Answer(msg::kResultNo);  // the upload's confirmation
    w->tabMessages->setCurrentIndex(kPabxPage);
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, question);
    EXPECT_EQ(messages[0].defaultButton, msg::kResultYes);
    EXPECT_TRUE(
        messages[1].text.startsWith("These messages will replace the existing Alarm Inputs"));
    // Yes keeps the user on the modified alarm page instead of switching to PABX.
    EXPECT_EQ(w->tabMessages->currentIndex(), kAlarmPage);
    EXPECT_EQ(w->CurrentPage(), kAlarmPage);
    // Because the confirmation was refused, the upload is still owed.
    EXPECT_TRUE(w->mDeviceUploadRequired);  // nothing was uploaded
    EXPECT_TRUE(w->isEnabled());

    // The question could not be shown: the new page opens, the upload stays due.
    messages.clear();
    // kAlreadyShowing stands for a question that could not be shown; the window treats it as
    // neither Yes nor No.
    Answer(msg::kAlreadyShowing);
    w->tabMessages->setCurrentIndex(kPabxPage);
    EXPECT_EQ(w->CurrentPage(), kPabxPage);
    EXPECT_TRUE(w->mDeviceUploadRequired);

    // No: the new page opens and the upload is forgotten.
    messages.clear();
    // No discards the pending upload, so the next page change asks nothing.
    Answer(msg::kResultNo);
    w->tabMessages->setCurrentIndex(kFreeTextPage);
    EXPECT_EQ(w->CurrentPage(), kFreeTextPage);
    EXPECT_FALSE(w->mDeviceUploadRequired);
    messages.clear();
    w->tabMessages->setCurrentIndex(kWirelessPage);
    EXPECT_TRUE(messages.empty());
}

TEST_F(MessagesTest, ClosingWithAnUploadPendingAsks) {
    Station("KR6285");
    KX_PPM_MainMessages* w = Open("KR6285");
    w->mDeviceUploadRequired = true;
    // Yes then No: the upload is tried and refused, so the close is cancelled and the window stays
    // visible.
    Answer(msg::kResultYes);
    Answer(msg::kResultNo);  // the upload's confirmation
    w->cmdClose->click();
    EXPECT_TRUE(w->isVisible());
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(messages[0].text.startsWith("Messages have been modified"));
    messages.clear();
    Answer(msg::kResultNo);
    // Answering No to the question lets the close proceed.
    w->cmdClose->click();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MessagesTest, EscapeClosesAndEnterMovesToTheNextControl) {
    KX_PPM_MainMessages* w = Open("KR6285");
    // Key events need an active window for focus to move between controls.
    QApplication::setActiveWindow(w);
    w->tabMessages->setCurrentIndex(kPabxPage);
    QLineEdit* from = w->txtMessageFromID[kPabxPage];
    from->setFocus();
    // Return moves focus to the next control and leaves the proposed "002" unchanged.
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_FALSE(from->hasFocus());
    EXPECT_EQ(from->text(), "002");
    // Escape in any field closes the whole window.
    QTest::keyClick(w->txtMessageToID[kPabxPage], Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MessagesTest, EditAsksForTheLoginOnlyWhenThereAreRows) {
    KX_PPM_MainMessages* w = Open("KR6285");
    // The password is set after Open, so the window opens without a prompt.
    RequireLogin();
    w->tabMessages->setCurrentIndex(kPabxPage);
    ASSERT_EQ(w->lvwMessages[kPabxPage]->topLevelItemCount(), 0);
    // With no rows, Edit returns before any login check: no prompt and the mode stays 0.
    w->cmdEdit->click();
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(w->mMode, 0);

    FillRows(w->lvwMessages[kPabxPage], 3);
    w->cmdEdit->click();
    // With rows present, Edit asks for the login once. A refused login leaves the mode at 0 and
    // the window enabled.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Access to this feature requires administrator"));
    EXPECT_EQ(w->mMode, 0);
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(MessagesTest, EditOpensThePagesEditorOwnedByTheWindow) {
    QWidget* editor = nullptr;
    MessagesWindowAccess* seen = nullptr;
    // The PABX editor factory is replaced so the test can capture the window passed as loadingForm
    // and supply a bare widget as the editor.
    RegisterTaskWindow("KX_PPM_MessagesPABXAdd", [&](const TaskWindowContext& context) {
        seen = MessagesWindowOf(context.loadingForm);
        editor = new QWidget();
        return editor;
    });
    KX_PPM_MainMessages* w = Open("KR6285");
    w->tabMessages->setCurrentIndex(kPabxPage);
    FillRows(w->lvwMessages[kPabxPage], 3);
    w->lvwMessages[kPabxPage]->setCurrentItem(w->lvwMessages[kPabxPage]->topLevelItem(1));
    w->cmdEdit->click();
    // Unregistered right after the click so later tests get the normal editor.
    UnregisterTaskWindow("KX_PPM_MessagesPABXAdd");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(seen, static_cast<MessagesWindowAccess*>(w));
    EXPECT_EQ(w->mMode, kEditorModeEdit);
    // The window stays disabled while its editor is open, and closing the editor enables it again.
    EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(seen->CurrentPageCaption(), "PABX Messages");
    // Row 1 was made current, and FillRows numbers it "002".
    EXPECT_EQ(seen->SelectedRow()->text(0), "002");
    editor->close();
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(MessagesTest, RowClickProposesTheNextSlot) {
    KX_PPM_MainMessages* w = Open("KR6285");
    w->tabMessages->setCurrentIndex(kPabxPage);
    QTreeWidget* list = w->lvwMessages[kPabxPage];
    FillRows(list, 10);
    // Clicking row 4 ("005") proposes the slot after it, "006".
    w->ListItemClick(kPabxPage, list->topLevelItem(4));
    EXPECT_EQ(w->txtMessageFromID[kPabxPage]->text(), "006");
    EXPECT_EQ(w->txtMessageToID[kPabxPage]->text(), "006");
    // Test Tone stays disabled on the PABX page.
    EXPECT_FALSE(w->cmdTest->isEnabled());
    w->ListItemClick(kPabxPage, list->topLevelItem(9));
    // After the last of ten rows the proposal is "000".
    EXPECT_EQ(w->txtMessageFromID[kPabxPage]->text(), "000");
    EXPECT_EQ(w->txtMessageToID[kPabxPage]->text(), "000");
}

TEST_F(MessagesTest, ColumnClicksSortDescendingThenAscending) {
    KX_PPM_MainMessages* w = Open("KR6285");
    w->tabMessages->setCurrentIndex(kScheduledPage);
    QTreeWidget* list = w->lvwMessages[kScheduledPage];
    // The scheduled list holds 100 rows for the current weekday.
    ASSERT_EQ(list->topLevelItemCount(), 100);
    // The first click on a column sorts it descending, so "100" comes first; a second click sorts
    // ascending.
    list->header()->sectionClicked(0);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "100");
    list->header()->sectionClicked(0);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "001");
}

TEST_F(MessagesTest, DetailsToggledManyTimesKeepOneColumnSetPerPage) {
    KX_PPM_MainMessages* w = Open("KR6285");
    std::vector<int> before;
    for (QTreeWidget* list : w->lvwMessages) before.push_back(list->columnCount());
    // Five clicks, an odd number, leave details shown; the column counts must not grow with each
    // toggle.
    for (int i = 0; i < 5; ++i) w->cmdDetails->click();
    EXPECT_TRUE(w->DetailsShown());
    EXPECT_EQ(w->cmdDetails->text(), "Hide Deta&ils");
    for (int page = 0; page < kMessagePageCount; ++page)
        EXPECT_EQ(w->lvwMessages[page]->columnCount(), before[page]) << "page " << page;
    // Details on: every column up to "Message" has a width, the last two none.
    QHeaderView* header = w->lvwMessages[kScheduledPage]->header();
    // With details shown, columns 0 to 10 have a width and 11 and 12 stay zero-width.
    for (int col = 0; col < 13; ++col) EXPECT_EQ(header->sectionSize(col) > 0, col < 11) << col;
    w->cmdDetails->click();
    EXPECT_EQ(w->cmdDetails->text(), "Show Deta&ils");
    // Hiding the details again puts column 4 back to zero width, as in the brief view of four
    // columns.
    EXPECT_EQ(header->sectionSize(4), 0);
}

TEST_F(MessagesTest, ClosingGivesTheOpenerBack) {
    // Registers the real window factories so the window is created the way the shell creates it.
    RegisterMessagesWindows();
    for (const char* model : {"KR8285", "KR6285"}) {
        SCOPED_TRACE(model);
        gSelectedModel = QString::fromLatin1(model);
        // A fresh opener for each model lives only for its iteration.
        QWidget opener;
        opener.show();
        TaskWindowContext context;
        context.mainWindow = &opener;
        QWidget* w = CreateTaskWindow("KX_PPM_MainMessages", context);
        ASSERT_NE(dynamic_cast<KX_PPM_MainMessages*>(w), nullptr);
        platform::ShowTaskWindow(w, &opener);
        // Showing the window disables its opener, and closing the window enables the opener again.
        EXPECT_FALSE(opener.isEnabled());
        w->close();
        EXPECT_TRUE(opener.isEnabled());
    }
    UnregisterTaskWindow("KX_PPM_MainMessages");
}

TEST_F(MessagesTest, ManualToneAndCustomAlertsOpenOwnedByTheWindow) {
    KX_PPM_MainMessages* w = Open("KR6285");
    // Both tool actions open top-level windows, found by object name, which disable the messages
    // window while they are open.
    w->ToolButton("cmdManualTone")->trigger();
    EXPECT_FALSE(w->isEnabled());
    QWidget* manual = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "KX_GEN_ToneManualActivation" && top->isVisible()) manual = top;
    ASSERT_NE(manual, nullptr);
    manual->close();
    EXPECT_TRUE(w->isEnabled());
    w->ToolButton("cmdCustomAlerts")->trigger();
    EXPECT_FALSE(w->isEnabled());
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "KX_GEN_CustomAlertsProgrammer" && top->isVisible()) top->close();
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(MessagesTest, SetDateAndTimeOnTheAlarmInputModule) {
    devsim::DeviceSimulator& sim = Station("KR8285");
    KX_PPM_MainMessages* w = Open("KR8285");
    // On the KR8285 the clock is set on the station; success is reported with an information icon.
    w->cmdSetDateTime->click();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, "Date and time updated succesfully.");
    EXPECT_EQ(messages.back().icon, msg::kInformation);
    ASSERT_TRUE(sim.LastAccepted(devsim::Feature::SystemClock).has_value());
    // Only the tail of the accepted clock command, from index 13 on, is compared.
    EXPECT_EQ(sim.LastAccepted(devsim::Feature::SystemClock)->substr(13), "UW");

    messages.clear();
    // A refused reply gives the error message and leaves the window enabled.
    sim.SetFeatureReply(devsim::Feature::SystemClock, devsim::ScriptedReply::Kind::Refuse);
    w->cmdSetDateTime->click();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.back().text, "Error updating date and time.");
    EXPECT_TRUE(w->isEnabled());

    messages.clear();
    RequireLogin();
    // With a login required, the only box shown is the access prompt.
    w->cmdSetDateTime->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Access to this feature"));
}
