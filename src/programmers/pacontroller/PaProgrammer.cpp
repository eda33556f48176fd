#include "programmers/pacontroller/PaProgrammer.h"

#include <QDateTime>
#include <functional>

#include "core/FrequencyRoutines.h"
#include "core/TextRoutines.h"
#include "data/ChannelTable.h"
#include "platform/PumpEvents.h"
#include "programmers/framework/device/BitBoxes.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/pacontroller/PaControllerRows.h"
#include "serial/AcceptedDevices.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"
#include "serial/DeviceMessages.h"
#include "serial/KX_SerialComm.h"
#include "serial/TickCounter.h"
#include "vocabulary/GeneralLists.h"
#include "vocabulary/LevelLists.h"
#include "vocabulary/RadioLists.h"

namespace {

const QString kPassed = QStringLiteral("Passed");
const QString kFailed = QStringLiteral("Failed");
const QString kNotProgrammed = QStringLiteral("N/P");

bool Write(const QString& command, const QString& parameter, int ticks = 40) {
    return SendCommand(command, parameter, ticks);
}

QString Padded(long long value, int digits) {
    return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
}

// A write: command and parameter.
struct RowWrite {
    QString command;
    QString parameter;
};

std::optional<RowWrite> Plain(const char* command, const QString& parameter) {
    return RowWrite{QString::fromLatin1(command), parameter};
}

class Run {
  public:
    Run(const std::vector<OptionListModel*>& models, PaProgramView& view, bool legacy)
        : general_(models[kPaGeneral]),
          capcodes_(models[kPaCapcodes]),
          fm_(models[kPaFmRadio]),
          wireless_(models[kPaWireless]),
          view_(view),
          legacy_(legacy) {}

    RunOutcome Go() {
        Prepare();
        if (!WakeDevice()) {
            ShowCommunicationError();
            view_.DeviceIdentified(false);
            return RunOutcome::NotStarted;
        }
        ConnectToDevice(false, false, nullptr);
        const bool accepted = CheckDetectedDevice();
        view_.DeviceIdentified(accepted);
        if (!accepted) return RunOutcome::NotStarted;
        bracket_ = !legacy_ || PaFeatureOfDetected(11);
        if (bracket_) Write("!FS", QString());
        view_.SetCaption(QString());
        view_.StartProgress(maximum_);
        view_.ShowCaption();
        platform::PumpPendingEvents();
        SerialNumber();
        Configuration();
        General();
        Capcodes();
        PauseTicks(1);
        Options();
        if (!legacy_ && channelStep_) Channels();
        const bool ok = Wireless();
        if (ok) Fm();
        if (bracket_) Write("!FD", QString());
        return ok ? RunOutcome::Done : RunOutcome::Failed;
    }

  private:
    void Prepare() {
        maximum_ = 1;
        if (!view_.SerialLocked()) ++maximum_;
        auto countAndEmpty = [](OptionListModel* list) {
            bool any = false;
            for (int r = 1; r <= list->RowCount(); ++r)
                if (list->Row(r).checked) {
                    list->SetStatus(r, QString());
                    any = true;
                }
            return any;
        };
        if (countAndEmpty(general_)) ++maximum_;
        if (countAndEmpty(capcodes_)) ++maximum_;
        if (countAndEmpty(wireless_)) ++maximum_;
        for (int r : {1, 2, 6, 7, 8, 13}) channelStep_ = channelStep_ || wireless_->Row(r).checked;
        if (channelStep_ && !legacy_) ++maximum_;
        if (view_.FmConfigured() && countAndEmpty(fm_)) ++maximum_;
        if (view_.ProgramConfiguration()) ++maximum_;
        if (view_.ProgramOptions()) ++maximum_;
    }

    void Step(const QString& caption) {
        view_.StepProgress();
        view_.SetCaption(caption);
        PauseTicks(1);
    }

    void Settle() {
        if (legacy_ && PaFeatureOfDetected(10))
            PauseTicks(1);
        else
            platform::PumpPendingEvents();
    }

