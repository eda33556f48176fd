#include "programmers/lights/LightReader.h"

#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/ListRowsIO.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/lights/LightTables.h"

LightReadResult ReadLight(const std::vector<OptionListModel*>& models, const QString& currentSerial,
                          const std::function<bool(int feature)>& featureSupported,
                          const std::function<bool()>& readChannels) {
    LightReadResult r;
    OptionListModel* general = models[kLightGeneral];
    OptionListModel* capcodes = models[kLightCapcodes];
    OptionListModel* visual = models[kLightVisual];
    OptionListModel* wireless = models[kLightWireless];
    // The opening: wake, identify, accept, the two words (one that is not
    // hexadecimal stops the read), the serial number and the alignment.
    if (!ReadListOpening(r, currentSerial)) return r;
    // General rows: a silent "?SM" reads "Off".
    general->ClearReadCells();
    ReadListRows(general, {});
    if (general->Row(1).value.isEmpty()) general->SetValue(1, QStringLiteral("Off"));
    // Capcodes, asked twice when silent; No to the question skips the rest.
    RetryQuestion question;
    capcodes->ClearReadCells();
    for (int k = 1; k <= capcodes->RowCount() && !question.Skipping(); ++k) {
        const QString value = ReadCapcode("?C" + QString::number(k));
        capcodes->SetValue(k, value.isEmpty() ? QStringLiteral("0000000") : value);
        if (value.isEmpty()) question.AskGoOn();
    }
    // Channel table, wireless and visual rows.
    r.channelsConfirmed = readChannels();
    wireless->ClearReadCells();
    if (!featureSupported(kLightChannelWords)) {
        wireless->SetValue(1, QStringLiteral("1"));
        wireless->SetValue(4, QStringLiteral("2"));
    }
    ReadListRows(wireless, featureSupported);
    visual->ClearReadCells();
    ReadListRows(visual, {});
    return r;
}
