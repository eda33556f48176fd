/*
 * Decides whether a device's "?E" event replies carry the two extra repeat and pause digits, by
 * asking for one event and waiting for a reply of the extended width.
 */
#include "basestation/weekly/WeeklyProbe.h"

#include "serial/DeviceModels.h"
#include "serial/KX_SerialComm.h"

int WeeklyEventReplyWidth(WeeklyGroup group, bool extended) {
    const int plain = group == WeeklyGroup::PaDevice ? 12 : group == WeeklyGroup::Other ? 15 : 14;
    return extended ? plain + 2 : plain;
}

bool ProbeExtendedToneFormat(const QString& model) {
    // These three models count as extended without being asked.
    if (ModelIn(model, {"LQT3385", "LQT30xx", "LQT805x"})) return true;
    const WeeklyGroup group = WeeklyGroupOf(model);
    const bool slowGroup = group == WeeklyGroup::BaseStation || group == WeeklyGroup::Dmx;
    const QString value =
        QueryDevice(QStringLiteral("?E"), QStringLiteral("101"), WeeklyEventReplyWidth(group, true),
                    slowGroup ? 40 : 20, nullptr, true, false, 1);
    // An empty value means no reply of the extended width came within the wait.
    return !value.isEmpty();
}
