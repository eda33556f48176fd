#include "programmers/intercom/IntercomReader.h"

#include "core/FrequencyRoutines.h"
#include "programmers/framework/jobs/BlockLayout.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/ListRowsIO.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/intercom/IntercomRows.h"
#include "serial/ConnectedDevice.h"
#include "serial/DeviceConnection.h"

namespace {

constexpr int kDirectoryBit = 7;
constexpr int kZonesBit = 8;
constexpr int kFmRadioBit = 1;

// One capcode-like query asked twice when silent: "0000000" first, then the
// reply and its alert level; the retry question after a silent one.
void ReadCapcodeRow(OptionListModel* list, int row, const QString& word, const QString& levels,
                    bool levelInCode, RetryQuestion& question) {
    const QString value = ReadCapcode(word);
    list->SetValue(row, QStringLiteral("0000000"));
    if (value.isEmpty()) {
        question.AskGoOn();
        return;
    }
    list->SetValue(row, value);
    // Zone z is row z + 1; its level is digit z + 1 of the levels.
    const QString level = AlertLevelText(levels, row);
    if (levelInCode)
        list->SetCode(row, level);
    else
        list->SetAlertLevel(row, level);
}

}  // namespace

IntercomReadResult ReadIntercom(const std::vector<OptionListModel*>& models,
                                const QString& currentSerial) {
    IntercomReadResult r;
    OptionListModel* general = models[kIcmGeneral];
    OptionListModel* capcodes = models[kIcmCapcodes];
    OptionListModel* directory = models[kIcmDirectory];
    OptionListModel* zones = models[kIcmZones];
    OptionListModel* fm = models[kIcmFmRadio];
    OptionListModel* wireless = models[kIcmWireless];
    auto anyFeature = [](int) { return true; };
    // The opening: wake, identify, accept, the two words, the serial
    // number and the alignment.
    if (!ReadListOpening(r, currentSerial)) return r;
    const std::vector<bool>& c = r.configuration;
    const std::vector<bool>& o = r.options;
    // 8: general rows; a silent or unconvertible reply leaves its row empty.
    general->ClearReadCells();
    ReadListRows(general, anyFeature);
    // 9-11: alert levels and capcodes, with the retry question.
    RetryQuestion question;
    QString levels = Query("?OV", "", 8).value;
    if (levels.isEmpty()) question.AskGoOn();
    capcodes->ClearReadCells();
    for (int n = 1; n <= capcodes->RowCount() && !question.Skipping(); ++n)
        ReadCapcodeRow(capcodes, n, "?C" + QString::number(n), levels, false, question);
    // 12: the directory with option bit 7; untouched without it.
    if (o[kDirectoryBit]) {
        directory->ClearReadCells();
        ReadListRows(directory, anyFeature);
    }
    // 13: the zones with option bit 8: the levels again (asked even after a
    // No), then zone z into row z + 1.
    if (o[kZonesBit]) {
        const QString again = Query("?OV", "", 8).value;
        if (!again.isEmpty())
            levels = again;
        else
            question.AskGoOn();
        zones->ClearReadCells();
        for (int n = 1; n <= zones->RowCount(); ++n) {
            zones->SetCode(n, QString());
            zones->SetAutoIncrement(n, QString(), QString());
        }
        for (int n = 1; n <= zones->RowCount() && !question.Skipping(); ++n)
            ReadCapcodeRow(zones, n, "?PZC" + QString::number(n - 1), levels, true, question);
    }
    // 14: the channel table.
    r.channelsConfirmed = ReadChannelTable();
    // 15: wireless rows.
    wireless->ClearReadCells();
    ReadListRows(wireless, anyFeature);
    // 16: the FM record with configuration bit 1.
    fm->ClearReadCells();
    if (c[kFmRadioBit]) {
        const BlockLayout& block = FmRadioBlock();
        const QString value = Query(block.read, "", block.length, block.ticks).value;
        if (!value.isEmpty()) DecodeBlock(block, value, fm);
    }
    return r;
}
