/*
 * Switches option box 13's caption by firmware version and, before programming, offers through a
 * Yes/No question to change whether the box is checked.
 */
#include "programmers/pacontroller/PaOptionRules.h"

#include <QCheckBox>

#include "core/ShowMessage.h"

void SetPaOption14Caption(QCheckBox* box13, double version) {
    QString caption;
    // For example, 4.5 takes the digital audio caption, exactly 4.22 keeps the current text, and
    // 5.12 takes the wall station caption.
    if (version <= 0 || version >= 5.12)
        caption = QStringLiteral("14 - Force LQT330x Intercom Wall Station Configuration");
    else if (version > 4.22)
        caption = QStringLiteral("14 - Enable Digital Audio");
    else
        return;  // above 0 up to 4.22 the caption stays as it is
    // The accessible name is set to match the visible text.
    box13->setText(caption);
    box13->setAccessibleName(caption);
}

void AskPaIntercomMode(QCheckBox* box13, double version) {
    // At exactly 4.22 the question is still asked even though the caption stays unchanged; a No
    // answer leaves the box as it was.
    if (version >= 5.12 && box13->isChecked()) {
        if (ShowMessage(QStringLiteral("LQT330x Intercom Wall Station Configuration is not "
                                       "typical for this device (version ") +
                            QString::number(version) +
                            QStringLiteral(").\r\nDisable LQT330x Intercom Wall Station "
                                           "Configuration ?"),
                        msg::kYesNo, msg::kResultYes, msg::kQuestion) == msg::kResultYes)
            box13->setChecked(false);
    } else if (version >= 4.22 && version < 5.12 && !box13->isChecked()) {
        if (ShowMessage(QStringLiteral("Digital Audio mode is recommended for devices with "
                                       "version 4.22 or higher. Enable Digital Audio mode ?"),
                        msg::kYesNo, msg::kResultYes, msg::kQuestion) == msg::kResultYes)
            box13->setChecked(true);
    }
}
