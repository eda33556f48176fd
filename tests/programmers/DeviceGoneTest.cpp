// Every list and form programmer window over a device that goes away
// part-way: the read and the programming run end at once with the
// communication message, once, the window given back, and never "Done !".
#include <QWidget>
#include <algorithm>

#include "Conformance.h"
#include "serial/clsSerialCommAPI.h"

namespace {

bool Wake(const std::string& line) { return line.empty(); }

// A line past the identification, about half-way through what is left, sent
// only once in the whole exchange: the device goes away there. 1-based.
int PartWay(const std::vector<std::string>& whole) {
    const auto identified = std::find(whole.rbegin(), whole.rend(), "?V ");
    const size_t from = identified == whole.rend() ? 0 : whole.rend() - identified;
    for (size_t i = from + (whole.size() - from) / 2; i < whole.size(); ++i)
        if (!Wake(whole[i]) && std::count(whole.begin(), whole.end(), whole[i]) == 1)
            return static_cast<int>(i) + 1;
    return 0;
}

int CommunicationMessages(const std::vector<MessageRequest>& messages) {
    return static_cast<int>(std::count_if(messages.begin(), messages.end(), [](const auto& m) {
        return m.text.startsWith(QStringLiteral("Communication cannot be established."));
    }));
}

// From the first unanswered line on, only the wake that found the device
// gone and the close of a programming bracket went out (a first line that
// was itself a wake lets one more exchange find it).
void ExpectNothingSentAfter(const std::vector<std::string>& lines, int stop) {
    ASSERT_GE(static_cast<int>(lines.size()), stop);
    const auto first = lines.begin() + (stop - 1);
    int exchanges = Wake(*first) ? -1 : 0;
    int wakes = 0;
    for (auto it = first + 1; it != lines.end(); ++it) {
        if (Wake(*it))
            ++wakes;
        else if (*it != "!FD" && *it != *first)  // the bracket's close; a write's own retry
            ++exchanges;
    }
    EXPECT_LE(exchanges, 0) << "sent after the device was gone";
    EXPECT_LE(wakes, 4) << "woken again and again";
}

}  // namespace

void DeviceGoneTest::SetUp() {
    ConformanceTest::SetUp();
    opened = OpenWithRichDevice(window);
    ASSERT_NE(opened, nullptr);
}

TEST_P(DeviceGoneTest, GonePartWayThroughAReadAndARunEndsEachAtOnceWithOneMessage) {
    const ConformanceCase& c = GetParam();
    devsim::DeviceSimulator& device = *devices.front();

    // A whole read shows where the device is to go away.
    device.ClearTranscript();
    messages.clear();
    window->Read();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    const int readStop = PartWay(device.TranscriptLines());
    ASSERT_GT(readStop, 0);
    device.ClearTranscript();
    device.SilenceFromLine(readStop);
    window->Read();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(CommunicationMessages(messages), 1);
    EXPECT_EQ(window->Outcome(), "Error reading device.");
    EXPECT_TRUE(opened->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
    ExpectNothingSentAfter(device.TranscriptLines(), readStop);

    // Back again: a whole read and a whole run, then the same run with the
    // device going away.
    device.SilenceFromLine(0);
    device.SetSilent(false);
    messages.clear();
    window->Read();
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    std::set<std::pair<int, int>> left;
    for (const auto& [where, why] : c.leftUnselected) left.insert(where);
    window->SelectEverything(left);
    device.ClearTranscript();
    messages.clear();
    window->Program();
    ASSERT_EQ(window->Outcome(), "Done !");
    const size_t asked = messages.size();
    const int runStop = PartWay(device.TranscriptLines());
    ASSERT_GT(runStop, 0);
    device.ClearTranscript();
    messages.clear();
    device.SilenceFromLine(runStop);
    window->Program();
    // The questions before the run at most, and the one message.
    EXPECT_LE(messages.size(), asked + 1);
    EXPECT_EQ(CommunicationMessages(messages), 1);
    EXPECT_EQ(window->Outcome(), "Error programming device.");
    EXPECT_TRUE(opened->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
    ExpectNothingSentAfter(device.TranscriptLines(), runStop);
}

namespace {

// The lines other than wakes, the bracket's close and `left`, from `from`
// (0-based) on.
std::vector<std::string> ExchangesFrom(const std::vector<std::string>& lines, size_t from,
                                       const std::string& left) {
    std::vector<std::string> out;
    for (size_t i = from; i < lines.size(); ++i)
        if (!Wake(lines[i]) && lines[i] != left && lines[i] != "!FD") out.push_back(lines[i]);
    return out;
}

}  // namespace

// One silent reply is not a device gone: the device still answers a wake, so
// only that step comes back empty and everything after it is still sent.
TEST_P(DeviceGoneTest, OneSilentReplyLeavesOnlyItsStepAndTheRestGoesOn) {
    const ConformanceCase& c = GetParam();
    devsim::DeviceSimulator& device = *devices.front();
    // The retry question a silent capcode asks is answered Yes, so the
    // capcodes go on too; every other message gets its default button.
    SetMessageResponder([this](const MessageRequest& request) {
        messages.push_back(request);
        if (request.text.startsWith(QStringLiteral("Connection to ")))
            return MessageAnswer{msg::kResultYes, false};
        const int d = request.defaultButton;
        return MessageAnswer{d == 1 || d == 2 || d == 6 || d == 7 ? d : msg::kResultOk, false};
    });

    struct Pass {
        const char* outcome;
        std::function<void()> act;
    };
    std::set<std::pair<int, int>> left;
    for (const auto& [where, why] : c.leftUnselected) left.insert(where);
    const Pass passes[] = {{"", [&] { window->Read(); }}, {"Done !", [&] {
                                                               window->SelectEverything(left);
                                                               window->Program();
                                                           }}};
    for (const Pass& pass : passes) {
        SCOPED_TRACE(pass.outcome);
        // A whole read first: the run's checks want every row it fills.
        window->Read();
        device.ClearTranscript();
        pass.act();
        const std::vector<std::string> whole = device.TranscriptLines();
        const int stop = PartWay(whole);
        ASSERT_GT(stop, 0);
        const std::string silent = whole[static_cast<size_t>(stop - 1)];
        // Unanswered as sent and as sent again after a bare CR.
        device.Script(silent, devsim::ScriptedReply(devsim::ScriptedReply::Kind::Silent, {}));
        device.ClearTranscript();
        messages.clear();
        pass.act();
        device.ClearScripts();
        EXPECT_EQ(CommunicationMessages(messages), 0);
        if (*pass.outcome) {
            EXPECT_EQ(window->Outcome(), pass.outcome);
        }
        EXPECT_NE(window->Outcome(), "Error reading device.");
        EXPECT_TRUE(opened->isEnabled());
        const std::vector<std::string> lines = device.TranscriptLines();
        const auto at = std::find(lines.begin(), lines.end(), silent);
        ASSERT_NE(at, lines.end());
        // Everything after it still went out (a word that follows only an
        // acknowledged one aside), up to the last.
        const std::vector<std::string> after =
            ExchangesFrom(lines, static_cast<size_t>(at - lines.begin()), silent);
        const std::vector<std::string> wholeAfter =
            ExchangesFrom(whole, static_cast<size_t>(stop - 1), silent);
        ASSERT_FALSE(wholeAfter.empty());
        EXPECT_GE(after.size() + 1, wholeAfter.size());
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(after.back(), wholeAfter.back());
    }
}
