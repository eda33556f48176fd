/*
 * Connects to the device on the configured port and records what it is and what it can do in the
 * ConnectedDevice.h globals. ConnectToDevice wakes the device, falling back through three rates,
 * and identifies its model. It reads the version and serial and, when asked for status, the
 * message capacities, gateway limits and schedule support. It then updates the registered
 * ConnectionView and turns the reported capacities into counts and flags. The Show functions
 * change only the label and button between connections. ConnectedDeviceSnapshot saves and puts
 * back the identified state.
 */
#include "serial/DeviceConnection.h"

#include <QPointer>
#include <QRegularExpression>
#include <QWidget>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "core/BusyPointer.h"
#include "core/TextRoutines.h"
#include "data/Settings.h"
#include "serial/DeviceDetection.h"
#include "serial/DeviceModels.h"
#include "serial/KX_SerialComm.h"
#include "serial/LinkSession.h"
#include "serial/PortStateGuard.h"
#include "serial/clsSerialCommAPI.h"

namespace {
// The label says "Not Connected" because a page found the line dead.
bool gShownLost = false;
// The last detection found no device; the reason given while no port is
// configured.
bool gDetectionFoundNothing = false;
constexpr int kConnectWakeTicks = 10;
constexpr int kFallbackWakeTicks = 20;
constexpr int kQueryTicks = 20;
// FallBackBaud tries these in this order.
const char* const kFallbackSettings[] = {"115200,N,8,1", "38400,N,8,1", "9600,N,8,1"};

// ---- message capacities ---------------------------------------------------

// The capacities the device reported at the last connection with status, or
// the fixed capacity of its model; 0 where it has no such kind. The supported
// flags come from these alone, never from the default counts.
struct Capacities {
    int16_t alarm = 0;
    int16_t pabx = 0;
    int16_t fastKey = 0;
    int16_t freeText = 0;
    int16_t wireless = 0;
};
// Kept between connections, so ApplyMessageCounts and ConnectedDeviceSnapshot can rebuild counts
// and flags from it.
Capacities gReported;

// One message kind. A row holds where its reported capacity, count and flag live, its default
// count and the query (letter, digits, reply length). It also names the models that are queried
// and the fixed capacity of some models that are not.
struct CapacityRow {
    int16_t Capacities::*reported;
    int16_t* count;
    bool* supported;
    int16_t defaultCount;
    const char* letter;
    const char* digits;
    int replyLength;
    std::initializer_list<const char*> queriedFor;
    std::initializer_list<std::pair<const char*, int16_t>> fixed;  // models not queried
};

// clang-format off
const CapacityRow kCapacityTable[] = {
    {&Capacities::alarm, &gMaxAlarmMessages, &gSupportsAlarm, 24, "Z", "000?", 3,
     {"KR6285", "KR6255"}, {{"KR8285", 96}, {"KR6235", 7}}},
    {&Capacities::pabx, &gMaxPabxMessages, &gSupportsPabx, 99, "C", "00?", 2,
     {"KR6285", "KR6255", "KR6155"}, {}},
    {&Capacities::fastKey, &gMaxFastKeyMessages, &gSupportsFastKey, 10, "K", "00?", 2,
     {"KR6285", "KR6255"}, {}},
    {&Capacities::freeText, &gMaxFreeTextMessages, &gSupportsFreeText, 49, "F", "00?", 2,
     {"KR6285", "KR6255", "KR6155"}, {}},
    {&Capacities::wireless, &gMaxWirelessMessages, &gSupportsWireless, 500, "W", "000?", 3,
     {"KR6285", "KR6255", "KR6155", "KR6235"}, {}},
};
// clang-format on

// The whole number at the start of a reply (blanks skipped), 0 when none.
int16_t WholeNumber(const QString& text) {
    const QString t = text.trimmed();
    int value = 0;
    for (QChar c : t) {
        // Reading stops at the first non-digit, so "12*" reads 12 and "*12" reads 0.
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) break;
        // Capped at 32767 so a long digit run cannot overflow int16_t; "99999" gives 32767.
        value = std::min(value * 10 + c.digitValue(), 32767);
    }
    return static_cast<int16_t>(value);
}

