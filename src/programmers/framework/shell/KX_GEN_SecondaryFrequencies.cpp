/*
 * Edits how many secondary receive frequencies the opener monitors and the values in
 * gSecondaryFrequencies. The count combo's index is the count itself, with "None" at 0.
 * CountChanged makes the boxes below that count editable and locks the rest. Save checks each box
 * in use, and asks about any frequency outside the opener's band. Only then does it store the
 * count and the values in use, and close.
 */
#include "programmers/framework/shell/KX_GEN_SecondaryFrequencies.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/FrequencyRoutines.h"
#include "core/ShowMessage.h"
#include "platform/Twips.h"
#include "programmers/framework/jobs/ProgrammerState.h"
#include "programmers/framework/shell/CompanionClients.h"

namespace {
// The grey background marks boxes that are locked because they lie beyond the chosen count.
const QString kLockedStyle = QStringLiteral("background-color: rgb(224, 224, 224);");
}

KX_GEN_SecondaryFrequencies::KX_GEN_SecondaryFrequencies(QWidget* loadingForm)
    : FrequencyDialog(loadingForm, "KX_GEN_SecondaryFrequencies", "Secondary Frequencies", 5310,
                      4320,
                      {{"&Save", "cmdSave", "Save Changes", "Save"},
                       {"&Cancel", "cmdCancel", "Exit Without Saving", "Cancel"},
                       {"&Help", "cmdHelp", "Help and Instructions ", "Help"}}) {
    lblSecFrequencyCount =
        new QLabel(QStringLiteral("Number of Monitored Secondary &Frequencies:"), this);
    lblSecFrequencyCount->setObjectName("lblSecFrequencyCount");
    lblSecFrequencyCount->setAccessibleName(
        QStringLiteral("Number of Monitored Secondary Frequencies:"));
    platform::PlaceTwips(lblSecFrequencyCount, 80, 460, 4120, 255);
    cmbSecFrequencyCount = new QComboBox(this);
    cmbSecFrequencyCount->setObjectName("cmbSecFrequencyCount");
    cmbSecFrequencyCount->setAccessibleName(
        QStringLiteral("Number of Monitored Secondary Frequencies"));
    platform::PlaceTwips(cmbSecFrequencyCount, 4230, 420, 980, 315);
    lblSecFrequencyCount->setBuddy(cmbSecFrequencyCount);
    // Frequencies 2, 4, ... 16 on the left, 3, 5, ... 15 on the right.
    for (int i = 0; i < kSecondaryFrequencyCount; ++i) {
        // Box i holds frequency i + 2, because the dialog's numbering of secondary frequencies
        // starts at 2.
        const int frequency = i + 2;
        const QString number = QString::number(frequency);
        // One-digit numbers put the mnemonic on the digit ("&5"); two-digit numbers put it on the
        // second digit, so 12 reads "1&2".
        const QString label =
            QStringLiteral("Rx Frequency %1:")
                .arg(frequency < 10 ? "&" + number : number.left(1) + "&" + number.mid(1));
        // Even i goes in the left column and odd i in the right, on row i / 2; for example, i = 3
        // (frequency 5) goes at left 2680, top 1180.
        AddBox(label, i % 2 == 0 ? 80 : 2680, 780 + (i / 2) * 400, 1620);
    }
    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName("cmdSave");
    cmdSave->setAccessibleName(QStringLiteral("Save"));
    cmdSave->hide();
    connect(cmdSave, &QPushButton::clicked, this, &KX_GEN_SecondaryFrequencies::Save);
    // Loading: the count entries, the boxes locked with their slots.
    cmbSecFrequencyCount->addItem(QStringLiteral("None"));
    for (int n = 1; n <= kSecondaryFrequencyCount; ++n)
        cmbSecFrequencyCount->addItem(QString::number(n));
    for (int i = 0; i < kSecondaryFrequencyCount; ++i) {
        txtSecFrequency[static_cast<size_t>(i)]->setMaxLength(8);
        txtSecFrequency[static_cast<size_t>(i)]->setText(
            gSecondaryFrequencies[static_cast<size_t>(i)]);
    }
    // The connection is made before the count is set, so the later change of index reaches
    // CountChanged.
    connect(cmbSecFrequencyCount, &QComboBox::currentIndexChanged, this,
            &KX_GEN_SecondaryFrequencies::CountChanged);
    // The first addItem has already made index 0 current, so this emits no signal; the explicit
    // CountChanged(0) is what locks every box at the start.
    cmbSecFrequencyCount->setCurrentIndex(0);
    CountChanged(0);
    // A count outside 0-15 shows the nearest entry.
    const int count = Client() ? Client()->SecondaryFrequencyCount() : 0;
    // A count of 0 emits nothing here, but the boxes are already locked; any other count unlocks
    // its boxes through the signal.
    cmbSecFrequencyCount->setCurrentIndex(std::clamp(count, 0, kSecondaryFrequencyCount));
}

SecondaryFrequencyClient* KX_GEN_SecondaryFrequencies::Client() const {
    return dynamic_cast<SecondaryFrequencyClient*>(mLoadingForm.data());
}

QWidget* KX_GEN_SecondaryFrequencies::OpenerButton() {
    return Client() ? Client()->SecondaryFrequenciesButton() : nullptr;
}

void KX_GEN_SecondaryFrequencies::CountChanged(int count) {
    for (int i = 0; i < kSecondaryFrequencyCount; ++i) {
        QLineEdit* box = txtSecFrequency[static_cast<size_t>(i)];
        // For example, a count of 3 unlocks the boxes for frequencies 2, 3 and 4.
        const bool inUse = i < count;
        box->setReadOnly(!inUse);
        box->setStyleSheet(inUse ? QString() : kLockedStyle);
    }
}

bool KX_GEN_SecondaryFrequencies::Save() {
    // An index of -1 (no entry) is read as a count of 0.
    const int count = std::max(0, cmbSecFrequencyCount->currentIndex());
    const std::optional<FrequencyBand> band =
        Client() ? Client()->SecondaryFrequencyBand() : std::nullopt;
    // Every box in use passes before anything is stored.
    for (int i = 0; i < count; ++i) {
        QLineEdit* box = txtSecFrequency[static_cast<size_t>(i)];
        if (!ValidateFrequencyText(box)) return false;
        if (!band) continue;
        const double mhz = box->text().toDouble();
        // The band's lower limit passes and its upper limit does not: in a 450–470 band, 470.0
        // triggers the question.
        if (mhz >= band->lower && mhz < band->upper) continue;
        const int answer =
            ShowMessage(QStringLiteral("Frequency is not within the assigned frequency range.\r\n"
                                       "Are you sure you wish to use this frequency ?"),
                        msg::kYesNo, msg::kResultNo, msg::kQuestion);
        // Declining puts the focus on the box and stores nothing, including frequencies that
        // passed before it.
        if (answer != msg::kResultYes) {
            box->setFocus();
            return false;
        }
    }
    if (Client()) Client()->SetSecondaryFrequencyCount(static_cast<int16_t>(count));
    // Slots beyond the count are not written and keep their earlier values.
    for (int i = 0; i < count; ++i)
        gSecondaryFrequencies[static_cast<size_t>(i)] =
            txtSecFrequency[static_cast<size_t>(i)]->text();
    close();
    return true;
}
