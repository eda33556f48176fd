/*
 * Builds the pre-programming checks of the list programmer window. Each ProgramCheck pairs an
 * optional applies test and a fails test with a message and a focus action. Where a shared Found
 * record is used, fails fills it and message and focus read it afterwards, so fails must run
 * first. UnsupportedOptionsCheck asks about checked option boxes that the detected version lacks.
 * ListValuesCheck validates the checked rows of one list. The two gates drop a checked row or
 * configuration box whose firmware feature is unsupported.
 */
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "core/TextRoutines.h"
#include "core/WindowHelpers.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/lists/ListProgrammerWindow.h"
#include "programmers/framework/lists/OptionListView.h"
#include "serial/ConnectedDevice.h"

namespace {
bool HasRow(const std::vector<int>& rows, int row) {
    return std::find(rows.begin(), rows.end(), row) != rows.end();
}

QString DetectedVersionText() { return QString::number(gDetectedVersion); }
}  // namespace

ProgramCheck ListProgrammerWindow::UnsupportedOptionsCheck() {
    struct Found {
        QString message;
        QCheckBox* first = nullptr;
    };
    // Shared so that the three lambdas, copied out with the returned check, all see the same
    // record that fails writes.
    auto found = std::make_shared<Found>();
    ProgramCheck check;
    check.kind = CheckKind::Question;
    check.fails = [this, found] {
        // Listed by the number their caption starts with.
        std::vector<QString> byNumber(chkDeviceOptions.size());
        // Reset on every run, so an earlier failure does not leave a stale box for focus.
        found->first = nullptr;
        for (size_t i = 0; i < chkDeviceOptions.size(); ++i) {
            QCheckBox* box = chkDeviceOptions[i];
            if (box->isHidden() || !box->isChecked()) continue;
            // The slot comes from the caption's first two characters, e.g. "03 Alarm" gives 3 and
            // slot 2. A caption with no leading number gives 0, slot -1, and is skipped.
            const int slot = box->text().left(2).toInt() - 1;
            if (slot < 0 || slot >= static_cast<int>(byNumber.size())) continue;
            byNumber[static_cast<size_t>(slot)].clear();
            // Passing true makes the version count in the support test. Only unsupported boxes
            // keep a caption in their slot.
            if (IsDeviceOptionSupported(static_cast<int>(i), true)) continue;
            if (!found->first) found->first = box;
            byNumber[static_cast<size_t>(slot)] = CutCaption(box->text());
        }
        // With no unsupported box the check passes, and the message from an earlier run is left
        // untouched.
        if (!found->first) return false;
        found->message = QStringLiteral(
                             "The following device options are not supported by the detected "
                             "version (") +
                         DetectedVersionText() + QStringLiteral(")") +
                         QStringLiteral(". Continue ?");
        for (const QString& caption : byNumber)
            if (!caption.isEmpty()) found->message += QStringLiteral("\r\n") + caption;
        return true;
    };
    check.message = [found] { return found->message; };
    check.focus = [found] { SetFocusSafe(found->first); };
    return check;
}