void ReadCapacities(const QString& model) {
    // Every kind is reset to 0 first, so a model neither queried nor fixed reports no capacity for
    // that kind.
    gReported = Capacities{};
    for (const CapacityRow& row : kCapacityTable) {
        int16_t count = 0;
        // A queried reply that does not start with a number counts as 0, which means unsupported.
        if (ModelIn(model, row.queriedFor)) {
            count = WholeNumber(QueryDevice(QLatin1String(row.letter), QLatin1String(row.digits),
                                            row.replyLength, kQueryTicks));
        } else {
            // For example, the KR8285 reports 96 alarm messages without a query, and the KR6235
            // reports 7.
            for (const auto& [fixedModel, fixedCount] : row.fixed)
                if (model == QLatin1String(fixedModel)) count = fixedCount;
        }
        gReported.*row.reported = count;
    }
}

// A kind is supported when its capacity was reported; a kind without one
// gets its default count.
void ApplyMessageCounts() {
    for (const CapacityRow& row : kCapacityTable) {
        const int16_t reported = gReported.*row.reported;
        *row.supported = reported != 0;
        *row.count = reported != 0 ? reported : row.defaultCount;
    }
}

// ---- gateway limits and schedules ------------------------------------------

void SetGatewayLimits(const QString& model) {
    // Only the LQT6655 gets limits; any other model, and the ClearCapabilities call, set all four
    // to 0.
    const bool gateway = model == QLatin1String("LQT6655");
    gMaxSubscribers = gateway ? 200 : 0;
    gMaxGroups = gateway ? 99 : 0;
    gGroupMemberLimit = gateway ? 100 : 0;
    gMaxActivations = gateway ? 200 : 0;
}

// Decides how weekly and calendar support is found: fixed by the table, asked with ?TG or ?TC, or
// asked only from firmware 4.17 on.
enum class Weekly { No, Yes, AskDevice };
enum class Calendar { No, AskDevice, AskFrom417 };
struct ScheduleRow {
    std::initializer_list<const char*> models;
    Weekly weekly;
    Calendar calendar;
};
// The first row naming the model decides; a model in no row supports neither schedule.
const ScheduleRow kScheduleTable[] = {
    {{"KR6285", "KR6255", "KR6235", "KR6155"}, Weekly::AskDevice, Calendar::AskDevice},
    {{"LQT3355", "LQT3385"}, Weekly::Yes, Calendar::AskFrom417},
    {{"LQT30xx", "LQT805x"}, Weekly::Yes, Calendar::AskDevice},
    {{"DMX/JG-RUF-537"}, Weekly::Yes, Calendar::No},
};

// "?TC": the first two characters of the reply line, when numeric and above
// 0, are the calendar events per day.
void AskCalendar() {
    QString line;
    QueryDevice(QStringLiteral("?TC"), QString(), 2, kQueryTicks, &line);
    const QString head = line.left(2);
    static const QRegularExpression kTwoDigits(QStringLiteral("^[0-9]{2}$"));
    // The first two characters of the line must both be digits: "07" gives 7 events per day, while
    // "7*" or "00" leaves the calendar unsupported.
    if (kTwoDigits.match(head).hasMatch() && head.toInt() > 0) {
        gCalendarScheduleSupported = true;
        gCalendarEventsPerDay = static_cast<int16_t>(head.toInt());
    }
}

void ReadScheduleCapabilities(const QString& model, double version) {
    // Reset first, so an unlisted model, a refused ?TG or a failed ?TC leaves that support off.
    gWeeklyScheduleSupported = false;
    gCalendarScheduleSupported = false;
    gCalendarEventsPerDay = 0;
    for (const ScheduleRow& row : kScheduleTable) {
        if (!ModelIn(model, row.models)) continue;
        if (row.weekly == Weekly::AskDevice)
            gWeeklyScheduleSupported =
                QueryDevice(QStringLiteral("?TG"), QString(), 3, kQueryTicks) == "TG1";
        else
            gWeeklyScheduleSupported = row.weekly == Weekly::Yes;
        if (row.calendar == Calendar::AskDevice ||
            (row.calendar == Calendar::AskFrom417 && std::llround(version * 1000) >= 4170))
            AskCalendar();
        // Only the first matching row applies.
        return;
    }
}

// The message counts and flags follow from gReported (ApplyMessageCounts).
void ClearCapabilities() {
    gReported = Capacities{};
    SetGatewayLimits(QString());
    gWeeklyScheduleSupported = false;
    gCalendarScheduleSupported = false;
    gCalendarEventsPerDay = 0;
}

// ---- the exchange ----------------------------------------------------------

// Tries the three rates on the port the port object is on until one
// answers. On the configured port a rate that answers becomes the configured
// one and is saved; otherwise the settings found are put back. A scan of
// another port thus never identifies the configured port's device, nor
// changes its settings.
bool FallBackBaud() {
    const int port = gCommPort->CommPort();
    const bool configured = port == gSettings.ComPort;
    // The settings the port had when the fallback began; a scan port gets them back when no rate
    // answers.
    const QString found = gCommPort->Settings();
    for (const char* settings : kFallbackSettings) {
        OpenCommPort(*gCommPort, port, QLatin1String(settings));
        if (PingDevice(kFallbackWakeTicks)) {
            if (configured) {
                // Saved in uppercase, in the form "115200,N,8,1".
                gSettings.ComSettings.Set(gCommPort->Settings().toUpper());
                SaveSettings(SettingsSave::Automatic);
            }
            return true;
        }
    }
    // When no rate answers, the configured port returns to its saved settings and any other port
    // to those found. So the last rate tried does not stay.
    OpenCommPort(*gCommPort, port, configured ? gSettings.ComSettings.Trimmed() : found);
    return false;
}

// Disables a window for the exchange and enables it again on every way out.
class FormDisabled {
  public:
    explicit FormDisabled(QWidget* form) : form_(form) {
        if (form_) form_->setEnabled(false);
    }
    ~FormDisabled() {
        if (form_) form_->setEnabled(true);
    }

  private:
    // QPointer becomes null if the window is deleted during the exchange, and the destructor then
    // skips it.
    QPointer<QWidget> form_;
};

// Shows the busy pointer and puts back the pointer found.
class BusyPointerScope {
  public:
    // The pointer found is restored rather than the default, so a caller already showing the busy
    // pointer keeps it after the exchange.
    BusyPointerScope() : previous_(ScreenPointer()) { ShowBusyPointer(); }
    ~BusyPointerScope() { SetScreenPointer(previous_); }

  private:
    int previous_;
};

// Removes NUL, CR, LF and '*' from a reply before its text is read.
QString CleanIdentity(QString reply) {
    for (const QString& c :
         {QString(QChar(0)), QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("*")})
        reply = RemoveText(reply, c);
    return reply;
}

// While no port is configured, the reason is "no device found" after a scan that found nothing,
// and "no port chosen" otherwise.
ConnectFailure NoPortFailure() {
    return gDetectionFoundNothing ? ConnectFailure::NoneDetected : ConnectFailure::NoPort;
}

