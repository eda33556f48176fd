// The channel frequency and secondary frequency dialogs.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "ProgrammerFixture.h"
#include "data/ChannelTable.h"
#include "data/FileLayer.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/framework/lists/RowEditor.h"
#include "programmers/framework/shell/KX_GEN_ChannelFrequencyAssignment.h"
#include "programmers/framework/shell/KX_GEN_SecondaryFrequencies.h"
#include "programmers/pacontroller/PaControllerRows.h"

namespace {

// Nine valid channel frequencies, one per box; ChannelSave cases overwrite box 4.
const char* const kNine[] = {"451.1250", "452.0000", "460.0000", "461.0000", "462.0000",
                             "463.0000", "464.0000", "465.0000", "466.0000"};

// The dialog opens as its own top-level window, so the helper finds it by object name among the
// visible ones. It returns null when none is shown or the cast fails.
template <class W>
W* OpenDialog(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible()) return qobject_cast<W*>(w);
    return nullptr;
}

// A window that opens the secondary dialog, with an optional band.
class FakeOpener : public QWidget, public SecondaryFrequencyClient {
  public:
    // count and band back the client calls, so the secondary dialog can be built without a
    // programmer window.
    int16_t count = 0;
    std::optional<FrequencyBand> band;
    QPushButton button{this};
    int16_t SecondaryFrequencyCount() const override { return count; }
    void SetSecondaryFrequencyCount(int16_t c) override { count = c; }
    std::optional<FrequencyBand> SecondaryFrequencyBand() const override { return band; }
    QWidget* SecondaryFrequenciesButton() override { return &button; }
};

}  // namespace

class FrequencyDialogsTest : public ProgrammerTest {
  protected:
    // Resetting the secondary frequency table keeps values from leaking between tests.
    void SetUp() override {
        ProgrammerTest::SetUp();
        Configure(0);
        ASSERT_NE(OpenProgrammer(), nullptr);
        ResetSecondaryFrequencies();
    }
    // Clicking the button opens the dialog and disables the window. Save or close re-enables it.
    KX_GEN_ChannelFrequencyAssignment* OpenChannels() {
        window->cmdChannelFrequencyAssignment->click();
        return OpenDialog<KX_GEN_ChannelFrequencyAssignment>("KX_GEN_ChannelFrequencyAssignment");
    }
    QString ChannelsFile() const { return Folder() + "/Databases/Channels.cfg"; }
};

// "000.0000" is refused with one message, and no question is asked. "462.0060" asks a question: No
// keeps the old table, and Yes stores it.
TEST_F(FrequencyDialogsTest, ChannelSaveStoresOnlyWhenEveryBoxPasses) {
    struct Case {
        const char* box4;
        std::vector<int> answers;  // to the questions asked
        bool saved;
    };
    const Case cases[] = {{"000.0000", {}, false},
                          {"462.0060", {msg::kResultNo}, false},
                          {"462.0060", {msg::kResultYes}, true}};
    for (const Case& c : cases) {
        LoadChannelFrequencies();
        window->SetChannelFrequencyConfirmed(false);
        KX_GEN_ChannelFrequencyAssignment* dialog = OpenChannels();
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(window->isEnabled());
        EXPECT_FALSE(dialog->chkSaveDefaults->isChecked());
        for (int i = 0; i < 9; ++i)
            dialog->txtSecFrequency[static_cast<size_t>(i)]->setText(kNine[i]);
        dialog->txtSecFrequency[4]->setText(c.box4);
        // Answers are queued before Save, because its message boxes are answered as they show.
        for (int a : c.answers) Answer(a);
        messages.clear();
        EXPECT_EQ(dialog->Save(), c.saved) << c.box4;
        // Every case shows exactly one box: the refusal or the question.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(ChannelFrequency(1), c.saved ? "451.1250" : "000.0000") << c.box4;
        EXPECT_EQ(window->ChannelFrequencyConfirmed(), c.saved);
        // A refused save keeps the dialog open with focus on the failing box. The test closes it
        // to re-enable the window.
        if (!c.saved) {
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(dialog->focusWidget(), dialog->txtSecFrequency[4]);
            dialog->close();
        }
        EXPECT_TRUE(window->isEnabled());
    }
    // chkSaveDefaults stays unchecked in every case, so no file is written.
    EXPECT_FALSE(QFile::exists(ChannelsFile()));
}

