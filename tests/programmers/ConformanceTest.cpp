/*
 * Drives the round trip for each conformance case. Two adapters put a list programmer window or a
 * form-style programmer window behind the same Attach, Ready, Read, SelectEverything, Program and
 * Outcome calls. The test fills device A with the case's memory, opens the window and reads. It
 * then stops A, starts factory-memory device B on the same port, selects everything and programs.
 * It then checks each of B's cells against A's value as Expected adjusts it, and checks B's
 * refusals, its transcript lines and the rows that did not pass against the case.
 */
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "Conformance.h"
#include "platform/TaskWindow.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/lists/ListProgrammerWindow.h"
#include "serial/DeviceConnection.h"
#include "shell/Startup.h"
#include "shell/TaskWindowFactory.h"

namespace {

// Readiness is the window's own Loaded flag, and the list and row numbers it reports are those of
// the window's option models.
class ListWindowAdapter : public ConformanceWindow {
  public:
    bool Attach(QWidget* window) override {
        window_ = qobject_cast<ListProgrammerWindow*>(window);
        return window_ != nullptr;
    }
    bool Ready() const override { return window_->Loaded(); }
    // Both group boxes are checked before the click, so the read fills the device configuration
    // and the device options alike.
    void Read() override {
        window_->chkProgramDeviceConfiguration->setChecked(true);
        window_->chkProgramDeviceOptions->setChecked(true);
        window_->cmdRead->click();
    }
    // Lists are indexed by position in Models() from 0, and rows from 1 to RowCount. With left
    // {(0,3)}, row 3 of the first list stays unchecked, as does any row whose rule does not hold.
    void SelectEverything(const std::set<std::pair<int, int>>& left) override {
        const std::vector<OptionListModel*>& models = window_->Models();
        for (size_t l = 0; l < models.size(); ++l)
            for (int r = 1; r <= models[l]->RowCount(); ++r)
                if (window_->RowRuleHolds(models[l]->RowDeclOf(r)) &&
                    !left.count({static_cast<int>(l), r}))
                    models[l]->SetChecked(r, true);
    }
    void Program() override { window_->cmdProgram->click(); }
    QString Outcome() const override { return window_->lblInfo->text(); }
    // Only checked rows count; an unchecked row is ignored whatever its status.
    std::vector<std::pair<std::pair<int, int>, std::string>> NotPassed() const override {
        std::vector<std::pair<std::pair<int, int>, std::string>> out;
        const std::vector<OptionListModel*>& models = window_->Models();
        for (size_t l = 0; l < models.size(); ++l)
            for (int r = 1; r <= models[l]->RowCount(); ++r) {
                const OptionRow& row = models[l]->Row(r);
                if (row.checked && row.status != QLatin1String("Passed"))
                    out.push_back({{static_cast<int>(l), r}, row.status.toStdString()});
            }
        return out;
    }

  private:
    ListProgrammerWindow* window_ = nullptr;
};

// Readiness comes from the case's predicate, and the boxes to check from the case's names; the
// (list, row) arguments mean nothing here.
class FormWindowAdapter : public ConformanceWindow {
  public:
    FormWindowAdapter(std::function<bool(QWidget*)> ready, std::vector<QString> boxes)
        : ready_(std::move(ready)), boxes_(std::move(boxes)) {}
    bool Attach(QWidget* window) override {
        window_ = qobject_cast<ProgrammerWindow*>(window);
        return window_ != nullptr;
    }
    bool Ready() const override { return ready_(window_); }
    void Read() override { window_->cmdRead->click(); }
    void SelectEverything(const std::set<std::pair<int, int>>&) override {
        // A name ending in "_" is a prefix, so "chkChannel_" matches chkChannel_1 and
        // chkChannel_2, while other names must match exactly. click() goes through the user path
        // so the window's handlers run, and boxes already checked are left so a repeated call
        // never unchecks them.
        for (QCheckBox* box : window_->findChildren<QCheckBox*>()) {
            const QString name = box->objectName();
            const bool named = std::any_of(boxes_.begin(), boxes_.end(), [&](const QString& b) {
                return b.endsWith(QLatin1Char('_')) ? name.startsWith(b) : name == b;
            });
            if (named && box->isEnabled() && !box->isChecked()) box->click();
        }
    }
    void Program() override { window_->cmdProgram->click(); }
    QString Outcome() const override { return window_->lblInfo->text(); }
    // Form windows keep no row status, so failures show only as refusals in B's transcript.
    std::vector<std::pair<std::pair<int, int>, std::string>> NotPassed() const override {
        return {};
    }

