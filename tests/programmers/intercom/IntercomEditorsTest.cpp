// The intercom station's row editors through the real window: what each row
// shows, how entries are normalised, Apply && Next and the Station ID box.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "data/ChannelTable.h"
#include "platform/Twips.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/intercom/IntercomFixture.h"

using platform::PixelsToTwips;

class IntercomEditorsTest : public IntercomTest {
  protected:
    // The base SetUp runs first. Every test then starts with the window loaded, both program
    // sections, boxes 1 and 2 and option 7 checked, and the window active so focus checks and key
    // clicks reach it.
    void SetUp() override {
        IntercomTest::SetUp();
        Configure(0);
        ASSERT_NE(OpenIntercom(), nullptr);
        intercom->chkProgramDeviceConfiguration->setChecked(true);
        intercom->chkProgramDeviceOptions->setChecked(true);
        Box(1)->setChecked(true);  // FM Radio Receiver
        Box(2)->setChecked(true);  // 2-Way Radio
        Option(7)->setChecked(true);
        intercom->activateWindow();
    }
};

TEST_F(IntercomEditorsTest, EachRowShowsItsEditor) {
    struct Case {
        int list;
        int row;
        const char* control;  // the editor shown
        int count;            // combo entries (-1: a text box)
        const char* shown;    // selected entry or box text with an empty Value
        int width;            // twips (0: not checked)
        int limit;            // text box limit (0: not checked)
    };
    // Every row here is unchecked, so each editor must be visible but disabled. A width of 0 or a
    // limit of 0 skips that check.
    const Case cases[] = {
        {kIcmGeneral, 1, "cmbGeneralOptionsValue", 99, "01", 1250, 0},
        {kIcmGeneral, 2, "cmbGeneralOptionsValue", 5, "0 - Default", 1250, 0},
        {kIcmGeneral, 3, "cmbGeneralOptionsValue", 4, "2", 1250, 0},
        {kIcmGeneral, 4, "cmbGeneralOptionsValue", 4, "2", 1250, 0},
        {kIcmGeneral, 5, "cmbGeneralOptionsValue", 9, "2", 1250, 0},
        {kIcmGeneral, 6, "cmbGeneralOptionsValue", 4, "2", 1250, 0},
        {kIcmGeneral, 7, "cmbGeneralOptionsValue", 2, "Off", 1250, 0},
        {kIcmGeneral, 8, "txtGeneralOptionsValue", -1, "", 400, 0},
        {kIcmDirectory, 1, "txtStationsDirectoryOptionsValue", -1, "", 1750, 0},
        {kIcmDirectory, 99, "txtStationsDirectoryOptionsValue", -1, "", 1750, 0},
        {kIcmZones, 1, "txtZoneCapcodeValue", -1, "0000000", 0, 0},
        {kIcmFmRadio, 1, "txtFMRadioOptionsValue", -1, "", 600, 0},
        {kIcmFmRadio, 2, "cmbFMRadioOptionsValue", 5, "0 - Default", 1200, 0},
        {kIcmFmRadio, 3, "cmbFMRadioOptionsValue", 10, "0", 1000, 0},
        {kIcmWireless, 3, "cmbWirelessSettingsOptionsValue", 2, "1200", 1250, 0},
        {kIcmWireless, 9, "cmbWirelessSettingsOptionsValue", 3, "± 2.5 kHz", 1250, 0},
        {kIcmWireless, 10, "cmbWirelessSettingsOptionsValue", 9, "8", 1250, 0},
        {kIcmWireless, 11, "cmbWirelessSettingsOptionsValue", 3, "12.50 kHz", 1250, 0},
        {kIcmWireless, 13, "cmbWirelessSettingsOptionsValue", 10, "1", 1250, 0},
        {kIcmWireless, 1, "cmbWirelessSettingsOptionsValue", 0, "", 1750, 0},
        {kIcmWireless, 14, "txtWirelessSettingsOptionsValue", -1, "", 525, 5},
    };
    for (const Case& c : cases) {
        // The trace names the list and row so a failing case can be found in the table.
        SCOPED_TRACE(std::to_string(c.list) + "/" + std::to_string(c.row));
        Select(c.list, c.row);
        QWidget* shown = intercom->findChild<QWidget*>(c.control);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_FALSE(shown->isEnabled());  // unchecked row
        if (auto* combo = qobject_cast<QComboBox*>(shown)) {
            EXPECT_EQ(combo->count(), c.count);
            EXPECT_EQ(combo->currentText(), c.shown);
        } else {
            auto* box = qobject_cast<QLineEdit*>(shown);
            EXPECT_EQ(box->text(), c.shown);
            if (c.limit) {
                EXPECT_EQ(box->maxLength(), c.limit);
            }
        }
        if (c.width) {
            // Widths are compared in twips with a 15-twip tolerance, which is one pixel at 96 dpi.
            EXPECT_NEAR(PixelsToTwips(shown->width()), c.width, 15);
        }
    }
    // RSSI is read-only; the Station ID box shows on row 1 only; "&Test Tx"
    // on the Tx rows, enabled.
    Select(kIcmWireless, 14);
    EXPECT_TRUE(Editor(kIcmWireless)->text->isReadOnly());
    // The "&Test Tx" button shows only on wireless rows 6 to 10 and is enabled there.
    for (int row = 1; row <= 14; ++row) {
        Select(kIcmWireless, row);
        EXPECT_EQ(intercom->cmdTx1Test->isVisible(), row >= 6 && row <= 10) << row;
        if (row >= 6 && row <= 10) {
            EXPECT_TRUE(intercom->cmdTx1Test->isEnabled()) << row;
        }
    }
    // The Station ID auto-increment box appears on general row 1 and hides again on row 2.
    Select(kIcmGeneral, 1);
    EXPECT_TRUE(Editor(kIcmGeneral)->rowAutoIncrement->isVisible());
    Select(kIcmGeneral, 2);
    EXPECT_FALSE(Editor(kIcmGeneral)->rowAutoIncrement->isVisible());
    // The zone list has no alert level.
    EXPECT_FALSE(Editor(kIcmZones)->combo->isVisible());
    EXPECT_EQ(Editor(kIcmZones)->combo->count(), 0);
}

