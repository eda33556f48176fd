// The production controls of every programmer window: serial number boxes,
// factory reset, supervision test, test tone, transmitter test, and the
// transmitter alignment with its carrier test.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <optional>

#include "core/BusyPointer.h"
#include "core/FrequencyRoutines.h"
#include "core/KeyFilters.h"
#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "programmers/framework/form/FieldRules.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/IndicatorTest.h"
#include "programmers/framework/shell/AlignmentUpDown.h"
#include "programmers/framework/shell/ProgrammerWindow.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "serial/DeviceMessages.h"
#include "serial/KX_SerialComm.h"
#include "serial/TickCounter.h"
#include "vocabulary/RadioLists.h"

namespace {

// Zero means StartCarrierTest uses its 1000 ms default; one value is shared by every programmer
// window.
int gCarrierTickMs = 0;

// The alignment button's caption also records whether a carrier test is running. RunTxAlignment,
// StepTxAlignment and EndCarrierTestOnLeaving all compare against it.
const QString kCancel = QStringLiteral("&Cancel");

}  // namespace

void ProgrammerWindow::SetCarrierTickForTests(int ms) { gCarrierTickMs = ms; }

// A length of 0 gives no leave rule; the serial number pads to 8 digits and the increment to 2.
void ProgrammerWindow::ConnectServiceControls() {
    // Digits only, whole text selected on focus, zero-padded when left.
    auto digits = [](const char* name, int length) {
        return FieldDecl{name,
                         nullptr,
                         FieldKind::Digits,
                         length,
                         FieldFilter::Digits,
                         length > 0 ? LeaveRule::ZeroPad : LeaveRule::None};
    };
    BindTextField(txtSerialNumber, digits("txtSerialNumber", 8));
    BindTextField(txtSNIncrement, digits("txtSNIncrement", 2));
    BindTextField(txtFrequencyAlignment, digits("txtFrequencyAlignment", 0));
    BindTextField(txtVersion, digits("txtVersion", 0));  // locked: only selected on focus
    // After manual editing, the text is rewritten in the signed format.
    connect(txtFrequencyAlignment, &QLineEdit::editingFinished, this,
            [this] { ShowAlignmentValue(txtFrequencyAlignment->text()); });
    // Checking the box enables the increment field and moves the focus there; unchecking only
    // disables it.
    connect(chkSNAutoIncrement, &QCheckBox::clicked, this, [this](bool checked) {
        txtSNIncrement->setEnabled(checked);
        if (checked) SetFocusSafe(txtSNIncrement);
    });
    connect(cmdReset, &QPushButton::clicked, this, &ProgrammerWindow::ResetDevice);
    connect(cmdSupervisionTest, &QPushButton::clicked, this, &ProgrammerWindow::SupervisionTest);
    connect(cmdTest, &QPushButton::clicked, this, &ProgrammerWindow::TestTone);
    connect(cmdTx1Test, &QPushButton::clicked, this, &ProgrammerWindow::TestTransmitter);
    connect(cmdFrequencyAlignment, &QPushButton::clicked, this, &ProgrammerWindow::RunTxAlignment);
    // Stepped passes the value from before the step. StepTxAlignment sends the difference from it
    // to the new value to the device.
    connect(updFrequencyAlignment, &AlignmentUpDown::Stepped, this, [this](int before) {
        mAlignmentStartValue = static_cast<int16_t>(before);
        StepTxAlignment();
    });
    // Each timeout advances the carrier-test bar, or ends the test once the bar is full.
    connect(tmrProgress, &QTimer::timeout, this, &ProgrammerWindow::CarrierTick);
}

// PauseTicks(20) keeps the failure text on screen briefly before the caller hides the label.
void ProgrammerWindow::MarkStepFailed() {
    lblInfo->setText(lblInfo->text() + QStringLiteral(" - Failed."));
    PauseTicks(20);
}

