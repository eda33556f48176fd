/*
 * Builds and runs the DMX-588 data receiver window on the shared list programmer window. The base
 * builds frames, lists and editors from ReceiverLayout. The constructor then takes the three list
 * views, and BuildOwnControls adds the separator and channel assignment button, hides the capcode
 * list and connects the buttons. Read runs ReadDmx588 and copies the options word into the
 * preference boxes. Program first passes the checks, including a capcode range check that may
 * query the device, then runs ProgramDmx588.
 */
#include "programmers/receiver/KX_GEN_DMX588Programmer.h"

#include "programmers/framework/lists/ListWindowParts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <memory>
#include <tuple>

#include "core/BusyPointer.h"
#include "core/TextRoutines.h"
#include "core/WindowHelpers.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/framework/shell/NamedControl.h"
#include "programmers/receiver/Dmx588Rows.h"
#include "programmers/receiver/Dmx588Run.h"
#include "programmers/receiver/Dmx588Tables.h"
#include "serial/KX_SerialComm.h"
#include "vocabulary/OptionCombo.h"
#include "vocabulary/ReceiverLists.h"

using platform::PlaceTwips;

namespace {

// clang-format off
const BitBoxFrameDecl kReceiverOptionsFrame{
    "fraDevicePreferences", "     Operation Preferences", "chkProgramDeviceOptions",
    "chkDeviceOptions", "cmdClearDeviceOptions", "Clear Selected", true,
    {50}, 50, 250, 5550, "pbxDeviceOptionsMain", "pbxDeviceOptionsSec", "scrDeviceOptions", 240};
// clang-format on

// The hidden capcode editor keeps its designed places.
EditorPlaces ReceiverCapcodeEditor() {
    EditorPlaces e;
    e.list = QRect(150, 2050, 8205, 1995);
    e.valueLabel = QRect(150, 4140, 1150, 255);
    e.text = QRect(1305, 4100, 800, 285);
    e.autoIncrement = QRect(2300, 4115, 1935, 255);
    e.increment = QRect(4250, 4100, 350, 285);
    e.apply = QRect(5550, 4085, 1250, 345);
    e.clear = QRect(6850, 4085, 1500, 345);
    return e;
}

// Frames 0-2 become the panels pbxDummy 0-2; the capcode list shares panel pbxDummy_1 with the
// general list, which is why BuildOwnControls hides it.
const ListWindowLayout& ReceiverLayout() {
    static const ListWindowLayout layout{
        {{"fraGeneralDetails", "General Details", QRect(200, 100, 8600, 750), "pbxDummy_0"},
         {"fraProgrammableOptions", "Programmable Options", QRect(200, 950, 8600, 5300),
          "pbxDummy_1"},
         {"fraWirelessSettingsOptions", "Wireless Settings", QRect(9000, 2400, 6250, 3850),
          "pbxDummy_2"}},
        {nullptr, nullptr, QRect(), QRect(), QRect()},
        {&kReceiverOptionsFrame, &Dmx588OptionBoxes(), QRect(9000, 100, 6250, 2150),
         QRect(150, 300, 5950, 1400), QRect(4400, 1740, 1700, 345)},
        {{&Dmx588OptionList(kDmxGeneral),
          "pbxDummy_1",
          {"lblGeneralOptionsValue", "cmbGeneralOptionsValue", "txtGeneralOptionsValue",
           "lblGeneralOptionsNA", "cmdApplyGeneralOptions", "cmdClearGeneralOptions"},
          EditorLine(QRect(150, 100, 8200, 3950), 4100, 150, 1300, 1250, 800,
                     QRect(5550, 4085, 1250, 345), QRect(6850, 4085, 1500, 345))},
         {&Dmx588OptionList(kDmxCapcodes),
          "pbxDummy_1",
          {"lblCapcodesOptionsValue", "cmbAlertLevel", "txtCapcode", nullptr,
           "cmdApplyCapcodesOptions", "cmdClearCapcodesOptions"},
          ReceiverCapcodeEditor()},
         {&Dmx588OptionList(kDmxWireless),
          "pbxDummy_2",
          {"lblWirelessSettingsOptionsValue", "cmbWirelessSettingsOptionsValue",
           "txtWirelessSettingsOptionsValue", nullptr, "cmdApplyRadioRxTxOptions",
           "cmdClearWirelessSettingsOptions"},
          EditorLine(QRect(150, 100, 5850, 2600), 2800, 150, 1300, 1250, 800,
                     QRect(3200, 2785, 1250, 345), QRect(4500, 2785, 1500, 345))}}};
    return layout;
}

// Pads with zeros to seven digits: 1234 gives "0001234", the same form a read limit takes.
QString SevenDigits(long long n) { return QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0')); }

}  // namespace

// The list views exist once the base constructor has run, so they are aliased before
// BuildOwnControls, which uses them and the editors.
KX_GEN_DMX588Programmer::KX_GEN_DMX588Programmer(QWidget* mainWindow)
    : ListProgrammerWindow(Dmx588Identity(), ReceiverLayout(), mainWindow) {
    lvwGeneralOptions = lists[kDmxGeneral];
    lvwCapcodesOptions = lists[kDmxCapcodes];
    lvwWirelessSettingsOptions = lists[kDmxWireless];
    BuildOwnControls();
}

void KX_GEN_DMX588Programmer::BuildOwnControls() {
    // FramePanels returns the panels in layout frame order, so pbxDummy[0] is General Details, [1]
    // Programmable Options and [2] Wireless Settings; pbxDummy must have room for all of them.
    const std::vector<QWidget*> panels = FramePanels();
    std::copy(panels.begin(), panels.end(), pbxDummy.begin());
    PaintLikeDetails(panels);
    const GeneralDetailsLabels labels = PlaceGeneralDetails(this, pbxDummy[0]);
    lblVersion = labels.version;
    lblSerialNumber = labels.serialNumber;

    QWidget* programmable = pbxDummy[1];
    fraSeparator = NamedControl(new QFrame(programmable), "fraSeparator", "Separator");
    fraSeparator->setFrameShape(QFrame::HLine);
    PlaceTwips(fraSeparator, 150, 4550, 8200, 30);
    // In Qt a widget given a new parent becomes hidden, so the Advanced button must be shown again
    // after it moves into the panel.
    cmdAdvanced->setParent(programmable);
    PlaceTwips(cmdAdvanced, 5950, 4655, 2400, 345);
    cmdAdvanced->show();

    // The capcode list and its editor are never shown; the enlarged general
    // list covers their place.
    RowEditor* capcodes = editors[kDmxCapcodes];
    // Editor parts that were not created are null and are skipped.
    for (QWidget* w : std::initializer_list<QWidget*>{
             lvwCapcodesOptions, capcodes->valueLabel, capcodes->text, capcodes->alertLabel,
             capcodes->alertLevel, capcodes->autoIncrement, capcodes->increment, capcodes->apply,
             capcodes->clear})
        if (w) w->hide();
    capcodes->increment->setText(QStringLiteral("01"));

    QWidget* wireless = pbxDummy[2];
    cmdChannelFrequencyAssignment =
        NamedControl(new QPushButton(QStringLiteral("Channel Assignment"), wireless),
                     "cmdChannelFrequencyAssignment", "Channel Assignment");
    PlaceTwips(cmdChannelFrequencyAssignment, 4150, 3200, 1850, 345);
    // With autoDefault off, Enter does not press the button when it has focus.
    cmdChannelFrequencyAssignment->setAutoDefault(false);

    connect(cmdChannelFrequencyAssignment, &QPushButton::clicked, this,
            &KX_GEN_DMX588Programmer::OpenChannelAssignment);
    connect(cmdRead, &QPushButton::clicked, this, &KX_GEN_DMX588Programmer::ReadCommand);
    connect(cmdProgram, &QPushButton::clicked, this, &KX_GEN_DMX588Programmer::ProgramCommand);
    // A receiver mode stored into general row 01 renews the boxes while the
    // Operation Preferences are programmed.
    auto lastMode = std::make_shared<QString>();
    // lastMode lives behind a shared pointer so the previous value survives between signals; it
    // starts empty, so the first stored mode counts as a change.
    connect(models[kDmxGeneral], &OptionListModel::RowChanged, this, [this, lastMode](int row) {
        if (row != kDmxReceiverModeRow) return;
        const QString mode = models[kDmxGeneral]->Row(row).value;
        // RowChanged fires for every row, so other rows and a repeated mode are ignored, and a
        // device read in progress never triggers ApplyDeviceConfiguration.
        if (mode == *lastMode) return;
        *lastMode = mode;
        if (!mReadingDevice && chkProgramDeviceOptions->isChecked()) ApplyDeviceConfiguration();
    });
}

// These widgets are hidden without a null check, so they must exist; the configuration bits are
// cleared so nothing from an earlier load carries over.
void KX_GEN_DMX588Programmer::LoadDeviceControls() {
    // Controls of other programmers this window does not use.
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmbAlertNumber, cmdTest, cmdTx1Test, cmdSupervisionTest})
        w->hide();
    mDeviceConfiguration.fill(false);
}