TEST_F(IntercomEditorsTest, ApplyAndNextNormalisesOrRefusesTheEntry) {
    struct Case {
        int list;
        int row;
        const char* typed;
        const char* stored;  // null: refused with the FM message
    };
    // The cases show the normalisations. Row 8 clamps 450 to 299 and pads 7 to "007". FM cuts
    // 88.57 to "088.5" and pads 101 to "101.0", and refuses 79.9, 110.1 and an empty entry.
    const Case cases[] = {
        {kIcmGeneral, 8, "450", "299"},
        {kIcmGeneral, 8, "7", "007"},
        {kIcmGeneral, 8, "", "000"},
        {kIcmCapcodes, 1, "8", "0000008"},
        {kIcmCapcodes, 1, "", "0000000"},
        {kIcmZones, 1, "1234", "0001234"},
        {kIcmFmRadio, 1, "88.5", "088.5"},
        {kIcmFmRadio, 1, "88.57", "088.5"},
        {kIcmFmRadio, 1, "101", "101.0"},
        {kIcmFmRadio, 1, "110", "110.0"},
        {kIcmFmRadio, 1, "79.9", nullptr},
        {kIcmFmRadio, 1, "110.1", nullptr},
        {kIcmFmRadio, 1, "", nullptr},
        {kIcmDirectory, 3, "A Forty Character Station Name Goes Here",
         "A Forty Character Station Name Goes Here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Unchecking, clearing and rechecking makes every case start from an empty, checked row.
        Check(c.list, c.row, false);
        Model(c.list)->SetValue(c.row, QString());
        Check(c.list, c.row, true);
        messages.clear();
        RowEditor* e = Editor(c.list);
        e->text->setText(QString::fromLatin1(c.typed));
        e->apply->click();
        if (c.stored) {
            EXPECT_EQ(Row(c.list, c.row).value, QString::fromUtf8(c.stored));
            EXPECT_TRUE(messages.empty());
        } else {
            // A refused entry stores nothing, keeps the same row selected and returns the focus to
            // the text box.
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text,
                      "Please enter a frequency between 80 MHz and 110 MHz (0.1 MHz Steps).");
            EXPECT_EQ(Row(c.list, c.row).value, "");
            EXPECT_EQ(Model(c.list)->Selected(), c.row);
            EXPECT_EQ(intercom->focusWidget(), e->text);
        }
    }
    // The capcode increment is padded to two digits.
    Check(kIcmCapcodes, 2, true);
    Editor(kIcmCapcodes)->autoIncrement->click();
    Editor(kIcmCapcodes)->increment->setText("");
    // A FocusOut event is sent straight to the box. This runs the padding that leaving it
    // triggers, without moving the real focus.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(Editor(kIcmCapcodes)->increment, &leave);
    EXPECT_EQ(Editor(kIcmCapcodes)->increment->text(), "00");
}

