/*
 * FormBinder is a QObject child of the form that holds its field declarations and enable rules.
 * Bind gives each declared text box its field behaviour and connects each rule's check box, so
 * toggling it re-applies the rule and may move the focus. Every accessor finds its control by
 * object name under the form on each call, so a missing or differently typed control yields a
 * neutral result (empty text, -1, false or nothing) instead of failing. Follow keeps one callback
 * per combo, and SetPosition runs it even when the position does not change. The caption, progress
 * and serial helpers address fixed control names.
 */
#include "programmers/framework/form/FormBinder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QWidget>

#include "core/WindowHelpers.h"
#include "programmers/framework/form/FieldRules.h"
#include "serial/TickCounter.h"

FormBinder::FormBinder(QWidget* form, std::vector<FieldDecl> fields, std::vector<EnableRule> rules)
    : QObject(form), form_(form), fields_(std::move(fields)), rules_(std::move(rules)) {}

void FormBinder::Bind() {
    for (const FieldDecl& decl : fields_) {
        if (auto* box = qobject_cast<QLineEdit*>(Control(QString::fromLatin1(decl.control))))
            BindTextField(box, decl);
    }
    for (const EnableRule& rule : rules_) {
        auto* check = qobject_cast<QCheckBox*>(Control(QString::fromLatin1(rule.check)));
        if (!check) continue;
        // Toggling applies the rule with the focus move; ApplyEnableRules applies every rule
        // without moving the focus.
        connect(check, &QCheckBox::toggled, this, [this, &rule] { ApplyEnableRule(rule, true); });
    }
}

const FieldDecl* FormBinder::Field(const QString& name) const {
    // The first declaration with a matching control name is returned.
    for (const FieldDecl& decl : fields_)
        if (name == QLatin1String(decl.control)) return &decl;
    return nullptr;
}

QWidget* FormBinder::Control(const QString& name) const { return form_->findChild<QWidget*>(name); }

QWidget* FormBinder::Label(const QString& name) const {
    const FieldDecl* decl = Field(name);
    // Null when the field is undeclared, has no label name, or the label is not found.
    return decl && decl->label ? Control(QString::fromLatin1(decl->label)) : nullptr;
}

std::vector<QString> FormBinder::SecuredNames() const {
    std::vector<QString> names;
    for (const FieldDecl& decl : fields_)
        if (decl.secured) names.push_back(QString::fromLatin1(decl.control));
    return names;
}

void FormBinder::ApplyEnableRules() {
    for (const EnableRule& rule : rules_) ApplyEnableRule(rule, false);
}

void FormBinder::ApplyEnableRule(const EnableRule& rule, bool moveFocus) {
    auto* check = qobject_cast<QCheckBox*>(Control(QString::fromLatin1(rule.check)));
    if (!check) return;
    const bool on = check->isChecked();
    for (const char* name : rule.controls)
        if (QWidget* w = Control(QString::fromLatin1(name))) w->setEnabled(on);
    // The focus moves only when the check box turns on and the rule names a focus target.
    if (on && moveFocus && rule.focus) SetFocusSafe(Control(QString::fromLatin1(rule.focus)));
}

QString FormBinder::Text(const QString& field) const {
    QWidget* w = Control(field);
    if (auto* box = qobject_cast<QLineEdit*>(w)) return box->text();
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    // For a check box this is its caption, not its checked state.
    if (auto* check = qobject_cast<QCheckBox*>(w)) return check->text();
    return QString();
}

// Combo boxes are not changed by SetText; use SetPosition for them.
void FormBinder::SetText(const QString& field, const QString& text) {
    QWidget* w = Control(field);
    if (auto* box = qobject_cast<QLineEdit*>(w)) box->setText(text);
    if (auto* label = qobject_cast<QLabel*>(w)) label->setText(text);
    if (auto* check = qobject_cast<QCheckBox*>(w)) {
        check->setText(text);
        // The accessible name drops the '&' mnemonic markers: "&Auto" gives "Auto".
        check->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    }
}

bool FormBinder::Checked(const QString& field) const {
    auto* check = qobject_cast<QCheckBox*>(Control(field));
    return check && check->isChecked();
}

