// The PA speaker's six option lists, their row editors and value entry.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "data/ChannelTable.h"
#include "platform/Twips.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/paspeaker/PaSpeakerRows.h"
#include "programmers/paspeaker/SpeakerFixture.h"

class SpeakerListsTest : public SpeakerTest {
  protected:
    // Configure(0) runs before the speaker opens; a fatal failure in SetUp keeps the test body
    // from using a null window.
    void SetUp() override {
        SpeakerTest::SetUp();
        Configure(0);
        ASSERT_NE(OpenSpeaker(), nullptr);
    }
    // Checks a Device Configuration box through the title box.
    void SetBox(int index, bool checked) {
        // The title box is ticked each time, so the numbered box is set with it on, whatever
        // earlier steps did.
        speaker->chkProgramDeviceConfiguration->setChecked(true);
        speaker->chkDeviceConfiguration[static_cast<size_t>(index)]->setChecked(checked);
    }
    // The i-th of the visual editor's four colour-level combos, in R, G, B, W order.
    QComboBox* Level(int i) const {
        return Editor(kSpkVisual)->colourLevels[static_cast<size_t>(i)];
    }
};

// One table drives every listed row: its text, which editor part shows, its width in twips, and
// the combo's preselected entry.
TEST_F(SpeakerListsTest, RowCatalogueEditorsAndPreselections) {
    struct Case {
        int list;
        int row;
        const char* text;
        // Capcode rows only check the visible text box and its 7-character limit, then skip the
        // rest of the checks.
        const char* shows;  // "combo", "text", "na", "colours", "display"
        int widthTwips;     // 0: not compared
        int limit;          // text boxes: 0 none
        const char* preselected;
    };
    const Case cases[] = {
        {kSpkGeneral, 1, "01 - Date & Time", "na", 0, 0, nullptr},
        {kSpkGeneral, 2, "02 - Speaker Volume", "combo", 1250, 0, "5 - Mid"},
        {kSpkGeneral, 3, "03 - Security Mode", "combo", 1250, 0, "Off"},
        {kSpkGeneral, 4, "04 - Security Key", "text", 400, 3, nullptr},
        {kSpkCapcodes, 1, "01 - Capcode 1", "capcode", 0, 7, nullptr},
        {kSpkCapcodes, 8, "08 - Capcode 8", "capcode", 0, 7, nullptr},
        {kSpkVisual, 1, "01 - Assigned Color", "combo", 2250, 0, "Amber (RGBW: 5-2-0-0)"},
        {kSpkVisual, 2, "02 - Intensity", "combo", 1250, 0, "8"},
        {kSpkVisual, 3, "03 - Pattern", "combo", 2000, 0, "On"},
        {kSpkVisual, 4, "04 - User Defined Color 1", "colours", 0, 0, nullptr},
        {kSpkVisual, 7, "07 - User Defined Color 4", "colours", 0, 0, nullptr},
        {kSpkLed, 1, "01 - Display Mode", "combo", 2750, 0, "Line 1: Message"},
        {kSpkLed, 6, "06 - Message Timeout (Seconds)", "text", 800, 5, nullptr},
        {kSpkLed, 7, "07 - Clock Time Format", "combo", 4250, 0, "Disabled"},
        {kSpkLed, 8, "08 - Standby Message", "text", 4000, 0, nullptr},
        {kSpkLed, 13, "13 - On-Screen Time", "combo", 1250, 0, "5 Seconds"},
        {kSpkFmRadio, 1, "01 - Frequency (MHz)", "text", 600, 5, nullptr},
        {kSpkFmRadio, 2, "02 - Audio Level", "combo", 1200, 0, "0 - Default"},
        {kSpkFmRadio, 3, "03 - Squelch Level", "combo", 1000, 0, "0"},
        {kSpkWireless, 1, "01 - Rx Channel", "combo", 1750, 0, ""},
        {kSpkWireless, 2, "02 - Rx Baud Rate", "combo", 1250, 0, "1200"},
        {kSpkWireless, 5, "05 - Tx Channel", "combo", 1750, 0, ""},
        {kSpkWireless, 8, "08 - Tx Power", "combo", 1250, 0, "8"},
        {kSpkWireless, 10, "10 - Two-Way Radio Channel", "combo", 1750, 0, ""},
        {kSpkWireless, 11, "11 - Two-Way Radio PL Tone Level", "combo", 1250, 0, "1"},
        {kSpkWireless, 12, "12 - RSSI (dBm)", "display", 525, 5, nullptr},
    };
    // Row counts in list order, matching the last rows the cases use: 4 general, 8 capcode, 7
    // visual, 13 LED, 3 FM and 12 wireless.
    const int counts[] = {4, 8, 7, 13, 3, 12};
    for (int l = 0; l < kSpkListCount; ++l)
        EXPECT_EQ(speaker->lists[static_cast<size_t>(l)]->topLevelItemCount(), counts[l]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        OptionListView* list = speaker->lists[static_cast<size_t>(c.list)];
        // Rows are 1-based in the cases and the models but 0-based as tree items, hence row - 1.
        EXPECT_EQ(list->topLevelItem(c.row - 1)->text(0), c.text);
        Select(c.list, c.row);
        RowEditor* e = Editor(c.list);
        const QString shows = c.shows;
        if (shows == "capcode") {
            EXPECT_TRUE(e->text->isVisible());
            EXPECT_EQ(e->text->maxLength(), 7);
            continue;
        }
        // Each comparison checks both that the expected part shows and that the other parts are
        // hidden.
        EXPECT_EQ(e->combo->isVisible(), shows == "combo");
        EXPECT_EQ(e->text->isVisible(), shows == "text" || shows == "display");
        // Not every editor has a not-applicable label, so it is only checked where there is one.
        if (e->naLabel) {
            EXPECT_EQ(e->naLabel->isVisible(), shows == "na");
        }
        for (QComboBox* level : e->colourLevels) EXPECT_EQ(level->isVisible(), shows == "colours");
        if (shows == "combo") {
            if (c.widthTwips) {
                // Widths are given in twips and compared after conversion to pixels; for example,
                // the volume combo is 1250 twips.
                EXPECT_EQ(e->combo->width(), platform::TwipsToPixels(c.widthTwips));
            }
            // The channel rows expect an empty current text, because their channel table has not
            // been confirmed here.
            EXPECT_EQ(e->combo->currentText(), c.preselected);
        }
        if (shows == "text" || shows == "display") {
            EXPECT_EQ(e->text->width(), platform::TwipsToPixels(c.widthTwips));
            // RSSI is a display row: it uses the same text box, but read-only.
            EXPECT_EQ(e->text->isReadOnly(), shows == "display");
        }
        if (shows == "colours") {
            // Every level starts at index 3, which the next test shows stored as "R: 3, G: 3, B:
            // 3, W: 3".
            for (QComboBox* level : e->colourLevels) EXPECT_EQ(level->currentIndex(), 3);
        }
    }
    EXPECT_EQ(speaker->lvwCapcodesOptions->headerItem()->text(4), "Inc. by");
}

