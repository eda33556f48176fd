// The simulator's HB-8XX alignment and test words and the clock maps,
// answered without a line.
#include <gtest/gtest.h>

#include "devsim/devices/Clock.h"
#include "devsim/devices/Hb8xx.h"

namespace {

std::string Answer(devsim::RegisterDevice& d, const std::string& line) {
    const auto reply = d.Handle(line);
    return reply ? *reply : std::string("<none>");
}

}  // namespace

TEST(SimulatorMapsTest, Hb8xxAlignmentTravelsInTheFirmwaresEncoding) {
    struct Case {
        double firmware;
        const char* align;  // the device's own notation
        const char* field;  // block 02's last field
    } cases[] = {{1.16, "-1", "33"}, {1.16, "-V", "63"}, {1.16, "+C", "12"},
                 {1.10, "-9", "19"}, {1.10, "+3", "03"}, {1.05, "-1", "11"}};
    for (const Case& c : cases) {
        auto device = devsim::MakeHb8xx(c.firmware);
        device->SetCell("ALIGN", c.align);
        const std::string reply = Answer(*device, "RDC02");
        // The block's last field is the two characters before the closing "*\r".
        EXPECT_EQ(reply.substr(reply.size() - 4, 2), c.field) << c.firmware << " " << c.align;
        // Written back in the same encoding, kept in the device's notation.
        device->SetCell("ALIGN", "+0");
        std::string write = "PDC02-4627500-G-8-5-2-1-0-0-0-" + std::string(c.field);
        EXPECT_EQ(Answer(*device, write), "*\r");
        // The encoded field, written back through PDC02, leaves ALIGN in the device notation it
        // was read from.
        EXPECT_EQ(device->Cell("ALIGN"), c.align) << c.firmware;
    }
}

TEST(SimulatorMapsTest, Hb8xxAlignmentAndTestWords) {
    auto device = devsim::MakeHb8xx(1.16);
    auto& d = *device;
    EXPECT_EQ(Answer(d, "?FO"), "+0*\r");
    EXPECT_EQ(Answer(d, "PFO+5"), "*\r");
    EXPECT_EQ(d.Cell("ALIGN"), "+5");
    // OC+ steps the alignment up by one, from +5 to +6.
    EXPECT_EQ(Answer(d, "OC+"), "*\r");
    EXPECT_EQ(Answer(d, "?FO"), "+6*\r");
    // Out-of-range values, PFO+W here and TT7 below, get "?99\r" instead of "*\r".
    EXPECT_EQ(Answer(d, "PFO+W"), "?99\r");
    EXPECT_EQ(Answer(d, "TT4"), "*\r");
    EXPECT_EQ(d.Cell("TXTEST"), "4");
    EXPECT_EQ(Answer(d, "TT0"), "*\r");
    EXPECT_EQ(d.Cell("TXTEST"), "0");
    EXPECT_EQ(Answer(d, "TT7"), "?99\r");
    // ?XR returns ALIGN to +0.
    EXPECT_EQ(Answer(d, "?XR"), "*\r");
    EXPECT_EQ(d.Cell("ALIGN"), "+0");
    // Below 1.09 no direct alignment words; below 1.16 only -9 to +9.
    auto old = devsim::MakeHb8xx(1.08);
    EXPECT_EQ(Answer(*old, "?FO"), "?99\r");
    EXPECT_EQ(Answer(*old, "OC+"), "?99\r");
    auto narrow = devsim::MakeHb8xx(1.10);
    EXPECT_EQ(Answer(*narrow, "PFO+A"), "?99\r");
    EXPECT_EQ(Answer(*narrow, "PFO-9"), "*\r");
}

TEST(SimulatorMapsTest, ClockWordsByFamilyAndFirmware) {
    struct Case {
        const char* model;
        double firmware;
        const char* line;
        const char* reply;
    } cases[] = {
        {"JG6xxx", 2.15, "?S", "00012345*\r"}, {"JG6xxx", 2.15, "?F", "4627500*\r"},
        {"JG6xxx", 2.15, "?R", "087*\r"},      {"JG6xxx", 2.15, "?D", "5*\r"},
        {"JG6xxx", 2.15, "?M", "?99\r"},       {"JG6xxx", 2.15, "PM1", "?99\r"},
        {"JG6xxx", 2.18, "?M", "0*\r"},        {"JG6xxx", 2.18, "PM3", "*\r"},
        {"JG6xxx", 2.50, "PMD", "?99\r"},      {"JG-ZOB-xxxx", 3.00, "PMD", "*\r"},
        {"JG6xxx", 3.00, "PMG", "?99\r"},      {"NUM_PNL", 1.00, "PM3", "*\r"},
        {"NUM_PNL", 1.00, "PM4", "?99\r"},     {"NUM_PNL", 1.00, "?D", "5*\r"},
        {"JG6xxx", 3.00, "PF4625000", "*\r"},  {"JG6xxx", 3.00, "?XR", "*\r"},
    };
    for (const Case& c : cases) {
        auto device = devsim::MakeClock(c.model, c.firmware);
        // Each case builds a fresh clock, so no word sees the effect of an earlier one.
        EXPECT_EQ(Answer(*device, c.line), c.reply)
            << c.model << " " << c.firmware << " " << c.line;
    }
    auto clock = devsim::MakeClock("JG6xxx", 3.00);
    // PMD and PF store into the M and F cells; ?XR then puts M back to 0.
    Answer(*clock, "PMD");
    Answer(*clock, "PF4625000");
    EXPECT_EQ(clock->Cell("M"), "D");
    EXPECT_EQ(clock->Cell("F"), "4625000");
    Answer(*clock, "?XR");
    EXPECT_EQ(clock->Cell("M"), "0");
}
