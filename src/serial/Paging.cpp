/*
 * Sends text pages and tone or bell activations through the connected device. SendPage checks the
 * request and then runs PageExchange, which wakes the device and sends "P" up to twice. When
 * nothing is acknowledged, Reconnect tries to reach the device again. SendToneActivation gets the
 * model's command from BuildToneCommand, then sends it or hands the page form to SendPage, whose
 * session nests inside its own.
 */
#include "serial/Paging.h"

#include <QRegularExpression>

#include "core/TextRoutines.h"
#include "platform/PumpEvents.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "serial/DeviceMessages.h"
#include "serial/DeviceModels.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/PortStateGuard.h"
#include "serial/TickCounter.h"

namespace {
constexpr int kWakeTicks = 20;
constexpr int kReconnectWakeTicks = 100;
constexpr int kCommandTicks = 20;
constexpr int kPageTries = 2;
constexpr int kReconnectTries = 2;
constexpr int kAfterPageTicks = 15;
constexpr int kHighestType = 99;

// Numbers run from 1 to 999, the range three digits with leading zeros can carry; 0 is refused.
bool ValidNumber(int number) { return number >= 1 && number <= 999; }

bool ValidDeviceId(const QString& id) {
    static const QRegularExpression kThreeDigits(QStringLiteral("^[0-9]{3}$"));
    // Both checks are needed: the pattern accepts "000", which the range then refuses.
    return kThreeDigits.match(id).hasMatch() && ValidNumber(id.toInt());
}

// The four parameters in the order first, second, fourth, third.
QString ParameterText(const ToneActivationRecord& a) {
    // For example, parameters 1, 2, 3 and 4 give "1243".
    return QString::number(a.Parameter1) + QString::number(a.Parameter2) +
           QString::number(a.Parameter4) + QString::number(a.Parameter3);
}

// The device stays silent after a page: tell the user while trying to reach
// it again. The page itself counts as failed either way.
void Reconnect() {
    // A device that answers this first wake is left alone. Only a silent one gets the notice and
    // up to two longer wakes.
    if (PingDevice(kWakeTicks)) return;
    bool reachable = false;
    for (int i = 0; i < kReconnectTries && !reachable; ++i) {
        ShowReconnectNotice(true);
        // Pumping lets the notice show before the blocking wake.
        platform::PumpPendingEvents();
        reachable = PingDevice(kReconnectWakeTicks);
    }
    SetPortOpen(false, false);
    if (!reachable) {
        ShowConnectionLost();
        ShowReconnectNotice(false);
    }
}

bool PageExchange(const PageRequest& request) {
    LinkSession session;
    const QString text = ReplaceLineBreaks(request.Text, QStringLiteral(" "));
    bool acknowledged = false;
    // Each try wakes the device first. A try whose wake fails sends nothing, and the loop stops at
    // the first acknowledgment.
    for (int i = 0; i < kPageTries && !acknowledged; ++i) {
        if (PingDevice(kWakeTicks))
            acknowledged = SendCommand(QStringLiteral("P"), request.DeviceID + text, kCommandTicks,
                                       nullptr, true, 1, false);
    }
    SetPortOpen(false, false);
    if (!acknowledged) {
        Reconnect();
        // Closed again after Reconnect, so every path leaves the port closed.
        SetPortOpen(false, false);
    } else {
        ShowConnectionBack();
    }
    // The pause follows every page, acknowledged or not.
    PauseTicks(kAfterPageTicks);
    return acknowledged;
}
}  // namespace

QString DeviceIdText(int number) {
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

bool SendPage(const PageRequest& Request) {
    platform::PumpPendingEvents();
    bool result = false;
    // A skipped request or a bad DeviceID returns false without any exchange.
    if (!Request.Skip && ValidDeviceId(Request.DeviceID)) result = PageExchange(Request);
    platform::PumpPendingEvents();
    return result;
}

ToneCommand BuildToneCommand(const QString& model, const ToneActivationRecord& a) {
    ToneCommand c;
    // Types travel as one or two digits: a larger one would shift every
    // field after it.
    c.valid = a.Type <= kHighestType;
    // Types from 10 up take the GM word, those below take GT.
    const bool gm = a.Type >= 10;
    c.command = gm ? QStringLiteral("GM") : QStringLiteral("GT");
    if (ModelIn(model, {"LQT3355", "LQT3385", "LQT30xx", "LQT36xx", "LQT805x", "DMX/JG-RUF-537"})) {
        // GM types are padded to two digits. For example, type 5 with parameters 1, 2, 3, 4 gives
        // GT "51243", and type 12 gives GM "121243". A model neither listed nor a base station
        // keeps an empty parameter.
        c.parameter = (gm ? QStringLiteral("%1").arg(a.Type, 2, 10, QLatin1Char('0'))
                          : QString::number(a.Type)) +
                      ParameterText(a);
    } else if (IsBaseStation(model)) {
        c.valid = c.valid && ValidNumber(a.Number);
        // These types become pages. Type 9, number 7 and parameters 1, 2, 3, 4 page "007" with
        // "91243"; type 10 pages "CD10243*".
        if (a.Type == 9 || a.Type == 98 || a.Type == 10 || a.Type == 99) {
            c.asPage = true;
            c.page.DeviceID = DeviceIdText(a.Number);
            c.page.Text = (a.Type == 9 || a.Type == 98)
                              ? QStringLiteral("9") + ParameterText(a)
                              : QStringLiteral("CD") + QString::number(a.Parameter1) +
                                    QStringLiteral("0") + QString::number(a.Parameter2) +
                                    QString::number(a.Parameter4) + QString::number(a.Parameter3) +
                                    QStringLiteral("*");
        } else {
            // Other base-station types go as GM with the zone appended. Type 5, number 7 and
            // parameters 1, 2, 3, 4 give "051243007".
            c.command = QStringLiteral("GM");
            c.parameter = QStringLiteral("%1").arg(a.Type, 2, 10, QLatin1Char('0')) +
                          ParameterText(a) + DeviceIdText(a.Number);
        }
    }
    return c;
}

bool SendToneActivation(const ToneActivationRecord& Activation, bool CheckScheduleSupport) {
    const bool allowed =
        !CheckScheduleSupport || gCalendarScheduleSupported || gWeeklyScheduleSupported;
    const ToneCommand command = BuildToneCommand(gDetectedModel, Activation);
    if (!command.valid) return false;  // a zone outside 1-999 or a type above 99 is never sent
    if (!allowed) return false;        // nothing is sent, not even the wake
    LinkSession session;
    PortStateGuard port;
    if (!PingDevice(kWakeTicks)) return false;
    // SendPage leaves the port closed; the guard then restores the state it found.
    if (command.asPage) return SendPage(command.page);
    return SendCommand(command.command, command.parameter, kCommandTicks, nullptr, true, 1, false);
}
