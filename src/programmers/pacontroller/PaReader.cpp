/*
 * Reads a PA controller into the four option lists and the global channel table. ReadPaController
 * builds a Reader over the list models and calls Run once. Run identifies and accepts the device,
 * reads the configuration and option masks, the serial and the alignment. It then reads, in order,
 * the general, capcode and FM lists, the channels, the wireless list and the secondary list,
 * returning what the window needs in a PaReadResult. The legacy flag swaps in the older firmware's
 * queries, gated by features of the device identified last.
 */
#include "programmers/pacontroller/PaReader.h"

#include <functional>

#include "core/FrequencyRoutines.h"
#include "core/ShowMessage.h"
#include "data/ChannelTable.h"
#include "programmers/framework/device/BitBoxes.h"
#include "programmers/framework/jobs/BlockLayout.h"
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

// n is 1-based; a reply that is not all digits stores "000.0000" and clears confirmed, which the
// caller starts at true.
void StoreChannel(int n, const QString& value, bool& confirmed) {
    const QString text = IsDigits(value) ? DottedFrequency(value) : QStringLiteral("000.0000");
    if (!IsDigits(value)) confirmed = false;
    gChannelTable[static_cast<size_t>(n - 1)].Frequency.Set(text);
}

class Reader {
  public:
    Reader(const std::vector<OptionListModel*>& models, bool legacy)
        : general_(models[kPaGeneral]),
          capcodes_(models[kPaCapcodes]),
          fm_(models[kPaFmRadio]),
          wireless_(models[kPaWireless]),
          legacy_(legacy) {}

    PaReadResult Run(const QString& currentSerial) {
        PaReadResult r;
        // An unaccepted device returns the default result with nothing read.
        if (!WakeIdentifyAndAccept()) return r;
        r.accepted = true;
        r.version = VersionText(gDetectedVersion);
        // Masks (a value that is missing or not hexadecimal counts as 0).
        r.configuration = ReadMask("?CM", 12);
        r.options = ReadMask("?O", 16);
        const QString serial = Query("?S", "", 8).value;
        // Without a reply, the window's current serial is zero-filled to eight digits, so " 1234"
        // becomes "00001234"; text that is not a number gives "00000000".
        r.serial = !serial.isEmpty()
                       ? serial
                       : QStringLiteral("%1").arg(currentSerial.trimmed().toLongLong(), 8, 10,
                                                  QLatin1Char('0'));
        // Alignment is read in the current run, and in the older run from feature 6 (4.18); an
        // empty reply leaves the default.
        if (!legacy_ || PaFeatureOfDetected(6)) {
            const QString fo = Query("?FO", "", 2).value;
            if (!fo.isEmpty()) r.alignment = ParseAlignment(fo).toInt();
        }
        ReadGeneral();
        ReadCapcodes();
        ReadFm(r.configuration[10]);
        bool confirmed = true;
        if (legacy_)
            ReadLegacyChannels(r.configuration[10], confirmed);
        else
            confirmed = ReadChannelTable();
        r.channelsConfirmed = confirmed;
        ReadWireless(r.configuration);
        // The reset happens on every read, so a current run, or a device without feature 3, ends
        // with no secondary frequencies.
        ResetSecondaryFrequencies();
        if (legacy_ && PaFeatureOfDetected(3)) r.secondaryCount = ReadSecondaryList();
        return r;
    }

  private:
    void ReadGeneral() {
        general_->ClearReadCells();
        general_->SetValue(1, ReadDeviceDateTime());
        // Row 4 is left out on the older firmware below feature 5 (4.12), matching the programming
        // run.
        ReadListRows(general_, PaFeatureOfDetected,
                     [this](int r) { return r == 4 && legacy_ && !PaFeatureOfDetected(5); });
    }

    // The failure question; false when the rest of the capcodes is cancelled.
    bool AskGoOn() { return question_.AskGoOn(); }

    void ReadCapcodes() {
        const QString levels = Query("?OV", "", 8).value;
        // An empty alert-level reply asks once up front; cancelling leaves every capcode cell
        // cleared.
        bool go = levels.isEmpty() ? AskGoOn() : true;
        capcodes_->ClearReadCells();
        for (int n = 1; n <= 10 && go; ++n) {
            const bool paired = n == 9;
            const bool notified = n == 10;
            // On the older firmware, rows 9 and 10 without feature 4 or 7 respectively get
            // placeholders and no query.
            if ((paired || notified) && legacy_ && !PaFeatureOfDetected(paired ? 4 : 7)) {
                capcodes_->SetValue(n, QStringLiteral("0000000"));
                capcodes_->SetAlertLevel(n, QStringLiteral("N/A"));
                continue;
            }
            const QString word = paired ? "?C0" : notified ? "?SVC" : "?C" + QString::number(n);
            const QString value = ReadCapcode(word, !notified);
            // The zeros stay when the read fails.
            capcodes_->SetValue(n, QStringLiteral("0000000"));
            if (paired || notified) capcodes_->SetAlertLevel(n, QStringLiteral("N/A"));
            if (!value.isEmpty()) {
                capcodes_->SetValue(n, value);
                if (!paired && !notified) capcodes_->SetAlertLevel(n, AlertLevelText(levels, n));
            } else {
                go = AskGoOn();
            }
        }
    }

    void ReadFm(bool configured) {
        fm_->ClearReadCells();
        if (!configured) return;
        // On the older firmware below 5.3, only row 1 is read, from ?FR2: "1015000" becomes
        // "101.5".
        if (legacy_ && !PaFeatureOfDetected(12)) {
            const QString v = Query("?FR2", "", 7).value;
            if (IsDigits(v)) fm_->SetValue(1, v.left(3) + "." + v.mid(3, 1));
            return;
        }
        // The seven characters of the value (not the raw line, which may
        // carry a leading character): audio, mode, frequency (4), squelch.
        const BlockLayout& block = FmRadioBlock();
        const QString v = Query(block.read, "", block.length, block.ticks).value;
        if (!v.isEmpty()) DecodeBlock(block, v, fm_);
    }

    void ReadLegacyChannels(bool fmConfigured, bool& confirmed) {
        struct Direct {
            int channel;
            const char* word;
            bool send;
        };
        // Channels 1 to 5 have their own words, each sent only when its flag holds. Channel 3
        // shares ?FR2 with the FM receiver, so it is skipped when the receiver is configured.
        // Every other channel, and any empty reply, falls back to ?FR1.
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
        // The older run fixes the channel rows to set channel numbers instead of reading them;
        // with box 10 set, rows 2 and 13 both show "1". The predicate passed below keeps those
        // rows, and row 14 below feature 14, out of the read.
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
        ReadListRows(wireless_, PaFeatureOfDetected, [this](int r) {
            return legacy_ && (IsPaChannelRow(r) || (r == 14 && !PaFeatureOfDetected(14)));
        });
    }

    int16_t ReadSecondaryList() { return ParseSecondaryList(Query("?FRS", "", 122).value); }

    OptionListModel* general_;
    OptionListModel* capcodes_;
    OptionListModel* fm_;
    OptionListModel* wireless_;
    bool legacy_;
    RetryQuestion question_;
};

}  // namespace

// Both sides are compared in single precision, so 5.33 itself takes the current run and 5.32 the
// older one.
bool UsesLegacyRun(double version) { return static_cast<float>(version) < 5.33f; }

PaReadResult ReadPaController(const std::vector<OptionListModel*>& models,
                              const QString& currentSerial, bool legacy) {
    return Reader(models, legacy).Run(currentSerial);
}
