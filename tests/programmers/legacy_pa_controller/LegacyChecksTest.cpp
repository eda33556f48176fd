// The legacy PA controller window's option rules and the checks of its
// Program command before any setting is sent.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "programmers/framework/lists/OptionListView.h"
#include "programmers/legacy_pa_controller/LegacyFixture.h"
#include "programmers/legacy_pa_controller/LegacyPaLists.h"
#include "programmers/pacontroller/PaOptionRules.h"

// SetPaOption14Caption picks the box caption from the version; at 4.22 the caption stays
// untouched.
TEST(LegacyOptionRules, Option14CaptionFollowsTheFirmware) {
    const struct {
        double version;
        const char* caption;
    } cases[] = {{0, "14 - Force LQT330x Intercom Wall Station Configuration"},
                 {4.5, "14 - Enable Digital Audio"},
                 {4.22, "as it was"},
                 {5.12, "14 - Force LQT330x Intercom Wall Station Configuration"}};
    for (const auto& c : cases) {
        // A fresh box per case, so a caption set by one version cannot carry into the next.
        QCheckBox box(QStringLiteral("as it was"));
        SetPaOption14Caption(&box, c.version);
        EXPECT_EQ(box.text(), c.caption) << c.version;
        // The accessible name is set only when the caption is changed, so it is empty exactly when
        // the text is still "as it was".
        EXPECT_EQ(box.accessibleName().isEmpty(), box.text() == "as it was") << c.version;
    }
}

// Fixture for the Program checks of the legacy controller window.
class LegacyChecksTest : public LegacyTest {
  protected:
    // Opens the window on a device and gives it a valid Rx frequency, so
    // that Program reaches the checks after it.
    void OpenOn(const char* model, const char* firmware) {
        ASSERT_NE(OpenByName(model, firmware), nullptr);
        legacy->txtRx1Frequency->setText(QStringLiteral("460.0000"));
        // Messages from the opening are dropped so each test counts only those from its own
        // clicks.
        messages.clear();
    }
};

TEST_F(LegacyChecksTest, Option11StaysOpenWithoutConfigurationAndIsListedOnOldFirmware) {
    OpenOn("LQT3385", "4.0");
    legacy->chkProgramDeviceOptions->setChecked(true);
    // At 4.0 option box 7 stays enabled without any configuration box, while box 5 does not.
    EXPECT_TRUE(legacy->chkDeviceOptions[7]->isEnabled());
    EXPECT_FALSE(legacy->chkDeviceOptions[5]->isEnabled());
    legacy->chkDeviceOptions[7]->setChecked(true);
    EXPECT_EQ(legacy->cmdClearDeviceOptions->text(), "Clear Checked (1)");
    legacy->cmdProgram->click();
    ASSERT_EQ(messages.size(), 1u);
    // Box 7 carries caption 11, so the list names it by that number, its caption cut short with
    // "..."; the question defaults to No and focus goes back to the box.
    EXPECT_EQ(messages[0].text,
              "The following device options are not supported by the detected version (4). "
              "Continue ?\r\n11 - Disable Wireless Commands Monitoring ...");
    EXPECT_EQ(messages[0].defaultButton, msg::kResultNo);
    EXPECT_EQ(QApplication::focusWidget(), legacy->chkDeviceOptions[7]);
}

TEST_F(LegacyChecksTest, UnsupportedOptionsAreListedByTheirCaptionNumber) {
    OpenOn("LQT3385", "4.0");
    legacy->chkProgramDeviceOptions->setChecked(true);
    // Dry-Contact Closure, Controlled Output 1, 2-Way Intercom: boxes 0 and 3
    // may be checked.
    for (int box : {9, 2, 5})
        legacy->chkDeviceConfiguration[static_cast<size_t>(box)]->setChecked(true);
    // Called directly because with the Program Device Configuration frame box off the
    // configuration clicks do not re-derive the option boxes.
    legacy->UpdateDeviceOptions();
    legacy->chkDeviceOptions[3]->setChecked(true);
    legacy->chkDeviceOptions[0]->setChecked(true);
    // Box 0 loses its configuration (the frame box is not checked, so the
    // boxes are not re-derived); box 3 needs 4.05.
    legacy->chkDeviceConfiguration[9]->setChecked(false);
    legacy->cmdProgram->click();
    ASSERT_EQ(messages.size(), 1u);
    const QString text = messages[0].text;
    // Box 0 carries caption 01 and box 3 caption 06; both are listed, in box order, and focus goes
    // to the first, box 0.
    const int first = text.indexOf("\r\n01 - Activate Dry-Contact Closure with Controlled ...");
    const int second = text.indexOf("\r\n06 - Disable Incoming Call Tone on Intercom ...");
    EXPECT_GE(first, 0) << text.toStdString();
    EXPECT_GT(second, first) << text.toStdString();
    EXPECT_EQ(QApplication::focusWidget(), legacy->chkDeviceOptions[0]);
}