  private:
    ProgrammerWindow* window_ = nullptr;
    std::function<bool(QWidget*)> ready_;
    std::vector<QString> boxes_;
};

// A's value as B must hold it: lossy positions take B's character.
std::string Expected(const ConformanceCase& c, const std::string& key, const std::string& a,
                     const std::string& factory, const std::string& b) {
    // Order matters: untouched wins over every lossy rule, and becomes wins over positions. With a
    // "12345", b "12945" and positions {3}, the result is "12945". A position below 1 or past the
    // end of either string is ignored.
    if (c.untouched.count(key)) return factory;
    const auto lossy = c.lossy.find(key);
    if (lossy == c.lossy.end()) return a;
    if (!lossy->second.becomes.empty()) return lossy->second.becomes;
    if (lossy->second.positions.empty()) return b;
    std::string expected = a;
    for (int p : lossy->second.positions)
        if (p >= 1 && static_cast<size_t>(p) <= expected.size() &&
            static_cast<size_t>(p) <= b.size())
            expected[static_cast<size_t>(p - 1)] = b[static_cast<size_t>(p - 1)];
    return expected;
}

// Empty lines and the identification queries are not register writes, so the transcript check
// skips them.
bool Identification(const std::string& line) {
    return line.empty() || line == "?VM" || line == "?V " || line == "?S";
}

}  // namespace

std::unique_ptr<ConformanceWindow> ListWindowConformance() {
    return std::make_unique<ListWindowAdapter>();
}

std::unique_ptr<ConformanceWindow> FormWindowConformance(std::function<bool(QWidget*)> ready,
                                                         std::vector<QString> programBoxes) {
    return std::make_unique<FormWindowAdapter>(std::move(ready), std::move(programBoxes));
}

std::map<std::string, std::string> ChannelTableMemory() {
    std::map<std::string, std::string> cells;
    for (int n = 1; n <= 9; ++n)
        cells["FSF" + std::to_string(n)] = n == 1 ? "4511250" : std::to_string(4500000 + n * 10000);
    return cells;
}

std::map<std::string, LossyCell> ClockRssiAlignmentLossy(const std::string& rssiRow) {
    const std::string clock = "date and time: the row sets the PC's clock (general row 1)";
    // Each cell carries only a reason, so the whole cell takes B's value.
    return {{"D", {clock}},
            {"T", {clock}},
            {"FS1", {"RSSI is read-only (" + rssiRow + ")"}},
            {"FO", {"the alignment is written by Align, not by Program"}}};
}

void PrintTo(const ConformanceCase& c, std::ostream* os) { *os << c.name; }

std::string ConformanceCaseName(const ::testing::TestParamInfo<ConformanceCase>& info) {
    return info.param.name;
}

void ConformanceTest::TearDown() {
    ProgrammerTest::TearDown();
    deviceA.reset();  // after the simulators that call it
}

devsim::DeviceSimulator& ConformanceTest::AddCaseDevice() {
    // Each call builds a new register device from the firmware read as a number and puts it in
    // registers, so a second call leaves registers pointing at B's device.
    const ConformanceCase& c = GetParam();
    devsim::DeviceSimulator& device = AddDevice(c.model, 1);
    devsim::ModelProfile profile = device.Profile();
    profile.firmware = c.firmware;
    device.SetProfile(profile);
    registers = c.device(std::stod(c.firmware));
    registers->Install(device);
    return device;
}

