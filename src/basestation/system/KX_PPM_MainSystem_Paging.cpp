// Paging devices and activating events from the PC, Last Page, Clear and
// the display settings' Copy Command.

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "basestation/system/KX_PPM_MainSystem.h"
#include "basestation/system/StationPaging.h"
#include "basestation/system/StationRecordLines.h"
#include "core/BusyPointer.h"
#include "core/ShowMessage.h"
#include "core/TextRoutines.h"
#include "core/WindowHelpers.h"
#include "data/StationTables.h"
#include "platform/PumpEvents.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceMessages.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/Paging.h"
#include "vocabulary/DisplayPageLists.h"

namespace {
// Up to 5 wake pings of 10 ticks each come before every activation or page. A page is then tried
// at most twice, and each try has its own 20-tick ping.
constexpr int kWakeTries = 5;
constexpr int kWakeTicks = 10;
constexpr int kPageTicks = 20;
constexpr int kPageAttempts = 2;

// Each display combo holds its code in the item data, not in the shown text.
int ItemCode(const QComboBox* combo) { return combo->currentData().toInt(); }

// Marks a paging run for its whole length, on every path.
class PagingRunGuard {
  public:
    explicit PagingRunGuard(bool& flag) : flag_(flag) { flag_ = true; }
    ~PagingRunGuard() { flag_ = false; }

  private:
    bool& flag_;
};
}  // namespace

// keep is passed through to BuildDisplayParameters. It is true only when the display is being
// cleared.
QString KX_PPM_MainSystem::DisplayParameters(bool keep) const {
    return BuildDisplayParameters(ItemCode(cmbDisplaySlot), ItemCode(cmbDisplaySlice),
                                  ItemCode(cmbDisplayTimeout), ItemCode(cmbDisplayColor),
                                  ItemCode(cmbDisplayEffect), ItemCode(cmbDisplayFont),
                                  ItemCode(cmbDisplayAlignment), false, keep);
}

// Appends to mSelectedIDs, whose entry 0 is an empty placeholder put there by the caller. A size
// above 1 therefore means at least one row was selected. For example, two selected rows give {"",
// id1, id2}, which has size 3.
bool KX_PPM_MainSystem::CollectSelectedIDs() {
    for (int i = 0; i < lvwMembers->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvwMembers->topLevelItem(i);
        if (row->isSelected()) mSelectedIDs << row->text(1);
    }
    if (mSelectedIDs.size() > 1) return true;
    ShowMessage(EventsMode()
                    ? QStringLiteral("No events were selected. Please select events to activate.")
                    : QStringLiteral("No devices were selected. Please select devices to access."),
                msg::kOk, msg::kResultOk, msg::kExclamation);
    SetFocusSafe(lvwMembers);
    return false;
}

bool KX_PPM_MainSystem::PassesPagerChecks(const QString& message) {
    std::vector<const DeviceRecord*> devices;
    // Index 0 is the placeholder and is skipped, and ids with no device record are not counted.
    for (int i = 1; i < mSelectedIDs.size(); ++i)
        if (const DeviceRecord* d =
                FindDeviceRecord(int(LeadingNumber(mSelectedIDs[i].toLatin1()))))
            devices.push_back(d);
    const PagerCounts n = CountPagers(devices);
    // When no non-voice pagers are selected, no question is asked.
    if (n.notVoice == 0) return true;
    const bool empty = TrimBlanks(message).isEmpty();
    auto ask = [this](const QString& question, int icon) {
        if (ShowMessage(question, msg::kYesNo, msg::kResultNo, icon) == msg::kResultYes)
            return true;
        SetFocusSafe(lvwMembers);
        return false;
    };
    // If there are more non-voice pagers than tone pagers, no voice pager and no text, the user is
    // asked to type a message and nothing is sent.
    if (n.notVoice > n.tone && n.voice == 0 && empty) {
        ShowInfo(QStringLiteral("Please enter message text"), true, 0, true);
        WaitTicks(20);
        ShowInfo(QString());
        SetFocusSafe(txtMessage);
        return false;
    }
    // When voice pagers are also selected, an empty message may go after a Yes.
    if (n.notVoice > n.tone && n.voice > 0 && empty &&
        !ask(PagerQuestionNoMessage(), msg::kExclamation))
        return false;
    // Text sent to tone pagers, and text that does not read as a number for numeric pagers, each
    // need a Yes. Answering No returns the focus to the list.
    if (n.tone > 0 && !empty && !ask(PagerQuestionToneWithText(), msg::kQuestion)) return false;
    if (n.numeric > 0 && !ReadsAsNumber(message) &&
        !ask(PagerQuestionNumericWithText(), msg::kQuestion))
        return false;
    return true;
}

