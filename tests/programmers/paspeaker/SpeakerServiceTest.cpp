// The PA speaker's service actions against the simulator: the alignment range
// and the factory reset.
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/ShowMessage.h"
#include "devsim/devices/PaSpeaker.h"

#include "programmers/framework/shell/AlignmentUpDown.h"
#include "programmers/paspeaker/SpeakerFixture.h"
#include "serial/KX_SerialComm.h"
#include "serial/clsSerialCommAPI.h"

TEST_F(SpeakerTest, AlignmentRangeWidensAtOneOneOhSixWithoutAFeatureGate) {
    struct Case {
        const char* firmware;
        int value;
        bool refused;
    };
    const Case cases[] = {
        {"1.105", 10, true}, {"1.105", -10, true}, {"1.105", 9, false}, {"1.106", 31, false}};
    for (const Case& c : cases) {
        devices.clear();
        OpenWithSpeaker(c.firmware);
        speaker->updFrequencyAlignment->setValue(c.value);
        speaker->cmdFrequencyAlignment->click();
        ASSERT_EQ(messages.size(), c.refused ? 1u : 0u) << c.firmware << " " << c.value;
        if (c.refused) {
            EXPECT_EQ(messages[0].text, "This device supports an alignment range of -9 to +9.");
            EXPECT_TRUE(ExchangeLines().empty()) << c.value;
        } else {
            const auto lines = ExchangeLines();
            ASSERT_GE(lines.size(), 2u) << c.value;
            EXPECT_EQ(lines[0], "?FO");
            EXPECT_EQ(lines[1].rfind("PFO", 0), 0u) << lines[1];
        }
        EXPECT_FALSE(gCommPort->PortOpen()) << c.firmware << " " << c.value;
        if (speaker->cmdFrequencyAlignment->text() == "&Cancel") {
            speaker->tmrProgress->stop();
            speaker->cmdFrequencyAlignment->click();  // end it
        }
        TearDown();
        SetUp();
    }
}

TEST_F(SpeakerTest, ResetAsksAndPutsTheSpeakerBackToItsFactoryMemory) {
    const auto factory = devsim::MakePaSpeaker(1.106)->Memory();
    OpenWithSpeaker("1.106", {{"SM", "1"}, {"VT", "9"}, {"FO", "-7"}});
    const auto changed = registers->Memory();

    // No: nothing after the identification, the focus on the version box.
    Answer(msg::kResultNo);
    speaker->cmdReset->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Resetting the LQT30xx will change important device settings and may render it "
              "useless.\r\nAre you sure you want to reset the LQT30xx to the factory defaults?");
    EXPECT_EQ(messages[0].defaultButton, msg::kResultNo);
    EXPECT_TRUE(ExchangeLines().empty());
    EXPECT_EQ(registers->Memory(), changed);
    EXPECT_EQ(speaker->focusWidget(), speaker->txtVersion);

    // A device that refuses the reset word: the communication message, the
    // memory kept, the window free again.
    messages.clear();
    registers->Refuse("?XF");
    Answer(msg::kResultYes);
    speaker->cmdReset->click();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].text.left(40), "Communication cannot be established. \r\nM");
    EXPECT_EQ(registers->Memory(), changed);
    EXPECT_TRUE(speaker->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());

    // Yes: the speaker gets "?XF" only and holds its factory memory again.
    messages.clear();
    sim->ClearTranscript();
    registers->Refuse("?XF", false);
    speaker->txtVersion->clear();
    Answer(msg::kResultYes);
    speaker->cmdReset->click();
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(ExchangeLines(), std::vector<std::string>{"?XF"});
    EXPECT_EQ(registers->Memory(), factory);
    EXPECT_EQ(speaker->txtVersion->text(), "1.106");
    EXPECT_EQ(speaker->focusWidget(), speaker->txtVersion);
    EXPECT_TRUE(speaker->isEnabled());
    EXPECT_FALSE(gCommPort->PortOpen());
}