TEST_F(IntercomEditorsTest, ApplyAndNextWalksToTheLastRowWithoutWrapping) {
    // An unchecked row: the next row's editor disabled, the focus on the list.
    Select(kIcmGeneral, 2);
    // Apply on an unchecked row still advances to row 3. That row's editor is disabled, so the
    // focus goes to the list.
    Editor(kIcmGeneral)->apply->click();
    EXPECT_EQ(Model(kIcmGeneral)->Selected(), 3);
    EXPECT_FALSE(Editor(kIcmGeneral)->combo->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), intercom->lvwGeneralOptions);
    // The last row of each list stores a checked row and stays selected.
    const std::pair<int, int> last[] = {{kIcmGeneral, 8},
                                        {kIcmCapcodes, 8},
                                        {kIcmDirectory, 99},
                                        {kIcmZones, 10},
                                        {kIcmFmRadio, 3}};
    for (const auto& [list, row] : last) {
        Check(list, row, true);
        // The directory row is given text so it has a value to store. The other lists' last rows
        // are expected to store a value without any typing.
        if (list == kIcmDirectory) Editor(list)->text->setText("Last");
        Editor(list)->apply->click();
        EXPECT_EQ(Model(list)->Selected(), row) << list;
        EXPECT_FALSE(Row(list, row).value.isEmpty()) << list;
        // At the last row, Apply stores the value, keeps that row selected and hands the focus to
        // its list.
        EXPECT_EQ(intercom->focusWidget(), intercom->lists[static_cast<size_t>(list)]) << list;
    }
    // Wireless 14 (RSSI) stays selected and stores nothing.
    Model(kIcmWireless)->SetChecked(14, true);
    Select(kIcmWireless, 14);
    Editor(kIcmWireless)->apply->click();
    EXPECT_EQ(Model(kIcmWireless)->Selected(), 14);
    EXPECT_EQ(Row(kIcmWireless, 14).value, "");
}

TEST_F(IntercomEditorsTest, AnEmptyCapcodeOrZoneRowOffersTheLastValue) {
    for (int list : {kIcmCapcodes, kIcmZones}) {
        // Row 1 gets a value, then the selection visits rows 2, 1 and 2. Coming from row 1 to the
        // empty row 2 offers row 1's value, and checking row 2 stores it.
        Model(list)->SetValue(1, "1234567");
        Select(list, 2);
        Select(list, 1);
        Select(list, 2);
        EXPECT_EQ(Editor(list)->text->text(), "1234567") << list;
        Check(list, 2, true);
        EXPECT_EQ(Row(list, 2).value, "1234567") << list;
    }
}

TEST_F(IntercomEditorsTest, UnknownValuesShowNoSelectionAndAreKept) {
    // "4 - High" is not one of the combo's entries, yet it is shown as the current text.
    Model(kIcmGeneral)->SetValue(3, "4 - High");
    Select(kIcmGeneral, 3);
    EXPECT_EQ(Editor(kIcmGeneral)->combo->currentText(), "4 - High");
    Model(kIcmWireless)->SetValue(8, "2400");
    Model(kIcmWireless)->SetChecked(8, true);
    Select(kIcmWireless, 8);
    // "2400" matches no entry, so no entry is selected. Apply keeps the stored value instead of
    // clearing it.
    EXPECT_EQ(Editor(kIcmWireless)->combo->currentIndex(), -1);
    Editor(kIcmWireless)->apply->click();
    EXPECT_EQ(Row(kIcmWireless, 8).value, "2400");
}