void KX_PPM_MainSystem::SendPageClicked() {
    // A second run would interleave its lines with the first.
    if (pagingRun_) return;
    PagingRunGuard run(pagingRun_);
    // One session for the whole run: a timer exchange never falls between a
    // wake and its page.
    LinkSession session;
    // The clear flag is read and reset first, so it lasts for this run only, even when the
    // connection check ends the run.
    const bool clearDisplay = mClearDisplay;
    mClearDisplay = false;
    if (!ConnectAccepted()) return;
    // Entry 0 stays empty, and the selected ids follow from index 1.
    mSelectedIDs = QStringList{QString()};
    if (!CollectSelectedIDs()) return;
    const QString message = txtMessage->toPlainText();
    // The message is saved before sending so Last Page can restore it.
    mLastMessage = message;
    if (EventsMode()) {
        for (int i = 1; i < mSelectedIDs.size(); ++i) {
            const EventRecord* e = FindEventRecord(int(LeadingNumber(mSelectedIDs[i].toLatin1())));
            if (!e) continue;
            PageRequest request;
            request.DeviceID = DeviceIdText(e->EventID);
            // Voice paging events are reported and skipped, and all others are activated with the
            // message.
            if (e->EventType == kVoicePagingEventType) {
                SetFocusSafe(txtMessage);
                ShowInfo("Event " + request.DeviceID + " can not be activated remotely", true, -1,
                         true);
            } else {
                request.Text = message;
                ActivateOrPage(request);
            }
            platform::PumpPendingEvents();
        }
    } else {
        // Clearing a display sends no message text, so the pager checks are skipped.
        if (!clearDisplay && !PassesPagerChecks(message)) return;
        ShowInfo(QStringLiteral("Sending the message..."), false, -1, true);
        for (int i = 1; i < mSelectedIDs.size(); ++i) {
            const DeviceRecord* d =
                FindDeviceRecord(int(LeadingNumber(mSelectedIDs[i].toLatin1())));
            if (!d) continue;
            PageRequest request;
            request.DeviceID = DeviceIdText(d->DeviceID);
            // Devices with type code 3 are marked Skip, and ActivateOrPage counts them as sent
            // without sending a page command.
            request.Skip = d->TypeCode.Raw() == "3";
            request.Text = message;
            // Devices with type code 0 get a display block made of "SB", the parameters and "*".
            // The message follows the block, or the block goes alone when clearing.
            if (d->TypeCode.Raw() == "0" &&
                (chkUseDisplayParameters->isChecked() || clearDisplay)) {
                const QString block = "SB" + DisplayParameters(clearDisplay) + "*";
                request.Text = clearDisplay ? block : block + message;
            }
            ActivateOrPage(request);
            platform::PumpPendingEvents();
        }
    }
    // Last Page is enabled only after a run that had a selection.
    cmdLastPage->setEnabled(mSelectedIDs.size() > 1);
    ShowInfo(QString());
    txtMessage->clear();
}

bool KX_PPM_MainSystem::ActivateOrPage(const PageRequest& request) {
    platform::PumpPendingEvents();
    bool awake = false;
    // The loop stops at the first ping that answers, after at most 5 tries of 10 ticks.
    for (int i = 0; i < kWakeTries && !awake; ++i) awake = PingDevice(kWakeTicks);
    ShowBusyPointer();
    if (!awake) {
        ShowDefaultPointer();
        ShowInfo("Cannot connect to " + gDetectedModel + ".", true, 3, true);
        ShowCommunicationError();
        WaitTicks(10);
        return false;
    }
    bool result = false;
    // Line breaks go as blanks: a CR would end the line and reach the
    // station as a second command.
    const QString text = ReplaceLineBreaks(request.Text, QStringLiteral(" "));
    if (EventsMode()) {
        const EventRecord* e = FindEventRecord(int(LeadingNumber(request.DeviceID.toLatin1())));
        // Events whose type carries text get the flattened message appended to their id, and the
        // others get the id alone.
        const QString parameter =
            request.DeviceID + (e && EventCarriesText(e->EventType) ? text : QString());
        ShowInfo("Activating event " + request.DeviceID + " (default settings)...", false, -1,
                 true);
        WaitTicks(40);
        result = SendCommand(QStringLiteral("P"), parameter, kPageTicks, nullptr, true, 1, false);
        ShowInfo(result ? QStringLiteral("Event activated")
                        : QStringLiteral("Event activation rejected"),
                 !result, -1, true);
    } else {
        ShowInfo("Sending page to device " + request.DeviceID + " ...", false, -1, true);
        WaitTicks(40);
        // A skipped device counts as success.
        result = true;
        if (!request.Skip) {
            result = false;
            // Each attempt pings first and sends only if the ping answers, for at most 2 attempts.
            for (int attempt = 0; attempt < kPageAttempts && !result; ++attempt)
                if (PingDevice(kPageTicks))
                    result = SendCommand(QStringLiteral("P"), request.DeviceID + text, kPageTicks,
                                         nullptr, true, 1, false);
            ShowInfo(result ? QStringLiteral("Page sent") : QStringLiteral("Page rejected"),
                     !result, -1, true);
        }
    }
    ShowDefaultPointer();
    // The result stays visible for 15 ticks before the info line is cleared.
    WaitTicks(15);
    ShowInfo(QString());
    platform::PumpPendingEvents();
    return result;
}

void KX_PPM_MainSystem::ClearDisplayClicked() {
    // This is ignored during a run, because SendPageClicked would return before resetting the
    // clear flag and leave it set for the next run.
    if (pagingRun_) return;
    mClearDisplay = true;
    SendPageClicked();
}

void KX_PPM_MainSystem::LastPageClicked() {
    if (pagingRun_) return;
    txtMessage->setPlainText(mLastMessage);
    // In device mode the rows of the last run are selected again by matching their column-1 id
    // text. Events mode restores only the message.
    if (!EventsMode() && mSelectedIDs.size() > 1) {
        const QStringList ids = mSelectedIDs.mid(1);
        for (int i = 0; i < lvwMembers->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = lvwMembers->topLevelItem(i);
            row->setSelected(ids.contains(row->text(1)));
        }
    }
    SetFocusSafe(lvwMembers);
}

void KX_PPM_MainSystem::ClearClicked() {
    txtMessage->clear();
    SetFocusSafe(txtMessage);
}

void KX_PPM_MainSystem::CopyDisplayCommandClicked() {
    mClearDisplay = false;
    // With display parameters off, the clipboard gets the notice text instead of a command. The
    // display block is built with keep set to false.
    const QString text = chkUseDisplayParameters->isChecked()
                             ? "SB" + DisplayParameters(false) + "*" + txtMessage->toPlainText()
                             : QStringLiteral("Command Not Available");
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(text);
    }
    SetFocusSafe(txtMessage);
}