void FormBinder::SetChecked(const QString& field, bool checked) {
    if (auto* check = qobject_cast<QCheckBox*>(Control(field))) check->setChecked(checked);
}

int FormBinder::Position(const QString& field) const {
    auto* combo = qobject_cast<QComboBox*>(Control(field));
    return combo ? combo->currentIndex() : -1;
}

void FormBinder::Follow(const QString& list, std::function<void()> follow) {
    auto* combo = qobject_cast<QComboBox*>(Control(list));
    if (!combo) return;
    // One follower a list; a later one takes its place.
    const bool first = followers_.find(list) == followers_.end();
    followers_[list] = std::move(follow);
    if (first)
        connect(combo, &QComboBox::currentIndexChanged, this, [this, list] { followers_[list](); });
}

void FormBinder::SetPosition(const QString& field, int position) {
    auto* combo = qobject_cast<QComboBox*>(Control(field));
    // -1 is allowed and clears the selection; any other out-of-range position is ignored.
    if (!combo || position < -1 || position >= combo->count()) return;
    if (combo->currentIndex() != position) {
        combo->setCurrentIndex(position);  // its followers run on the change
        return;
    }
    const auto follower = followers_.find(field);
    // When the position is already current, no signal fires, so the follower is run directly and
    // callers always get its effect.
    if (follower != followers_.end()) follower->second();
}

std::vector<int> FormBinder::Codes(const QString& field) const {
    std::vector<int> codes;
    auto* combo = qobject_cast<QComboBox*>(Control(field));
    if (!combo) return codes;
    for (int i = 0; i < combo->count(); ++i) codes.push_back(combo->itemData(i).toInt());
    return codes;
}

bool FormBinder::IsOpen(const QString& field) const {
    QWidget* w = Control(field);
    // Open means enabled and not locked, so a locked but enabled list counts as closed.
    return w && w->isEnabled() && !FieldLocked(w);
}

void FormBinder::SetOpen(const QString& field, bool open) {
    SetFieldOpen(Control(field), Label(field), open);
}

bool FormBinder::IsLocked(const QString& field) const { return FieldLocked(Control(field)); }

bool FormBinder::IsVisible(const QString& field) const {
    QWidget* w = Control(field);
    // isHidden reflects only the widget's own hidden flag, so a field inside a window not yet
    // shown still counts as visible.
    return w && !w->isHidden();
}

void FormBinder::SetVisible(const QString& field, bool visible) {
    if (QWidget* w = Control(field)) w->setVisible(visible);
}

void FormBinder::SetCaption(const QString& text) { SetText(QStringLiteral("lblInfo"), text); }

QString FormBinder::Caption() const { return Text(QStringLiteral("lblInfo")); }

void FormBinder::ShowCaption() { SetVisible(QStringLiteral("lblInfo"), true); }

void FormBinder::StartProgress(int maximum) {
    auto* bar = form_->findChild<QProgressBar*>(QStringLiteral("prgProgress"));
    if (!bar) return;
    bar->setRange(0, maximum);
    bar->setValue(0);
    bar->show();
}

void FormBinder::StepProgress() {
    auto* bar = form_->findChild<QProgressBar*>(QStringLiteral("prgProgress"));
    // Steps stop at the maximum, so extra calls do not overrun the bar.
    if (bar && bar->value() < bar->maximum()) bar->setValue(bar->value() + 1);
}

void FormBinder::HideProgress() { SetVisible(QStringLiteral("prgProgress"), false); }

void FormBinder::MarkStepFailed() {
    // The suffix is added to the current caption: "Reading" becomes "Reading - Failed.".
    SetCaption(Caption() + QStringLiteral(" - Failed."));
    PauseTicks(20);
}

bool FormBinder::SerialLocked() const { return IsLocked(QStringLiteral("txtSerialNumber")); }

QString FormBinder::Serial() const { return Text(QStringLiteral("txtSerialNumber")); }

void FormBinder::SetSerial(const QString& serial) {
    SetText(QStringLiteral("txtSerialNumber"), serial);
}

bool FormBinder::SerialAutoIncrement() const {
    return Checked(QStringLiteral("chkSNAutoIncrement"));
}

QString FormBinder::SerialIncrement() const { return Text(QStringLiteral("txtSNIncrement")); }
