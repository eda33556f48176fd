#include "programmers/framework/form/FormLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/Twips.h"
#include "programmers/framework/shell/NamedControl.h"

namespace {

int KindHeight(FormControlKind kind) {
    switch (kind) {
        case FormControlKind::TextBox:
            return 285;
        case FormControlKind::Combo:
            return 315;
        case FormControlKind::Button:
            return 330;
        default:
            return 255;
    }
}

QWidget* PlainControl(const FormControlPlace& p, QWidget* parent) {
    const QString name = QString::fromLatin1(p.name);
    const QString caption = QString::fromLatin1(p.caption);
    switch (p.kind) {
        case FormControlKind::Frame:
            return NamedControl(new QGroupBox(caption, parent), name, caption);
        case FormControlKind::Panel:
            return NamedControl(new QWidget(parent), name, caption);
        case FormControlKind::Label: {
            auto* label = new QLabel(caption, parent);
            label->setObjectName(name);
            return label;
        }
        case FormControlKind::TextBox:
            return NamedControl(new QLineEdit(parent), name, caption);
        case FormControlKind::Combo:
            return NamedControl(new QComboBox(parent), name, caption);
        case FormControlKind::CheckBox:
            return NamedControl(new QCheckBox(caption, parent), name, caption);
        case FormControlKind::Button: {
            auto* button = NamedControl(new QPushButton(caption, parent), name, caption);
            button->setAutoDefault(false);
            return button;
        }
        case FormControlKind::Shared:
            break;
    }
    return nullptr;
}

QWidget* MoveShared(QWidget* window, const FormControlPlace& p, QWidget* parent) {
    QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(p.name));
    if (!w) return nullptr;
    const QString caption = QString::fromLatin1(p.caption);
    w->setParent(parent);
    if (auto* label = qobject_cast<QLabel*>(w)) label->setText(caption);
    if (auto* button = qobject_cast<QPushButton*>(w)) button->setText(caption);
    if (auto* check = qobject_cast<QCheckBox*>(w)) check->setText(caption);
    w->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    w->show();
    return w;
}

bool HasBoldCaption(const QWidget* w) {
    return qobject_cast<const QGroupBox*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QCheckBox*>(w);
}

}  // namespace

void BuildFormControls(QWidget* window, QWidget* details,
                       const std::vector<FormControlPlace>& places, const FormLayoutStyle& style) {
    for (const FormControlPlace& p : places) {
        QWidget* parent = QLatin1String(p.parent) == QLatin1String("pbxDetails")
                              ? details
                              : window->findChild<QWidget*>(QString::fromLatin1(p.parent));
        QWidget* w = nullptr;
        if (p.kind == FormControlKind::Shared)
            w = MoveShared(window, p, parent);
        else if (style.make)
            w = style.make(p, parent);
        if (!w) w = PlainControl(p, parent);
        if (!w) continue;
        if (style.boldCaptions && HasBoldCaption(w)) {
            QFont font = w->font();
            font.setBold(true);
            w->setFont(font);
        }
        platform::PlaceTwips(w, p.left, p.top, p.width,
                             p.height > 0 ? p.height : KindHeight(p.kind));
    }
    for (const FormControlPlace& p : places)
        if (p.buddy)
            if (auto* label = window->findChild<QLabel*>(QString::fromLatin1(p.name)))
                label->setBuddy(window->findChild<QWidget*>(QString::fromLatin1(p.buddy)));
}
