/*
 * Reads a legacy PA controller by sending query words one after another through the shared Query
 * exchange. The options and capcodes lists get their cells filled directly, and everything else
 * goes into a LegacyReadResult. LegacyReader::Run fixes the order: acceptance, general details,
 * option rows, capcodes, notified device, configuration and option masks, then the transceivers.
 * Unanswered or non-numeric replies leave an optional empty, give a -1 code, or fall back to a
 * fixed default, as each reader decides. The public Legacy...Offered gates read the detected model
 * and version globals and are shared with the programming run.
 */
#include "programmers/legacy_pa_controller/LegacyReader.h"

#include <algorithm>

#include "core/FrequencyRoutines.h"
#include "programmers/framework/device/BitBoxes.h"
#include "programmers/framework/form/FieldRules.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/ListRowsIO.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/legacy_pa_controller/LegacyPaLists.h"
#include "serial/ConnectedDevice.h"
#include "vocabulary/GeneralLists.h"
#include "vocabulary/RadioLists.h"

namespace {

bool IsPaModel() {
    return gDetectedModel == QLatin1String("LQT3355") || gDetectedModel == QLatin1String("LQT3385");
}

// Requires an exact model match and a version at or above the given one.
bool ModelFrom(const char* model, double version) {
    return gDetectedModel == QLatin1String(model) && gDetectedVersion >= version;
}

// "-85" from "085"; "N/A" for a reply that is not a number.
QString RssiText(const QString& reply) {
    // The reply is trimmed before conversion, so "085" gives "-85". An empty or non-digit reply
    // gives "N/A".
    if (reply.isEmpty() || !IsDigits(reply)) return QStringLiteral("N/A");
    return QStringLiteral("-") + QString::number(reply.trimmed().toInt());
}

// An empty optional leaves the window's frequency box as it was.
std::optional<QString> FrequencyOf(const QString& reply) {
    if (reply.isEmpty() || !IsDigits(reply)) return std::nullopt;
    return DottedFrequency(reply.trimmed());
}

// Returns -1 for an empty or non-digit reply; for example, "2" gives 2.
int CodeOf(const QString& reply) {
    return !reply.isEmpty() && IsDigits(reply) ? reply.trimmed().toInt() : -1;
}

// Holds the two list models and one retry question, which is shared by every capcode read in a
// run.
class LegacyReader {
  public:
    LegacyReader(OptionListModel* options, OptionListModel* capcodes)
        : options_(options), capcodes_(capcodes) {}

    LegacyReadResult Run(const QString& currentSerial) {
        LegacyReadResult r;
        // When the device is not woken, identified and accepted, the result keeps accepted false
        // and nothing else is read.
        if (!WakeIdentifyAndAccept()) return r;
        r.accepted = true;
        r.version = VersionText(gDetectedVersion);
        ReadGeneralDetails(r, currentSerial);
        ReadOptionRows(r);
        ReadCapcodes(r);
        ReadNotifiedDevice(r);
        r.configuration = ReadMask("?CM", 12);
        // The four-digit word decodes straight into sixteen option boxes.
        if (LegacyFourDigitOptions()) {
            r.options = ReadMask("?O", 16);
        } else {
            // A two-digit word: the options beyond the eighth stay clear.
            r.options = DecodeMask(Query("?O", 2).trimmed(), 8);
            // The two-digit word decodes to eight boxes, then is padded with clear boxes to the
            // sixteen the window expects.
            r.options.resize(16, false);
        }
        ReadTransceivers(r);
        return r;
    }

  private:
    // Keeps only the reply text of the exchange.
    QString Query(const char* word, int length, const QString& parameter = QString()) {
        return ::Query(QString::fromLatin1(word), parameter, length).value;
    }