// IdentifyAndCheck runs before the question, so the warning can name the detected model; the
// default answer is No.
void ProgrammerWindow::ResetDevice() {
    if (!IdentifyAndCheck()) return;
    const QString model = gDetectedModel;
    const int answer = ShowMessage(
        QStringLiteral("Resetting the ") + model +
            QStringLiteral(" will change important device settings and may render it useless.\r\n"
                           "Are you sure you want to reset the ") +
            model + QStringLiteral(" to the factory defaults?"),
        msg::kYesNo, msg::kResultNo, msg::kQuestion);
    if (answer == msg::kResultYes) {
        // The window stays disabled until the reset ends, also while the
        // identification in the middle runs.
        BusyGuard busy(this);
        ShowBusyPointer();
        {
            // The session is scoped to this block, so it closes before the pointer is restored.
            DeviceSession session;
            // Makes at most 5 attempts of 10 ticks each. The first answered ping ends the loop,
            // whether or not the device passes its check. If no ping is answered, the loop ends
            // without a message.
            for (int i = 0; i < 5; ++i) {
                if (!PingDevice(10)) continue;
                ConnectToDevice(false, true, this);
                if (CheckDetectedDevice()) {
                    txtVersion->setText(VersionText(gDetectedVersion));
                    if (!SendCommand(QString::fromLatin1(Identity().service.resetWord), QString(),
                                     20))
                        ShowCommunicationError();
                    PauseTicks(10);
                }
                lblInfo->setText(QString());
                break;
            }
        }
        ShowDefaultPointer();
    }
    // The focus goes to the version box whichever answer was given.
    SetFocusSafe(txtVersion);
}

void ProgrammerWindow::SupervisionTest() {
    if (!IdentifyAndCheck()) return;
    {
        DeviceSession session;
        if (!PingDevice(20)) {
            ShowCommunicationError();
        } else {
            // The button is disabled only for the exchange; the send's result is not checked.
            cmdSupervisionTest->setEnabled(false);
            SendCommand(QString(), QStringLiteral("QS01"), 20);
            cmdSupervisionTest->setEnabled(true);
        }
    }
    SetFocusSafe(cmdSupervisionTest);
}

void ProgrammerWindow::RunIndicatorTest(const std::function<QString()>& word) {
    // The guard is declared before the session, so the session closes first and the window stays
    // disabled until the port is closed.
    std::optional<BusyGuard> busy;
    if (Identity().exchangesHoldWindow) busy.emplace(this);
    DeviceSession session;  // closed also when nothing is sent
    if (!IdentifyAndCheck()) return;
    const QString w = word();
    // A null word sends nothing. An empty but non-null string is still sent.
    if (w.isNull()) return;
    SendIndicatorTest(w);
}

void ProgrammerWindow::TestTone() {
    if (!IdentifyAndCheck()) return;
    DeviceSession session;
    if (!PingDevice(20)) {
        ShowCommunicationError();
        return;
    }
    cmdTest->setEnabled(false);
    // The number comes from the selected item's data. Alert 4 sends "GT" with "41211"; alert 12
    // sends "GM" with "121211". Data that is not a number becomes 0, which sends "GT" with
    // "01211".
    const int alert = cmbAlertNumber->currentData().toInt();
    SendCommand(alert <= 9 ? QStringLiteral("GT") : QStringLiteral("GM"),
                QString::number(alert) + QStringLiteral("1211"), 20);
    cmdTest->setEnabled(true);
}

void ProgrammerWindow::TestTransmitter() {
    // A device that needs a baud rate for its test sends nothing without one.
    if (Identity().service.txTestNeedsBaud && TransmitterBaudValue().isEmpty()) return;
    TestTransmissionSpec spec;
    // The start word is the baud text with "1" appended. The message is built when it is shown, so
    // it reads the baud rate at that moment.
    spec.start = [this] { return PagerBaudText(TransmitterBaudValue(), false) + "1"; };
    spec.stop = QStringLiteral("01");
    spec.message = [this] {
        return QStringLiteral("Testing Primary Tx at ") + TransmitterBaudValue() +
               QStringLiteral(" bps...");
    };
    spec.pingFailure = TestPingFailure::CommunicationError;
    TestTransmission(spec);
}