// Checking a row whose value is empty stores what its editor shows: the preselected combo entry,
// an empty text, the four levels joined, or nothing for an unconfirmed channel.
TEST_F(SpeakerListsTest, CheckingAnEmptyRowStoresWhatItsEditorShows) {
    SetBox(0, true);  // the visual list
    SetBox(5, true);  // Tx rows
    struct Case {
        int list;
        int row;
        const char* stored;
    };
    const Case cases[] = {{kSpkGeneral, 2, "5 - Mid"},
                          {kSpkGeneral, 4, ""},
                          {kSpkVisual, 4, "R: 3, G: 3, B: 3, W: 3"},
                          {kSpkVisual, 2, "8"},
                          {kSpkWireless, 1, ""},  // channel table not confirmed
                          {kSpkWireless, 6, "1200"}};
    for (const Case& c : cases) {
        Select(c.list, c.row);
        Check(c.list, c.row, true);
        EXPECT_TRUE(Row(c.list, c.row).checked) << c.list << " " << c.row;
        EXPECT_EQ(Row(c.list, c.row).value, c.stored) << c.list << " " << c.row;
    }
    // Date & Time and RSSI keep what a read put there.
    speaker->models[kSpkGeneral]->SetValue(1, "Monday, 03/14/22 01:05:09 PM");
    Select(kSpkGeneral, 1);
    Check(kSpkGeneral, 1, true);
    // Apply on Date & Time keeps the value a read put there and does not replace it with editor
    // content.
    Editor(kSpkGeneral)->apply->click();
    EXPECT_EQ(Row(kSpkGeneral, 1).value, "Monday, 03/14/22 01:05:09 PM");
    speaker->models[kSpkWireless]->SetValue(12, "-85");
    Select(kSpkWireless, 12);
    EXPECT_EQ(Editor(kSpkWireless)->text->text(), "-85");
    // Checking RSSI keeps its read value, but the row does not stay checked.
    Check(kSpkWireless, 12, true);
    EXPECT_EQ(Row(kSpkWireless, 12).value, "-85");
    EXPECT_FALSE(Row(kSpkWireless, 12).checked);
    // Confirmed: "3" preselects channel 3 and applies "3".
    speaker->SetChannelFrequencyConfirmed(true);
    speaker->models[kSpkWireless]->SetValue(5, "3");
    Select(kSpkWireless, 5);
    // Combo index 2, the third entry, holds channel 3.
    EXPECT_EQ(Editor(kSpkWireless)->combo->currentIndex(), 2);
    Check(kSpkWireless, 5, true);
    EXPECT_EQ(Row(kSpkWireless, 5).value, "3");
}