TEST_F(LegacyChecksTest, ConfigurationClicksGovernTheOptionsAndTheNotifiedDevice) {
    const struct {
        const char* firmware;
        bool notified;
    } cases[] = {{"4.18", false}, {"4.19", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firmware);
        OpenOn("LQT3385", c.firmware);
        legacy->chkProgramDeviceConfiguration->setChecked(true);
        legacy->chkProgramDeviceOptions->setChecked(true);
        legacy->chkDeviceConfiguration[5]->setChecked(true);
        EXPECT_EQ(legacy->chkProgramNotifiedDevice->isEnabled(), c.notified);
        EXPECT_FALSE(legacy->chkProgramNotifiedDevice->isChecked());
        // Hands free needs the intercom and the secondary transceiver.
        legacy->chkDeviceConfiguration[8]->setChecked(true);
        legacy->chkDeviceOptions[6]->setChecked(true);
        // Taking configuration box 8 away unchecks and disables option 6.
        legacy->chkDeviceConfiguration[8]->setChecked(false);
        EXPECT_FALSE(legacy->chkDeviceOptions[6]->isChecked());
        EXPECT_FALSE(legacy->chkDeviceOptions[6]->isEnabled());
        // The paired capcode follows option 9 (08 - station to station).
        EXPECT_FALSE(legacy->chkPairedCapcode->isEnabled());
        legacy->chkDeviceOptions[9]->setChecked(true);
        EXPECT_TRUE(legacy->chkPairedCapcode->isEnabled());
        legacy->chkPairedCapcode->setChecked(true);
        // Unchecking option 9 also unchecks the paired capcode.
        legacy->chkDeviceOptions[9]->setChecked(false);
        EXPECT_FALSE(legacy->chkPairedCapcode->isChecked());
        legacy->chkDeviceConfiguration[5]->setChecked(false);
        // With configuration box 5 off, the notified device is disabled again.
        EXPECT_FALSE(legacy->chkProgramNotifiedDevice->isEnabled());
        // The fixture is torn down and rebuilt so the next firmware opens a fresh window.
        TearDown();
        SetUp();
    }
}

TEST_F(LegacyChecksTest, ListAndFieldChecksRefuseWithTheirMessage) {
    const struct {
        const char* capcode;  // nullptr: the row left empty
        // Capcodes must lie from 0000008 to 2097151, both ends accepted; one step outside either
        // end is refused, and an empty value asks for a capcode.
        const char* message;  // nullptr: passes
    } cases[] = {{"0000007", "Capcode must be in the range of 0000008 to 2097151."},
                 {"2097152", "Capcode must be in the range of 0000008 to 2097151."},
                 {"", "Please enter applicable capcode."},
                 {"0000008", nullptr},
                 {"2097151", nullptr}};
    OpenOn("LQT3385", "4.90");
    // A checked Date & Time row without a value passes.
    Check(kLegacyOptions, kLegacyDateTime, true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.capcode);
        messages.clear();
        // Row 2 is checked and given the case's value through the model before each Program click.
        Check(kLegacyCapcodes, 2, true);
        legacy->models[kLegacyCapcodes]->SetValue(2, QString::fromLatin1(c.capcode));
        legacy->cmdProgram->click();
        if (!c.message) {
            EXPECT_TRUE(messages.empty());
            // When all checks pass, no message is shown and focus ends on the options list.
            EXPECT_EQ(QApplication::focusWidget(), legacy->lvwProgrammableOptions);
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.message);
        // On a refusal row 2 is selected and focus moves to the capcode list.
        EXPECT_EQ(legacy->models[kLegacyCapcodes]->Selected(), 2);
        EXPECT_EQ(QApplication::focusWidget(), legacy->lvwProgrammableCapcodes);
    }
    // The paired capcode's range; power must be chosen.
    messages.clear();
    // Enabled by hand because option 9 is off, which would otherwise keep the box disabled; the
    // paired capcode gets the same range check as the list.
    legacy->chkPairedCapcode->setEnabled(true);
    legacy->chkPairedCapcode->setChecked(true);
    legacy->txtPairedCapcode->setText(QStringLiteral("0000003"));
    legacy->cmdProgram->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Capcode must be in the range of 0000008 to 2097151.");
    // Unchecked so that Program reaches the power check next.
    legacy->chkPairedCapcode->setChecked(false);
    messages.clear();
    // An index of -1 leaves no power level chosen, which Program refuses, focusing the combo.
    legacy->cmbPower->setCurrentIndex(-1);
    legacy->cmdProgram->click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Please select power level.");
    EXPECT_EQ(QApplication::focusWidget(), legacy->cmbPower);
}