// The end lambda re-enables the button and restores the focus on every return path below.
void ProgrammerWindow::TestTransmission(const TestTransmissionSpec& spec) {
    SetFocusSafe(spec.focus);
    if (spec.button) spec.button->setEnabled(false);
    auto end = [this, &spec] {
        if (spec.button) spec.button->setEnabled(true);
        SetFocusSafe(spec.focus);
    };
    DeviceSession session;  // the port is closed on every path, a refusal's too
    if (!IdentifyAndCheck()) return end();
    // When a feature check is given and fails, the spec's own refusal runs, or a message names the
    // model and version.
    if (spec.supported && !spec.supported()) {
        if (spec.refusal)
            spec.refusal();
        else
            ShowMessage(QStringLiteral("This feature is not supported by the detected device (") +
                            gDetectedModel + QStringLiteral(" Version ") +
                            QString::number(gDetectedVersion) + QStringLiteral(")."),
                        msg::kOk, msg::kResultOk, msg::kExclamation);
        return end();
    }
    {
        std::optional<BusyGuard> busy;
        if (spec.disableWindow) busy.emplace(this);
        const QString start = spec.start();
        // The ping's result picks the branch. An unanswered ping under the CommunicationError
        // policy shows that error; under any other policy it falls through to the failure mark.
        const bool answered = PingDevice(20);
        if (!answered && spec.pingFailure == TestPingFailure::CommunicationError) {
            ShowCommunicationError();
        } else if (answered && SendCommand(QStringLiteral("TT"), start, 20)) {
            // The notice closes by itself after kTestTransmissionMs or when cancelled, and either
            // way the stop word is sent next.
            ShowMessage(spec.message(), msg::kCancel, msg::kResultCancel, msg::kInformation,
                        QString(), QString(), 0, true, kTestTransmissionMs);
            SendCommand(QStringLiteral("TT"), spec.stop, 20);
        } else {
            MarkStepFailed();
            lblInfo->hide();
        }
    }
    end();
}

// Any answer other than Yes returns with the focus back on askFocus.
void ProgrammerWindow::ResetFormDevice(const FormResetSpec& spec) {
    SetFocusSafe(spec.askFocus);
    if (ShowMessage(QString::fromLatin1(spec.question), msg::kYesNo, msg::kResultNo,
                    msg::kQuestion) != msg::kResultYes) {
        SetFocusSafe(spec.askFocus);
        return;
    }
    {
        // Disabled from the first wake to the closing of the port, also
        // across the identification that enables the window it identifies in.
        BusyGuard busy(this);
        ShowBusyPointer();
        DeviceSession session;
        auto prompt = [](const QString& text) {
            ShowMessage(text, msg::kOk, msg::kResultOk, msg::kInformation);
        };
        const ResetWake& wake = spec.wake;
        // A firstPingTicks of 0 or less skips the first ping and counts it as answered. When it
        // goes unanswered, the user may be asked to hold the pendant button before the wake pings.
        const bool first = wake.firstPingTicks <= 0 || PingDevice(wake.firstPingTicks);
        if (!first && wake.holdPrompt) prompt(QString::fromLatin1(wake.holdPrompt));
        const bool woke = WakeDevice(wake.pings, wake.pingTicks);
        if (!woke) {
            if (!wake.silentWhenAbsent) ShowCommunicationError();
        } else {
            // After a wake that needed the hold prompt, the user is told to release the button
            // before the identification.
            if (!first) prompt(QStringLiteral("Release Pendant button."));
            UseOwnAcceptedDevices();
            ConnectToDevice(false, true, this);
            if (CheckDetectedDevice()) {
                if (SendCommand(QString::fromLatin1(Identity().service.resetWord), QString(),
                                spec.wordTicks)) {
                    if (spec.acknowledged) spec.acknowledged();
                } else {
                    ShowCommunicationError();
                }
                PauseTicks(spec.pauseTicks);
            }
            lblInfo->setText(QString());
        }
    }
    ShowDefaultPointer();
    SetFocusSafe(spec.endFocus);
}

