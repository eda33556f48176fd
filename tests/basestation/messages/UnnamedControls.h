#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

// The controls a user can reach in a window (buttons, tool-bar buttons, boxes,
// lists, combos, spin and time boxes) that are visible and have no accessible
// name, as "objectName (class)". The name is the one a screen reader gets: the
// accessible name when set, else the caption the control derives it from.
inline QStringList UnnamedControls(QWidget* window) {
    QStringList unnamed;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        const bool control =
            qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QAbstractSpinBox*>(w) ||
            (qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parent()) &&
             !qobject_cast<QAbstractSpinBox*>(w->parent())) ||
            (qobject_cast<QAbstractItemView*>(w) && !qobject_cast<QHeaderView*>(w));
        if (!control) continue;
        // Qt's own helpers (tool-bar extension, tab scroll arrows) are not the window's.
        if (w->objectName().startsWith(QLatin1String("qt_"))) continue;
        if (qobject_cast<QAbstractButton*>(w) && w->parent() && w->parent()->inherits("QTabBar"))
            continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        const QString name = face ? face->text(QAccessible::Name).trimmed() : QString();
        if (name.isEmpty())
            unnamed << QStringLiteral("%1 (%2)").arg(w->objectName(), w->metaObject()->className());
    }
    return unnamed;
}
