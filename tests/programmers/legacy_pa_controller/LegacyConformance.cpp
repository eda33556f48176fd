/*
 * Builds three conformance cases for the legacy PA controller (LQT3355 at 3.10, LQT3385 at 4.90
 * and LQT3385 at 5.10) and runs the shared ConformanceTest and DeviceGoneTest suites over them.
 * Each case carries a memory image to load. It also lists the cells that cannot survive the round
 * trip, each with its reason, and a factory for the window adapter. Each later case is a copy of
 * the one before, so it only adds the cells its firmware gains and drops the lossy marks those
 * cells lift. LegacyWindowAdapter forwards every step to the list-window adapter; when everything
 * is selected, it also ticks the window's frame boxes.
 */
#include <QCheckBox>
#include <QWidget>

#include "devsim/devices/PaController.h"
#include "programmers/Conformance.h"
#include "programmers/legacy_pa_controller/LegacyPaLists.h"

namespace {

// The list window's round trip, with every frame box of the legacy window
// checked as well: its transceiver, notified device, paired capcode and
// display settings are programmed by frame, not by list row.
class LegacyWindowAdapter : public ConformanceWindow {
  public:
    // Stores the window that SelectEverything walks for checkboxes, so Attach has to come first;
    // the result is the wrapped adapter's.
    bool Attach(QWidget* window) override {
        window_ = window;
        return lists_->Attach(window);
    }
    bool Ready() const override { return lists_->Ready(); }
    void Read() override { lists_->Read(); }
    // Rows are ticked by the wrapped adapter, then every enabled, unchecked box named chkProgram…
    // or chkPairedCapcode is clicked. Boxes already checked are skipped because a click would
    // clear them, and click() emits clicked as well as toggled, as a user's click does.
    void SelectEverything(const std::set<std::pair<int, int>>& left) override {
        lists_->SelectEverything(left);
        for (QCheckBox* box : window_->findChildren<QCheckBox*>()) {
            const QString name = box->objectName();
            if ((name.startsWith(QLatin1String("chkProgram")) ||
                 name == QLatin1String("chkPairedCapcode")) &&
                box->isEnabled() && !box->isChecked())
                box->click();
        }
    }
    void Program() override { lists_->Program(); }
    QString Outcome() const override { return lists_->Outcome(); }
    std::vector<std::pair<std::pair<int, int>, std::string>> NotPassed() const override {
        return lists_->NotPassed();
    }

