// The simulator's block device and its HB-8XX map, answered without a line.
#include <gtest/gtest.h>

#include "devsim/BlockDevice.h"
#include "devsim/devices/Hb8xx.h"
#include "support/DeviceReply.h"

namespace {

// Pads text with trailing spaces to exactly width characters, so text must be no longer than
// width; Message("", 50) gives the 50 blank characters of an empty slot message.
std::string Message(const std::string& text, size_t width) {
    return text + std::string(width - text.size(), ' ');
}

}  // namespace

TEST(BlockDeviceTest, AnswersTheBlocksByTheFirmwareLayout) {
    struct Case {
        double firmware;
        const char* line;
        std::string reply;
    } cases[] = {
        {1.16, "RDC01", "!DC01-HB-8XX    -01.16-00012345-03-3.05*\r"},
        {1.03, "RDC01", "!DC01-HB-8XX    -01.03-00012345-0-03-3.05*\r"},
        {1.03, "RDC02", "!DC02-4627500-G-8-5-2-1-0-0*\r"},
        {1.04, "RDC02", "!DC02-4627500-G-8-5-2-1-0-0-0*\r"},
        {1.05, "RDC02", "!DC02-4627500-G-8-5-2-1-0-0-0-00*\r"},
        {1.13, "RDC03-6", "!DC03-6-0000000-" + Message("", 50) + "-0*\r"},
        {1.14, "RDC03-1", "!DC03-1-0000000-" + Message("", 128) + "-0*\r"},
        {1.16, "RDC04", "!DC04-00000-00000-00000-1-1-0-1*\r"},
        // Requests of another form.
        {1.16, "RDC03", "?99\r"},
        {1.16, "RDC03-7", "?99\r"},
        {1.16, "RDC03-12", "?99\r"},
        {1.16, "RDC01-1", "?99\r"},
        {1.16, "RDC05", "<none>"},
        {1.16, "DC01", "<none>"},
    };
    // A fresh device per case, so each firmware's layout is checked alone.
    for (const Case& c : cases) {
        auto device = devsim::MakeHb8xx(c.firmware);
        EXPECT_EQ(DeviceReply(*device, c.line), c.reply) << c.firmware << " " << c.line;
    }
}

// At 1.03 block 01 has seven fields. The X forms keep the stored model, version and battery, so
// only the serial, Tx mode and model code change. A 7-digit serial, a missing or extra field, a
// 49-wide message or slot 7 each gets "?99".
TEST(BlockDeviceTest, StoresWrittenFieldsExceptKeepFieldsAndRefusesWrongForms) {
    auto device = devsim::MakeHb8xx(1.03);  // Tx mode in block 01, messages of 50
    auto& d = *device;
    const std::string message = Message("Room 12 - Bed A", 50);
    struct Case {
        std::string line;
        const char* reply;
    } cases[] = {
        {"PDC01-XXXXXXXXXX-XX.XX-00012399-1-06-X.XX", "*\r"},
        {"PDC03-2-0001234-" + message + "-1", "*\r"},
        {"PDC04-00060-00000-03600-0-1-3-2", "*\r"},
        // Wrong counts and widths store nothing.
        {"PDC01-XXXXXXXXXX-XX.XX-0012399-1-06-X.XX", "?99\r"},
        {"PDC01-XXXXXXXXXX-XX.XX-00012399-1-06", "?99\r"},
        {"PDC01-XXXXXXXXXX-XX.XX-00012399-1-06-X.XX-1", "?99\r"},
        {"PDC03-2-0001234-" + Message("short", 49) + "-1", "?99\r"},
        {"PDC03-7-0001234-" + message + "-1", "?99\r"},
        {"PDC04-00060-00000-03600-0-1-3", "?99\r"},
    };
    for (const Case& c : cases) EXPECT_EQ(DeviceReply(d, c.line), c.reply) << c.line;
    // Slot 2 took capcode and activation while slot 1 stays at zeros, and block 04 took its third
    // and last fields.
    EXPECT_EQ(d.Cell("SERIAL"), "00012399");
    EXPECT_EQ(d.Cell("TXMODE"), "1");
    EXPECT_EQ(d.Cell("MODELCODE"), "06");
    EXPECT_EQ(d.Cell("MODEL"), "HB-8XX");
    EXPECT_EQ(d.Cell("VERSION"), "01.03");
    EXPECT_EQ(d.Cell("BATTERY"), "3.05");
    EXPECT_EQ(d.Cell("CAP2"), "0001234");
    EXPECT_EQ(d.Cell("ACT2"), "1");
    EXPECT_EQ(d.Cell("CAP1"), "0000000");
    EXPECT_EQ(d.Cell("ELEV"), "03600");
    EXPECT_EQ(d.Cell("REPINT"), "2");
    EXPECT_EQ(DeviceReply(d, "RDC03-2"), "!DC03-2-0001234-" + message + "-1*\r");
    // One refusal for each of the six "?99" cases above.
    EXPECT_EQ(d.Refusals().size(), 6u);
}

// Refuse, Silence and LeadingCharacter are keyed by word prefix. The silenced write also stores
// nothing, so SUP keeps 00000 rather than 00060.
TEST(BlockDeviceTest, RefusesSilencesAndLeadsPerBlockWord) {
    auto device = devsim::MakeHb8xx(1.16);
    auto& d = *device;
    d.Refuse("RDC02");
    d.Silence("PDC04-");
    d.LeadingCharacter("RDC04", '\n');
    EXPECT_EQ(DeviceReply(d, "RDC02"), "?99\r");
    EXPECT_EQ(DeviceReply(d, "PDC04-00060-00000-03600-0-1-3-2"), "");
    EXPECT_EQ(d.Cell("SUP"), "00000");
    EXPECT_EQ(DeviceReply(d, "RDC04"), "\n!DC04-00000-00000-00000-1-1-0-1*\r");
    EXPECT_EQ(DeviceReply(d, "RDC01").front(), '!');  // other words unchanged
}

// With an empty requestPrefix the bare "DC04" is the read and "RDC04" goes unhandled. A write of
// "1-2" sets BAUD and TYPE, which the next read shows.
TEST(BlockDeviceTest, AFamilyWithoutTheReadPrefixAnswersTheBareBlockWord) {
    devsim::BlockFamily family;
    family.requestPrefix = "";
    family.blocks = {{"04", 0, {{"BAUD", 1}, {"TYPE", 1}}}};
    devsim::RegisterDevice d({}, {{"BAUD", "2"}, {"TYPE", "1"}}, devsim::BlockActions(family));
    EXPECT_EQ(DeviceReply(d, "DC04"), "!DC04-2-1*\r");
    EXPECT_EQ(DeviceReply(d, "RDC04"), "<none>");
    EXPECT_EQ(DeviceReply(d, "PDC04-1-2"), "*\r");
    EXPECT_EQ(DeviceReply(d, "DC04"), "!DC04-1-2*\r");
}