TEST_F(FrequencyDialogsTest, ChannelSaveRefillsTheWirelessComboAndWritesTheFileWhenAsked) {
    window->SetChannelFrequencyConfirmed(true);
    // Moving the current row away and back makes row 0 current in the wireless list, so its editor
    // combo is filled before the save.
    window->lists[kPaWireless]->setCurrentItem(window->lists[kPaWireless]->topLevelItem(1));
    window->lists[kPaWireless]->setCurrentItem(window->lists[kPaWireless]->topLevelItem(0));
    QComboBox* combo = window->editors[kPaWireless]->combo;
    combo->setCurrentIndex(2);
    KX_GEN_ChannelFrequencyAssignment* dialog = OpenChannels();
    ASSERT_NE(dialog, nullptr);
    for (int i = 0; i < 9; ++i) dialog->txtSecFrequency[static_cast<size_t>(i)]->setText(kNine[i]);
    dialog->chkSaveDefaults->setChecked(true);
    EXPECT_TRUE(dialog->Save());
    // Save refills the combo with the nine new entries but keeps index 2, whose text now shows the
    // third frequency.
    EXPECT_EQ(combo->count(), 9);
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(combo->currentText(), "3 (460.0000 MHz)");
    QFile file(ChannelsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Nine channels in 900 bytes gives a 100-byte record each, starting with the space-padded
    // frequency. So record 3 begins at byte 200.
    EXPECT_EQ(bytes.size(), 900);
    EXPECT_EQ(bytes.left(10), QByteArray("451.1250  "));
    EXPECT_EQ(bytes.mid(200, 10), QByteArray("460.0000  "));
}

TEST_F(FrequencyDialogsTest, AFailedChannelFileWriteLeavesTheOldFileWhole) {
    for (int i = 0; i < 9; ++i) gChannelTable[static_cast<size_t>(i)].Frequency.Set("470.0000");
    ASSERT_TRUE(SaveChannelFrequencies());
    QFile before(ChannelsFile());
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray old = before.readAll();
    before.close();
    KX_GEN_ChannelFrequencyAssignment* dialog = OpenChannels();
    ASSERT_NE(dialog, nullptr);
    for (int i = 0; i < 9; ++i) dialog->txtSecFrequency[static_cast<size_t>(i)]->setText(kNine[i]);
    dialog->chkSaveDefaults->setChecked(true);
    // The hook fails only the write step. Save still reports true and updates the table and the
    // confirmed flag, with one message for the failure, but the file on disk must keep its old
    // bytes.
    data::SetFileFaultForTests([](data::FileStep step, const QString&) {
        return step == data::FileStep::Write ? 28 : 0;  // no space left
    });
    messages.clear();
    EXPECT_TRUE(dialog->Save());
    data::SetFileFaultForTests({});
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(ChannelFrequency(1), "451.1250");  // the table as Save set it
    EXPECT_TRUE(window->ChannelFrequencyConfirmed());
    QFile after(ChannelsFile());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), old);
}