// includeDefault is ignored; only the combo and index reach the shared loader.
void KX_GEN_DMX588Programmer::LoadReceiverModeCombo(QComboBox* combo, int setToIndex,
                                                    bool /*includeDefault*/) {
    ::LoadReceiverModeCombo(combo, setToIndex);
}

QString KX_GEN_DMX588Programmer::GetReceiverMode(const QString& info, bool getDesc) const {
    return ReceiverModeText(info, getDesc);
}

// The second argument is ignored; the answer depends only on the box index and the mode value now
// in general row 01, so mode "1" allows only box 3.
bool KX_GEN_DMX588Programmer::IsDeviceOptionSupported(int index, bool) const {
    return ReceiverOptionSupported(index, models[kDmxGeneral]->Row(kDmxReceiverModeRow).value);
}

QWidget* KX_GEN_DMX588Programmer::AdvancedShownFocus() { return chkProgramDeviceOptions; }

QWidget* KX_GEN_DMX588Programmer::AdvancedHiddenFocus() { return lvwGeneralOptions; }

void KX_GEN_DMX588Programmer::ReadCommand() {
    if (!IdentifyAndCheck()) return;
    SetFocusSafe(lvwGeneralOptions);
    ReadDeviceSettings();
    for (OptionListView* list : lists) ShowOptionEditor(list, false);
    UpdateClearButtons();
}

