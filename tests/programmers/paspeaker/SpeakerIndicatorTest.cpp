// The visual indicator test words and the speaker's test button against the
// simulator.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "devsim/devices/PaSpeaker.h"
#include "programmers/framework/jobs/IndicatorTest.h"
#include "programmers/paspeaker/PaSpeakerRows.h"
#include "programmers/paspeaker/SpeakerFixture.h"

TEST(IndicatorTestWords, FromTheRowTexts) {
    // With these three row texts the word is ST, a pattern digit, a colour digit, an intensity
    // digit, then a fixed tail; the fallback lines below each change one part, which shows where
    // each part sits.
    const QString red = "Red (RGBW: 5-0-0-0)", high = "9 - High", fast = "Flash - Fast (2/Sec)";
    EXPECT_EQ(IndicatorSettingsTest(red, high, fast), "ST359000100*");
    // Parts that match nothing take their fallbacks: pattern 1, colour 1, intensity 8.
    EXPECT_EQ(IndicatorSettingsTest(red, high, ""), "ST159000100*");
    // With all three texts empty, every part takes its fallback: pattern 1, colour 1, intensity 8.
    EXPECT_EQ(IndicatorSettingsTest("", "", ""), "ST118000100*");
    // The corridor form puts VSE and the light number in front of the same digits and has no
    // trailing asterisk: "VSE2" plus "359000100".
    EXPECT_EQ(CorridorIndicatorSettingsTest("2", red, high, fast), "VSE2359000100");
    // A light's buzzer row gives the last field; an unknown text gives "0".
    EXPECT_EQ(IndicatorSettingsTest(red, high, fast, "Short Beep"), "ST359000101*");
    // Repeat gives 3 in the last field where Short Beep gives 1.
    EXPECT_EQ(IndicatorSettingsTest(red, high, fast, "Repeat (1 Second)"), "ST359000103*");
    // Loud matches no buzzer text, so the field stays 0, as it does with no buzzer row at all.
    EXPECT_EQ(IndicatorSettingsTest(red, high, fast, "Loud"), "ST359000100*");
    EXPECT_EQ(CorridorIndicatorSettingsTest("1", "Amber (RGBW: 5-2-0-0)", high, fast, "Short Beep"),
              "VSE1319000101");
    EXPECT_EQ(IndicatorColorTest("R: 5, G: 2, B: 0, W: 0"), "RGBW5200");
    // A level that is not a digit, as in "G: x", comes out as 0.
    EXPECT_EQ(IndicatorColorTest("R: 5, G: x, B: 1, W: 4"), "RGBW5014");
    // Without its three separators a colour value sends nothing.
    EXPECT_TRUE(IndicatorColorTest("R: 5 G: 2 B: 0 W: 0").isNull());
    // An empty value has no separators either, so it also yields a null string.
    EXPECT_TRUE(IndicatorColorTest("").isNull());
}

class SpeakerIndicatorTest : public SpeakerTest {
  protected:
    // Opens at 1.06 with the visual list enabled through the title box and box 0, then fills the
    // rows the tests press: colour, intensity and pattern, a user-defined colour in row 5 and an
    // empty one in row 6.
    void Open() {
        OpenWithSpeaker("1.06");
        speaker->chkProgramDeviceConfiguration->setChecked(true);
        speaker->chkDeviceConfiguration[0]->setChecked(true);  // Visual Indicators
        OptionListModel* visual = speaker->models[kSpkVisual];
        visual->SetValue(1, "Red (RGBW: 5-0-0-0)");
        visual->SetValue(2, "9 - High");
        visual->SetValue(3, "Flash - Fast (2/Sec)");
        visual->SetValue(5, "R: 5, G: 2, B: 0, W: 0");
        visual->SetValue(6, "");
    }
    // Selects the row, clicks its test button; the lines after the
    // identification.
    std::vector<std::string> Test(int row) {
        // Selecting some other row first makes the next Select a real change of selection, even
        // when the target row is already selected.
        Select(kSpkVisual, row == 1 ? 2 : 1);
        Select(kSpkVisual, row);
        // Clearing the transcript here leaves only what the button click sends.
        sim->ClearTranscript();
        QPushButton* button = Editor(kSpkVisual)->rowButton;
        // Row 6 also expects an enabled button: its empty value sends nothing but does not disable
        // the button.
        EXPECT_TRUE(button->isEnabled());
        button->click();
        return ExchangeLines();
    }
};

