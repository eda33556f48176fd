#include "devsim/devices/Hb8xx.h"

#include <cstdio>

#include "devsim/BlockDevice.h"

namespace devsim {
namespace {

BlockFamily Family() {
    BlockFamily family;
    family.requestPrefix = "R";
    family.blocks = {
        {"01",
         0,
         {{"MODEL", 10, true},
          {"VERSION", 5, true},
          {"SERIAL", 8},
          {"TXMODE", 1, false, 0, 1.04},
          {"MODELCODE", 2},
          {"BATTERY", 4, true}}},
        {"02",
         0,
         {{"FREQ", 7},
          {"RANGE", 1, true},
          {"POWER", 1},
          {"DEV", 1},
          {"BAUD", 1},
          {"TYPE", 1},
          {"RXMODE", 1},
          {"POLARITY", 1},
          {"TXMODE", 1, false, 1.04},
          {"ALIGN", 2, false, 1.05}}},
        {"03",
         6,
         {{"#", 1},
          {"CAP#", 7},
          {"MSG#", 50, true, 0, 1.14},
          {"MSG#", 128, true, 1.14},
          {"ACT#", 1}}},
        {"04",
         0,
         {{"SUP", 5},
          {"DELAY", 5},
          {"ELEV", 5},
          {"LOWBAT", 1},
          {"MALF", 1},
          {"REPCOUNT", 1},
          {"REPINT", 1}}},
    };
    return family;
}

std::map<std::string, std::string> Factory(double firmware) {
    char version[16];
    std::snprintf(version, sizeof version, "%05.2f", firmware);
    std::map<std::string, std::string> m{
        {"MODEL", "HB-8XX"}, {"VERSION", version}, {"SERIAL", "00012345"}, {"TXMODE", "0"},
        {"MODELCODE", "03"}, {"BATTERY", "3.05"},  {"FREQ", "4627500"},    {"RANGE", "G"},
        {"POWER", "8"},      {"DEV", "5"},         {"BAUD", "2"},          {"TYPE", "1"},
        {"RXMODE", "0"},     {"POLARITY", "0"},    {"ALIGN", "00"},        {"SUP", "00000"},
        {"DELAY", "00000"},  {"ELEV", "00000"},    {"LOWBAT", "1"},        {"MALF", "1"},
        {"REPCOUNT", "0"},   {"REPINT", "1"}};
    for (int n = 1; n <= 6; ++n) {
        const std::string slot = std::to_string(n);
        m["CAP" + slot] = "0000000";
        m["MSG" + slot] = "";
        m["ACT" + slot] = "0";
    }
    return m;
}

}  // namespace

std::unique_ptr<RegisterDevice> MakeHb8xx(double firmware) {
    auto device = std::make_unique<RegisterDevice>(std::vector<RegisterWord>{}, Factory(firmware),
                                                   BlockActions(Family()));
    device->SetFirmware(firmware);
    return device;
}

}  // namespace devsim