bool KX_GEN_DMX588Programmer::ReadDeviceSettings() {
    // result is captured by reference so the second lambda sees the options word the first one
    // read; RunReading gets only its ReadOutcome part.
    ReceiverReadResult result;
    return RunReading(
        [&] {
            result = ReadDmx588(models, txtSerialNumber->text());
            return static_cast<ReadOutcome>(result);
        },
        [&] {
            // Box i and configuration bit i from bit i of the options word.
            for (size_t i = 0; i < mDeviceConfiguration.size(); ++i)
                mDeviceConfiguration[i] = (result.word >> i) & 1u;
            for (size_t i = 0; i < chkDeviceOptions.size(); ++i)
                chkDeviceOptions[i]->setChecked((result.word >> i) & 1u);
        });
}

// The three callbacks share one Found through the shared pointer, so the row and message that
// fails sets are what message and focus later use; the row starts at the lower limit.
ProgramCheck KX_GEN_DMX588Programmer::CapcodeRangeCheck() {
    struct Found {
        QString message;
        int row = kDmxLowerLimitRow;
    };
    auto found = std::make_shared<Found>();
    ProgramCheck check;
    check.fails = [this, found] {
        const OptionListModel* general = models[kDmxGeneral];
        const bool lower = general->Row(kDmxLowerLimitRow).checked;
        const bool upper = general->Row(kDmxUpperLimitRow).checked;
        const long long low = LeadingWholeNumber(general->Row(kDmxLowerLimitRow).value);
        const long long high = LeadingWholeNumber(general->Row(kDmxUpperLimitRow).value);
        // With both limits being programmed they are compared with each other: lower 500 and upper
        // 400 fail, equal limits pass.
        if (lower && upper) {
            if (high >= low) return false;
            found->row = kDmxLowerLimitRow;
            found->message = QStringLiteral("Please check capcode lower and upper range limits.");
            return true;
        }
        // With neither limit checked there is nothing to compare; with one, the other comes from
        // the device.
        if (!lower && !upper) return false;
        // The other limit as the device holds it (0 when it does not say).
        long long other = 0;
        {
            // The inner braces end the busy guard and the device session as soon as the single
            // query returns, before the comparison and any message.
            BusyGuard busy(this);
            DeviceSession session;
            SetPortOpen(true, false);
            other = LeadingWholeNumber(
                Query(lower ? QStringLiteral("?CL") : QStringLiteral("?CS"), "", 7, 60).value);
        }
        // Lower 0500000 against a device upper of 0400000 fails; a silent device gives 0, so any
        // lower limit above 0 fails.
        if (lower && other < low) {
            found->row = kDmxLowerLimitRow;
            found->message = QStringLiteral(
                                 "Capcode lower limit can't be higher than the programmed upper "
                                 "limit (") +
                             SevenDigits(other) +
                             QStringLiteral(").\r\nPlease read the device for more details.");
            return true;
        }
        // The upper limit fails only when below the device's lower limit; with a silent device (0)
        // no non-negative upper limit fails.
        if (upper && high < other) {
            found->row = kDmxUpperLimitRow;
            found->message = QStringLiteral(
                                 "Capcode upper limit can't be lower than the programmed lower "
                                 "limit (") +
                             SevenDigits(other) +
                             QStringLiteral(").\r\nPlease read the device for more details.");
            return true;
        }
        return false;
    };
    check.message = [found] { return found->message; };
    check.focus = [this, found] {
        OptionListModel* general = models[kDmxGeneral];
        general->SetSelected(found->row);
        ShowOptionEditor(lvwGeneralOptions, general->Row(found->row).checked);
        SetFocusSafe(lvwGeneralOptions);
    };
    return check;
}

