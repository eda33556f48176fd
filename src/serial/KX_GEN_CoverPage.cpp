/*
 * A window that keeps paging a test cover page. A timer fires, counter_ decides when a page is
 * due, and OnTimer builds the page from the ID box, the message, an optional PC time stamp and, if
 * chosen, an ID drawn from the source's members. The main form's SendCoverPager then sends it. The
 * request is handed over in gCoverPageRecord. paging_ and closePending_ hold off closing while the
 * send runs on this window's stack. Closing the window re-enables the owning system window.
 */
#include "serial/KX_GEN_CoverPage.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include "core/EnterAsTab.h"
#include "core/Help.h"
#include "core/KeyFilters.h"
#include "core/MainFormServices.h"
#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "platform/Twips.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/SerialToolWindow.h"

namespace {
constexpr int kIdLength = 3;
constexpr int kMessageLength = 100;

// A function-local static shared by every window, so a test override reaches all of them. By
// default one second lasts 1000 ms.
int& SecondLengthMs() {
    static int ms = 1000;
    return ms;
}
}  // namespace

// A value of zero or below falls back to 1000, so the timer interval never becomes zero through
// this setting.
void KX_GEN_CoverPage::SetSecondLengthForTests(int ms) { SecondLengthMs() = ms > 0 ? ms : 1000; }

// Collects the column-1 text of each top-level row; a null tree gives an empty list.
QStringList CoverPageMemberIds(const QTreeWidget* lvwMembers) {
    QStringList ids;
    if (!lvwMembers) return ids;
    for (int i = 0; i < lvwMembers->topLevelItemCount(); ++i)
        ids << lvwMembers->topLevelItem(i)->text(1);
    return ids;
}

