/*
 * Builds a form window's controls from a table of rows in three passes. The first pass creates
 * each control, or moves a shared one, into its container and places it in twips. The second pass
 * chains the tab order through the focusable controls in row order. The third pass gives labels
 * their buddies. A container is looked up by name among the controls already built, so a frame's
 * or panel's row must come before the rows placed in it. WideningCombo switches between its two
 * widths as focus and its popup come and go.
 */
#include "programmers/framework/form/FormLayout.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/Twips.h"
#include "programmers/framework/shell/NamedControl.h"

namespace {

// Height in twips for a row whose height is 0. For example, a text box row gets 285 and a button
// row gets 330; frames, panels, labels, check boxes, logs and shared rows get 255.
int KindHeight(FormControlKind kind) {
    switch (kind) {
        case FormControlKind::TextBox:
            return 285;
        case FormControlKind::Combo:
        case FormControlKind::DropDownCombo:
            return 315;
        case FormControlKind::Button:
            return 330;
        default:
            return 255;
    }
}

// An empty name or "window" stands for the window itself. "pbxDetails" maps to `details` only when
// one was given; otherwise it falls through to the lookup by object name, which searches every
// descendant of the window.
QWidget* FindFormContainer(QWidget* window, QWidget* details, const char* name) {
    const QString n = QString::fromLatin1(name);
    if (n.isEmpty() || n == QLatin1String("window")) return window;
    if (details && n == QLatin1String("pbxDetails")) return details;
    return window->findChild<QWidget*>(n);
}

// Returns null for a Shared row, so a shared control that was not found ends up skipped by the
// caller.
QWidget* PlainFormControl(const FormControlPlace& p, QWidget* parent) {
    const QString name = QString::fromLatin1(p.name);
    const QString caption = QString::fromLatin1(p.caption);
    switch (p.kind) {
        case FormControlKind::Frame:
            return NamedControl(new QGroupBox(caption, parent), name, caption);
        case FormControlKind::Panel: {
            // A panel without a caption of its own is heard as the frame it fills.
            const auto* frame = qobject_cast<QGroupBox*>(parent);
            return NamedControl(new QWidget(parent), name,
                                caption.isEmpty() && frame ? frame->title() : caption);
        }
        case FormControlKind::Label: {
            // A label reads as its current text, never a fixed name.
            auto* label = new QLabel(caption, parent);
            label->setObjectName(name);
            return label;
        }
        case FormControlKind::TextBox:
            return NamedControl(new QLineEdit(parent), name, caption);
        case FormControlKind::Combo:
            return NamedControl(new QComboBox(parent), name, caption);
        case FormControlKind::DropDownCombo:
            return NamedControl(new WideningCombo(parent), name, caption);
        case FormControlKind::CheckBox:
            return NamedControl(new QCheckBox(caption, parent), name, caption);
        case FormControlKind::Button: {
            auto* button = NamedControl(new QPushButton(caption, parent), name, caption);
            // Keeps the button from taking the default-button role when it gets the focus.
            button->setAutoDefault(false);
            return button;
        }
        case FormControlKind::Log: {
            auto* log = NamedControl(new QPlainTextEdit(parent), name, caption);
            log->setReadOnly(true);
            return log;
        }
        case FormControlKind::Shared:
            break;
    }
    return nullptr;
}

// Finds the existing control anywhere under the window, not only among its direct children. It is
// shown again because changing a widget's parent hides it. Check boxes and push buttons take the
// caption through QAbstractButton.
QWidget* MoveSharedControl(QWidget* window, const FormControlPlace& p, QWidget* parent) {
    QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(p.name));
    if (!w) return nullptr;
    const QString caption = QString::fromLatin1(p.caption);
    w->setParent(parent);
    if (auto* label = qobject_cast<QLabel*>(w)) label->setText(caption);
    if (auto* button = qobject_cast<QAbstractButton*>(w)) button->setText(caption);
    w->setAccessibleName(platform::AccessibleCaption(caption));
    w->show();
    return w;
}

