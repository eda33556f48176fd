// The Program command of the transmitter and repeater window: its checks in
// their order, the frequency and mode questions, the run and the continuous
// series; and the continuous programming box.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/TextRoutines.h"
#include "core/WindowHelpers.h"
#include "programmers/framework/form/FormBinder.h"
#include "programmers/framework/jobs/ProgramChecks.h"
#include "programmers/transmitter/KX_GEN_KR85xProgrammer.h"
#include "serial/ConnectedDevice.h"

namespace {

// Checks 4 to 9 need firmware strictly above this.
constexpr double kCheckedFirmware = 10.0;
// Capcode bounds, both inclusive: 7 and 2097152 are refused, 8 and 2097151 pass; the refusal text
// writes the low bound with seven digits.
constexpr qint64 kLowestCapcode = 8;
constexpr qint64 kHighestCapcode = 2097151;
// The continuous series pings the programmed device every this many ticks.
constexpr int kSeriesPingTicks = 10;

// Both frequency checks below build this text through question(), which marks the check
// CheckKind::Question with the question icon instead of a plain refusal.
const QString kFrequencyQuestion = QStringLiteral(
    "Frequency is not within the assigned frequency range.\r\n"
    "Are you sure you wish to use this frequency ?");
// Asked only while the transmitter mode list is enabled, a configuration mode above 0 is selected
// and that list's code is anything but 3.
const QString kModeQuestion = QStringLiteral(
    "Setting mode to value other than 3 may prevent other repeaters from identifying the "
    "transmissions from this repeater as repeated and may result additional repeat transmission "
    "by other repeaters.\r\nAre you sure you want to continue ?");

// One list check: the list, its refusal and whether it applies only while
// the list is enabled (else: firmware above 10.0).
struct ListCheckRow {
    const char* list;
    const char* message;
    // True: the check applies while the list itself is enabled; false: it applies whenever
    // detected firmware is above kCheckedFirmware, whether the list is enabled or not.
    bool whileEnabled;
};

}  // namespace

// Reads WA_ForceDisabled, which Qt sets when setEnabled(false) is called on this widget itself, so
// a list inside a disabled frame still counts as enabled; a name with no control gives false.
bool KX_GEN_KR85xProgrammer::OwnEnabled(const char* name) const {
    const QWidget* w = Control(name);
    // The control's own state, whatever its frame's.
    return w && !w->testAttribute(Qt::WA_ForceDisabled);
}

// True for a missing list, for no current entry (index -1), or for an entry whose data is
// negative, so a heading carrying -1 fails the check just like an empty selection.
bool KX_GEN_KR85xProgrammer::NoSelection(const char* list) const {
    const auto* combo = Get<QComboBox>(QString::fromLatin1(list));
    if (!combo || combo->currentIndex() < 0) return true;
    // A heading of the device and range lists is no selection either.
    return combo->currentData().toInt() < 0;
}

// Parses the box as MHz and tests it against the band at the list's current position, so bands
// must follow the list's order; a non-number, no selection or a position past the end of bands all
// count as outside.
bool KX_GEN_KR85xProgrammer::OutsideBand(
    const char* box, const char* list,
    const std::vector<transmitter::FrequencyRangeEntry>& bands) const {
    bool number = false;
    const double mhz = form_->Text(QString::fromLatin1(box)).trimmed().toDouble(&number);
    const int at = Get<QComboBox>(QString::fromLatin1(list))->currentIndex();
    // A box that holds no number ("N/A" after a read) is outside every band.
    if (!number || at < 0 || at >= static_cast<int>(bands.size())) return true;
    return !bands[static_cast<size_t>(at)].Holds(mhz);
}

