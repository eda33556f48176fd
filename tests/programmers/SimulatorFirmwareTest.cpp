// The simulator's own firmware of every model is one the window that a menu
// item opens for that model accepts, so a device started without --firmware
// is read and programmed, not refused.
#include <gtest/gtest.h>

#include <string>

#include "devsim/DeviceSimulator.h"
#include "shell/MenuTable.h"

TEST(SimulatorFirmwareTest, EveryModelStartsAtAFirmwareItsWindowAccepts) {
    int checked = 0;
    for (const MenuItemRow& item : MenuItems()) {
        if (item.action != MenuAction::OpenWindow) continue;
        for (const AcceptedRow& accepted : item.accepted) {
            const std::string model = accepted.model.toStdString();
            const double firmware = std::stod(devsim::ProfileFor(model).firmware);
            const MenuItemRow opened = RoutedMenuItem(item, accepted.model, firmware);
            bool takes = false;
            for (const AcceptedRow& row : opened.accepted)
                takes = takes || (row.model == accepted.model && row.minimum <= firmware);
            EXPECT_TRUE(takes) << item.caption.toStdString() << ": " << model << " " << firmware;
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
}
