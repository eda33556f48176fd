// Every window the factory registers, on each of its pages: what a screen
// reader hears of each control over the accessibility interface reads as the
// user sees it. No name holds an access-key "&" ("&Test Tone", "Switc&h"),
// a doubled "&&" or a doubled or outer blank ("Tone  Bell Schedule"); a
// captioned control is named by its caption; a label tells its current
// text, so a status label's name follows the status it shows; every visible
// control has a name.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include "WindowWalk.h"
#include "platform/AccessibleNames.h"
#include "support/ProgramFolderTest.h"
#include "support/UnnamedControls.h"

namespace {

class AccessibleNamesTest : public ProgramFolderTest {};

std::string Joined(const QStringList& list) {
    return list.join(QStringLiteral("; ")).toStdString();
}

QString BusName(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

QString Describe(QWidget* w, const QString& name) {
    return QStringLiteral("%1 (%2): \"%3\"")
        .arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()), name);
}

// An access-key "&" (before anything but a blank), a doubled or outer blank.
bool ReadsBadly(const QString& name) {
    static const QRegularExpression bad(QStringLiteral("&\\S|\\s\\s|^\\s|\\s$"));
    return bad.match(name).hasMatch();
}

bool IsOwnControl(QWidget* w) {
    if (w->objectName().startsWith(QLatin1String("qt_"))) return false;
    const QObject* parent = w->parent();
    return !qobject_cast<const QComboBox*>(parent) &&
           !qobject_cast<const QAbstractSpinBox*>(parent) && !qobject_cast<const QTabBar*>(parent);
}

// The caption a captioned control shows, or "" (a tool-bar button shows its
// action's caption).
QString Caption(QWidget* w) {
    if (auto* tool = qobject_cast<QToolButton*>(w);
        tool && tool->defaultAction() && qobject_cast<QToolBar*>(w->parentWidget()))
        return tool->defaultAction()->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    if (auto* frame = qobject_cast<QGroupBox*>(w)) return frame->title();
    return QString();
}

bool IsTextLabel(const QLabel* label) {
    return label->textFormat() != Qt::RichText && !Qt::mightBeRichText(label->text()) &&
           label->pixmap().isNull();
}

QStringList NamesReadingBadly(QWidget* window) {
    QStringList wrong;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!IsOwnControl(w) || w->isWindow()) continue;
        // A combo tells its current entry as its name on this platform (a
        // screen reader finds its caption through its label): the name the
        // window gives it is checked instead.
        const QString name = qobject_cast<QComboBox*>(w) ? w->accessibleName() : BusName(w);
        if (ReadsBadly(name)) wrong << Describe(w, name);
        // The code's own name of a control ("pbxDummy_0", "txtVersion") says
        // nothing to a listener.
        static const QRegularExpression codeName(QStringLiteral("^[a-z]{2,4}[A-Z0-9_]"));
        if (w->isVisibleTo(window) && name == w->objectName() && codeName.match(name).hasMatch())
            wrong << Describe(w, name) + QStringLiteral(" is the code's name");
        const QString caption = platform::AccessibleCaption(Caption(w));
        if (!caption.isEmpty() && name != caption)
            wrong << Describe(w, name) + QStringLiteral(" is not its caption \"%1\"").arg(caption);
    }
    return wrong;
}

// A label with no fixed name tells the text it shows, also after it
// changes; a fixed name is kept only for a caption padded for the layout
// (runs of blanks), and it is that caption.
QStringList LabelsNotFollowingTheirText(QWidget* window) {
    QStringList wrong;
    const QString status = QStringLiteral("Downloading...12/336");
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!IsOwnControl(label) || !IsTextLabel(label)) continue;
        const QString text = label->text();
        if (!label->accessibleName().isEmpty()) {
            const QString folded = text.simplified();
            if (folded == text || label->accessibleName() != platform::AccessibleCaption(text))
                wrong << Describe(label, label->accessibleName()) +
                             QStringLiteral(" fixed over \"") + text + '"';
            continue;
        }
        label->setText(status);
        if (BusName(label) != status)
            wrong << Describe(label, BusName(label)) + QStringLiteral(" after a new text");
        label->setText(text);
    }
    return wrong;
}

TEST_F(AccessibleNamesTest, EveryControlOfEveryWindowReadsAsItsCaption) {
    int windows = 0;
    ForEveryWindowPage([&](QWidget* window, const std::string& where) {
        SCOPED_TRACE(where);
        ++windows;
        EXPECT_EQ(Joined(UnnamedControls(window)), "");
        EXPECT_EQ(Joined(NamesReadingBadly(window)), "");
        EXPECT_EQ(Joined(LabelsNotFollowingTheirText(window)), "");
    });
    EXPECT_GT(windows, 20);
}

}  // namespace
