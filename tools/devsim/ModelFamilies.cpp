/*
 * Installs a model's device families on one simulator in a fixed order and returns only those the
 * model has. The order matters, because the simulator asks families in the order they were
 * attached.
 */
#include "devsim/ModelFamilies.h"

#include "devsim/AlertReceiver.h"
#include "devsim/CalendarSchedule.h"
#include "devsim/EventSchedule.h"
#include "devsim/GatewayTables.h"
#include "devsim/MessageSlots.h"
#include "devsim/StationTables.h"
#include "devsim/devices/RegisterDevices.h"

namespace devsim {

std::vector<std::shared_ptr<MemoryFamily>> InstallModelFamilies(DeviceSimulator& sim,
                                                                const std::string& model) {
    std::vector<std::shared_ptr<MemoryFamily>> families;
    // An installer returns null for a model without that family, and it is skipped.
    auto add = [&](std::shared_ptr<MemoryFamily> family) {
        if (family) families.push_back(std::move(family));
    };
    add(InstallAlertReceiverFamily(sim, model));
    // With false, the message tables only follow "!FS" and "!FD", and the station tables attached
    // next answer them.
    add(InstallMessageSlots(sim, model, false));
    add(InstallStationTables(sim, model));
    add(InstallCalendarScheduleFamily(sim, model));
    add(InstallRegisterFamily(sim, model));
    add(InstallEventScheduleFamily(sim, model));
    add(InstallGatewayTablesFamily(sim, model));
    return families;
}

}  // namespace devsim