// Rebuilt on every Program click, so each predicate reads the controls and the detected firmware
// at the moment PassProgramChecks evaluates it. Each ProgramCheck pairs when it applies, when it
// fails, its message and where focus goes, in table order: device, serial, transmitter range and
// frequency, transmitter lists, mode, receiver range and frequency, receiver lists, capcodes.
std::vector<ProgramCheck> KX_GEN_KR85xProgrammer::ProgramCheckTable() {
    auto focus = [this](const char* name) { return [this, name] { SetFocusSafe(Control(name)); }; };
    auto text = [](const char* message) {
        return [message] { return QString::fromLatin1(message); };
    };
    // refusal leaves ProgramCheck's remaining members at their defaults, while question adds
    // CheckKind::Question and the question icon, so the two frequency checks and the mode check
    // are the only questions.
    auto refusal = [&](std::function<bool()> applies, std::function<bool()> fails,
                       const char* message, const char* field) {
        return ProgramCheck{std::move(applies), std::move(fails), text(message), focus(field)};
    };
    auto question = [&](std::function<bool()> applies, std::function<bool()> fails,
                        const QString& message, const char* field) {
        return ProgramCheck{std::move(applies), std::move(fails),    [message] { return message; },
                            focus(field),       CheckKind::Question, msg::kQuestion};
    };
    auto visible = [this](const char* name) {
        return [this, name] { return !Control(name)->isHidden(); };
    };
    auto hidden = [this](const char* name) {
        return [this, name] { return Control(name)->isHidden(); };
    };
    auto noSelection = [this](const char* list) {
        return [this, list] { return NoSelection(list); };
    };
    auto shows = [this](const char* box, const char* value) {
        return [this, box, value] {
            return form_->Text(QString::fromLatin1(box)) == QLatin1String(value);
        };
    };
    // Strictly above: a device reporting exactly 10.0 is not newer here, though the window's
    // Condition("newer") counts it as newer.
    auto newer = [] { return gDetectedVersion > kCheckedFirmware; };
    auto newerAnd = [newer](std::function<bool()> more) {
        return [newer, more] { return newer() && more(); };
    };
    auto enabled = [this](const char* name) { return [this, name] { return OwnEnabled(name); }; };

    // The device and serial number come first; the serial check is given no applies condition, and
    // a serial number that parses to 0 is refused.
    std::vector<ProgramCheck> checks = {
        refusal(visible("cmbDevice"), noSelection("cmbDevice"), "Please select device model.",
                "cmbDevice"),
        refusal(hidden("cmbDevice"), shows("txtDevice", "N/A"), "Please read device.", "txtDevice"),
        refusal(
            {}, [this] { return LeadingWholeNumber(txtSerialNumber->text()) == 0; },
            "Please enter serial number.", "txtSerialNumber"),
        refusal(newerAnd(visible("cmbTxFrequencyRange")), noSelection("cmbTxFrequencyRange"),
                "Please select frequency range.", "cmbTxFrequencyRange"),
        refusal(newerAnd(hidden("cmbTxFrequencyRange")), shows("txtTxFrequencyRange", "N/A"),
                "Please read device.", "txtTxFrequencyRange"),
        question(
            newerAnd([this] {
                // The transmitter frequency is asked about only on newer firmware, and only while
                // its box is enabled on its own and not locked by the form.
                return OwnEnabled("txtTxFrequency") &&
                       !form_->IsLocked(QStringLiteral("txtTxFrequency"));
            }),
            [this] {
                return OutsideBand("txtTxFrequency", "cmbTxFrequencyRange", mTxFrequencyRanges);
            },
            kFrequencyQuestion, "txtTxFrequency"),
    };
    // Rows marked false are checked on newer firmware even when their list is disabled; rows
    // marked true follow the list's own enabled state.
    const ListCheckRow transmitterLists[] = {
        {"cmbTxDeviation", "Please select deviation value.", false},
        {"cmbTxIFBandwidth", "Please select IF bandwidth value.", false},
        {"cmbTxPower", "Please select power level.", false},
        {"cmbTxPolarity", "Please select TX polarity.", true},
        {"cmbTxType", "Please select receiver type.", true},
        {"cmbTxBaudRate", "Please select receiver baud rate.", true},
        {"cmbTxMode", "Please select receiver mode.", true},
    };
    // Both branches are wrapped in std::function because enabled(...) and newer are lambdas of
    // different types, which the conditional operator cannot join.
    for (const ListCheckRow& row : transmitterLists)
        checks.push_back(refusal(row.whileEnabled ? std::function<bool()>(enabled(row.list))
                                                  : std::function<bool()>(newer),
                                 noSelection(row.list), row.message, row.list));
    checks.push_back(question(
        enabled("cmbTxMode"),
        [this] {
            // With value_or(-1), a transmitter mode list that has no code also differs from 3 and
            // draws the question; configuration mode 0 or no mode never does.
            return SelectedMode() > 0 && form_->Code(QStringLiteral("cmbTxMode")).value_or(-1) != 3;
        },
        kModeQuestion, "cmbTxMode"));
    // Only one check of each visible/hidden pair applies: the range list while it is shown,
    // otherwise its read-only box, where "N/A" means the device was not read.
    checks.push_back(refusal(visible("cmbRxFrequencyRange"), noSelection("cmbRxFrequencyRange"),
                             "Please select frequency range.", "cmbRxFrequencyRange"));
    checks.push_back(refusal(hidden("cmbRxFrequencyRange"), shows("txtRxFrequencyRange", "N/A"),
                             "Please read device.", "txtRxFrequencyRange"));
    // Locked or not: the receive frequency is asked about while enabled.
    checks.push_back(question(
        enabled("txtRxFrequency"),
        [this] { return OutsideBand("txtRxFrequency", "cmbRxFrequencyRange", mRxFrequencyRanges); },
        kFrequencyQuestion, "txtRxFrequency"));
    const ListCheckRow receiverLists[] = {
        {"cmbRxPolarity", "Please select receiver polarity.", true},
        {"cmbRxType", "Please select receiver type.", true},
        {"cmbRxBaudRate", "Please select receiver baud rate.", true},
        {"cmbRxMode", "Please select receiver mode.", true},
        {"cmbRxSquelchLevel", "Please select squelch level.", true},
        {"cmbDelayedActivation", "Please select delayed activation interval.", true},
        {"cmbIntercomRepeaterID", "Please select intercom repeater ID.", true},
        {"cmbClockSyncSlot", "Please select clock sync signal timing.", true},
    };
    for (const ListCheckRow& row : receiverLists)
        checks.push_back(refusal(enabled(row.list), noSelection(row.list), row.message, row.list));
    // Each capcode box on its own, while the range box is checked.
    for (const char* box : {"txtCapcode_0", "txtCapcode_1"})
        checks.push_back(refusal(
            [this] { return form_->Checked(QStringLiteral("chkRxCapcodeRange")); },
            [this, box] {
                // Each box is parsed on its own, so one valid and one invalid capcode still
                // refuses, with focus on the invalid box.
                const qint64 capcode = LeadingWholeNumber(form_->Text(QString::fromLatin1(box)));
                return capcode < kLowestCapcode || capcode > kHighestCapcode;
            },
            "Capcode must be in the range of 0000008 to 2097151.", box));
    return checks;
}