  private:
    // Created along with the adapter; Ready, Read, Program, Outcome and NotPassed all answer from
    // it.
    std::unique_ptr<ConformanceWindow> lists_ = ListWindowConformance();
    // Null until Attach.
    QWidget* window_ = nullptr;
};

std::vector<ConformanceCase> LegacyPaCases() {
    // map::insert keeps an entry that is already present, so a key the shared table also has keeps
    // the shared reason.
    std::map<std::string, LossyCell> lossy = ClockRssiAlignmentLossy("general details");
    lossy.insert({{"FS2", {"RSSI is read-only (secondary transceiver)"}},
                  {"C9", {"read with the receive frequency, never written"}},
                  {"AN", {"only the first character is shown and written", {2, 3, 4, 5}, "9"}},
                  {"carrier", {"test state, not a setting"}},
                  {"txtest", {"test state, not a setting"}}});
    // Memory shared by all three cases, keyed by device cell; each case adds or removes cells on
    // top of it.
    const std::map<std::string, std::string> common = {
        {"SM", "1"},        {"SS", "123"},      {"AN", "9ABCD"},    {"M", "4"},
        {"OV", "30120000"}, {"C1", "1234567"},  {"C2", "0000042"},  {"C3", "0001000"},
        {"C4", "2097151"},  {"C5", "0000008"},  {"C6", "0500000"},  {"C7", "0000777"},
        {"C8", "1000000"},  {"FBR", "0"},       {"FX", "3"},        {"Q", "7"},
        {"FBT", "0"},       {"FD", "4"},        {"FP", "5"},        {"FI", "2"},
        {"FS1", "087"},     {"FS2", "065"},     {"FO", "-3"},       {"D", "0305242"},
        {"T", "140709"},    {"FR1", "4511250"}, {"FT1", "4520000"}, {"CM", "0767"}};
    // Positional fields: name, menu, item 0 of that menu, model, firmware, a factory that builds
    // an LQT3355 simulator at the firmware it is given, memory and lossy cells.
    ConformanceCase oldest{
        "LQT3355_310",
        MenuId::WirelessDevices,
        0,
        "LQT3355",
        "3.10",
        [](double firmware) { return devsim::MakePaControllerFor("LQT3355", firmware); },
        common,
        lossy};
    // The word is hex: 0x01 + 0x20 + 0x40 = 0x61.
    oldest.memory["O"] = "61";  // options 0, 5 and 6 (those of 4.05 left clear)
    oldest.memory["FR2"] = "1079000";
    oldest.memory["FT2"] = "4540000";
    // Cells this firmware lacks; the 4.90 copy fills each of them in memory and erases its mark.
    oldest.lossy["RI"] = {"no repeater identity below 4.12"};
    oldest.lossy["C0"] = {"no paired capcode below 4.05"};
    oldest.lossy["SVF"] = {"no notified device below 4.19"};
    oldest.lossy["SVC"] = {"no notified device below 4.19"};
    oldest.lossy["FRSLIST"] = {"no secondary list on this model below 3.18"};
    oldest.lossy["PL"] = {"no PL tone below 5.0"};
    oldest.ownLines = {"PT", "PD"};
    oldest.window = [] { return std::make_unique<LegacyWindowAdapter>(); };
    // Pairs a (list, row) with the reason that row stays unticked on this firmware; the 4.90 copy
    // clears it.
    oldest.leftUnselected = {{{kLegacyOptions, kLegacyRepeaterId}, "nothing read below 4.12"}};

    // Copies everything, the window adapter and ownLines included, then changes what 4.90 differs
    // in.
    ConformanceCase older = oldest;
    older.name = "LQT3385_490";
    older.model = "LQT3385";
    older.firmware = "4.90";
    older.device = devsim::MakePaController;
    older.windowName = QStringLiteral("KX_GEN_SpeakerProgrammer");
    older.leftUnselected.clear();
    // 0x2661 = 0x2000 + 0x400 + 0x200 + 0x40 + 0x20 + 0x01, the bits of options 13, 10, 9, 6, 5
    // and 0.
    older.memory["O"] = "2661";  // options 0, 5, 6, 9, 10 and 13
    older.memory["CM"] = "0767";
    // FRSLIST is a two-digit count followed by fifteen seven-digit slots: here three frequencies
    // plus twelve zero slots, 3 + 12 = 15.
    older.memory.insert({{"RI", "07"},
                         {"C0", "0123456"},
                         {"SVC", "0765432"},
                         {"SVF", "4550000"},
                         {"FRSLIST", "03-4511250-4520000-4530000" + [] {
                              std::string rest;
                              for (int i = 0; i < 12; ++i) rest += "-0000000";
                              return rest;
                          }()}});
    older.lossy.erase("RI");
    older.lossy.erase("C0");
    older.lossy.erase("SVF");
    older.lossy.erase("SVC");
    older.lossy.erase("FRSLIST");

    // At 5.10 the PL tone gains a value; FT2 leaves memory and is listed as untouched, matching
    // the read tests, where firmware 5.0 and later never asks ?FT2.
    ConformanceCase current = older;
    current.name = "LQT3385_510";
    current.firmware = "5.10";
    current.memory["PL"] = "1234";
    current.memory.erase("FT2");
    current.lossy.erase("PL");
    current.untouched = {"FT2"};
    // Returned by value; each instantiation below calls this again and gets its own copies.
    return {oldest, older, current};
}

}  // namespace

// Both suites run the same three cases, named by ConformanceCaseName.
INSTANTIATE_TEST_SUITE_P(LegacyPaController, ConformanceTest, ::testing::ValuesIn(LegacyPaCases()),
                         ConformanceCaseName);
INSTANTIATE_TEST_SUITE_P(LegacyPaController, DeviceGoneTest, ::testing::ValuesIn(LegacyPaCases()),
                         ConformanceCaseName);
