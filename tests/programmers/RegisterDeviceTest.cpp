// The simulator's PA controller map, answered without a line.
#include <gtest/gtest.h>

#include "devsim/devices/Intercom.h"
#include "devsim/devices/Lights.h"
#include "devsim/devices/PaController.h"

// The calls share one device, so each case sees the state the earlier ones left. "PSM1" turns the
// "?SM" reply from 0 to 1, and "PFO+5" then "OC+" gives "+6". "?XR" puts the map back to its
// factory values, so "?CM" turns from "0423" back to "0003".
TEST(RegisterDeviceTest, ReadsWritesGatesAndFaults) {
    auto device = devsim::MakePaController(5.33);
    auto& d = *device;
    struct Case {
        const char* line;
        const char* reply;
    };
    const Case cases[] = {{"?SM", "0*\r"},         {"PSM1", "*\r"},        {"?SM", "1*\r"},
                          {"PC30001000", "*\r"},   {"?C3", "0001000*\r"},  {"PV32", "*\r"},
                          {"?OV", "00200000*\r"},  {"PCM0423", "*\r"},     {"?CM", "0423*\r"},
                          {"PFMP3110795*", "*\r"}, {"?FMP", "3110795*\r"}, {"?FRS", "1*\r"},
                          {"PFO+5", "*\r"},        {"OC+", "*\r"},         {"?FO", "+6*\r"},
                          {"TT6", "*\r"},          {"?XR", "*\r"},         {"?CM", "0003*\r"},
                          {"PSVF4600000", "*\r"},  {"?SVF", "4600000*\r"}};
    for (const Case& c : cases) {
        const auto reply = d.Handle(c.line);
        ASSERT_TRUE(reply.has_value()) << c.line;
        EXPECT_EQ(*reply, c.reply) << c.line;
    }
    // An empty optional means the device does not know the word. A silenced word instead answers
    // an empty string.
    EXPECT_FALSE(d.Handle("?VM").has_value());
    EXPECT_FALSE(d.Handle("GT51211").has_value());  // the simulator's tone feature
    // Gates below their firmware.
    d.SetFirmware(4.10);
    EXPECT_EQ(*d.Handle("?FO"), "?99\r");
    EXPECT_EQ(*d.Handle("?SVF"), "?99\r");
    EXPECT_EQ(*d.Handle("?PLL"), "?99\r");
    // At 4.10, "?FRS" answers 122 characters plus the two-character "*\r" ending. This is the same
    // length as the FRSLIST cell built in ReadTest, where 5.33 answers just "1*\r".
    EXPECT_EQ(d.Handle("?FRS")->size(), 122u + 2u);
    // Faults per word.
    d.Refuse("?SM");
    EXPECT_EQ(*d.Handle("?SM"), "?99\r");
    d.Silence("?SS");
    EXPECT_EQ(*d.Handle("?SS"), "");
    // The given character is put before the normal reply, here "0*\r".
    d.LeadingCharacter("?M", '\n');
    EXPECT_EQ(*d.Handle("?M"), "\n0*\r");
}

