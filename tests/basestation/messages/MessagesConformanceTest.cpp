// Round trip of the messages window: station A with filled tables; every
// page downloaded, saved under another name and opened again; station B (the
// same model and firmware, factory memory) on the same port; every page
// uploaded; B's tables must equal A's. The cells are written here from the
// stations' slot layouts, avoiding only the lossy values the layouts name:
// the call type "N" and the KR6235's digit 7 (both read back as another
// button), a message with leading blanks on the free-text page (sent
// trimmed), the "Cancel" button of the extended wireless layout (converted)
// and device flags that disagree with the device ID (recomputed).

#include <QLineEdit>
#include <QTabWidget>

#include "MessagesFixture.h"
#include "core/DatabaseFileDialog.h"
#include "data/DataFolders.h"

namespace {

std::string Text(const std::string& s, size_t width) {
    std::string t = s.substr(0, width);
    t.resize(width, ' ');
    return t;
}

std::string Num(int n, int width) {
    std::string s = std::to_string(n);
    return std::string(width > int(s.size()) ? width - s.size() : 0, '0') + s;
}

// A rich cell for slot n of a table, in the station's read form.
std::string RichCell(const std::string& table, size_t width, int n) {
    const std::string tag = "slot " + std::to_string(n);
    const char buttons[] = {'1', '2', '3', '4', 'T', 'M'};
    const char digits[] = {'1', '2', '3', '4', '5', '6', '8', '9'};
    const int id = 10 + n;
    if (table == "Z" && width == 63)
        return Text("Alarm " + tag, 30) + Text("Clear " + tag, 23) + Num(id, 3) +
               (n % 2 ? "Y" : "N") + Num(n % 60, 2) + Num(n * 7 % 1000, 3) + Num(n % 10, 1);
    if (table == "Z")  // alarm input module
        return Num(n % 2, 1) + Num(id, 3) + Num(900 + n % 99, 3) + Text("Input " + tag, 30) +
               Text("Normal " + tag, 30) + Num(n % 60, 2) + Num(n * 3 % 1000, 3) +
               (n % 2 ? "+05" : "-12") + Num(n % 4 + 1, 1) + Num(n % 10, 1) + Num(n % 9 + 1, 1) +
               "0";
    if (table == "C" || table == "K") return Text((table == "C" ? "Pabx " : "Key ") + tag, 30);
    if (table == "F")
        return Text("  keyword " + tag, 30) + Num(n % 3 == 0 ? 0 : id, 3) +
               Text("Free text " + tag, 30) + (n % 2 ? "Y" : "N") + (n % 3 == 0 ? "0" : "1");
    if (table == "W") {
        const int device = n % 4 == 0 ? 0 : id;
        const std::string basic = Num(device, 3) + Num(1000000 + n * 13, 7) + Num(n % 60, 2) +
                                  Num(n % 10, 1) + (n % 2 ? "Y" : "N") + buttons[n % 6] +
                                  (device < 1 ? "0" : "1");
        if (width == 77)
            return Text("Button " + tag, 30) + Text("Cancel " + tag, 30) + (n % 2 ? "Y" : "N") +
                   basic;
        return Text("Button " + tag, 30) + basic;
    }
    if (table == "UA")
        return Num(n % 2, 1) + "-" + Num(id, 3) + "-" + Num(200 + n, 3) + "-" + Num(n % 60, 2) +
               "-" + Num(n * 3 % 100, 2) + "-" + Num(n % 10, 1);
    // "WA"
    return Num(n % 2, 1) + "-" + std::string(1, digits[n % 8]) + "-" + Num(2000000 + n * 7, 7) +
           "-" + Num(id, 3) + "-" + Num(300 + n, 3) + "-" + Num(n % 60, 2) + "-" +
           Num(n * 5 % 100, 2) + "-" + Num((n + 1) % 2, 1) + "-" + Num(n % 10, 1);
}

struct ConformanceCase {
    const char* model;
    const char* firmware;
    std::vector<std::pair<const char*, int>> sizes;  // tables resized for speed
};

void PrintTo(const ConformanceCase& c, std::ostream* os) { *os << c.model << " " << c.firmware; }

const ConformanceCase kCases[] = {
    {"KR6285", "1.18", {{"Z", 6}, {"C", 5}, {"K", 4}, {"F", 5}, {"W", 7}}},
    {"KR6155", "1.05", {{"C", 5}, {"F", 6}, {"W", 8}}},
    {"KR6235", "1.00", {{"WA", 6}}},
    {"KR8285", "1.00", {}},
};

class MessagesConformanceTest : public MessagesTest,
                                public ::testing::WithParamInterface<ConformanceCase> {
  protected:
    void TearDown() override {
        SetDatabaseFileDialogResponder(nullptr);
        dlgDBPath() = DatabaseFileDialog{};
        MessagesTest::TearDown();
    }
    devsim::MessageSlots& Station(const ConformanceCase& c) {
        devices.clear();
        devsim::DeviceSimulator& sim = MessagesTest::Station(c.model);
        devsim::ModelProfile profile = sim.Profile();
        profile.firmware = c.firmware;
        sim.SetProfile(profile);
        stationSlots = devsim::InstallMessageSlots(sim, c.model);
        for (const auto& [table, size] : c.sizes) stationSlots->SetSize(table, size);
        return *stationSlots;
    }
    std::vector<int> MessagePages() const {
        std::vector<int> pages;
        for (int page = 0; page < kScheduledPage; ++page)
            if (window->tabMessages->isTabVisible(page)) pages.push_back(page);
        return pages;
    }
    void Show(int page) {
        window->tabMessages->setCurrentIndex(page);
        ASSERT_EQ(window->CurrentPage(), page);
    }
};

}  // namespace