TEST_F(SpeakerListsTest, ColourLevelsSplitAndJoinTheirValue) {
    SetBox(0, true);
    // The value is split at its commas and each part is matched to a level entry by its text.
    speaker->models[kSpkVisual]->SetValue(5, "R: 5, G: 2, B: 0, W: 1");
    Select(kSpkVisual, 5);
    const char* shown[] = {"R: 5", "G: 2", "B: 0", "W: 1"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Level(i)->currentText(), shown[i]);
    EXPECT_FALSE(Editor(kSpkVisual)->combo->isVisible());
    // Fewer than three commas: the levels set so far, the rest at level 3.
    speaker->models[kSpkVisual]->SetValue(6, "R: 1, G: 4");
    Select(kSpkVisual, 6);
    EXPECT_EQ(Level(0)->currentText(), "R: 1");
    // Only red follows this value: green shows level 3 although the text has G: 4.
    EXPECT_EQ(Level(1)->currentText(), "G: 3");
    // A part no entry has: no selection there, and the set-up ends.
    speaker->models[kSpkVisual]->SetValue(7, "R: 9, G: 1, B: 1, W: 1");
    Select(kSpkVisual, 7);
    // -1 is the combo's no-selection index: no entry reads "R: 9".
    EXPECT_EQ(Level(0)->currentIndex(), -1);
    // The row button: captions per row, enabled with box 0.
    Select(kSpkVisual, 2);
    QPushButton* test = Editor(kSpkVisual)->rowButton;
    EXPECT_EQ(test->text(), "Test Settings");
    EXPECT_TRUE(test->isVisible());
    EXPECT_TRUE(test->isEnabled());
    Select(kSpkVisual, 4);
    EXPECT_EQ(test->text(), "Test Color");
    // Box 0 cleared: the button is disabled and keeps the caption of the last
    // row shown until another row is shown.
    speaker->chkDeviceConfiguration[0]->setChecked(false);
    EXPECT_EQ(test->text(), "Test Color");
    EXPECT_FALSE(test->isEnabled());
    // Row 2 brings back its own caption but not the enabled state, since box 0 is still clear.
    Select(kSpkVisual, 2);
    EXPECT_EQ(test->text(), "Test Settings");
    EXPECT_FALSE(test->isEnabled());
}