bool IsDecimal(const QString& text) {
    // Accepts "1", "1.", "1.068" and ".5"; rejects signs, blanks and empty text.
    static const QRegularExpression kDecimal(QStringLiteral("^([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    return kDecimal.match(text).hasMatch();
}
}  // namespace

QString IdentifyDevice() {
    QString line;
    QueryDevice(QStringLiteral("?VM"), QString(), 0, kQueryTicks, &line);
    // The model name comes from ModelFromIdentity, given the cleaned reply line.
    return ModelFromIdentity(CleanIdentity(line));
}

double GetFirmwareVersion() {
    QString line;
    QString value = QueryDevice(QStringLiteral("?V "), QString(), 4, kQueryTicks, &line);
    // The whole acknowledged value counts, so "10.00" and "1.068" read fully
    // where the four-character cut would drop a digit.
    if (line.endsWith(QStringLiteral("*\r"))) {
        const QString whole = CleanIdentity(line.left(line.size() - 2)).trimmed();
        if (IsDecimal(whole)) return whole.toDouble();
    }
    // A four-character value starting with '.' is asked again with five characters.
    if (value.startsWith(QLatin1Char('.')))
        value = QueryDevice(QStringLiteral("?V "), QString(), 5, kQueryTicks, &line);
    // Anything that is not a decimal counts as version 0, which RefusalText leaves out of its
    // text.
    return IsDecimal(value) ? value.toDouble() : 0.0;
}

QString GetDeviceSerial() {
    // The HNZ-58 and HNZ-59 are asked for the serial with ?I; every other model with ?S.
    const bool pendant = ModelIn(gDetectedModel, {"HNZ-58", "HNZ-59"});
    return QueryDevice(pendant ? QStringLiteral("?I") : QStringLiteral("?S"), QString(), 8,
                       kQueryTicks);
}

QString ConnectionStatusText(const QString& model, int comPort, const QString& comSettings,
                             ConnectFailure failure) {
    const QString port = QStringLiteral("COM ") + QString::number(comPort);
    // A failure reason shows only when no model is identified; an identified device always gets
    // the Connected text with its port and settings.
    if (model == kNoDeviceModel) {
        switch (failure) {
            case ConnectFailure::CannotOpen:
                return QStringLiteral("Not Connected: ") + port +
                       QStringLiteral(" cannot be opened");
            case ConnectFailure::NoAnswer:
                return QStringLiteral("Not Connected: no answer on ") + port;
            case ConnectFailure::NotIdentified:
                return QStringLiteral("Not Connected: unknown device on ") + port;
            case ConnectFailure::NoPort:
                return QStringLiteral("Not Connected: no port chosen");
            case ConnectFailure::NoneDetected:
                return QStringLiteral("Not Connected: no device found on COM %1 to %2")
                    .arg(kFirstScanPort)
                    .arg(kLastScanPort);
            case ConnectFailure::None:
                break;
        }
        return QStringLiteral("Not Connected");
    }
    return QStringLiteral("Connected to ") + model + QStringLiteral(" on ") + port +
           QStringLiteral(" (") + comSettings.trimmed() + QStringLiteral(")");
}

bool ConnectToDevice(bool WithStatus, bool DisableForm, QWidget* Form) {
    // Declared in this order, so the pointer is restored first, then the window is enabled, and
    // then the session ends.
    LinkSession session;
    FormDisabled formDisabled(DisableForm ? Form : nullptr);
    BusyPointerScope pointer;
    bool woke = false;
    ConnectFailure failure = ConnectFailure::None;
    {
        // The block ends the guard's scope before the view is updated below.
        PortStateGuard port;
        woke = PingDevice(kConnectWakeTicks);
        // Rates are tried only on an open port; a port that is not open fails as CannotOpen with
        // no fallback.
        const bool opened = gCommPort && gCommPort->PortOpen();
        if (!woke && opened) woke = FallBackBaud();
        if (!woke) failure = opened ? ConnectFailure::NoAnswer : ConnectFailure::CannotOpen;

        // Cleared before identification, so any step that fails leaves "N/A", version 0 and no
        // serial.
        gDetectedModel = kNoDeviceModel;
        gDetectedVersion = 0;
        gDetectedSerial.clear();
        if (woke) {
            const QString model = IdentifyDevice();
            if (model != kNoDeviceModel) {
                gDetectedModel = model;
                gDetectedVersion = GetFirmwareVersion();
                gDetectedSerial = GetDeviceSerial();
                // Without status, the capacities, gateway limits and schedule flags of the
                // previous connection stay unless the clearing below applies.
                if (WithStatus) {
                    ReadCapacities(model);
                    SetGatewayLimits(model);
                    ReadScheduleCapabilities(model, gDetectedVersion);
                }
            } else {
                failure = ConnectFailure::NotIdentified;
            }
        }
        // A line that dropped during the identification leaves no device
        // connected, whatever it said before.
        if (gCommPort && gCommPort->PortOpen()) gCommPort->InBufferCount();
        if (gCommPort && gCommPort->LineError()) {
            gDetectedModel = kNoDeviceModel;
            gDetectedVersion = 0;
            gDetectedSerial.clear();
            failure = ConnectFailure::NoAnswer;
        }
    }
    // A failed connection clears every capability, so ApplyMessageCounts below gives every kind
    // its default count and unsupported.
    if (!woke || !DeviceConnected()) ClearCapabilities();
    // Without a configured port the reason is that none is, not the port.
    if (gSettings.ComPort < 1) failure = NoPortFailure();
    if (WithStatus) {
        gShownLost = false;
        // Only a connection with status on a configured port forgets that a scan found nothing.
        if (gSettings.ComPort >= 1) gDetectionFoundNothing = false;
    }
    if (ConnectionView* view = RegisteredConnectionView()) {
        if (WithStatus)
            view->SetConnectionStatus(ConnectionStatusText(gDetectedModel, gSettings.ComPort,
                                                           gSettings.ComSettings.Text(), failure));
        // Reconnect is enabled whenever a port is configured, whether or not a device answered.
        view->SetReconnectEnabled(gSettings.ComPort >= 1);
    }
    // The counts and flags are applied whether or not a view is registered.
    ApplyMessageCounts();
    return DeviceConnected();
}

// The reason shows at once only while no port is configured; otherwise the flag waits for a
// connection with status to clear it.
void NoteDetectionFoundNothing(bool nothing) {
    gDetectionFoundNothing = nothing;
    ShowNoPortConfigured();
}

void ShowNoPortConfigured() {
    if (gSettings.ComPort >= 1) return;
    if (ConnectionView* view = RegisteredConnectionView()) {
        view->SetConnectionStatus(
            ConnectionStatusText(kNoDeviceModel, 0, QString(), NoPortFailure()));
        view->SetReconnectEnabled(false);
    }
}

// The label shows the plain "Not Connected", while the detected device and its capabilities stay
// recorded.
void ShowConnectionLost() {
    gShownLost = true;
    if (ConnectionView* view = RegisteredConnectionView()) {
        view->SetConnectionStatus(ConnectionStatusText(kNoDeviceModel, 0, QString()));
        view->SetReconnectEnabled(gSettings.ComPort >= 1);
    }
}

void ShowConnectionBack() {
    // Only a label that ShowConnectionLost changed is restored, and only while a device is still
    // identified.
    if (!gShownLost || !DeviceConnected()) return;
    gShownLost = false;
    if (ConnectionView* view = RegisteredConnectionView())
        view->SetConnectionStatus(
            ConnectionStatusText(gDetectedModel, gSettings.ComPort, gSettings.ComSettings.Text()));
}

namespace {
// This order fixes the indices of the snapshot's gatewayLimits_.
int16_t* const kGatewayLimits[] = {&gMaxSubscribers, &gMaxGroups, &gGroupMemberLimit,
                                   &gMaxActivations};
}

// Copies the identified device, its reported capacities, gateway limits and schedules. Counts and
// flags are not stored, since Restore rebuilds them from the capacities.
ConnectedDeviceSnapshot::ConnectedDeviceSnapshot()
    : model_(gDetectedModel),
      version_(gDetectedVersion),
      serial_(gDetectedSerial),
      weekly_(gWeeklyScheduleSupported),
      calendar_(gCalendarScheduleSupported),
      eventsPerDay_(gCalendarEventsPerDay) {
    // reported_ follows the order of kCapacityTable.
    for (std::size_t i = 0; i < std::size(kCapacityTable); ++i)
        reported_[i] = gReported.*kCapacityTable[i].reported;
    for (std::size_t i = 0; i < std::size(kGatewayLimits); ++i)
        gatewayLimits_[i] = *kGatewayLimits[i];
}

// Writes the saved state back without any exchange with the device, and leaves the connection
// label and Reconnect button as they are.
void ConnectedDeviceSnapshot::Restore() const {
    gDetectedModel = model_;
    gDetectedVersion = version_;
    gDetectedSerial = serial_;
    for (std::size_t i = 0; i < std::size(kCapacityTable); ++i)
        gReported.*kCapacityTable[i].reported = reported_[i];
    // Counts and flags are rebuilt from the restored capacities, as after a connection.
    ApplyMessageCounts();
    for (std::size_t i = 0; i < std::size(kGatewayLimits); ++i)
        *kGatewayLimits[i] = gatewayLimits_[i];
    gWeeklyScheduleSupported = weekly_;
    gCalendarScheduleSupported = calendar_;
    gCalendarEventsPerDay = eventsPerDay_;
}
