// Round trip of every programmer: device A with a rich memory is read into
// the window opened by its menu item, then device B (same model and
// firmware, factory memory) on the same port is programmed from that window.
// B must then hold A's memory in every round-trip cell.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <map>
#include <set>

#include "ProgrammerFixture.h"
#include "devsim/devices/PaController.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/pacontroller/PaControllerRows.h"

namespace {

struct ConformanceCase {
    const char* name;
    const char* model;
    const char* firmware;
    std::map<std::string, std::string> memory;  // over the factory memory
    // Cells that do not make the trip, each with why.
    std::map<std::string, std::string> exceptions;
    // Cells the firmware has no word for: B keeps its factory value.
    std::set<std::string> untouched;
};

void PrintTo(const ConformanceCase& c, std::ostream* os) { *os << c.name; }

const std::map<std::string, std::string> kCommonExceptions = {
    {"D", "date and time: the row sets the PC's clock (general row 1)"},
    {"T", "date and time: the row sets the PC's clock (general row 1)"},
    {"FS1", "RSSI is read-only (wireless row 16)"},
    {"FO", "the alignment is written by Align, not by Program"},
    {"AN", "only the first character of \"?AN\" is shown and written"},
    {"S", "the serial number is A's identification answer; compared with B's below"},
    {"carrier", "test state, not a setting"},
    {"txtest", "test state, not a setting"}};

std::vector<ConformanceCase> Cases() {
    // Boxes 0, 1, 2, 5, 6, 8, 9, 10: every row and option below may be checked.
    const std::map<std::string, std::string> common = {
        {"CM", "0767"},     {"SM", "1"},       {"SS", "123"},      {"RI", "07"},
        {"AN", "9ABCD"},    {"M", "4"},        {"OV", "30120000"}, {"C1", "1234567"},
        {"C2", "0000042"},  {"C3", "0001000"}, {"C4", "2097151"},  {"C5", "0000008"},
        {"C6", "0500000"},  {"C7", "0000777"}, {"C8", "1000000"},  {"C0", "0123456"},
        {"SVC", "0765432"}, {"FBR", "0"},      {"FX", "3"},        {"Q", "7"},
        {"FBT", "1"},       {"FD", "4"},       {"FP", "5"},        {"FI", "2"},
        {"FS1", "087"},     {"FO", "-3"},      {"D", "0305242"},   {"T", "140709"}};
    ConformanceCase current{"current", "LQT3385", "5.33", common, kCommonExceptions, {}};
    current.memory.insert({{"O", "0461"},  // options 0, 5, 6, 10
                           {"FMP", "3110795"},
                           {"FSF1", "4511250"},
                           {"FSF2", "4520000"},
                           {"FSF3", "4530000"},
                           {"FSF4", "4540000"},
                           {"FSF5", "4550000"},
                           {"FSF6", "4560000"},
                           {"FSF7", "4570000"},
                           {"FSF8", "4580000"},
                           {"FSF9", "4590000"},
                           {"FRS", "2"},
                           {"FRX", "3"},
                           {"FTS", "4"},
                           {"FTX", "5"},
                           {"SVF", "4560000"},
                           {"FKS", "7"},
                           {"PLL", "0"}});
    current.exceptions["FMP"] = "the FM mode character is the device's own (FM step)";
    current.untouched = {"FR1", "FT1", "FR2", "FT2", "FRSLIST"};

    ConformanceCase older{"older", "LQT3385", "4.90", common, kCommonExceptions, {}};
    older.memory.insert({{"O", "2461"},  // and option 13 (the digital audio question says Yes)
                         {"FR1", "4511250"},
                         {"FT1", "4520000"},
                         {"FR2", "1079000"},
                         {"FT2", "4540000"},
                         {"SVF", "4550000"},
                         {"FRSLIST", "03-4511250-4520000-4530000" + [] {
                              std::string rest;
                              for (int i = 0; i < 12; ++i) rest += "-0000000";
                              return rest;
                          }()}});
    older.untouched = {"FMP",  "PLL",  "FRS",  "FRX",  "FTS",  "FTX",  "FKS",  "FSF1",
                       "FSF2", "FSF3", "FSF4", "FSF5", "FSF6", "FSF7", "FSF8", "FSF9"};
    return {current, older};
}

}  // namespace

class ConformanceTest : public ProgrammerTest,
                        public ::testing::WithParamInterface<ConformanceCase> {};

TEST_P(ConformanceTest, ReadFromOneDeviceAndProgramIntoAnotherGivesTheSameMemory) {
    const ConformanceCase& c = GetParam();
    // A: the rich memory.
    AddPaController(c.model, c.firmware);
    for (const auto& [key, value] : c.memory) registers->SetCell(key, value);
    Configure(1);
    ASSERT_NE(OpenProgrammer(), nullptr);
    window->chkProgramDeviceConfiguration->setChecked(true);
    window->chkProgramDeviceOptions->setChecked(true);
    window->cmdRead->click();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    const std::map<std::string, std::string> a = registers->Memory();
    // B: the factory memory, same model and firmware, same port.
    std::unique_ptr<devsim::RegisterDevice> deviceA = std::move(registers);
    devices.front()->Stop();
    devsim::DeviceSimulator& b = AddPaController(c.model, c.firmware);
    const std::map<std::string, std::string> factory = registers->Memory();
    // Every row the window lets the user check, checked.
    for (int l = 0; l < 4; ++l) {
        OptionListModel* model = window->models[static_cast<size_t>(l)];
        for (int r = 1; r <= model->RowCount(); ++r)
            if (window->RowRuleHolds(model->RowDeclOf(r))) model->SetChecked(r, true);
    }
    window->cmdProgram->click();
    EXPECT_EQ(window->lblInfo->text(), "Done !");
    for (const auto& [key, value] : a) {
        if (c.exceptions.count(key)) continue;
        const std::string expected = c.untouched.count(key) ? factory.at(key) : value;
        EXPECT_EQ(registers->Cell(key), expected) << c.name << " cell " << key;
    }
    EXPECT_EQ(registers->Cell("S"), "00012345");
    EXPECT_TRUE(registers->Refusals().empty()) << registers->Refusals().front();
    for (const std::string& line : b.TranscriptLines()) {
        const bool own = line.empty() || line == "?VM" || line == "?V " || line == "?S" ||
                         line.rfind("PT", 0) == 0 || line.rfind("PD", 0) == 0;
        if (own) continue;
        const auto handled = registers->Lines();
        EXPECT_NE(std::find(handled.begin(), handled.end(), line), handled.end()) << line;
    }
    for (int l = 0; l < 4; ++l) {
        OptionListModel* model = window->models[static_cast<size_t>(l)];
        for (int r = 1; r <= model->RowCount(); ++r) {
            if (!model->Row(r).checked) continue;
            const QString status = model->Row(r).status;
            EXPECT_TRUE(status == "Passed" || (l == kPaWireless && (r == 15 || r == 16)))
                << c.name << " list " << l << " row " << r << " " << status.toStdString();
        }
    }
    registers.reset();
    registers = std::move(deviceA);  // torn down after the simulators
}

INSTANTIATE_TEST_SUITE_P(PaController, ConformanceTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });
