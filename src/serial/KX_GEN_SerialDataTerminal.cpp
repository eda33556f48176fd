/*
 * Sends one typed command line through SendTerminalLine and logs the answer, with the newest entry
 * on top. Send disables the whole window and shows a busy pointer for the length of the exchange.
 * EndSend undoes both, closes the port and selects the command again for the next entry. While
 * disabled, the window refuses to close and ignores further sends.
 */
#include "serial/KX_GEN_SerialDataTerminal.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <exception>

#include "core/BusyPointer.h"
#include "core/WindowHelpers.h"
#include "platform/Twips.h"
#include "serial/KX_SerialComm.h"
#include "serial/MonitorFormat.h"
#include "serial/SerialToolWindow.h"
#include "serial/TerminalExchange.h"

KX_GEN_SerialDataTerminal::KX_GEN_SerialDataTerminal(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("KX_GEN_SerialDataTerminal"));
    setAttribute(Qt::WA_DeleteOnClose);
    MakeFixedDialog(this, QStringLiteral("Serial Data Terminal"), 9210, 3075);

    cmdClose = MakeHiddenCommand(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"), true);
    tlbMenu = MakeCommandToolBar(this, {{cmdClose, "Close", "Close"}});

    lblCommand = new QLabel(QStringLiteral("Command:"), this);
    lblCommand->setObjectName(QStringLiteral("lblCommand"));
    platform::PlaceTwips(lblCommand, 120, 705, 900, 255);
    txtCommand = new QLineEdit(this);
    txtCommand->setObjectName(QStringLiteral("txtCommand"));
    platform::PlaceTwips(txtCommand, 1080, 660, 6600, 315);
    lblCommand->setBuddy(txtCommand);
    cmdSend = new QPushButton(QStringLiteral("Send"), this);
    cmdSend->setObjectName(QStringLiteral("cmdSend"));
    platform::PlaceTwips(cmdSend, 7800, 645, 1275, 360);
    txtResponse = MakeLockedLogBox(this, QStringLiteral("txtResponse"));
    platform::PlaceTwips(txtResponse, 120, 1095, 8970, 1440);
    cmdClear = new QPushButton(QStringLiteral("Clear"), this);
    cmdClear->setObjectName(QStringLiteral("cmdClear"));
    platform::PlaceTwips(cmdClear, 7800, 2610, 1275, 360);
    // Enter in the box and the Send button both run the same Send.
    setTabOrder(txtCommand, cmdSend);
    setTabOrder(cmdSend, cmdClear);

    connect(cmdSend, &QPushButton::clicked, this, &KX_GEN_SerialDataTerminal::Send);
    connect(txtCommand, &QLineEdit::returnPressed, this, &KX_GEN_SerialDataTerminal::Send);
    connect(cmdClear, &QPushButton::clicked, this, [this] {
        log_.clear();
        txtResponse->clear();
    });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    txtCommand->installEventFilter(this);

    PositionBelowMainForm(this);
    txtCommand->setFocus();
}

bool KX_GEN_SerialDataTerminal::eventFilter(QObject* watched, QEvent* event) {
    // The whole command is selected when the box gets the focus (after the
    // box's own focus handling, which would place the caret).
    if (watched == txtCommand && event->type() == QEvent::FocusIn) {
        // Deferred by a zero timer so the select-all runs after the line edit's own focus
        // handling; the guarded pointer drops the call if the box is gone by then.
        QPointer<QLineEdit> box = txtCommand;
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    return QWidget::eventFilter(watched, event);
}

void KX_GEN_SerialDataTerminal::Send() {
    if (!isEnabled()) return;  // a send is running
    // The window can be destroyed while the exchange runs, so after it, members are touched only
    // if this pointer is still set.
    QPointer<KX_GEN_SerialDataTerminal> self(this);
    setEnabled(false);
    txtCommand->setEnabled(false);
    ShowBusyPointer();
    // Taken before the try so the failure entry has text even if the steps below throw.
    QString command = txtCommand->text();
    try {
        // The box shows the command in upper case, and the trimmed upper-case text is what is sent
        // and logged; for example, " rs " is sent as "RS".
        txtCommand->setText(txtCommand->text().toUpper());
        command = txtCommand->text().trimmed();
        const std::optional<QString> reply = SendTerminalLine(command);
        if (!self) return;
        // A missing reply adds no entry, but the window is still re-enabled below.
        if (reply) AddEntry(TerminalLogEntry(command, *reply));
    } catch (const std::exception&) {
        if (!self) return;
        AddEntry(TerminalFailedEntry(command));
    }
    EndSend();
}

void KX_GEN_SerialDataTerminal::EndSend() {
    setEnabled(true);
    txtCommand->setEnabled(true);
    ShowDefaultPointer();
    // Each send ends with the port closed again.
    SetPortOpen(false, false);
    SetFocusSafe(txtCommand);
    // Selected so that the next typed command replaces the old one.
    txtCommand->selectAll();
}

void KX_GEN_SerialDataTerminal::AddEntry(const QString& entry) {
    // Prepended and then the whole box redrawn, so the newest entry is on top.
    log_.prepend(entry);
    txtResponse->setPlainText(LogDisplayText(log_));
}

void KX_GEN_SerialDataTerminal::closeEvent(QCloseEvent* event) {
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    event->accept();
    RefocusMainWindow(true);
}