// Only group boxes, labels and check boxes become bold under boldCaptions.
bool HasBoldCaption(const QWidget* w) {
    return qobject_cast<const QGroupBox*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QCheckBox*>(w);
}

}  // namespace

void WideningCombo::SetWidths(int narrowTwips, int wideTwips) {
    narrowTwips_ = narrowTwips;
    wideTwips_ = wideTwips;
}

void WideningCombo::SetWide(bool wide) {
    // Nothing happens while the list is hidden, or while no wide width is set (wideTwips_ stays 0
    // until SetWidths). The height is kept.
    if (isHidden() || wideTwips_ <= 0) return;
    resize(platform::TwipsToPixels(wide ? wideTwips_ : narrowTwips_), height());
    // Raising puts the widened list above neighbouring controls it may now overlap.
    if (wide) raise();
    update();
}

void WideningCombo::showPopup() {
    SetWide(true);
    // The callback runs after the widening but before the base class opens the entries.
    if (droppingDown) droppingDown();
    QComboBox::showPopup();
}

void WideningCombo::focusInEvent(QFocusEvent* event) {
    SetWide(true);
    QComboBox::focusInEvent(event);
}

void WideningCombo::focusOutEvent(QFocusEvent* event) {
    // Losing the focus to its own popup keeps the list wide; any other reason narrows it.
    if (event->reason() != Qt::PopupFocusReason) SetWide(false);
    QComboBox::focusOutEvent(event);
}

void BuildFormControls(QWidget* window, QWidget* details,
                       const std::vector<FormControlPlace>& places, const FormLayoutStyle& style) {
    for (const FormControlPlace& p : places) {
        // A row whose container is not found, for example because its row comes later in the
        // table, is skipped entirely.
        QWidget* parent = FindFormContainer(window, details, p.parent);
        if (!parent) continue;
        QWidget* w = nullptr;
        if (p.kind == FormControlKind::Shared)
            w = MoveSharedControl(window, p, parent);
        else if (style.make)
            w = style.make(p, parent);
        // This fallback is used when there is no `make`, or when `make` returns null for this row.
        if (!w) w = PlainFormControl(p, parent);
        if (!w) continue;
        if (style.boldCaptions && HasBoldCaption(w)) {
            QFont font = w->font();
            font.setBold(true);
            w->setFont(font);
        }
        platform::PlaceTwips(w, p.left, p.top, p.width,
                             p.height > 0 ? p.height : KindHeight(p.kind));
    }
    // Each row's own name is resolved the same way as a container name. Rows that resolve to the
    // window, controls missing by name, and controls that take no focus (labels, by default) stay
    // out of the chain.
    QWidget* previous = nullptr;
    for (const FormControlPlace& p : places) {
        QWidget* w = FindFormContainer(window, details, p.name);
        if (!w || w == window || w->focusPolicy() == Qt::NoFocus) continue;
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
    // This pass runs after every control exists, so a label's buddy may be a control from a later
    // row.
    for (const FormControlPlace& p : places) {
        if (!p.buddy) continue;
        if (auto* label = window->findChild<QLabel*>(QString::fromLatin1(p.name)))
            label->setBuddy(FindFormContainer(window, details, p.buddy));
    }
}

void BuildFormControls(QWidget* window, const std::vector<FormControlPlace>& places) {
    // Without details, "pbxDetails" is looked up as a child of the window by name.
    BuildFormControls(window, nullptr, places);
}

void MoveDownTwips(QWidget* w, int twips) {
    // A null control is ignored; the twips are converted to pixels before moving.
    if (w) w->move(w->x(), w->y() + platform::TwipsToPixels(twips));
}

void GrowTwips(QWidget* w, int twips) {
    if (w) w->resize(w->width(), w->height() + platform::TwipsToPixels(twips));
}
