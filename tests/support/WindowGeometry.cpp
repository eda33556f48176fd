/*
 * Finds the named controls of a window that stick out of their parent widget. ControlsCutOff walks
 * every descendant and skips unnamed, Qt-internal, hidden and top-level widgets, widgets laid out
 * by a scroll area, tool bar or combo box (PlacedByItsParent) and widgets that make up the
 * window's own scroll area (PartOfWindowScrolling). Both helpers ask WindowScrollArea for that
 * area. DesignOuterPixels turns the window's current size into an outer pixel size.
 */
#include "support/WindowGeometry.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QScrollArea>
#include <QToolBar>
#include <QWidget>

#include "core/WindowFit.h"
#include "platform/Twips.h"

bool PlacedByItsParent(const QWidget* widget) {
    const QWidget* windowArea = WindowScrollArea(widget->window());
    // Ancestors are checked nearest first, so a button in a list view's viewport finds the
    // QAbstractScrollArea and counts as placed.
    for (const QWidget* p = widget->parentWidget(); p; p = p->parentWidget()) {
        // The scroll area of a window smaller than designed holds the
        // window's controls as they were placed.
        if (p == windowArea) break;
        if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QToolBar*>(p) ||
            qobject_cast<const QComboBox*>(p))
            return true;
        if (p->isWindow()) break;
    }
    return false;
}

bool PartOfWindowScrolling(const QWidget* widget) {
    const QScrollArea* area = WindowScrollArea(widget->window());
    if (!area) return false;
    if (widget == area || widget == area->widget()) return true;
    // A widget inside the area but outside its client is one of the area's own parts, such as the
    // viewport or a scroll bar.
    return area->isAncestorOf(widget) && !area->widget()->isAncestorOf(widget);
}

QStringList ControlsCutOff(QWidget* window, const QStringList& allowed) {
    QStringList cut;
    const auto widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
        if (w->isWindow() || !w->isVisibleTo(window) || PlacedByItsParent(w) ||
            PartOfWindowScrolling(w))
            continue;
        if (allowed.contains(name)) continue;
        const QWidget* parent = w->parentWidget();
        if (allowed.contains(parent->objectName())) continue;
        // Left of or above its parent: kept out of sight on purpose.
        if (w->geometry().right() < 0 || w->geometry().bottom() < 0) continue;
        // geometry() is in parent coordinates, so a 100-wide control at x 250 in a 300-wide parent
        // ends at 349, past 299, and is reported.
        if (!parent->rect().contains(w->geometry())) {
            cut << QStringLiteral("%1 %2,%3 %4x%5 in %6x%7")
                       .arg(name)
                       .arg(w->x())
                       .arg(w->y())
                       .arg(w->width())
                       .arg(w->height())
                       .arg(parent->width())
                       .arg(parent->height());
        }
    }
    return cut;
}

QSize DesignOuterPixels(const QWidget* window) {
    return platform::OuterPixelsForClient(window->size());
}
