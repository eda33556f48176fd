/*
 * Gives each tool bar button without an accessible name one taken from its action's text, or from
 * the tooltip when the text is empty.
 */
#include "basestation/settingslist/ToolBarNames.h"

#include <QAction>
#include <QToolBar>
#include <QWidget>

namespace {

// "&&" is parked as \x01 so that single markers can be removed, then restored as a literal "&": "
// Save && &Close " becomes "Save & Close".
QString WithoutAccessKey(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text.trimmed();
}

}  // namespace

void NameToolBarButtons(QToolBar* bar) {
    for (QAction* action : bar->actions()) {
        if (action->isSeparator()) continue;
        QWidget* button = bar->widgetForAction(action);
        // Separators, actions without a widget, and buttons that already have a name are left
        // alone.
        if (!button || !button->accessibleName().isEmpty()) continue;
        QString name = WithoutAccessKey(action->text());
        if (name.isEmpty()) name = WithoutAccessKey(action->toolTip());
        button->setAccessibleName(name);
    }
}