// Each case builds a fresh light, so no case sees another's writes. At 1.020, "+9" passes but "+A"
// does not, while 1.024 takes "-C" and refuses a sign with no digit. ST lines need nine digits and
// the '*'.
TEST(RegisterDeviceTest, TheBeaconLightsServiceAndTestWords) {
    struct Case {
        double firmware;
        const char* line;
        const char* reply;
    };
    const Case cases[] = {
        {1.020, "PFO+9", "*\r"},    {1.020, "PFO+A", "?99\r"},      {1.024, "PFO-C", "*\r"},
        {1.024, "PFO+", "?99\r"},   {1.020, "ST158000100*", "*\r"}, {1.020, "ST15800010*", "?99\r"},
        {1.020, "RGBW5201", "*\r"}, {1.020, "RGBW5601", "?99\r"},   {1.020, "TT11", "*\r"},
        {1.020, "TT31", "?99\r"},   {1.020, "QS01", "*\r"},         {1.020, "QS011", "?99\r"},
        {1.020, "?XR", "*\r"},      {1.020, "PLC5", "*\r"}};
    for (const Case& c : cases) {
        auto d = devsim::MakeBeaconLight(c.firmware);
        EXPECT_EQ(*d->Handle(c.line), c.reply) << c.firmware << " " << c.line;
    }
    // These steps run on one 1.024 device. "OC+" moves "-C" one step up to "-B", "TT6" and "TT0"
    // set the carrier cell to 1 and 0, and the last RGBW line is kept as sent.
    auto d = devsim::MakeBeaconLight(1.024);
    d->Handle("PFO-C");
    EXPECT_EQ(*d->Handle("?FO"), "-C*\r");
    d->Handle("OC+");
    EXPECT_EQ(d->Cell("FO"), "-B");
    d->Handle("TT6");
    EXPECT_EQ(d->Cell(devsim::kCarrierCell), "1");
    d->Handle("TT0");
    EXPECT_EQ(d->Cell(devsim::kCarrierCell), "0");
    d->Handle("PLC5");
    EXPECT_EQ(*d->Handle("?LC1"), "5*\r");
    d->Handle("RGBW5201");
    EXPECT_EQ(d->Cell(devsim::kLightLastTestCell), "RGBW5201");
}

// "!FS" and "!FD" are the first and last lines kept by Lines(). Written cells are answered as
// stored, with "?ISN05" padded with blanks and "PV35" read back by "?OV" as "00500000", while
// "PV95" is refused.
TEST(RegisterDeviceTest, TheIntercomStationKeepsWhatItIsSent) {
    auto device = devsim::MakeIntercom(1.04);
    auto& d = *device;
    struct Case {
        const char* line;
        const char* reply;
    };
    const Case cases[] = {
        {"!FS", "*\r"},          {"PISN05Lobby", "*\r"},  {"?ISN05", "Lobby           *\r"},
        {"PISN07 Hall ", "*\r"}, {"PV35", "*\r"},         {"?OV", "00500000*\r"},
        {"PV95", "?99\r"},       {"PFMP3110157*", "*\r"}, {"?FMP", "3110157*\r"},
        {"PPZC90001234", "*\r"}, {"?PZC9", "0001234*\r"}, {"PCM003F", "*\r"},
        {"?CM", "003F*\r"},      {"PVT12", "*\r"},        {"?VT", "1*\r"},
        {"PS00001239", "*\r"},   {"!FD", "*\r"}};
    for (const Case& c : cases) {
        const auto reply = d.Handle(c.line);
        ASSERT_TRUE(reply.has_value()) << c.line;
        EXPECT_EQ(*reply, c.reply) << c.line;
    }
    EXPECT_EQ(d.Cell("ISN07"), " Hall ");  // as sent, blanks and all
    EXPECT_EQ(d.Cell("S"), "00001239");
    const std::vector<std::string> lines = d.Lines();
    EXPECT_EQ(lines.front(), "!FS");
    EXPECT_EQ(lines.back(), "!FD");
    // Refused, silent per word, silent from a line on.
    d.Refuse("PISN");
    EXPECT_EQ(*d.Handle("PISN01Desk"), "?99\r");
    // The refused write leaves the cell empty.
    EXPECT_EQ(d.Cell("ISN01"), "");
    d.Silence("PFMP");
    EXPECT_EQ(*d.Handle("PFMP0008800*"), "");
    // Lines are counted from 1 and the next line is number size()+1, so "PSM1" is still answered.
    // "PSM0", at size()+2, gets no reply and is not stored, so "SM" stays "1".
    d.SilenceFromLine(static_cast<int>(d.Lines().size()) + 2);
    EXPECT_EQ(*d.Handle("PSM1"), "*\r");
    EXPECT_EQ(*d.Handle("PSM0"), "");
    EXPECT_EQ(d.Cell("SM"), "1");
}