// Returns null when the program does not start, when the opened window is not of the adapter's
// kind, or when Ready never holds within WaitFor.
QWidget* ConformanceTest::OpenCaseWindow(std::unique_ptr<ConformanceWindow>& window) {
    const ConformanceCase& c = GetParam();
    Configure(1);
    form = StartProgram(lock);
    if (!form) return nullptr;
    QWidget* opened = nullptr;
    if (c.windowName.isEmpty()) {
        form->RunMenuItem(c.menu, c.item);
        opened = form->LastOpenedWindow();
    } else {
        // Opening by name skips the menu item, so the connection is made here before the window is
        // created and shown over the main form.
        ConnectToDevice(false, false, nullptr);
        TaskWindowContext context;
        context.mainWindow = form;
        opened = CreateTaskWindow(c.windowName, context);
        if (opened) platform::ShowTaskWindow(opened, form);
    }
    window = c.window();
    if (!window->Attach(opened)) return nullptr;
    return WaitFor([&] { return window->Ready(); }) ? opened : nullptr;
}

QWidget* ConformanceTest::OpenWithRichDevice(std::unique_ptr<ConformanceWindow>& window) {
    AddCaseDevice();
    for (const auto& [key, value] : GetParam().memory) registers->SetCell(key, value);
    return OpenCaseWindow(window);
}

TEST_P(ConformanceTest, ReadFromOneDeviceAndProgramIntoAnotherGivesTheSameMemory) {
    const ConformanceCase& c = GetParam();
    // A: the rich memory.
    std::unique_ptr<ConformanceWindow> window;
    ASSERT_NE(OpenWithRichDevice(window), nullptr) << "the menu item opens no such window";
    // Read from A's profile before A is stopped, to compare later with B's S cell.
    const std::string serial = devices.front()->Profile().serial;
    // Cleared so that any message raised by the read fails the next assertion.
    messages.clear();
    window->Read();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    const std::map<std::string, std::string> a = registers->Memory();
    // B: the factory memory, same model and firmware, same port.
    deviceA = std::move(registers);
    devices.front()->Stop();
    devsim::DeviceSimulator& b = AddCaseDevice();
    // Taken before programming, as the value that untouched cells must still hold.
    const std::map<std::string, std::string> factory = registers->Memory();
    std::set<std::pair<int, int>> left;
    for (const auto& [where, why] : c.leftUnselected) left.insert(where);
    window->SelectEverything(left);
    window->Program();
    EXPECT_EQ(window->Outcome(), "Done !")
        << (messages.empty() ? std::string() : messages.back().text.toStdString());
    for (const auto& [key, value] : a) {
        // The serial is checked against A's identification answer below, not as a cell.
        if (key == "S") continue;
        const std::string cell = registers->Cell(key);
        // B's own cell is passed as b, so a whole-cell lossy cell always matches.
        EXPECT_EQ(cell, Expected(c, key, value, factory.at(key), cell))
            << c.name << " cell " << key;
    }
    // The serial number box held A's identification answer (windows whose
    // serial travels in a block compare it as a cell above).
    if (a.count("S")) {
        EXPECT_EQ(registers->Cell("S"), serial);
    }
    EXPECT_TRUE(registers->Refusals().empty()) << registers->Refusals().front();
    const std::vector<std::string> handled = registers->Lines();
    // Every line B received, apart from identification and the case's own prefixes, must be one
    // the register device handled.
    for (const std::string& line : b.TranscriptLines()) {
        if (Identification(line)) continue;
        if (std::any_of(c.ownLines.begin(), c.ownLines.end(),
                        [&](const std::string& p) { return line.rfind(p, 0) == 0; }))
            continue;
        EXPECT_NE(std::find(handled.begin(), handled.end(), line), handled.end()) << line;
    }
    // A row that ended without "Passed" fails unless the case lists it in notPassed.
    for (const auto& [where, status] : window->NotPassed())
        EXPECT_TRUE(c.notPassed.count(where))
            << c.name << " list " << where.first << " row " << where.second << " " << status;
}
