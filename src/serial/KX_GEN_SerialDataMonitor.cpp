/*
 * Shows every line the shared port object sends or receives, in a single monitor window. The
 * constructor connects to gCommPort's DataReceived and DataTransmitted signals, and each event
 * feeds its own MonitorPending. That buffer gives back a piece only once the chosen delimiter
 * completes one; ShowPiece then stamps it with the time, stores it in the MonitorLog and writes it
 * to the box. Changing the delimiter resets both pending buffers and empties the log.
 * ShowSerialDataMonitor keeps one window through a static QPointer, which turns null when the
 * window deletes itself on close.
 */
#include "serial/KX_GEN_SerialDataMonitor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QToolBar>

#include "core/WindowHelpers.h"
#include "platform/Twips.h"
#include "serial/SerialToolWindow.h"
#include "serial/clsSerialCommAPI.h"

namespace {

// The QPointer clears itself when the WA_DeleteOnClose window is destroyed, so a window that has
// gone is never reused.
QPointer<KX_GEN_SerialDataMonitor>& OpenMonitor() {
    static QPointer<KX_GEN_SerialDataMonitor> monitor;
    return monitor;
}
}  // namespace

void LoadDelimiterCombo(QComboBox* comboBoxControl, std::optional<int> setToIndex) {
    comboBoxControl->clear();
    for (const MonitorDelimiter& d : kMonitorDelimiters)
        comboBoxControl->addItem(QString::fromLatin1(d.text), static_cast<int>(d.code));
    // An absent or out-of-range index leaves the selection as the combo set it while the items
    // were added.
    if (setToIndex && *setToIndex >= 0 && *setToIndex < comboBoxControl->count())
        comboBoxControl->setCurrentIndex(*setToIndex);
}

KX_GEN_SerialDataMonitor::KX_GEN_SerialDataMonitor(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("KX_GEN_SerialDataMonitor"));
    setAttribute(Qt::WA_DeleteOnClose);
    MakeFixedDialog(this, QStringLiteral("Serial Data Monitor"), 7215, 10080);

    cmdClose = MakeHiddenCommand(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"), true);
    tlbMenu = MakeCommandToolBar(this, {{cmdClose, "Close", "Close"}});

    lblDelimiter = new QLabel(QStringLiteral("Data Delimiter:"), this);
    lblDelimiter->setObjectName(QStringLiteral("lblDelimiter"));
    platform::PlaceTwips(lblDelimiter, 120, 705, 1260, 255);
    cmbDelimiter = new QComboBox(this);
    cmbDelimiter->setObjectName(QStringLiteral("cmbDelimiter"));
    platform::PlaceTwips(cmbDelimiter, 1440, 645, 1695, 315);
    lblDelimiter->setBuddy(cmbDelimiter);
    cmdClear = new QPushButton(QStringLiteral("Clear"), this);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    platform::PlaceTwips(cmdClear, 5880, 630, 1215, 360);
    txtResponse = MakeLockedLogBox(this, QStringLiteral("txtResponse"));
    platform::PlaceTwips(txtResponse, 120, 1110, 6975, 8850);

    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdClear, &QPushButton::clicked, this, [this] {
        log_.Clear();
        txtResponse->clear();
    });
    // Both signals are connected because activated fires even when the user picks the entry
    // already selected, so reselecting clears the log; a real change may run DelimiterChanged
    // twice, which only clears again.
    connect(cmbDelimiter, &QComboBox::currentIndexChanged, this,
            &KX_GEN_SerialDataMonitor::DelimiterChanged);
    connect(cmbDelimiter, &QComboBox::activated, this, &KX_GEN_SerialDataMonitor::DelimiterChanged);

    PlaceBesideMainForm();
    // Runs after the connections, so adding the first item already fires currentIndexChanged and
    // sets the delimiter on both buffers before any data arrives.
    LoadDelimiterCombo(cmbDelimiter, 0);

    // The port object is taken once here; if there is none yet, the window stays empty for its
    // whole life.
    gcomDataMonitor = gCommPort;
    if (gcomDataMonitor) {
        connect(gcomDataMonitor, &clsSerialCommAPI::DataReceived, this,
                &KX_GEN_SerialDataMonitor::gcomDataMonitor_DataReceived);
        connect(gcomDataMonitor, &clsSerialCommAPI::DataTransmitted, this,
                &KX_GEN_SerialDataMonitor::gcomDataMonitor_DataTransmitted);
    }
    txtResponse->setFocus();
}

KX_GEN_SerialDataMonitor::~KX_GEN_SerialDataMonitor() {
    if (gcomDataMonitor) gcomDataMonitor->disconnect(this);
}

void KX_GEN_SerialDataMonitor::PlaceBesideMainForm() {
    QWidget* main = ToolMainWindow();
    if (!main) return;
    const QRect frame = main->frameGeometry();
    // Placed 100 twips to the right of the main window's frame with the top edges aligned, then
    // pulled back onto the work area if that runs off screen.
    move(frame.right() + 1 + platform::TwipsToPixels(100), frame.top());
    KeepFrameOnWorkArea(this);
}

void KX_GEN_SerialDataMonitor::DelimiterChanged() {
    const int index = cmbDelimiter->currentIndex();
    // The clear() in LoadDelimiterCombo reports index -1, when nothing is selected.
    if (index < 0) return;
    const QChar delimiter(cmbDelimiter->itemData(index).toInt());
    delimiterText_ = cmbDelimiter->itemText(index);
    received_.SetDelimiter(delimiter);
    transmitted_.SetDelimiter(delimiter);
    // Lines already split with the old delimiter are dropped with it.
    log_.Clear();
    txtResponse->clear();
}

void KX_GEN_SerialDataMonitor::gcomDataMonitor_DataReceived(const QString& data) {
    ShowPiece(received_.Add(data));
}

void KX_GEN_SerialDataMonitor::gcomDataMonitor_DataTransmitted(const QString& data) {
    ShowPiece(transmitted_.Add(data));
}

void KX_GEN_SerialDataMonitor::ShowPiece(const std::optional<QString>& piece) {
    // No piece means the delimiter has not yet closed one, so nothing is written.
    if (!piece) return;
    const QString line =
        MonitorLine(MonitorTimeStamp(QDateTime::currentDateTime()), *piece, delimiterText_);
    // When Append reports true, the whole box is rebuilt from the log's text; otherwise only the
    // new line is added at the end, which spares a full redraw.
    if (log_.Append(line)) {
        txtResponse->setPlainText(LogDisplayText(log_.Text()));
    } else {
        QTextCursor end(txtResponse->document());
        end.movePosition(QTextCursor::End);
        end.insertText(LogDisplayText(line));
    }
    txtResponse->verticalScrollBar()->setValue(txtResponse->verticalScrollBar()->maximum());
}

void KX_GEN_SerialDataMonitor::closeEvent(QCloseEvent* event) {
    // A disabled window refuses to close.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    // Disconnecting before accepting stops further events from reaching a window that is about to
    // be deleted.
    if (gcomDataMonitor) gcomDataMonitor->disconnect(this);
    gcomDataMonitor = nullptr;
    event->accept();
    RefocusMainWindow(false);
}

KX_GEN_SerialDataMonitor* ShowSerialDataMonitor() {
    QPointer<KX_GEN_SerialDataMonitor>& monitor = OpenMonitor();
    if (!monitor) monitor = new KX_GEN_SerialDataMonitor();
    monitor->show();
    monitor->raise();
    monitor->activateWindow();
    return monitor;
}