// Undoes the start of RunTxAlignment: timer, bar, spin box, command buttons and pointer. The
// caption stays as it is.
void ProgrammerWindow::EndAlignmentAfterFailure() {
    tmrProgress->stop();
    prgProgress->hide();
    updFrequencyAlignment->setEnabled(true);
    EnableCommandButtons(true);
    ShowDefaultPointer();
}

// A single entry point for both roles. If the caption reads "&Cancel", the running carrier test is
// ended; this comes from a click or from CarrierTick once the bar is full. Otherwise the alignment
// is read, written if needed, and the carrier test starts.
void ProgrammerWindow::RunTxAlignment() {
    const ServiceSpec& spec = Identity().service;
    const bool ending = cmdFrequencyAlignment->text() == kCancel;
    if (!IdentifyAndCheck()) {
        // An end that cannot reach the device frees the window; the button
        // keeps "&Cancel" so the end can be sent again.
        if (ending) EndAlignmentAfterFailure();
        return;
    }
    DeviceSession session;  // every end of the alignment closes the port
    if (!PingDevice(20)) {
        ShowCommunicationError();
        if (ending) EndAlignmentAfterFailure();
        return;
    }
    if (spec.alignmentFeature != 0 && !FeatureSupported(spec.alignmentFeature)) return;
    if (ending) {
        // If "0" is acknowledged, the caption returns to idle. If not, the step is marked failed
        // and "&Cancel" stays, so the end can be tried again.
        if (SendCommand(QStringLiteral("TT"), QStringLiteral("0"), 20)) {
            lblInfo->setText(QStringLiteral("Ending Primary Tx test..."));
            lblInfo->show();
            cmdFrequencyAlignment->setText(
                QString::fromLatin1(Identity().service.alignIdleCaption));
        } else {
            MarkStepFailed();
            lblInfo->hide();
        }
        PauseTicks(10);
        lblInfo->setText(QString());
        lblInfo->hide();
        prgProgress->hide();
        tmrProgress->stop();
        EnableCommandButtons(true);
        return;
    }
    const int wanted = updFrequencyAlignment->value();
    if (spec.alignmentWritesValue &&
        !CheckAlignmentRange(wanted, gDetectedVersion, spec.wideAlignmentMinimum))
        return;
    // The command buttons and the spin box stay locked during the queries. Buttons stay disabled
    // for as long as the carrier test then runs.
    EnableCommandButtons(false);
    updFrequencyAlignment->setEnabled(false);
    const QString word = QString::fromLatin1(spec.alignmentQuery);
    const QString first = Query(word, QString(), 2, spec.alignmentQueryTicks).value;
    if (!spec.alignmentWritesValue) {
        // The carrier test runs at the device's own value, read once; a
        // device that gives none starts nothing and says so.
        bool numeric = false;
        // For example, the answer " -7" becomes -7 and is shown as "-7". An answer that is not a
        // number starts nothing.
        const int value = first.trimmed().toInt(&numeric);
        if (!numeric) {
            ShowCommunicationError();
            EndAlignmentAfterFailure();
            return;
        }
        updFrequencyAlignment->setValue(value);
        ShowAlignmentValue(QString::number(updFrequencyAlignment->value()));
        StartCarrierTest();
    } else {
        // An empty first answer releases the controls without a message.
        if (first.isEmpty()) {
            EndAlignmentAfterFailure();
            return;
        }
        const QString current = ParseAlignment(first);
        ShowAlignmentValue(QString::number(wanted));
        // The device's value is compared with the wanted value in its displayed form. Only when
        // they differ is PFO sent, with a 100-tick allowance for the write.
        if (txtFrequencyAlignment->text() != current) {
            ShowBusyPointer();
            lblInfo->setText(QStringLiteral("Changing Base Alignment Value from ") + current +
                             QStringLiteral(" to ") + txtFrequencyAlignment->text() +
                             QStringLiteral("..."));
            lblInfo->show();
            SendCommand(QStringLiteral("PFO"), FormatAlignment(wanted), 100);
            lblInfo->hide();
            ShowDefaultPointer();
        }
        // Zero or less means the requery uses the first query's tick allowance.
        const int requeryTicks =
            spec.alignmentRequeryTicks > 0 ? spec.alignmentRequeryTicks : spec.alignmentQueryTicks;
        const QString again = Query(word, QString(), 2, requeryTicks).value;
        // An empty requery starts no carrier test. The tail of this method then re-enables the
        // buttons, because the caption is not "&Cancel".
        if (again.isEmpty() && spec.requerySilenceMessage) ShowCommunicationError();
        if (!again.isEmpty()) {
            updFrequencyAlignment->setValue(ParseAlignment(again).toInt());
            ShowAlignmentValue(QString::number(updFrequencyAlignment->value()));
            StartCarrierTest();
        }
    }
    updFrequencyAlignment->setEnabled(true);
    // While the carrier test runs, the buttons stay disabled until its end branch enables them.
    if (cmdFrequencyAlignment->text() != kCancel) EnableCommandButtons(true);
}

