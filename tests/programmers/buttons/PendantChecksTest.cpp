// The Program click's checks: the frequency, the power and deviation lists
// while they can be chosen in, and the capcodes of the checked rows. A
// refused check ends the click after the identification, with nothing
// written.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "PendantFixture.h"

namespace {

// This is a starts-with test: rfind from position 0 matches only at the start, so any line
// beginning with P (a program word) or DC (a block word) counts.
bool Writes(const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        if (line.rfind("P", 0) == 0 || line.rfind("DC", 0) == 0) return true;
    return false;
}

}  // namespace

TEST_F(PendantTest, ACapcodeOutsideTheRangeOnACheckedRowStopsTheClick) {
    AddPendant("HNZ-59", "2.20");
    Open();
    struct Case {
        int row;
        const char* capcode;
        bool refused;
    };
    // Each case names the row to check and its capcode. 0000007 and 2097152 each sit one outside
    // the accepted 0000008 to 2097151, while the other two sit exactly on those bounds and must
    // pass.
    for (const Case& c : {Case{1, "0000007", true}, Case{2, "2097152", true},
                          Case{3, "0000008", false}, Case{0, "2097151", false}}) {
        SCOPED_TRACE(c.capcode);
        // Rows checked by an earlier case stay checked, so every row is unchecked first and only
        // c.row is checked when Program is clicked.
        for (int n = 0; n < 4; ++n)
            if (RowCheck("chkProgramCapcode", n)->isChecked())
                RowCheck("chkProgramCapcode", n)->click();
        RowCheck("chkProgramCapcode", c.row)->click();
        Row("txtCapcode", c.row)->setText(c.capcode);
        // An unchecked row with no capcode is not looked at.
        Row("txtCapcode", (c.row + 1) % 4)->setText("0000000");
        // These are cleared for each case, so the transcript and the messages hold only this
        // click's traffic.
        sim->ClearTranscript();
        messages.clear();
        pendant->cmdProgram->click();
        if (c.refused) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, "Capcode must be in the range of 0000008 to 2097151.");
            EXPECT_EQ(messages[0].icon, msg::kExclamation);
            EXPECT_EQ(QApplication::focusWidget(), Row("txtCapcode", c.row));
            EXPECT_FALSE(Writes(Exchange()));
            const std::vector<std::string> lines = sim->TranscriptLines();
            // Exchange drops the identification words, so the raw transcript is searched for ?VM
            // to show the pendant was identified before the refusal.
            EXPECT_NE(std::find(lines.begin(), lines.end(), "?VM"), lines.end())
                << "identified first";
        } else {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(Get<QLabel>("lblInfo")->text(), "Done !");
            EXPECT_TRUE(Writes(Exchange()));
        }
    }
}

TEST_F(PendantTest, PowerAndDeviationAreRefusedOnlyWhileTheyCanBeChosen) {
    AddPendant("HNZ-59", "2.20");
    Open();
    for (const char* list : {"cmbPower", "cmbDeviation"}) {
        SCOPED_TRACE(list);
        // Index -1 leaves the list with no selection.
        Combo(list)->setCurrentIndex(-1);
        sim->ClearTranscript();
        messages.clear();
        pendant->cmdProgram->click();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, std::string(list) == "cmbPower"
                                        ? "Please select power level."
                                        : "Please select deviation value.");
        EXPECT_EQ(QApplication::focusWidget(), Combo(list));
        EXPECT_FALSE(Writes(Exchange()));
        // Disabled, the list is not looked at.
        Combo(list)->setEnabled(false);
        messages.clear();
        pendant->cmdProgram->click();
        // Other messages may appear here; only a Please select refusal would mean the disabled
        // list was still checked.
        for (const MessageRequest& m : messages) EXPECT_FALSE(m.text.startsWith("Please select"));
        EXPECT_EQ(Get<QLabel>("lblInfo")->text(), "Done !");
        Combo(list)->setEnabled(true);
        // Index 1 is restored so the cmbDeviation pass is not stopped first by an empty power
        // list.
        Combo(list)->setCurrentIndex(1);
    }
}

TEST_F(PendantTest, AFrequencyOffTheGridAsksAndNoKeepsTheFocus) {
    AddPendant("HNZ-59", "2.20");
    Open();
    Box("txtFrequency")->setText("460.0001");
    sim->ClearTranscript();
    // With No as the reply to the off-grid question, the click ends without writing anything.
    Answer(msg::kResultNo);
    pendant->cmdProgram->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains("division by 12.5KHz"));
    EXPECT_EQ(QApplication::focusWidget(), Box("txtFrequency"));
    EXPECT_FALSE(Writes(Exchange()));
    // Yes goes on and programs it.
    messages.clear();
    Answer(msg::kResultYes);
    pendant->cmdProgram->click();
    EXPECT_EQ(Get<QLabel>("lblInfo")->text(), "Done !");
    // The frequency goes out as seven digits without the point, so 460.0001 becomes 4600001.
    EXPECT_EQ(registers->Cell("FREQ"), "4600001");
}