void KX_GEN_DMX588Programmer::ProgramCommand() {
    if (!IdentifyAndCheck()) return;
    // The capcode list is checked as capcodes although it is never shown, and the Rx Channel row
    // as a channel row.
    const std::vector<ProgramCheck> checks = {
        UnsupportedOptionsCheck(),
        // Date & Time needs no value: the PC's clock is written.
        ListValuesCheck({.list = kDmxGeneral, .mayBeEmpty = {kDmxDateTimeRow}}),
        CapcodeRangeCheck(),
        ListValuesCheck({.list = kDmxCapcodes, .capcodes = true}),
        ListValuesCheck({.list = kDmxWireless, .channelRows = {kDmxRxChannelRow}}),
    };
    // A refusal leaves no port open behind it.
    if (!PassProgramChecks(checks)) {
        SetPortOpen(false, false);
        return;
    }
    // The run is reached only after every check has passed.
    ProgramKeepingFocus([this] { ProgramDeviceSettings(); });
}

bool KX_GEN_DMX588Programmer::ProgramDeviceSettings() {
    // The window passes itself as the ProgramView, so the run takes the program-options state and
    // option bits from it.
    const bool done = RunProgramming([this] { return ProgramDmx588(models, *this); });
    // A finished run leaves a full bar.
    if (done) prgProgress->setValue(prgProgress->maximum());
    return done;
}