    void ReadGeneralDetails(LegacyReadResult& r, const QString& currentSerial) {
        // 1: the serial number, eight digits.
        const QString serial = Query("?S", 8);
        // An empty reply falls back to the window's current serial, zero-padded to eight digits.
        r.serial = !serial.isEmpty() ? serial : ZeroPaddedDigits(currentSerial, 8);
        // 2: the Rx frequency; the word after it is asked for its own sake.
        r.rx1Frequency = FrequencyOf(Query("?FR1", 7));
        Query("?C9", 7);
        // 3.
        r.rx1Rssi = RssiText(Query("?FS1", 3));
        // 4: the alignment, held to the up-down's range.
        if (gDetectedVersion >= 4.18) {
            const QString fo = Query("?FO", 2);
            bool ok = false;
            // A non-numeric reply leaves the alignment at 0. A reply of "12" is clamped to 9, and
            // "-3" stays -3.
            const int value = fo.trimmed().toInt(&ok);
            if (ok) r.alignment = std::clamp(value, -9, 9);
        }
        // Zero shows as "+0"; -3 shows as "-3".
        r.alignmentText = (r.alignment < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
                          QString::number(std::abs(r.alignment));
    }

    void ReadOptionRows(LegacyReadResult& r) {
        // 5-14.
        options_->ClearReadCells();
        options_->SetValue(kLegacyDateTime, ReadDeviceDateTime());
        const QString baud = Query("?FBR", 1).trimmed();
        if (baud == QLatin1String("0")) options_->SetValue(kLegacyRxBaud, QStringLiteral("512"));
        // Any reply other than "0" or "1" leaves the baud row blank.
        if (baud == QLatin1String("1")) options_->SetValue(kLegacyRxBaud, QStringLiteral("1200"));
        const QString deviation = Query("?FX", 1);
        if (CodeOf(deviation) >= 0)
            options_->SetValue(kLegacyDeviation, DeviationText(CodeOf(deviation), true));
        const QString squelch = Query("?Q", 1);
        if (!squelch.isEmpty()) options_->SetValue(kLegacySquelch, SquelchText(squelch, true));
        if (LegacyRepeaterIdOffered()) {
            const QString id = Query("?RI", 2);
            if (CodeOf(id) >= 0)
                options_->SetValue(kLegacyRepeaterId, NoneTo99Text(CodeOf(id), true));
        }
        // An unanswered security mode shows "Off".
        const QString mode = Query("?SM", 1);
        // An empty reply is read as code "0".
        options_->SetValue(kLegacySecurityMode,
                           OffOnText(mode.isEmpty() ? QStringLiteral("0") : mode, true));
        const QString key = Query("?SS", 3);
        r.securityKey = ZeroPaddedDigits(key, 3);
        const QString operation = Query("?M", 1);
        if (!operation.isEmpty())
            options_->SetValue(kLegacyOperationMode, ZeroToNineText(operation, true));
        const QString noise = Query("?AN", 5);
        // Only the first character is used, and only when it is a digit.
        if (!noise.isEmpty() && noise.at(0).isDigit())
            options_->SetValue(kLegacyNoiseLevel, OffLowMedHighText(noise.left(1), true));
    }

    // The retry question; false when the rest of the capcodes is cancelled.
    bool AskGoOn() { return question_.AskGoOn(); }

    void ReadCapcodes(LegacyReadResult& r) {
        // 15-18.
        const QString levels = Query("?OV", 8);
        // An empty alert-level reply asks before any capcode is read. A "no" skips the whole loop
        // and the paired capcode.
        bool go = levels.isEmpty() ? AskGoOn() : true;
        capcodes_->ClearReadCells();
        for (int n = 1; n <= capcodes_->RowCount() && go; ++n) {
            // Zeros are set before the read, so a failed row shows "0000000".
            capcodes_->SetValue(n, QStringLiteral("0000000"));
            const QString value = ReadCapcode("?C" + QString::number(n));
            if (value.isEmpty()) {
                // The loop condition ends the reading once the user declines.
                go = AskGoOn();
                continue;
            }
            capcodes_->SetValue(n, value);
            capcodes_->SetAlertLevel(n, AlertLevelText(levels, n));
        }
        if (!go) return;
        // The paired capcode defaults to zeros once the rows finish, and it is queried only from
        // 4.05.
        r.pairedCapcode = QStringLiteral("0000000");
        if (gDetectedVersion < 4.05) return;
        const QString paired = ReadCapcode(QStringLiteral("?C0"));
        if (!paired.isEmpty())
            r.pairedCapcode = paired;
        else
            AskGoOn();
    }

    void ReadNotifiedDevice(LegacyReadResult& r) {
        // 19.
        if (!LegacyNotifiedDeviceOffered()) return;
        // An unanswered or non-numeric frequency shows "000.0000".
        r.notifyFrequency = FrequencyOf(Query("?SVF", 7)).value_or(QStringLiteral("000.0000"));
        const QString capcode = Query("?SVC", 7);
        r.notifyCapcode =
            capcode.isEmpty() ? QStringLiteral("0000000") : ZeroPaddedDigits(capcode, 7);
    }

    void ReadTransceivers(LegacyReadResult& r) {
        // 22-29.
        r.power = CodeOf(Query("?FP", 1));
        r.deviation = CodeOf(Query("?FD", 1));
        r.ifBandwidth = CodeOf(Query("?FI", 1));
        r.tx1Frequency = FrequencyOf(Query("?FT1", 7));
        r.rx2Frequency = FrequencyOf(Query("?FR2", 7));
        if (LegacyTx2Offered())
            r.tx2Frequency = FrequencyOf(Query("?FT2", 7));
        else
            r.tx2Frequency = QStringLiteral("000.0000");
        const QString baud = Query("?FBT", 1);
        // A non-digit reply selects nothing (""). Only the last digit counts: 0, 1 and 2 give
        // "512", "1200" and "2400". A higher digit leaves the optional empty, so the list keeps
        // its selection.
        if (baud.isEmpty() || !IsDigits(baud)) {
            r.txBaud = QString();
        } else {
            static const char* const kBauds[] = {"512", "1200", "2400"};
            const int code = baud.trimmed().right(1).toInt();
            if (code <= 2) r.txBaud = QString::fromLatin1(kBauds[code]);
        }
        r.rx2Rssi = RssiText(Query("?FS2", 3));
        // 30-31: the secondary list and PL tone where the firmware has them.
        ResetSecondaryFrequencies();
        if (!LegacySecondaryListOffered()) {
            r.plTone = QStringLiteral("110.0");
            return;
        }
        r.secondaryCount = ParseSecondaryList(Query("?FRS", 122));
        const QString pl = Query("?PL", 4);
        // An empty reply gives "110.0". Tenths are formatted zero-padded to five characters, so
        // "885" becomes "088.5". A zero or non-digit reply leaves the PL tone unchanged.
        if (pl.isEmpty())
            r.plTone = QStringLiteral("110.0");
        else if (IsDigits(pl) && pl.trimmed().toInt() != 0)
            r.plTone =
                QStringLiteral("%1").arg(pl.trimmed().toInt() / 10.0, 5, 'f', 1, QLatin1Char('0'));
    }

    OptionListModel* options_;
    OptionListModel* capcodes_;
    RetryQuestion question_;
};

}  // namespace

bool LegacyRepeaterIdOffered() { return IsPaModel() && gDetectedVersion >= 4.12; }

bool LegacyNotifiedDeviceOffered() { return IsPaModel() && gDetectedVersion >= 4.19; }

bool LegacySecondaryListOffered() {
    // From 5.33 "FRS" is the one-digit Rx channel word, never this list.
    return (ModelFrom("LQT3355", 3.18) || ModelFrom("LQT3385", 4.0)) && gDetectedVersion < 5.33;
}

// The secondary Tx frequency exists on either PA model only below 5.0.
bool LegacyTx2Offered() { return IsPaModel() && gDetectedVersion < 5.0; }

// The four-digit options word starts at 3.14 on the LQT3355 and at 4.0 on the LQT3385.
bool LegacyFourDigitOptions() { return ModelFrom("LQT3355", 3.14) || ModelFrom("LQT3385", 4.0); }

LegacyReadResult ReadLegacyPaController(OptionListModel* options, OptionListModel* capcodes,
                                        const QString& currentSerial) {
    return LegacyReader(options, capcodes).Run(currentSerial);
}
