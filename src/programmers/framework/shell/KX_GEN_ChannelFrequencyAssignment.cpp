/*
 * Edits the frequency of each radio channel in gChannelTable through the shared frequency dialog
 * frame. The tool bar's Apply action, keyed "cmdApply", clicks the Save button, which is never
 * shown. Save writes every box back into the table, confirms the opener through
 * ChannelTableClient, optionally writes the default file, refills the opener's combo, and closes.
 */
#include "programmers/framework/shell/KX_GEN_ChannelFrequencyAssignment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/BusyPointer.h"
#include "core/FrequencyRoutines.h"
#include "data/ChannelTable.h"
#include "platform/Twips.h"
#include "programmers/framework/shell/CompanionClients.h"
#include "vocabulary/RadioCombos.h"

KX_GEN_ChannelFrequencyAssignment::KX_GEN_ChannelFrequencyAssignment(QWidget* loadingForm)
    : FrequencyDialog(loadingForm, "KX_GEN_ChannelFrequencyAssignment",
                      "Channel Frequency Assignment", 5310, 4635,
                      {{"&Apply", "cmdApply", "", "Ok"},
                       {"&Cancel", "cmdCancel", "Exit Without Saving", "Cancel"},
                       {"&Help", "cmdHelp", "Help and Instructions ", "Help"}}) {
    // Each box stands 400 twips below the one before it: channel 1 at 430, channel 2 at 830, and
    // so on.
    for (int i = 0; i < kChannelCount; ++i) {
        QLineEdit* box =
            AddBox(QStringLiteral("Channel &%1 Frequency:").arg(i + 1), 600, 430 + i * 400, 2150);
        box->setText(
            FormatFrequencyText(gChannelTable[static_cast<size_t>(i)].Frequency.Trimmed()));
    }
    chkSaveDefaults = new QCheckBox(QStringLiteral("Save as Default Frequencies"), this);
    chkSaveDefaults->setObjectName("chkSaveDefaults");
    chkSaveDefaults->setAccessibleName(chkSaveDefaults->text());
    chkSaveDefaults->setChecked(false);
    // The check box sits just under the last box row.
    platform::PlaceTwips(chkSaveDefaults, 600, 400 + kChannelCount * 400 - 50, 3500, 255);
    cmdApply = new QPushButton(QStringLiteral("&Save"), this);
    cmdApply->setObjectName("cmdApply");
    cmdApply->setAccessibleName(QStringLiteral("Save"));
    cmdApply->hide();
    connect(cmdApply, &QPushButton::clicked, this, &KX_GEN_ChannelFrequencyAssignment::Save);
}

ChannelTableClient* KX_GEN_ChannelFrequencyAssignment::Client() const {
    // Null when the opener has gone or is not a ChannelTableClient; each caller then skips its
    // step.
    return dynamic_cast<ChannelTableClient*>(mLoadingForm.data());
}

QWidget* KX_GEN_ChannelFrequencyAssignment::OpenerButton() {
    return Client() ? Client()->ChannelAssignmentButton() : nullptr;
}

bool KX_GEN_ChannelFrequencyAssignment::Save() {
    // Every box passes before anything is stored.
    for (QLineEdit* box : txtSecFrequency)
        if (!ValidateFrequencyText(box)) return false;
    // Each text is padded with blanks to 10 characters, so "151.6250" is stored followed by two
    // blanks.
    for (int i = 0; i < kChannelCount; ++i)
        gChannelTable[static_cast<size_t>(i)].Frequency.Set(
            txtSecFrequency[static_cast<size_t>(i)]->text().leftJustified(10, QLatin1Char(' ')));
    if (Client()) Client()->SetChannelFrequencyConfirmed(true);
    if (chkSaveDefaults->isChecked()) {
        ShowBusyPointer();
        SaveChannelFrequencies();  // shows its own message; the dialog closes either way
        ShowDefaultPointer();
    }
    // The refill passes the combo's current index, so the selected entry is kept across the
    // refill.
    if (QComboBox* combo = Client() ? Client()->ChannelComboToRefill() : nullptr)
        LoadChannelCombo(combo, combo->currentIndex());
    // close() triggers the base closeEvent, which refocuses the opener's button and deletes the
    // dialog.
    close();
    return true;
}