TEST_F(FrequencyDialogsTest, SecondarySaveStoresCountAndSlotsOnlyWhenEveryBoxInUsePasses) {
    window->mSecFrequencyCount = 1;
    // Row 15 is selected and the button enabled, so the click opens the dialog. The combo starts
    // at the count, 1.
    window->models[kPaWireless]->SetSelected(15);
    window->cmdSecondaryFrequencies->setEnabled(true);
    window->cmdSecondaryFrequencies->click();
    auto* dialog = OpenDialog<KX_GEN_SecondaryFrequencies>("KX_GEN_SecondaryFrequencies");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->cmbSecFrequencyCount->currentIndex(), 1);
    // Count 3 makes boxes 0–2 editable. Box 3 becomes read-only yet stays enabled.
    dialog->cmbSecFrequencyCount->setCurrentIndex(3);
    EXPECT_FALSE(dialog->txtSecFrequency[2]->isReadOnly());
    EXPECT_TRUE(dialog->txtSecFrequency[3]->isReadOnly());
    EXPECT_TRUE(dialog->txtSecFrequency[3]->isEnabled());
    dialog->txtSecFrequency[0]->setText("451.1250");
    dialog->txtSecFrequency[1]->setText("452.0000");
    dialog->txtSecFrequency[2]->setText("000.0000");
    // Box 2 is in use and refused, so the whole save fails: the count stays 1 and the slot stays
    // "000.0000".
    EXPECT_FALSE(dialog->Save());
    EXPECT_EQ(window->mSecFrequencyCount, 1);
    EXPECT_EQ(gSecondaryFrequencies[0], "000.0000");
    dialog->txtSecFrequency[2]->setText("453.0000");
    EXPECT_TRUE(dialog->Save());
    EXPECT_EQ(window->mSecFrequencyCount, 3);
    EXPECT_EQ(gSecondaryFrequencies[2], "453.0000");
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(FrequencyDialogsTest, SecondaryCountsNoneLoweredAndOutOfRange) {
    FakeOpener opener;
    for (int i = 0; i < 5; ++i) gSecondaryFrequencies[static_cast<size_t>(i)] = kNine[i];
    opener.count = 5;
    {
        KX_GEN_SecondaryFrequencies dialog(&opener);
        dialog.cmbSecFrequencyCount->setCurrentIndex(2);
        EXPECT_TRUE(dialog.Save());
    }
    EXPECT_EQ(opener.count, 2);
    EXPECT_EQ(gSecondaryFrequencies[4], "462.0000");  // kept, greyed next time
    {
        KX_GEN_SecondaryFrequencies dialog(&opener);
        EXPECT_TRUE(dialog.txtSecFrequency[4]->isReadOnly());
        EXPECT_EQ(dialog.txtSecFrequency[4]->text(), "462.0000");
        dialog.cmbSecFrequencyCount->setCurrentIndex(0);
        EXPECT_TRUE(dialog.Save());
    }
    EXPECT_EQ(opener.count, 0);
    // Counts are clamped to 0–15 for the combo, so 40 shows 15 and -3 shows 0. Box 14 is editable
    // only when 15 are shown.
    for (int count : {15, 40, -3}) {
        opener.count = static_cast<int16_t>(count);
        KX_GEN_SecondaryFrequencies dialog(&opener);
        const int shown = std::clamp(count, 0, 15);
        EXPECT_EQ(dialog.cmbSecFrequencyCount->currentIndex(), shown) << count;
        EXPECT_EQ(dialog.txtSecFrequency[14]->isReadOnly(), shown < 15) << count;
    }
}

TEST_F(FrequencyDialogsTest, SecondaryBandCheckAsksAboutTheUpperLimit) {
    FakeOpener opener;
    // 450.0 saves without a question but 470.0 asks, so the check treats the lower bound as inside
    // the band and the upper one as outside.
    opener.band = FrequencyBand{450.0, 470.0};
    opener.count = 1;
    KX_GEN_SecondaryFrequencies dialog(&opener);
    dialog.txtSecFrequency[0]->setText("450.0000");
    messages.clear();
    EXPECT_TRUE(dialog.Save());
    EXPECT_TRUE(messages.empty());
    KX_GEN_SecondaryFrequencies again(&opener);
    again.txtSecFrequency[0]->setText("470.0000");
    EXPECT_FALSE(again.Save());  // answered No (the default)
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text,
              "Frequency is not within the assigned frequency range.\r\n"
              "Are you sure you wish to use this frequency ?");
    // After No, focus returns to the box that failed the check.
    EXPECT_EQ(again.focusWidget(), again.txtSecFrequency[0]);
    Answer(msg::kResultYes);
    EXPECT_TRUE(again.Save());
}
