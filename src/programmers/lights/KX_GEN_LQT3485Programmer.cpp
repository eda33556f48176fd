#include "programmers/lights/KX_GEN_LQT3485Programmer.h"

#include "data/ChannelTable.h"
#include "programmers/framework/jobs/DeviceExchange.h"
#include "programmers/framework/jobs/ListRowsIO.h"
#include "programmers/lights/LightLayout.h"
#include "programmers/lights/LightTables.h"
#include "serial/ConnectedDevice.h"

namespace {

constexpr int kCorridorLenses = 4;

const ListWindowLayout& CorridorLayout() {
    static const ListWindowLayout layout = MakeLightLayout({.lenses = kCorridorLenses});
    return layout;
}

}  // namespace

bool CorridorFeatureSupported(int feature, double version) {
    // Versions come as read ("1.03"): a hair of tolerance for the binary form.
    constexpr double kTolerance = 1e-9;
    switch (feature) {
        case kLightChannelWords:
            return version + kTolerance >= 1.03;
        case kLightPatternWrite:
            return version + kTolerance >= 1.04;
        default:
            return false;
    }
}

const ProgrammerIdentity& CorridorIdentity() {
    static const ProgrammerIdentity identity = [] {
        ProgrammerIdentity id = BeaconIdentity();
        id.windowName = "KX_GEN_LQT3485Programmer";
        id.caption = "LQT3485 Corridor Light";
        id.helpContext = 106600;
        id.narrowWidth = 8595;
        id.accepted = {{"LQT3485", 1.02}};
        // The service view: reset "?XR"; the alignment without a firmware
        // feature, 10 and more from 1.042, a silent second "?FO" ending the
        // start without a word; Test Tx from "Tx Baud Rate", nothing while
        // it is empty.
        id.service.resetWord = "?XR";
        id.service.alignmentFeature = 0;
        id.service.wideAlignmentMinimum = 1.042;
        id.service.alignmentQueryTicks = 20;
        id.service.alignmentRequeryTicks = 20;
        id.service.requerySilenceMessage = false;
        id.service.stepTicks = 40;
        id.service.txTestNeedsBaud = true;
        // The command buttons are the beacon's: Close, Read, Program (with
        // their tool-bar keys), Reset and the two tests.
        id.status.progressMargin = 5595;
        return id;
    }();
    return identity;
}

KX_GEN_LQT3485Programmer::KX_GEN_LQT3485Programmer(QWidget* mainWindow)
    : LightProgrammerWindow(CorridorIdentity(), CorridorLayout(), kCorridorLenses, mainWindow) {}

bool KX_GEN_LQT3485Programmer::IsFeatureSupported(int feature) const {
    return CorridorFeatureSupported(feature, gDetectedVersion);
}

bool KX_GEN_LQT3485Programmer::ReadChannels() {
    const bool channelWords = IsFeatureSupported(kLightChannelWords);
    bool confirmed = true;
    for (int n = 1; n <= kChannelCount; ++n) {
        QString value;
        if (channelWords)
            value = Query("?FSF", QString::number(n), 7).value;
        else if (n == 2)
            value = Query("?FT1", "", 7).value;
        if (value.isEmpty()) value = Query("?FR1", "", 7).value;
        if (!StoreChannelReply(n, value)) confirmed = false;
    }
    return confirmed;
}