    void SerialNumber() {
        if (view_.SerialLocked()) return;
        Step(QStringLiteral("Programming Serial Number... "));
        const QString serial = view_.Serial();
        if (!Write("PS", serial)) return view_.MarkStepFailed();
        if (!view_.SerialAutoIncrement()) return;
        const long long next =
            LeadingWholeNumber(serial) + LeadingWholeNumber(view_.SerialIncrement());
        // Eight digits at most: 99999999 is not advanced.
        if (next <= 99999999LL) view_.SetSerial(Padded(next, 8));
    }

    void Configuration() {
        if (!view_.ProgramConfiguration()) return;
        const std::vector<bool> boxes = view_.ConfigurationForWrite();
        view_.StepProgress();
        view_.SetCaption(QStringLiteral("Programming Device Configuration..."));
        PauseTicks(1);
        if (!Write("PCM", EncodeMask(boxes, 12))) view_.MarkStepFailed();
    }

    void Options() {
        if (!view_.ProgramOptions()) return;
        Step(QStringLiteral("Programming Operation Preferences..."));
        const std::vector<bool> boxes = view_.OptionsForWrite(legacy_ && !PaFeatureOfDetected(8));
        if (!Write("PO", EncodeMask(boxes, 16))) view_.MarkStepFailed();
    }

    void General() {
        view_.SetCaption(QString());
        bool first = true;
        for (int r = 1; r <= general_->RowCount(); ++r) {
            if (!general_->Row(r).checked) {
                general_->SetStatus(r, kNotProgrammed);
            } else {
                if (first) Step(QStringLiteral("Programming Settings... "));
                first = false;
                bool ok = false;
                if (r == 1)
                    ok = ProgramRun::WriteDateTime();
                else if (!(r == 4 && legacy_ && !PaFeatureOfDetected(5)))
                    ok = WriteRow(general_, r);
                general_->SetStatus(r, ok ? kPassed : kFailed);
            }
            if (legacy_)
                Settle();
            else
                platform::PumpPendingEvents();
        }
    }

    static bool WriteRow(OptionListModel* list, int r) { return ProgramRun::WriteRow(list, r); }

    void Capcodes() {
        view_.SetCaption(QString());
        bool first = true;
        for (int r = 1; r <= capcodes_->RowCount(); ++r) {
            const OptionRow row = capcodes_->Row(r);
            if (!row.checked) {
                capcodes_->SetStatus(r, kNotProgrammed);
                continue;
            }
            if (first) Step(QStringLiteral("Programming Capcodes..."));
            first = false;
            bool ok = false;
            if (r <= 8) {
                const bool sent = Write("PC" + QString::number(r), row.value);
                // The next device gets the next capcode, acknowledged or not.
                if (row.autoInc == QLatin1String("Yes"))
                    capcodes_->SetValue(
                        r,
                        Padded(LeadingWholeNumber(row.value) + LeadingWholeNumber(row.incBy), 7));
                Settle();
                if (sent)
                    ok = Write("PV" + QString::number(r),
                               QString::number(LeadingWholeNumber(row.alertLevel)));
            } else if (r == 9) {
                ok = Write("PC0", row.value);
            } else if (!legacy_ || PaFeatureOfDetected(7)) {
                ok = Write("PSVC", Padded(LeadingWholeNumber(row.value), 7));
            }
            capcodes_->SetStatus(r, ok ? kPassed : kFailed);
            Settle();
        }
    }

    void Channels() { ProgramRun(view_).ChannelTable("Programming Channel Frequencies... "); }

    // The older firmware's write of a wireless row where it differs from the
    // row's own: channel rows carry their channel's frequency, several rows
    // need a feature (none: "Failed" without a write), row 15 sends the
    // secondary list.
    std::optional<RowWrite> LegacyWrite(int r, const QString& v) const {
        auto channel = [&](const char* command) -> std::optional<RowWrite> {
            const QString wire = ChannelWireFrequency(v);
            if (wire.isNull()) return std::nullopt;
            return Plain(command, wire);
        };
        switch (r) {
            case 1:
                return channel("PFR1");
            case 2:
                return channel("PFR2");
            case 6:
                return channel("PFT1");
            case 7:
                if (!PaFeatureOfDetected(1)) return std::nullopt;
                return channel("PFT2");
            case 8:
                if (!PaFeatureOfDetected(7)) return std::nullopt;
                return channel("PSVF");
            case 13:
                return channel("PFR2");
            case 14:
                if (!PaFeatureOfDetected(14)) return std::nullopt;
                return Plain("PPLL", PlToneSlotText(v, false));
            case 15: {
                if (!PaFeatureOfDetected(3)) return std::nullopt;
                QString list = Padded(std::clamp(view_.SecondaryCount(), 0, 99), 2);
                for (const QString& f : gSecondaryFrequencies) list += "-" + QString(f).remove('.');
                return Plain("PFRS", list);
            }
            default:
                return std::nullopt;
        }
    }