TEST_F(SpeakerListsTest, LeavingRulesFormatStoreOrRefuse) {
    SetBox(3, true);  // FM
    SetBox(1, true);  // LED
    struct Case {
        int list;
        int row;
        bool checked;
        const char* typed;
        const char* stored;  // null: refused, nothing stored
    };
    // Security key: clamped to 299 and zero-padded to three digits, so 7 gives 007 and empty gives
    // 000. FM: stored as 3+2 digits, refused outside 80–110, off a 0.1 step (88.55), or empty. LED
    // rows store even when unchecked.
    const Case cases[] = {
        {kSpkGeneral, 4, true, "300", "299"},
        {kSpkGeneral, 4, true, "7", "007"},
        {kSpkGeneral, 4, true, "", "000"},
        {kSpkFmRadio, 1, true, "88.5", "088.50"},
        {kSpkFmRadio, 1, true, "110", "110.00"},
        {kSpkFmRadio, 1, true, "79.9", nullptr},
        {kSpkFmRadio, 1, true, "110.1", nullptr},
        {kSpkFmRadio, 1, true, "88.55", nullptr},
        {kSpkFmRadio, 1, true, "", nullptr},
        {kSpkLed, 6, false, "30", "00030"},
        {kSpkLed, 8, false, "WELCOME ALL", "WELCOME ALL"},
        {kSpkLed, 6, true, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Select(c.list, c.row);
        if (c.checked) Check(c.list, c.row, true);
        // Writing "before" after any check lets a refusal show up as a value left untouched.
        speaker->models[static_cast<size_t>(c.list)]->SetValue(c.row, "before");
        QLineEdit* box = Editor(c.list)->text;
        box->setText(c.typed);
        messages.clear();
        Editor(c.list)->apply->click();
        if (c.stored) {
            EXPECT_EQ(Row(c.list, c.row).value, c.stored);
            EXPECT_TRUE(messages.empty());
        } else {
            EXPECT_EQ(Row(c.list, c.row).value, "before");
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text,
                      "Please enter a frequency between 80 MHz and 110 MHz (0.1 MHz Steps).");
            // On a refusal the row stays selected and the focus returns to the box, so the entry
            // can be corrected.
            EXPECT_EQ(speaker->models[static_cast<size_t>(c.list)]->Selected(), c.row);
            EXPECT_EQ(speaker->focusWidget(), box);
        }
        // Unchecking the row after each case lets the next case on the same row start from an
        // unchecked row.
        Check(c.list, c.row, false);
    }
    // Capcode box and increment: zero-padded on leaving; Apply && Next from
    // the capcode box stores the increment as typed.
    Select(kSpkCapcodes, 1);
    Check(kSpkCapcodes, 1, true);
    RowEditor* capcode = Editor(kSpkCapcodes);
    capcode->text->setText("12345");
    capcode->autoIncrement->click();
    capcode->increment->setText("5");
    capcode->text->setFocus();
    capcode->apply->click();
    // Padded to seven digits: 12345 becomes 0012345.
    EXPECT_EQ(Row(kSpkCapcodes, 1).value, "0012345");
    EXPECT_EQ(Row(kSpkCapcodes, 1).autoInc, "Yes");
    EXPECT_EQ(Row(kSpkCapcodes, 1).incBy, "5");
    // The LED box zero-pads when it is left.
    Select(kSpkLed, 6);
    Check(kSpkLed, 6, true);
    QLineEdit* led = Editor(kSpkLed)->text;
    // The window is made active so setFocus really moves the focus; the ASSERT stops the test if
    // it did not.
    QApplication::setActiveWindow(speaker);
    led->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), led);
    led->setText("42");
    // Moving the focus to the list leaves the box, which stores 42 padded to five digits.
    speaker->lvwLEDDisplayOptions->setFocus();
    EXPECT_EQ(Row(kSpkLed, 6).value, "00042");
}

