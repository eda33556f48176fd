// The slot-by-slot download loop: the hook after the wake, and a station
// that refuses a slot or answers it malformed (the slot stays blank) told
// apart from one that does not answer at all (the retry question).
#include <gtest/gtest.h>

#include <map>

#include "serial/DeviceTest.h"
#include "serial/SlotTransfer.h"

namespace {

using devsim::ScriptedReply;
using Kind = devsim::ScriptedReply::Kind;

struct RecordingView : TransferView {
    void BeginProgress(int maximum) override { begun = maximum; }
    void SetProgress(int, const QString& status) override { last = status; }
    void EndProgress(const QString&) override { ended = true; }
    void SetTransferBusy(bool) override {}
    int begun = -1;
    QString last;
    bool ended = false;
};

class SlotDownloadTest : public DeviceTest {
  protected:
    // Slot n is read with "?X" + n; its value is the reply without its
    // first character and "*" CR.
    SlotDownloadSpec Spec() {
        SlotDownloadSpec spec;
        spec.count = 4;
        spec.readable = true;
        spec.requested = true;
        spec.readSlot = [](int n) -> std::optional<QString> {
            QString raw;
            QueryDevice(QStringLiteral("?X"), QString::number(n), 0, 4, &raw, true, true, 1);
            if (raw.isEmpty()) return std::nullopt;
            if (!raw.endsWith(QStringLiteral("*\r"))) return QString();
            return raw.mid(1, raw.size() - 3);
        };
        spec.store = [this](int n, const QString& value) {
            stored[n] = value;
            return value != QLatin1String("bad");
        };
        return spec;
    }
    std::map<int, QString> stored;
    RecordingView view;
};

}  // namespace

TEST_F(SlotDownloadTest, RefusedAndMalformedSlotsStayBlankOnlySilenceAsks) {
    devsim::DeviceSimulator& sim = Device("KR6285");
    sim.Script("?X1", ScriptedReply(Kind::Answer, "Vone*\r"));
    sim.Script("?X2", ScriptedReply(Kind::Refuse));
    sim.Script("?X3", ScriptedReply(Kind::Answer, "Vthree\r"));  // no "*"
    sim.Script("?X4", ScriptedReply(Kind::Silent));
    Answer(msg::kResultYes);
    EXPECT_EQ(RunSlotDownload(Spec(), view), DownloadOutcome::Completed);
    EXPECT_EQ(stored, (std::map<int, QString>{{1, "one"}}));
    ASSERT_EQ(messages.size(), 1u);  // the question, for slot 4 only
    EXPECT_TRUE(messages[0].text.contains(" cannot be established. "))
        << messages[0].text.toStdString();
    EXPECT_EQ(view.last, "Downloading...4/4");
    EXPECT_FALSE(gCommPort->PortOpen());
}

TEST_F(SlotDownloadTest, TheHookAfterTheWakeGatesTheReads) {
    devsim::DeviceSimulator& sim = Device("KR6285");
    sim.Script("?X1", ScriptedReply(Kind::Answer, "Vone*\r"));
    for (const bool gate : {false, true}) {
        SCOPED_TRACE(gate);
        sim.ClearTranscript();
        stored.clear();
        int hooked = 0;
        size_t linesAtHook = 0;
        SlotDownloadSpec spec = Spec();
        spec.count = 1;
        spec.afterWake = [&] {
            ++hooked;
            linesAtHook = Commands(sim).size();
            return gate;
        };
        EXPECT_EQ(RunSlotDownload(spec, view), DownloadOutcome::Completed);
        EXPECT_EQ(hooked, 1);
        EXPECT_EQ(linesAtHook, 0u);  // after the wake, before any slot
        EXPECT_GE(Wakes(sim), 1u);
        EXPECT_EQ(Commands(sim).size(), gate ? 1u : 0u);
        EXPECT_EQ(stored.size(), gate ? 1u : 0u);
        EXPECT_EQ(view.begun, 1);
    }
    // A silent station: no hook, no slot.
    sim.SetSilent(true);
    int hooked = 0;
    SlotDownloadSpec spec = Spec();
    spec.afterWake = [&] { return ++hooked > 0; };
    EXPECT_EQ(RunSlotDownload(spec, view), DownloadOutcome::Unanswered);
    EXPECT_EQ(hooked, 0);
}

TEST_F(SlotDownloadTest, AValueTheTableRefusesStopsWithTheReadMessage) {
    devsim::DeviceSimulator& sim = Device("KR6285");
    sim.Script("?X2", ScriptedReply(Kind::Answer, "Vbad*\r"));
    sim.Script("?X1", ScriptedReply(Kind::Answer, "Vone*\r"));
    EXPECT_EQ(RunSlotDownload(Spec(), view), DownloadOutcome::BadValue);
    EXPECT_EQ(stored.size(), 2u);  // slots 3 and 4 not read
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Error reading database record.");
    EXPECT_FALSE(gCommPort->PortOpen());
}