void ProgrammerWindow::StartCarrierTest() {
    if (!SendCommand(QStringLiteral("TT"), QStringLiteral("6"), 20)) {
        MarkStepFailed();
        lblInfo->hide();
        return;
    }
    lblInfo->setText(QStringLiteral("Testing Primary Tx, No Carrier..."));
    lblInfo->show();
    cmdFrequencyAlignment->setText(kCancel);
    // The bar counts 0 to 30. CarrierTick raises it once per interval, and the 31st tick ends the
    // test, about 31 s at the default 1000 ms.
    prgProgress->setRange(0, 30);
    prgProgress->setValue(0);
    prgProgress->show();
    tmrProgress->setInterval(gCarrierTickMs > 0 ? gCarrierTickMs : 1000);
    tmrProgress->start();
}

void ProgrammerWindow::CarrierTick() {
    // Below the maximum, the bar only advances. Once it is full, the timer stops and
    // RunTxAlignment, seeing "&Cancel", ends the test.
    if (prgProgress->value() != prgProgress->maximum()) {
        prgProgress->setValue(prgProgress->value() + 1);
        return;
    }
    tmrProgress->stop();
    RunTxAlignment();
}

void ProgrammerWindow::EndCarrierTestOnLeaving() {
    // Once, best effort: the window is going away, nobody is told.
    if (cmdFrequencyAlignment->text() != kCancel || Busy()) return;
    tmrProgress->stop();
    prgProgress->hide();
    cmdFrequencyAlignment->setText(QString::fromLatin1(Identity().service.alignIdleCaption));
    DeviceSession session;
    if (PingDevice(20)) SendCommand(QStringLiteral("TT"), QStringLiteral("0"), 20);
}

void ProgrammerWindow::StepTxAlignment() {
    SetFocusSafe(txtFrequencyAlignment);
    // Steps are sent only while the carrier test runs; otherwise only the focus moves.
    if (cmdFrequencyAlignment->text() == kCancel) {
        ShowBusyPointer();
        const int value = updFrequencyAlignment->value();
        const QString direction = mAlignmentStartValue < value ? "+" : "-";
        updFrequencyAlignment->setEnabled(false);
        {
            DeviceSession session;
            // From 3 to 5, two "+" steps are sent; from 5 to 2, three "-" steps; equal values send
            // none.
            const int steps = std::abs(mAlignmentStartValue - value);
            for (int i = 0; i < steps; ++i) {
                // An unanswered ping shows the error and the loop goes on to the next step. A
                // failed send stops the loop.
                if (!PingDevice(20)) {
                    ShowCommunicationError();
                    continue;
                }
                if (!SendCommand(QStringLiteral("OC"), direction, Identity().service.stepTicks)) {
                    ShowCommunicationError();
                    break;
                }
                // Resetting the bar restarts the countdown, so the carrier test runs another full
                // 30 ticks after each sent step.
                prgProgress->setValue(0);
            }
        }
        updFrequencyAlignment->setEnabled(true);
        ShowDefaultPointer();
    }
    SetFocusSafe(updFrequencyAlignment);
}