// The checks run first. The device is then programmed once whether or not continuous mode is
// checked, and that result goes to ProgramContinuously as the outcome of the first run of a series
// that pings every 10 ticks, reidentifies and reruns ProgramDeviceSettings.
void KX_GEN_KR85xProgrammer::ProgramClicked() {
    if (!PassProgramChecks(ProgramCheckTable())) return;
    const bool result = ProgramDeviceSettings();
    if (!form_->Checked(QStringLiteral("chkContinuousProgrammingMode"))) return;
    ContinuousSpec spec;
    spec.pingEvery = kSeriesPingTicks;
    spec.reidentify = true;
    spec.program = [this] { return ProgramDeviceSettings(); };
    spec.refusalFocus = [this] { SetFocusSafe(Control("cmbTxType")); };
    ProgramContinuously(spec, result);
}

// Checking the continuous box does nothing here. Unchecking it clears the continuous reset box,
// but only while the reset button is shown and enabled, as in the service view.
void KX_GEN_KR85xProgrammer::ContinuousModeClicked() {
    if (form_->Checked(QStringLiteral("chkContinuousProgrammingMode"))) return;
    if (!cmdReset->isHidden() && cmdReset->isEnabled())
        form_->SetChecked(QStringLiteral("chkContinuousProgrammingModeReset"), false);
}