    // False when the older run met a channel number without a table entry.
    bool Wireless() {
        view_.SetCaption(QString());
        bool first = true;
        for (int r = 1; r <= wireless_->RowCount(); ++r) {
            const bool written = r != 16 && (legacy_ || r != 15);
            if (!wireless_->Row(r).checked || !written) {
                wireless_->SetStatus(r, kNotProgrammed);
                platform::PumpPendingEvents();
                continue;
            }
            if (first) Step(QStringLiteral("Programming Wireless Settings... "));
            first = false;
            const QString value = wireless_->Row(r).value;
            const bool channelRow = r == 1 || r == 2 || r == 6 || r == 7 || r == 8 || r == 13;
            if (legacy_ && channelRow && ChannelWireFrequency(value).isNull() &&
                !((r == 7 && !PaFeatureOfDetected(1)) || (r == 8 && !PaFeatureOfDetected(7))))
                return false;  // no such channel: the older run ends with its error
            const bool own = !legacy_ || !(channelRow || r == 14 || r == 15);
            bool ok = false;
            if (own) {
                ok = WriteRow(wireless_, r);
            } else if (const std::optional<RowWrite> w = LegacyWrite(r, value)) {
                ok = Write(w->command, w->parameter);
            }
            wireless_->SetStatus(r, ok ? kPassed : kFailed);
            platform::PumpPendingEvents();
        }
        return true;
    }

    void Fm() {
        if (!view_.FmConfigured()) return;
        bool any = false;
        for (int r = 1; r <= fm_->RowCount(); ++r) any = any || fm_->Row(r).checked;
        if (!any) return;
        view_.SetCaption(QString());
        Step(QStringLiteral("Programming FM Radio Settings... "));
        if (legacy_ && !PaFeatureOfDetected(12)) {
            for (int r = 1; r <= fm_->RowCount(); ++r) {
                if (r != 1 || !fm_->Row(r).checked) {
                    fm_->SetStatus(r, kNotProgrammed);
                    continue;
                }
                const QString digits = QString(fm_->Row(1).value).remove('.').left(4);
                fm_->SetStatus(r, Write("PFR2", digits + "000") ? kPassed : kFailed);
            }
            return;
        }
        const QString value = Query("?FMP", QString(), 7).value;
        if (value.isEmpty()) {
            for (int r = 1; r <= fm_->RowCount(); ++r)
                if (fm_->Row(r).checked) fm_->SetStatus(r, kFailed);
            return;
        }
        // Built from the seven characters of the value, so a leading
        // character on the reply line does not shift the fields.
        QString record = value;
        auto put = [&record](int from, const QString& text, int count) {
            for (int i = 0; i < count && i < text.size() && from + i < record.size(); ++i)
                record[from + i] = text[i];
        };
        if (fm_->Row(1).checked) put(2, QString(fm_->Row(1).value).remove('.'), 4);
        if (fm_->Row(2).checked) put(0, QString::number(LeadingWholeNumber(fm_->Row(2).value)), 1);
        if (fm_->Row(3).checked) put(6, fm_->Row(3).value, 1);
        const bool ok = Write("PFMP", record + QStringLiteral("*\r"));
        platform::PumpPendingEvents();
        for (int r = 1; r <= fm_->RowCount(); ++r)
            fm_->SetStatus(r, fm_->Row(r).checked ? (ok ? kPassed : kFailed) : kNotProgrammed);
    }

    OptionListModel* general_;
    OptionListModel* capcodes_;
    OptionListModel* fm_;
    OptionListModel* wireless_;
    PaProgramView& view_;
    bool legacy_;
    bool bracket_ = false;
    bool channelStep_ = false;
    int maximum_ = 1;
};

}  // namespace

RunOutcome ProgramPaController(const std::vector<OptionListModel*>& models, PaProgramView& view,
                               bool legacy) {
    return Run(models, view, legacy).Go();
}