TEST_F(IntercomEditorsTest, AChannelRowShowsAndStoresTheChannelNumberOnceConfirmed) {
    Model(kIcmWireless)->SetValue(1, "3");
    Model(kIcmWireless)->SetChecked(1, true);
    // Unconfirmed: an empty combo, nothing stored.
    Select(kIcmWireless, 1);
    // Until the channel frequencies are confirmed, the channel combo is empty and Apply stores
    // nothing.
    EXPECT_EQ(Editor(kIcmWireless)->combo->count(), 0);
    Model(kIcmWireless)->SetValue(1, QString());
    Select(kIcmWireless, 1);
    Editor(kIcmWireless)->apply->click();
    EXPECT_EQ(Row(kIcmWireless, 1).value, "");
    // Confirmed: the third entry, "3" stored.
    for (int i = 0; i < kChannelCount; ++i)
        gChannelTable[static_cast<size_t>(i)].Frequency.Set(
            QStringLiteral("45%1.1250").arg(i).leftJustified(10, QLatin1Char(' ')));
    intercom->SetChannelFrequencyConfirmed(true);
    Model(kIcmWireless)->SetValue(1, "3");
    Select(kIcmWireless, 1);
    // Value "3" selects the third entry, index 2, and Apply stores "3" back.
    EXPECT_EQ(Editor(kIcmWireless)->combo->currentIndex(), 2);
    Editor(kIcmWireless)->apply->click();
    EXPECT_EQ(Row(kIcmWireless, 1).value, "3");
}

TEST_F(IntercomEditorsTest, TheStationIdBoxWritesItsRowAtOnce) {
    Check(kIcmGeneral, 1, true);
    RowEditor* e = Editor(kIcmGeneral);
    ASSERT_EQ(e->rowAutoIncrement->objectName(), "chkAutoIncrementStationID");
    e->combo->setCurrentIndex(e->combo->findText("12"));
    // Clicking the Station ID box writes the row at once, storing "Yes" and the chosen value 12; a
    // second click stores "No".
    e->rowAutoIncrement->click();
    EXPECT_EQ(Row(kIcmGeneral, 1).autoInc, "Yes");
    EXPECT_EQ(Row(kIcmGeneral, 1).value, "12");
    e->rowAutoIncrement->click();
    EXPECT_EQ(Row(kIcmGeneral, 1).autoInc, "No");
    // The general Clear disables it.
    e->clear->click();
    EXPECT_FALSE(e->rowAutoIncrement->isEnabled());
    // A capcode row with "Auto Inc." "No" keeps "Inc. by" disabled though checked.
    Model(kIcmCapcodes)->SetAutoIncrement(4, "No", QString());
    Check(kIcmCapcodes, 4, true);
    EXPECT_FALSE(Editor(kIcmCapcodes)->increment->isEnabled());
}

TEST_F(IntercomEditorsTest, EnterPressesApplyFromTheDirectoryBoxAndMovesOnFromTheCapcode) {
    Check(kIcmDirectory, 1, true);
    RowEditor* directory = Editor(kIcmDirectory);
    directory->text->setFocus();
    directory->text->setText("Lobby");
    // In the directory box, Return presses Apply: "Lobby" is stored and the selection moves to row
    // 2.
    QTest::keyClick(directory->text, Qt::Key_Return);
    EXPECT_EQ(Row(kIcmDirectory, 1).value, "Lobby");
    EXPECT_EQ(Model(kIcmDirectory)->Selected(), 2);
    Check(kIcmCapcodes, 1, true);
    RowEditor* capcodes = Editor(kIcmCapcodes);
    // With no default button, Return in the capcode box moves the focus on but leaves the
    // selection on row 1.
    intercom->SetDefaultButton(nullptr);
    capcodes->text->setFocus();
    QTest::keyClick(capcodes->text, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), capcodes->text);
    EXPECT_EQ(Model(kIcmCapcodes)->Selected(), 1);
}