TEST_P(MessagesConformanceTest, DownloadSaveOpenUploadReproducesTheStation) {
    const ConformanceCase& c = GetParam();
    devsim::MessageSlots& a = Station(c);
    std::vector<std::string> tables;
    for (const auto& t : devsim::MessageSlots::TablesFor(devices.front()->Profile())) {
        tables.push_back(t.name);
        for (int n = 1; n <= a.Size(t.name); ++n)
            ASSERT_TRUE(a.SetSlot(t.name, n, RichCell(t.name, t.readWidth, n)))
                << t.name << n << " " << RichCell(t.name, t.readWidth, n);
    }
    std::map<std::string, std::map<int, std::string>> expected;
    for (const std::string& t : tables) expected[t] = a.Cells(t);

    std::optional<QString> choice;
    SetDatabaseFileDialogResponder([&](bool, const DatabaseFileDialog&) { return choice; });

    Open(c.model);
    for (int page : MessagePages()) {
        SCOPED_TRACE(page);
        Show(page);
        messages.clear();
        Answer(msg::kResultYes);
        window->cmdDownload_Click();
        ASSERT_EQ(messages.size(), 1u) << messages.back().text.toStdString();
        EXPECT_TRUE(window->LastLoadWroteDefault());
        const QString extension = QString::fromLatin1(MessagePageSpecOf(page).extension);
        choice = Folder() + "/copy" + extension;
        window->cmdSaveAs_Click();
        window->cmdOpen_Click();
        EXPECT_EQ(window->txtFileName->text(), *choice);
    }

    Station(c);  // station B, factory memory, same port
    for (int page : MessagePages()) {
        SCOPED_TRACE(page);
        Show(page);
        messages.clear();
        Answer(msg::kResultYes);
        window->cmdUpload_Click();
        ASSERT_EQ(messages.size(), 1u) << messages.back().text.toStdString();
    }
    size_t slotsTotal = 0;
    for (const std::string& t : tables) {
        EXPECT_EQ(stationSlots->Cells(t), expected[t]) << t;
        slotsTotal += expected[t].size();
    }
    // Every slot was written once and none was refused.
    EXPECT_EQ(stationSlots->Writes().size(), slotsTotal);
}

INSTANTIATE_TEST_SUITE_P(Stations, MessagesConformanceTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.model); });