KX_GEN_CoverPage::KX_GEN_CoverPage(QWidget* systemWindow, CoverPageSource source)
    : systemWindow_(systemWindow), source_(std::move(source)) {
    setObjectName(QStringLiteral("KX_GEN_CoverPage"));
    setAttribute(Qt::WA_DeleteOnClose);
    MakeFixedDialog(this, QStringLiteral("TX Coverage Test"), 5295, 2730);
    // This flag picks the Event or Device wording of the label, the checkbox and the no-rows
    // message.
    eventIds_ = gSelectedModel == kEventSystemModel;

    cmdClose = MakeHiddenCommand(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"), true);
    cmdHelp = MakeHiddenCommand(this, QStringLiteral("cmdHelp"), QStringLiteral("&Help"));
    tlbMenu = MakeCommandToolBar(
        this, {{cmdClose, "Close", "Close"}, {cmdHelp, "Help and Instructions ", "Help"}});

    lblDeviceID =
        new QLabel(eventIds_ ? QStringLiteral("&Event ID:") : QStringLiteral("&Device ID:"), this);
    lblDeviceID->setObjectName(QStringLiteral("lblDeviceID"));
    platform::PlaceTwips(lblDeviceID, 120, 750, 1095, 255);
    txtDeviceID = new QLineEdit(QStringLiteral("100"), this);
    txtDeviceID->setObjectName(QStringLiteral("txtDeviceID"));
    txtDeviceID->setMaxLength(kIdLength);
    platform::PlaceTwips(txtDeviceID, 1260, 705, 735, 315);
    lblDeviceID->setBuddy(txtDeviceID);

    lblRepeatTime = new QLabel(QStringLiteral("&Repeat Time:"), this);
    lblRepeatTime->setObjectName(QStringLiteral("lblRepeatTime"));
    platform::PlaceTwips(lblRepeatTime, 2235, 750, 1215, 255);
    cmbRepeatTime = new QComboBox(this);
    cmbRepeatTime->setObjectName(QStringLiteral("cmbRepeatTime"));
    platform::PlaceTwips(cmbRepeatTime, 3480, 705, 1695, 315);
    lblRepeatTime->setBuddy(cmbRepeatTime);

    lblMessage = new QLabel(QStringLiteral("&Message:"), this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    platform::PlaceTwips(lblMessage, 120, 1200, 1095, 255);
    txtMessage = new QLineEdit(this);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    platform::PlaceTwips(txtMessage, 1260, 1155, 3915, 315);
    lblMessage->setBuddy(txtMessage);

    chkRandomize = new QCheckBox(
        eventIds_ ? QStringLiteral("R&andomize Event ID") : QStringLiteral("R&andomize Device ID"),
        this);
    chkRandomize->setObjectName(QStringLiteral("chkRandomize"));
    platform::PlaceTwips(chkRandomize, 1260, 1620, 3915, 255);
    chkTimeStamp = new QCheckBox(QStringLiteral("Add PC &Time Stamp"), this);
    chkTimeStamp->setObjectName(QStringLiteral("chkTimeStamp"));
    platform::PlaceTwips(chkTimeStamp, 1260, 1980, 3915, 255);

    tmrCoverPage = new QTimer(this);
    tmrCoverPage->setObjectName(QStringLiteral("tmrCoverPage"));

    setTabOrder(txtDeviceID, cmbRepeatTime);
    setTabOrder(cmbRepeatTime, txtMessage);
    setTabOrder(txtMessage, chkRandomize);
    setTabOrder(chkRandomize, chkTimeStamp);

    // The system window is enabled again here as well as in closeEvent. If the close is deferred
    // while a page is being sent, it is therefore already usable.
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        if (systemWindow_) systemWindow_->setEnabled(true);
        close();
    });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { OpenHelpFile(0, this); });
    connect(tmrCoverPage, &QTimer::timeout, this, &KX_GEN_CoverPage::OnTimer);
    // activated also fires when the same item is picked again, so choosing the current repeat time
    // restarts the count.
    connect(cmbRepeatTime, &QComboBox::currentIndexChanged, this, &KX_GEN_CoverPage::RepeatChanged);
    connect(cmbRepeatTime, &QComboBox::activated, this, &KX_GEN_CoverPage::RepeatChanged);
    InstallKeyFilter(txtDeviceID, DigitKeyFilter);
    txtDeviceID->installEventFilter(this);
    EnableEnterAsTab(this);

    // Loading: the repeat list (its selection sets the timer), the boxes,
    // then the timer runs; the first page goes one repeat time from now.
    for (const CoverRepeatTime& r : kCoverRepeatTimes)
        cmbRepeatTime->addItem(QString::fromLatin1(r.text), r.seconds);
    // Setting the index emits currentIndexChanged, so RepeatChanged sets the interval and the
    // counter before the timer is started.
    cmbRepeatTime->setCurrentIndex(kDefaultCoverRepeat);
    txtMessage->setMaxLength(kMessageLength);
    txtMessage->setText(QStringLiteral("Testing - Sending Cover Page"));
    // Restarts the timer that RepeatChanged has already started, so the first firing is a full
    // interval from now.
    tmrCoverPage->start();

    // Centers this window on its owner, but only while the owner is shown.
    if (systemWindow_ && systemWindow_->isVisible()) {
        const QRect owner = systemWindow_->frameGeometry();
        move(owner.center() - QPoint(width() / 2, height() / 2));
    }
}

void KX_GEN_CoverPage::RepeatChanged() {
    tmrCoverPage->stop();
    const int index = cmbRepeatTime->currentIndex();
    // With no selection (index -1) the timer stays stopped.
    if (index < 0) return;
    const CoverTimerPlan plan = CoverTimerPlanFor(cmbRepeatTime->itemData(index).toInt());
    // The counter starts over with the new ticksPerPage, so no ticks counted under the old repeat
    // time carry over.
    counter_.Restart(plan.ticksPerPage);
    tmrCoverPage->setInterval(plan.intervalSeconds * SecondLengthMs());
    tmrCoverPage->start();
}

