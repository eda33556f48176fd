#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStringList>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QWidget>

// The controls a user can reach in a window (buttons, tool bars and their
// buttons, boxes, lists, combos, spin and time boxes, tab controls, progress
// bars) that are visible and have no accessible name, as "objectName
// (class)". The name is the one a screen reader gets over the accessibility
// interface: the accessible name when set, else the caption the control
// derives it from.
inline QStringList UnnamedControls(QWidget* window) {
    QStringList unnamed;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        // Qt's own helpers (tool-bar extension, tab scroll arrows) and the
        // parts of compound controls are not the window's.
        if (w->objectName().startsWith(QLatin1String("qt_"))) continue;
        QObject* parent = w->parent();
        if (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent)) continue;
        if (qobject_cast<QAbstractButton*>(w) && parent && parent->inherits("QTabBar")) continue;
        if (qobject_cast<QHeaderView*>(w)) continue;
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                             qobject_cast<QAbstractItemView*>(w) ||
                             qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
                             qobject_cast<QTabWidget*>(w) || qobject_cast<QProgressBar*>(w) ||
                             qobject_cast<QToolBar*>(w);
        if (!control) continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        const QString name = face ? face->text(QAccessible::Name).trimmed() : QString();
        if (name.isEmpty())
            unnamed << QStringLiteral("%1 (%2)").arg(w->objectName(), w->metaObject()->className());
    }
    return unnamed;
}
