// The PA speaker's alignment range against the simulator.
#include <QPushButton>
#include <QTimer>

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
