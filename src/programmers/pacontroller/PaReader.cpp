#include "programmers/pacontroller/PaReader.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <functional>

#include "core/FrequencyRoutines.h"
#include "core/ShowMessage.h"
#include "data/ChannelTable.h"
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
#include "serial/PortStateGuard.h"
#include "vocabulary/GeneralLists.h"
#include "vocabulary/LevelLists.h"
#include "vocabulary/RadioLists.h"

namespace {

// Reads the rows of a list that have a query, unless `skip` says otherwise;
// a row whose feature does not hold is not asked.
void ReadRows(OptionListModel* list, const std::function<bool(int row)>& skip) {
    for (int r = 1; r <= list->RowCount(); ++r) {
        const RowWire& wire = list->RowDeclOf(r).wire;
        if (!wire.read || skip(r) || (wire.feature && !PaFeatureOfDetected(wire.feature))) continue;
        list->SetValue(r, wire.fromDevice(Query(wire.read, "", wire.length).value));
    }
}

bool IsChannelRow(int row) {
    return row == 1 || row == 2 || row == 6 || row == 7 || row == 8 || row == 13;
}

void StoreChannel(int n, const QString& value, bool& confirmed) {
    const QString text = IsDigits(value) ? DottedFrequency(value) : QStringLiteral("000.0000");
    if (!IsDigits(value)) confirmed = false;
    gChannelTable[static_cast<size_t>(n - 1)].Frequency.Set(text);
}

class Reader {
  public:
    Reader(const std::array<OptionListModel*, 4>& models, bool legacy)
        : general_(models[kPaGeneral]),
          capcodes_(models[kPaCapcodes]),
          fm_(models[kPaFmRadio]),
          wireless_(models[kPaWireless]),
          legacy_(legacy) {}

    PaReadResult Run(const QString& currentSerial) {
        PaReadResult r;
        if (!WakeDevice()) {
            ShowCommunicationError();
            return r;
        }
        ConnectToDevice(false, false, nullptr);
        if (!CheckDetectedDevice()) return r;
        r.accepted = true;
        r.version = VersionText(gDetectedVersion);
        // Masks (a value that is missing or not hexadecimal counts as 0).
        r.configuration = DecodeMask(Query("?CM", "", 4).value, 12);
        r.options = DecodeMask(Query("?O", "", 4).value, 16);
        const QString serial = Query("?S", "", 8).value;
        r.serial = !serial.isEmpty()
                       ? serial
                       : QStringLiteral("%1").arg(currentSerial.trimmed().toLongLong(), 8, 10,
                                                  QLatin1Char('0'));
        if (!legacy_ || PaFeatureOfDetected(6)) {
            const QString fo = Query("?FO", "", 2).value;
            if (!fo.isEmpty()) r.alignment = ParseAlignment(fo).toInt();
        }
        ReadGeneral();
        ReadCapcodes();
        ReadFm(r.configuration[10]);
        bool confirmed = true;
        legacy_ ? ReadLegacyChannels(r.configuration[10], confirmed) : ReadChannels(confirmed);
        r.channelsConfirmed = confirmed;
        ReadWireless(r.configuration);
        ResetSecondaryFrequencies();
        if (legacy_ && PaFeatureOfDetected(3)) r.secondaryCount = ReadSecondaryList();
        return r;
    }

  private:
    void ReadGeneral() {
        general_->ClearReadCells();
        general_->SetValue(1, ReadDeviceDateTime());
        ReadRows(general_, [this](int r) { return r == 4 && legacy_ && !PaFeatureOfDetected(5); });
    }

    // The failure question; false when the rest of the capcodes is cancelled.
    bool AskOnFailure() {
        if (!asking_) return true;
        const int answer = AskRetryDownload();
        asking_ = !gMessageOption;
        return answer != msg::kResultNo;
    }

    void ReadCapcodes() {
        const QString levels = Query("?OV", "", 8).value;
        bool go = levels.isEmpty() ? AskOnFailure() : true;
        capcodes_->ClearReadCells();
        for (int n = 1; n <= 10 && go; ++n) {
            const bool paired = n == 9;
            const bool notified = n == 10;
            if ((paired || notified) && legacy_ && !PaFeatureOfDetected(paired ? 4 : 7)) {
                capcodes_->SetValue(n, QStringLiteral("0000000"));
                capcodes_->SetAlertLevel(n, QStringLiteral("N/A"));
                continue;
            }
            const QString word = paired ? "?C0" : notified ? "?SVC" : "?C" + QString::number(n);
            QString value = Query(word, "", 7).value;
            if (value.isEmpty() && !notified) value = Query(word, "", 7).value;
            capcodes_->SetValue(n, QStringLiteral("0000000"));
            if (paired || notified) capcodes_->SetAlertLevel(n, QStringLiteral("N/A"));
            if (!value.isEmpty()) {
                capcodes_->SetValue(n, QStringLiteral("%1").arg(value.trimmed().toLongLong(), 7, 10,
                                                                QLatin1Char('0')));
                if (!paired && !notified) {
                    const QChar digit = levels.size() >= n ? levels[n - 1] : QChar('0');
                    const int level = digit.isDigit() ? digit.digitValue() : 0;
                    capcodes_->SetAlertLevel(
                        n, level == 0 ? QStringLiteral("0 - Default") : QString::number(level));
                }
            } else {
                go = AskOnFailure();
            }
        }
    }

