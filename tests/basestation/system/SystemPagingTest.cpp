/*
 * Tests the system window's paging commands against a simulated KR6285 station, and event
 * activation against a KR6235. OpenDevices opens the window over five device rows of different
 * kinds. Each test then selects rows, types a message, queues message-box answers and clicks a
 * command. It compares the questions asked and the page lines the simulator recorded. Pages keeps
 * only lines of the form 'P' plus a digit, so queries and other traffic never count. The
 * transcript and the messages list both build up across clicks, so the tests clear them before
 * each step they check.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>

#include "basestation/system/SystemWindowTest.h"

using Kind = devsim::ScriptedReply::Kind;
using Lines = std::vector<std::string>;

namespace {

// kQ1 to kQ3 are compared with EXPECT_EQ, so they must match the window's text exactly, including
// the missing blank after "message.", the embedded \r\n and the trailing blanks.
const QString kQ1 =
    "Some of the selected pagers are not Voice pagers but no message was entered. These pagers "
    "will not receive a message.Click Yes to continue and ignore these pagers, No to change your "
    "selected devices or enter a message.";
const QString kQ2 =
    "Some of the selected pagers are Tone / Vibrate pagers but the message includes some "
    "characters. These pagers might receive a corrupted message. \r\nClick Yes to continue and "
    "ignore these pagers, No to change your selected devices. ";
const QString kQ3 =
    "Some of the selected pagers are Numeric pagers but the message includes non numeric "
    "characters. These pagers might receive a corrupted message. \r\nClick Yes to continue and "
    "ignore these pagers, No to change your selected devices. ";

class SystemPagingTest : public SystemWindowTest {
  protected:
    // Clears the transcript and messages after Open, so traffic and messages from opening the
    // window never reach a later comparison.
    devsim::DeviceSimulator& OpenDevices() {
        devsim::DeviceSimulator& sim = Station("KR6285");
        Select("KR6285");
        // The descriptions give one row of each kind the cases use: numeric, voice, tone and two
        // boards.
        WriteDevices({DeviceRow(2, "Numeric", "1", 2), DeviceRow(3, "Voice", "3", 3),
                      DeviceRow(4, "Tone", "2", 4), DeviceRow(5, "Board A", "0", 5),
                      DeviceRow(6, "Board B", "0", 6)});
        Open();
        sim.ClearTranscript();
        messages.clear();
        return sim;
    }
    // Clears first, so the given ids replace the selection rather than add to it; every id must be
    // a listed member, since FindMemberRow's result is dereferenced.
    void SelectRows(std::initializer_list<int> ids) {
        window->lvwMembers->clearSelection();
        for (int id : ids) window->FindMemberRow(id)->setSelected(true);
    }
    // For example "P002" and "P005a b" are kept, while "?002N" is dropped; the cast to unsigned
    // char keeps isdigit defined for bytes above 127.
    static Lines Pages(const devsim::DeviceSimulator& sim) {
        Lines lines;
        for (const std::string& line : sim.TranscriptLines())
            if (line.size() >= 4 && line[0] == 'P' && isdigit(static_cast<unsigned char>(line[1])))
                lines.push_back(line);
        return lines;
    }
    // The list keeps the order in which the questions were asked, so a case's expected questions
    // are order-sensitive.
    QStringList Questions() const {
        QStringList texts;
        for (const MessageRequest& m : messages) texts << m.text;
        return texts;
    }
};

}  // namespace

TEST_F(SystemPagingTest, DeviceSelectionsAskTheirQuestionsAndPage) {
    struct Case {
        const char* name;
        std::vector<int> rows;
        QString message;
        std::vector<int> answers;
        QStringList questions;
        Lines sent;
    };
    const int yes = msg::kResultYes, no = msg::kResultNo;
    // Answers are consumed in order, one per question; a case lists exactly as many answers as the
    // questions it expects, e.g. "voice and numeric, empty" answers Yes to kQ1 and kQ3, and only
    // numeric pager 2 is paged.
    const std::vector<Case> cases = {
        {"voice only", {3}, "", {}, {}, {}},
        {"voice and numeric, empty", {2, 3}, "", {yes, yes}, {kQ1, kQ3}, {"P002"}},
        {"numeric only, empty", {2}, "", {}, {}, {}},
        {"numeric with a number", {2}, " -12.5 ", {}, {}, {"P002 -12.5 "}},
        {"tone with a message", {4}, "Hello", {yes}, {kQ2}, {"P004Hello"}},
        {"No at Q1", {2, 3}, "", {no}, {kQ1}, {}},
        {"No at Q2", {4}, "Hi", {no}, {kQ2}, {}},
        {"No at Q3", {2}, "abc", {no}, {kQ3}, {}},
        {"alphanumeric, line breaks as blanks", {5}, "a\r\nb", {}, {}, {"P005a b"}},
    };
    // The window is opened once for all cases; each iteration resets the transcript, messages and
    // selection itself.
    devsim::DeviceSimulator& sim = OpenDevices();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.ClearTranscript();
        messages.clear();
        window->lvwMembers->clearSelection();
        for (int id : c.rows) window->FindMemberRow(id)->setSelected(true);
        window->txtMessage->setPlainText(c.message);
        // Answers are queued before the click because the click runs the whole paging run before
        // it returns.
        for (int a : c.answers) Answer(a);
        window->cmdSendPage->click();
        EXPECT_EQ(Questions(), c.questions);
        EXPECT_EQ(Pages(sim), c.sent);
        // PagingRun is already false when the click returns, so no case leaves a run in progress
        // for the next.
        EXPECT_FALSE(window->PagingRun());
    }
    // The port stays open after a run.
    EXPECT_TRUE(gCommPort->PortOpen());
}

TEST_F(SystemPagingTest, DisplayBlockClearDisplayAndCopyCommand) {
    devsim::DeviceSimulator& sim = OpenDevices();
    window->chkUseDisplayParameters->setChecked(true);
    window->cmbDisplaySlot->setCurrentIndex(2);  // entry "03"
    // The expected command string below depends on this slice value, so the test stops here if the
    // slot change did not yield 1.
    ASSERT_EQ(window->cmbDisplaySlice->currentData().toInt(), 1);
    // Each of the five combos is set to its entry whose data is 0, so the display command is fully
    // determined by the slot and slice.
    for (QComboBox* combo :
         {window->cmbDisplayTimeout, window->cmbDisplayColor, window->cmbDisplayEffect,
          window->cmbDisplayFont, window->cmbDisplayAlignment})
        combo->setCurrentIndex(combo->findData(0));
    SelectRows({5});
    window->txtMessage->setPlainText("Hi");
    window->cmdSendPage->click();
    EXPECT_EQ(Pages(sim), Lines{"P005SB0210000*Hi"});
    // A successful send empties the message box.
    EXPECT_TRUE(window->txtMessage->toPlainText().isEmpty());

    // Clear Display reaches every alphanumeric pager of its run, without the checks.
    sim.ClearTranscript();
    SelectRows({2, 5, 6});
    window->cmdClearDisplay->click();
    // Numeric pager 2 gets a bare "P002" and each board gets "SB**"; no question is asked,
    // although a numeric pager is in the selection.
    EXPECT_EQ(Pages(sim), (Lines{"P002", "P005SB**", "P006SB**"}));
    EXPECT_TRUE(messages.empty());
    // The Clear Display flag is reset once its run ends.
    EXPECT_FALSE(window->mClearDisplay);

    window->txtMessage->setPlainText("Hi");
    // The clipboard receives the same display command that was paged above, without the "P005"
    // prefix; with the display parameters off it receives the placeholder text instead.
    window->cmdCopyDisplayCommand->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "SB0210000*Hi");
    window->chkUseDisplayParameters->setChecked(false);
    window->cmdCopyDisplayCommand->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Command Not Available");
}

TEST_F(SystemPagingTest, RetriedRefusedAndSilentPages) {
    devsim::DeviceSimulator& sim = OpenDevices();
    // First attempt unanswered (try and retry), second acknowledged.
    tables->AddFaultRule({"P005", 1, 2, Kind::Silent});
    SelectRows({5});
    window->txtMessage->setPlainText("x");
    window->cmdSendPage->click();
    // Three identical lines: two unanswered transmissions, then the acknowledged one.
    EXPECT_EQ(Pages(sim), Lines(3, "P005x"));
    EXPECT_TRUE(messages.empty());

    // Both attempts refused: the next ID is still paged.
    tables->ClearFaultRules();
    tables->AddFaultRule({"P005", 1, 4, Kind::Refuse});
    sim.ClearTranscript();
    SelectRows({5, 6});
    window->txtMessage->setPlainText("y");
    window->cmdSendPage->click();
    // Four refused transmissions of P005 precede P006, so a refused ID does not end the run.
    EXPECT_EQ(Pages(sim), (Lines{"P005y", "P005y", "P005y", "P005y", "P006y"}));

    // Silent once the questions are answered: the communication error per entry, nothing sent.
    tables->ClearFaultRules();
    sim.ClearTranscript();
    messages.clear();
    // The responder silences the station the moment kQ2 is asked, so the questions complete and
    // the station only goes quiet before the first page; it captures sim by reference.
    SetMessageResponder([this, &sim](const MessageRequest& r) {
        messages.push_back(r);
        if (r.text == kQ2) sim.SetSilent(true);
        return MessageAnswer{msg::kResultYes, false};
    });
    SelectRows({4, 5});
    window->txtMessage->setPlainText("z");
    window->cmdSendPage->click();
    EXPECT_TRUE(Pages(sim).empty());
    // One communication message for each of the two selected entries.
    EXPECT_EQ(MessagesStartingWith("Communication"), 2);
}

TEST_F(SystemPagingTest, LastPageRestoresSelectionAndMessage) {
    devsim::DeviceSimulator& sim = OpenDevices();
    // Last Page stays disabled until a run has completed.
    EXPECT_FALSE(window->cmdLastPage->isEnabled());
    SelectRows({2, 5});
    window->txtMessage->setPlainText("123");
    // A second Send during the run does nothing.
    SetMessageResponder([this](const MessageRequest& r) {
        messages.push_back(r);
        return MessageAnswer{msg::kResultYes, false};
    });
    window->cmdSendPage->click();
    EXPECT_EQ(Pages(sim), (Lines{"P002123", "P005123"}));
    EXPECT_TRUE(window->cmdLastPage->isEnabled());
    // The saved IDs begin with an empty entry, followed by the zero-padded IDs in the order they
    // were paged.
    EXPECT_EQ(window->mSelectedIDs, (QStringList{"", "002", "005"}));
    SelectRows({3, 4});
    window->cmdLastPage->click();
    QStringList selected;
    // Column 1 holds the padded ID; the list is sorted because the comparison must not depend on
    // the order selectedItems returns.
    for (QTreeWidgetItem* row : window->lvwMembers->selectedItems()) selected << row->text(1);
    selected.sort();
    EXPECT_EQ(selected, (QStringList{"002", "005"}));
    EXPECT_EQ(window->txtMessage->toPlainText(), "123");

    // During a run, Send, Clear Display, Last Page and Close do nothing.
    sim.ClearTranscript();
    SelectRows({4});
    window->txtMessage->setPlainText("tone");
    bool closed = true;
    // While the tone question is open the run is in progress, so every click made here and the
    // close attempt must be ignored.
    SetMessageResponder([&](const MessageRequest& r) {
        messages.push_back(r);
        window->cmdSendPage->click();
        window->cmdClearDisplay->click();
        window->cmdLastPage->click();
        closed = window->close();
        return MessageAnswer{msg::kResultYes, false};
    });
    window->cmdSendPage->click();
    EXPECT_EQ(Pages(sim), Lines{"P004tone"});
    EXPECT_FALSE(closed);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(SystemPagingTest, EventActivation) {
    devsim::DeviceSimulator& sim = Station("KR6235");
    Select("KR6235");
    WriteEvents(
        {EventRow(1, "Voice", 1, 1), EventRow(3, "Beacon", 3, 3), EventRow(4, "Board", 4, 4)});
    Open();
    sim.ClearTranscript();
    messages.clear();
    window->lvwMembers->clearSelection();
    for (int id : {1, 3, 4}) window->FindMemberRow(id)->setSelected(true);
    window->txtMessage->setPlainText("a\r\nb");
    window->cmdSendPage->click();
    // Only events 3 and 4 are paged, 3 with no text and 4 with the line break sent as a blank;
    // event 1 sends nothing and no question is asked.
    EXPECT_EQ(Pages(sim), (Lines{"P003", "P004a b"}));
    EXPECT_TRUE(messages.empty());

    // Nothing selected: the message, nothing sent.
    window->lvwMembers->clearSelection();
    sim.ClearTranscript();
    window->cmdSendPage->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "No events were selected. Please select events to activate.");
    EXPECT_TRUE(Pages(sim).empty());
}