TEST_F(SpeakerIndicatorTest, EachRowSendsItsWordAndNothingElseChanges) {
    Open();
    struct Case {
        int row;
        const char* word;  // null: nothing sent
    };
    // Rows 1 to 3 all send the one settings word built from rows 1, 2 and 3; row 5 sends its
    // colour; row 6's empty colour sends nothing.
    const Case cases[] = {{1, "ST359000100*"},
                          {2, "ST359000100*"},
                          {3, "ST359000100*"},
                          {5, "RGBW5200"},
                          {6, nullptr}};
    const QString label = speaker->lblInfo->text();
    for (const Case& c : cases) {
        const OptionRow before = Row(kSpkVisual, c.row);
        const std::vector<std::string> lines = Test(c.row);
        if (c.word) {
            EXPECT_EQ(lines, std::vector<std::string>{c.word}) << c.row;
            // The simulator keeps the last test word in a register cell, so this shows the device
            // took the word, not just that it went out.
            EXPECT_EQ(registers->Cell(devsim::kSpeakerLastTestCell), c.word);
        } else {
            EXPECT_TRUE(lines.empty()) << c.row;
        }
        EXPECT_TRUE(messages.empty()) << c.row;
        // Value, status and the info label are compared with what they were before each click, so
        // a test never writes into the row or the label.
        EXPECT_EQ(Row(kSpkVisual, c.row).value, before.value);
        EXPECT_EQ(Row(kSpkVisual, c.row).status, before.status);
        EXPECT_EQ(speaker->lblInfo->text(), label);
    }
}

TEST_F(SpeakerIndicatorTest, ARefusedOrSilentTestShowsTheCommunicationErrorOnly) {
    Open();
    speaker->models[kSpkVisual]->SetValue(3, "");  // pattern falls back to 1
    // With ST refused, the word goes out twice, one retry, and the run ends with exactly one
    // message while the row status stays empty.
    registers->Refuse("ST");
    EXPECT_EQ(Test(1), (std::vector<std::string>{"ST159000100*", "ST159000100*"}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(Row(kSpkVisual, 1).status, "");
    messages.clear();
    // Passing false lifts the ST refusal; Silence then leaves RGBW unanswered, which also ends
    // with exactly one message.
    registers->Refuse("ST", false);
    registers->Silence("RGBW");
    Test(5);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(SpeakerIndicatorTest, AWordAcknowledgedOnlyAfterTheRetryPassesQuietly) {
    Open();
    // A silent reply scripted for one exchange only: the first RGBW word goes unanswered, the
    // retry is acknowledged, so no message is shown and the cell holds the word.
    devsim::ScriptedReply first(devsim::ScriptedReply::Kind::Silent);
    first.times = 1;
    sim->Script("RGBW5200", first);
    EXPECT_EQ(Test(5), (std::vector<std::string>{"RGBW5200", "RGBW5200"}));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(registers->Cell(devsim::kSpeakerLastTestCell), "RGBW5200");
}

TEST_F(SpeakerIndicatorTest, ASpeakerTheWindowRefusesGetsItsMessageOnly) {
    Open();
    devsim::ModelProfile profile = sim->Profile();
    // Firmware 0.90 is below what the window accepts: nothing is sent after identification, and
    // the one message is not the communication error.
    profile.firmware = "0.90";
    sim->SetProfile(profile);
    EXPECT_TRUE(Test(1).empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.indexOf("Communication cannot be established"), -1);
    EXPECT_EQ(registers->Cell(devsim::kSpeakerLastTestCell), "");
    EXPECT_EQ(Row(kSpkVisual, 1).status, "");
}
