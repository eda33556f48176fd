/*
 * Opens the binder's secured fields and disables the Edit button that guards them. Each field is
 * treated by a caller-given rule. A click on Edit optionally asks a question first.
 */
#include "programmers/framework/form/SecuredFields.h"

#include <QPushButton>

#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "programmers/framework/form/FieldRules.h"
#include "programmers/framework/form/FormBinder.h"

SecuredFields::SecuredFields(FormBinder* binder, QPushButton* edit)
    : QObject(binder), binder_(binder), edit_(edit) {
    if (edit_) connect(edit_, &QPushButton::clicked, this, &SecuredFields::EditClicked);
}

void SecuredFields::Unlock(const std::function<SecuredOpen(const QString&)>& how) {
    for (const QString& name : binder_->SecuredNames()) {
        // Without `how`, every field is opened. Leave skips the field.
        const SecuredOpen open = how ? how(name) : SecuredOpen::Open;
        if (open == SecuredOpen::Open) binder_->SetOpen(name, true);
        if (open == SecuredOpen::UnlockOnly) {
            // Unlocked, enabling unchanged.
            QWidget* control = binder_->Control(name);
            // SetOpen also changes the enabling, so the control's enabled state is read first and
            // put back after unlocking.
            const bool enabled = control && control->isEnabled();
            binder_->SetOpen(name, true);
            if (control) control->setEnabled(enabled);
        }
    }
    unlocked_ = true;
    if (afterUnlock_) afterUnlock_();
    if (edit_) edit_->setEnabled(false);
}

void SecuredFields::EditClicked() {
    // Once unlocked, a click does nothing, and the focus is not moved either.
    if (unlocked_) return;
    // An empty question unlocks at once; otherwise only a Yes answer unlocks, and No is the
    // default button.
    if (question_.isEmpty() ||
        ShowMessage(question_, msg::kYesNo, msg::kResultNo, msg::kQuestion) == msg::kResultYes)
        Unlock();
    if (editFocus_) SetFocusSafe(editFocus_);
}