TEST_F(SpeakerListsTest, ApplyAndNextWalksTheRows) {
    SetBox(0, true);
    // Unchecked row: nothing stored, next row selected, focus on the list.
    Select(kSpkGeneral, 2);
    Editor(kSpkGeneral)->apply->click();
    EXPECT_EQ(Row(kSpkGeneral, 2).value, "");
    EXPECT_EQ(speaker->models[kSpkGeneral]->Selected(), 3);
    // Row 3, now selected, is unchecked, so its combo is disabled.
    EXPECT_FALSE(Editor(kSpkGeneral)->combo->isEnabled());
    EXPECT_EQ(speaker->focusWidget(), speaker->lvwGeneralOptions);
    // The last row keeps the selection.
    Select(kSpkGeneral, 4);
    Editor(kSpkGeneral)->apply->click();
    EXPECT_EQ(speaker->models[kSpkGeneral]->Selected(), 4);
    // Colour rows: a checked next row takes the focus in the red combo.
    Check(kSpkVisual, 5, true);
    Select(kSpkVisual, 4);
    Check(kSpkVisual, 4, true);
    // Index 5 is level 5, as index 3 is level 3, so only blue changes from the preset "R: 3, G: 3,
    // B: 3, W: 3".
    Level(2)->setCurrentIndex(5);
    Editor(kSpkVisual)->apply->click();
    EXPECT_EQ(Row(kSpkVisual, 4).value, "R: 3, G: 3, B: 5, W: 3");
    EXPECT_EQ(speaker->models[kSpkVisual]->Selected(), 5);
    EXPECT_EQ(speaker->focusWidget(), Level(0));
    // The capcode editor on an empty row shows the previous edit.
    Select(kSpkCapcodes, 1);
    Check(kSpkCapcodes, 1, true);
    Editor(kSpkCapcodes)->text->setText("0007777");
    // Alert index 2 shows as "2" when row 3's editor repeats this edit.
    Editor(kSpkCapcodes)->alertLevel->setCurrentIndex(2);
    Editor(kSpkCapcodes)->apply->click();
    Select(kSpkCapcodes, 3);
    EXPECT_EQ(Editor(kSpkCapcodes)->text->text(), "0007777");
    EXPECT_EQ(Editor(kSpkCapcodes)->alertLevel->currentText(), "2");
}

TEST_F(SpeakerListsTest, TestTxShowsOnTransmitterRowsAndFollowsBoxesFiveAndSix) {
    struct Case {
        int row;
        bool box5;
        bool box6;
        bool visible;
        bool enabled;
    };
    // Visible on rows 5, 6 and 8 but not on 4 or 9; enabled whenever box 5 or box 6 is ticked, and
    // disabled only with both clear.
    const Case cases[] = {{4, true, false, false, true},
                          {5, true, false, true, true},
                          {8, false, true, true, true},
                          {6, false, false, true, false},
                          {9, true, true, false, true}};
    for (const Case& c : cases) {
        SetBox(5, c.box5);
        SetBox(6, c.box6);
        Select(kSpkWireless, c.row);
        EXPECT_EQ(speaker->cmdTx1Test->isVisible(), c.visible) << c.row;
        EXPECT_EQ(speaker->cmdTx1Test->isEnabled(), c.enabled) << c.row;
    }
}

TEST_F(SpeakerListsTest, DefaultButtonFollowsTheEditorsThatSetIt) {
    SetBox(0, true);
    Select(kSpkVisual, 4);
    Check(kSpkVisual, 4, true);
    speaker->activateWindow();
    // Focusing the R, G and B levels and closing their popups leaves no default button; the
    // default is cleared before each one, so each level is judged alone.
    for (int i = 0; i < 3; ++i) {
        speaker->SetDefaultButton(nullptr);
        Level(i)->setFocus();
        Level(i)->hidePopup();
        EXPECT_EQ(speaker->DefaultButton(), nullptr) << i;
    }
    // Only the fourth level, W, makes the visual Apply the default.
    Level(3)->setFocus();
    Level(3)->hidePopup();
    EXPECT_EQ(speaker->DefaultButton(), Editor(kSpkVisual)->apply);
    Select(kSpkCapcodes, 1);
    Check(kSpkCapcodes, 1, true);
    speaker->lvwCapcodesOptions->setFocus();
    // Focus moving into the capcode box does not replace a default button that is already set,
    // here the general Apply.
    speaker->SetDefaultButton(Editor(kSpkGeneral)->apply);
    Editor(kSpkCapcodes)->text->setFocus();
    EXPECT_EQ(speaker->DefaultButton(), Editor(kSpkGeneral)->apply);
}