TEST_F(LegacyChecksTest, AnUnusableRxFrequencyStopsProgram) {
    OpenOn("LQT3385", "4.90");
    legacy->txtRx1Frequency->setText(QStringLiteral("000.0000"));
    legacy->cmdProgram->click();
    ASSERT_EQ(messages.size(), 1u);
    // The Rx frequency "000.0000" is refused before any setting is sent, and focus goes to that
    // field.
    EXPECT_TRUE(messages[0].text.startsWith("The entered frequency is not supported"));
    EXPECT_EQ(QApplication::focusWidget(), legacy->txtRx1Frequency);
}

TEST_F(LegacyChecksTest, FieldsTheFirmwareDoesNotTakeAreRefusedAndRewritten) {
    const struct {
        const char* firmware;
        bool secondary;  // else the common settings
        const char* message;
        const char* rewritten;
    } cases[] = {{"5.0", true,
                  "Secondary Transceiver Tx Frequency field is not applicable to the detected "
                  "version.\r\nPlease use Primary Transceiver Tx Frequency field.",
                  "000.0000"},
                 {"4.9", false, "PL Tone is not programmable on the detected version.", "110.0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firmware);
        OpenOn("LQT3385", c.firmware);
        QCheckBox* frame = c.secondary ? legacy->chkProgramSecondaryTransceiverSettings
                                       : legacy->chkProgramTransceiversCommonSettings;
        QLineEdit* box = c.secondary ? legacy->txtTx2Frequency : legacy->txtPLTone;
        frame->setChecked(true);
        box->setText(c.secondary ? QStringLiteral("460.1250") : QStringLiteral("067.0"));
        legacy->cmdProgram->click();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, c.message);
        EXPECT_EQ(box->text(), c.rewritten);
        EXPECT_EQ(QApplication::focusWidget(), box);
        // Rebuilt so that the next case's frame box and field start from a fresh window.
        TearDown();
        SetUp();
    }
}

TEST_F(LegacyChecksTest, DigitalAudioAnsweredNoKeepsOption14) {
    OpenOn("LQT3385", "4.5");
    legacy->chkProgramDeviceOptions->setChecked(true);
    legacy->chkDeviceConfiguration[5]->setChecked(true);
    // At 4.5 box 13 carries caption 14 as Enable Digital Audio, once configuration box 5 is on.
    EXPECT_EQ(legacy->chkDeviceOptions[13]->text(), "14 - Enable Digital Audio");
    Answer(msg::kResultNo);
    legacy->cmdProgram->click();
    ASSERT_EQ(messages.size(), 1u);
    // The digital audio question defaults to Yes; answering No leaves box 13 unchecked and puts
    // focus on the options list.
    EXPECT_EQ(messages[0].defaultButton, msg::kResultYes);
    EXPECT_FALSE(legacy->chkDeviceOptions[13]->isChecked());
    EXPECT_EQ(QApplication::focusWidget(), legacy->lvwProgrammableOptions);
}