bool KX_GEN_CoverPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtDeviceID) {
        if (event->type() == QEvent::FocusIn) {
            QPointer<QLineEdit> box = txtDeviceID;
            // Selecting is deferred by a zero-delay shot until the focus handling has finished.
            // The QPointer drops the call if the box is gone by then.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        } else if (event->type() == QEvent::FocusOut) {
            // On leaving the box, its text is replaced by ThreeDigitId's form of it.
            txtDeviceID->setText(ThreeDigitId(txtDeviceID->text()));
        }
    }
    return QWidget::eventFilter(watched, event);
}

void KX_GEN_CoverPage::DrawRandomId() {
    const QStringList ids = source_.memberIds ? source_.memberIds() : QStringList();
    // DrawRow returns 0 when there is nothing to draw; otherwise it returns a 1-based row into
    // ids.
    const int row = DrawRow(QRandomGenerator::global()->generateDouble(), ids.size());
    if (row == 0) {
        // Nothing to draw from: page the ID in the box and say why once.
        chkRandomize->setChecked(false);
        ShowMessage(NoRowsToDrawText(eventIds_), msg::kOk, msg::kResultOk, msg::kExclamation);
        return;
    }
    txtDeviceID->setText(ids.at(row - 1));
}

void KX_GEN_CoverPage::OnTimer() {
    // Tick returns false until a page is due under the current plan.
    if (!counter_.Tick()) return;
    // DrawRandomId can show a modal message, and the window deletes itself on close, so members
    // are not touched once it is gone.
    QPointer<KX_GEN_CoverPage> self(this);
    if (chkRandomize->isChecked()) DrawRandomId();
    if (!self) return;
    const QString id = ThreeDigitId(txtDeviceID->text());
    txtDeviceID->setText(id);
    const std::optional<QDateTime> stamp =
        chkTimeStamp->isChecked() ? std::optional(QDateTime::currentDateTime()) : std::nullopt;
    const CoverPagePlan plan =
        PlanCoverPage(id, txtMessage->text(), stamp, gDetectedModel, source_.eventTable);
    // The request is stored before SendPlannedPage, whatever the plan's outcome.
    gCoverPageRecord = plan.request;
    SendPlannedPage(plan);
}

void KX_GEN_CoverPage::SendPlannedPage(const CoverPagePlan& plan) {
    if (plan.outcome == CoverPageOutcome::EventNotLoaded) {
        // Told once per ID; the test goes on and pages again once the ID is valid.
        if (reportedMissingId_ == plan.request.DeviceID) return;
        reportedMissingId_ = plan.request.DeviceID;
        ShowMessage(EventNotLoadedText(plan.request.DeviceID), msg::kOk, msg::kResultOk,
                    msg::kExclamation);
        return;
    }
    // Clearing the ID means a later missing ID, even the same one, is reported again.
    reportedMissingId_.clear();
    // A firing while the previous page still waits for the device is skipped.
    if (plan.outcome != CoverPageOutcome::Send || paging_) return;
    MainFormServices* main = MainForm();
    if (!main) return;
    // SendCoverPager sends the page as a timer-driven exchange: while the
    // line is busy with another exchange it skips this page.
    QPointer<KX_GEN_CoverPage> self(this);
    // paging_ covers the whole send, so closeEvent defers any close and OnTimer skips new pages.
    // The QPointer check keeps members from being used if the window is gone.
    paging_ = true;
    main->SendCoverPager();
    if (!self) return;
    paging_ = false;
    // The deferred close runs from the event loop after this call stack has unwound.
    if (closePending_) QTimer::singleShot(0, this, &QWidget::close);
}

void KX_GEN_CoverPage::closeEvent(QCloseEvent* event) {
    // The timer is stopped first, so no page starts while a close waits.
    tmrCoverPage->stop();
    if (paging_) {
        // The page exchange runs on this window's stack: close once it ends.
        closePending_ = true;
        event->ignore();
        return;
    }
    event->accept();
    // The owner is enabled again and, when visible, brought back to the front and focused.
    if (systemWindow_) {
        systemWindow_->setEnabled(true);
        if (systemWindow_->isVisible()) {
            systemWindow_->activateWindow();
            SetFocusSafe(systemWindow_);
        }
    }
}
