#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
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
#include <string>

// The visible controls of a window that carry no accessible name, each named by
// its object name (or its class and text when it has none), joined by ", ".
// Parts of compound controls (a combo's line edit, a list's header, Qt's own
// helpers) are left out.
inline std::string ControlsWithoutAccessibleName(QWidget* window) {
    QStringList missing;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->objectName().startsWith(QLatin1String("qt_"))) continue;
        QWidget* parent = w->parentWidget();
        if (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent)) continue;
        if (qobject_cast<QHeaderView*>(w)) continue;
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                             qobject_cast<QAbstractItemView*>(w) ||
                             qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
                             qobject_cast<QTabWidget*>(w) || qobject_cast<QProgressBar*>(w) ||
                             qobject_cast<QToolBar*>(w);
        if (!control || !w->accessibleName().trimmed().isEmpty()) continue;
        QString label = w->objectName();
        if (label.isEmpty()) {
            label = QString::fromLatin1(w->metaObject()->className());
            if (auto* b = qobject_cast<QAbstractButton*>(w)) label += QLatin1Char(' ') + b->text();
        }
        missing << label;
    }
    return missing.join(QStringLiteral(", ")).toStdString();
}
