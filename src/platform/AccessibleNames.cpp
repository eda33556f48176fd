#include "platform/AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>

namespace platform {
namespace {

bool IsControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w);
}

QString WithoutHotKeys(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text.trimmed();
}

// A name for a control that has none of its own.
QString FallbackName(QWidget* w) {
    if (auto* tool = qobject_cast<QToolButton*>(w); tool && tool->defaultAction()) {
        const QAction* action = tool->defaultAction();
        if (!WithoutHotKeys(action->text()).isEmpty()) return WithoutHotKeys(action->text());
        if (!action->toolTip().trimmed().isEmpty()) return action->toolTip().trimmed();
    }
    if (!w->toolTip().trimmed().isEmpty()) return w->toolTip().trimmed();
    for (QLabel* label : w->window()->findChildren<QLabel*>())
        if (label->buddy() == w && !WithoutHotKeys(label->text()).isEmpty())
            return WithoutHotKeys(label->text());
    return w->objectName();
}

class Namer : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (IsControl(w) && !w->objectName().startsWith(QLatin1String("qt_")) &&
                AccessibleName(w).isEmpty())
                w->setAccessibleName(FallbackName(w));
        }
        return false;
    }
};

}  // namespace

void InstallAccessibleNames() {
    static Namer* namer = nullptr;
    if (namer || !qApp) return;
    namer = new Namer(qApp);
    qApp->installEventFilter(namer);
}

QString AccessibleName(QWidget* widget) {
    if (!widget->accessibleName().isEmpty()) return widget->accessibleName();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

}  // namespace platform