ProgramCheck ListProgrammerWindow::ListValuesCheck(const ListCheck& decl) {
    struct Found {
        QString message;
        bool channel = false;
    };
    auto found = std::make_shared<Found>();
    ProgramCheck check;
    if (decl.configurationBox >= 0)
        check.applies = [this, box = decl.configurationBox] { return ConfigurationChecked(box); };
    check.fails = [this, decl, found] {
        OptionListModel* list = models[static_cast<size_t>(decl.list)];
        // Selects the offending row and opens its editor enabled so the user lands on it, records
        // the message, and returns true so fails reports a failure.
        auto refuse = [&](int row, const QString& message) {
            list->SetSelected(row);
            ShowOptionEditor(lists[static_cast<size_t>(decl.list)], true);
            found->message = message;
            found->channel = false;
            return true;
        };
        bool anyChecked = false;
        // Rows are numbered from 1 through RowCount inclusive.
        for (int r = 1; r <= list->RowCount(); ++r) {
            const OptionRow row = list->Row(r);
            if (!row.checked) {
                // Unchecked rows have their status cleared, and for capcode lists their
                // auto-increment text too, so stale results do not show.
                if (decl.capcodes) list->SetAutoIncrement(r, row.autoInc, QString());
                list->SetStatus(r, QString());
                continue;
            }
            // A checked channel row stops the check before any value test. The channel flag makes
            // focus open the frequency assignment instead of the list.
            if (HasRow(decl.channelRows, r) && !ChannelFrequencyConfirmed()) {
                found->message =
                    QStringLiteral("Please confirm selected channel frequency assignment.");
                found->channel = true;
                return true;
            }
            if (!HasRow(decl.mayBeEmpty, r) && row.value.isEmpty())
                return refuse(r, decl.capcodes ? QStringLiteral("Please enter applicable capcode.")
                                               : QString::fromLatin1(decl.emptyMessage));
            if (decl.capcodes) {
                const long long number = LeadingWholeNumber(row.value);
                // Capcodes must lie in 8..2097151: "0000008" passes, while "0000007" or "2097152"
                // refuse the row.
                if (number < 8 || number > 2097151)
                    return refuse(
                        r, QStringLiteral("Capcode must be in the range of 0000008 to 2097151."));
            }
            // A row that passes its value tests can still be unchecked by the keeps rule, yet it
            // counts toward anyChecked.
            if (decl.keeps && !decl.keeps(r)) list->SetChecked(r, false);
            anyChecked = true;
        }
        QWidget* focus = QApplication::focusWidget();
        // After a passing capcode check, focus is moved off the capcode text and alert level
        // editors to the list.
        if (decl.capcodes && anyChecked && focus &&
            (focus->objectName() == QLatin1String("txtCapcode") ||
             focus->objectName() == QLatin1String("cmbAlertLevel")))
            SetFocusSafe(lists[static_cast<size_t>(decl.list)]);
        return false;
    };
    check.message = [found] { return found->message; };
    check.focus = [this, list = decl.list, found] {
        // Without the channel flag only the list takes focus. Otherwise the advanced view is
        // opened and the assignment button clicked.
        if (!found->channel) return SetFocusSafe(lists[static_cast<size_t>(list)]);
        ShowAdvancedSettings(true);
        if (cmdChannelFrequencyAssignment) cmdChannelFrequencyAssignment->click();
    };
    return check;
}

ProgramCheck ListProgrammerWindow::FirmwareRowGate(int list, int row, int feature) {
    ProgramCheck check;
    // Silent: the focus action below does the work by unchecking the row whose feature is
    // unsupported.
    check.kind = CheckKind::Silent;
    check.fails = [this, list, row, feature] {
        return models[static_cast<size_t>(list)]->Row(row).checked && !IsFeatureSupported(feature);
    };
    check.focus = [this, list, row] { models[static_cast<size_t>(list)]->SetChecked(row, false); };
    return check;
}

ProgramCheck ListProgrammerWindow::FirmwareBoxGate(int box, int feature, const char* caption) {
    ProgramCheck check;
    // Only runs when the configuration frame is to be programmed.
    check.applies = [this] { return chkProgramDeviceConfiguration->isChecked(); };
    check.fails = [this, box, feature] {
        QCheckBox* b = chkDeviceConfiguration[static_cast<size_t>(box)];
        if (!b->isChecked() || IsFeatureSupported(feature)) return false;
        // The failing box is unchecked inside fails itself, so the check changes the form as well
        // as reporting.
        b->setChecked(false);
        return true;
    };
    check.message = [caption] {
        return QStringLiteral(
                   "The following device configuration settings are not supported by "
                   "the detected version (") +
               DetectedVersionText() + QStringLiteral(")") + QStringLiteral("\r\n\r\n") +
               QString::fromLatin1(caption);
    };
    check.focus = [this, box] { SetFocusSafe(chkDeviceConfiguration[static_cast<size_t>(box)]); };
    return check;
}