    void ReadFm(bool configured) {
        fm_->ClearReadCells();
        if (!configured) return;
        if (legacy_ && !PaFeatureOfDetected(12)) {
            const QString v = Query("?FR2", "", 7).value;
            if (IsDigits(v)) fm_->SetValue(1, v.left(3) + "." + v.mid(3, 1));
            return;
        }
        // The seven characters of the value (not the raw line, which may
        // carry a leading character): audio, mode, frequency (4), squelch.
        const QString v = Query("?FMP", "", 7).value;
        if (v.isEmpty()) return;
        const QString frequency = v.mid(2, 4);
        if (IsDigits(frequency)) fm_->SetValue(1, frequency.left(3) + "." + frequency.mid(3, 1));
        if (v[0].isDigit())
            fm_->SetValue(2, v[0] == '0' ? QStringLiteral("0 - Default") : QString(v[0]));
        if (v.size() >= 7 && v[6].isDigit()) fm_->SetValue(3, SquelchText(QString(v[6]), true));
    }

    void ReadChannels(bool& confirmed) {
        for (int n = 1; n <= kChannelCount; ++n)
            StoreChannel(n, Query("?FSF", QString::number(n), 7).value, confirmed);
    }

    void ReadLegacyChannels(bool fmConfigured, bool& confirmed) {
        struct Direct {
            int channel;
            const char* word;
            bool send;
        };
        const Direct direct[] = {{1, "?FR1", true},
                                 {2, "?FT1", true},
                                 {3, "?FR2", !fmConfigured},
                                 {4, "?FT2", PaFeatureOfDetected(1)},
                                 {5, "?SVF", PaFeatureOfDetected(7)}};
        for (int n = 1; n <= kChannelCount; ++n) {
            QString value;
            if (n <= 5 && direct[n - 1].send) value = Query(direct[n - 1].word, "", 7).value;
            if (value.isEmpty()) value = Query("?FR1", "", 7).value;
            StoreChannel(n, value, confirmed);
        }
    }

    void ReadWireless(const std::vector<bool>& configuration) {
        wireless_->ClearReadCells();
        if (legacy_) {
            const bool fmBit = configuration[10];
            const bool radioBit = configuration[6];
            wireless_->SetValue(1, "1");
            wireless_->SetValue(2, fmBit || radioBit ? "1" : "3");
            wireless_->SetValue(6, "2");
            wireless_->SetValue(7, "4");
            wireless_->SetValue(8, "5");
            wireless_->SetValue(13, fmBit ? "1" : "3");
        }
        ReadRows(wireless_, [this](int r) {
            return legacy_ && (IsChannelRow(r) || (r == 14 && !PaFeatureOfDetected(14)));
        });
    }

    int16_t ReadSecondaryList() {
        const QString v = Query("?FRS", "", 122).value;
        if (v.isEmpty()) return 0;
        int16_t count = 0;
        // Two digits, but 15 slots exist.
        if (IsDigits(v.left(2))) count = static_cast<int16_t>(std::min(15, v.left(2).toInt()));
        const QString rest = v.mid(3);
        for (int k = 0; k < kSecondaryFrequencyCount; ++k) {
            const QString digits = rest.mid(8 * k, 8).left(7);
            if (!IsDigits(digits) || digits.size() != 7 || digits.toInt() == 0) continue;
            gSecondaryFrequencies[static_cast<size_t>(k)] = DottedFrequency(digits);
        }
        return count;
    }

    OptionListModel* general_;
    OptionListModel* capcodes_;
    OptionListModel* fm_;
    OptionListModel* wireless_;
    bool legacy_;
    bool asking_ = true;
};

}  // namespace

bool UsesLegacyRun(double version) { return static_cast<float>(version) < 5.33f; }

PaReadResult ReadPaController(const std::array<OptionListModel*, 4>& models,
                              const QString& currentSerial, bool legacy) {
    return Reader(models, legacy).Run(currentSerial);
}

QString ReadDeviceDateTime() {
    PortStateGuard portState;
    if (!PingDevice(20)) return QString();
    QueryReply date = Query("?D", "", 7);
    if (date.value.isEmpty()) date = Query("?D", "", 7);
    const QLocale english(QLocale::English);
    QString result;
    const int star = date.raw.indexOf('*') + 1;  // counted from 1, 0 when missing
    if (star >= 8) {
        const QString text = date.raw.mid(star - 8, 2) + "/" + date.raw.mid(star - 6, 2) + "/" +
                             date.raw.mid(star - 4, 2);
        QDate d = QDate::fromString(text, QStringLiteral("MM/dd/yy"));
        if (d.isValid() && d.year() < 1930) d = d.addYears(100);  // two-digit years 00-29: 2000s
        if (d.isValid())
            result = english.toString(d, QStringLiteral("dddd")) + ", " +
                     english.toString(d, QStringLiteral("MM/dd/yy"));
    }
    QueryReply time = Query("?T", "", 6);
    if (time.value.isEmpty()) time = Query("?T", "", 4);
    const int tstar = time.raw.indexOf('*') + 1;
    if (tstar <= 4) return result;
    const bool shortForm = tstar == 5;
    const QString v = time.value;
    const QTime t = shortForm ? QTime::fromString(v.left(4), QStringLiteral("HHmm"))
                              : QTime::fromString(v.left(6), QStringLiteral("HHmmss"));
    if (!t.isValid()) return result;
    return result + " " +
           english.toString(t,
                            shortForm ? QStringLiteral("hh:mm AP") : QStringLiteral("hh:mm:ss AP"));
}
