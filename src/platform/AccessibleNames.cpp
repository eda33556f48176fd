#include "platform/AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace platform {
namespace {

bool IsControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QToolBar*>(w) ||
           qobject_cast<const QTabWidget*>(w) || qobject_cast<const QProgressBar*>(w);
}

// Qt's own helpers and the parts of compound controls are named by Qt.
bool IsOwnControl(const QWidget* w) {
    if (w->isWindow() || w->objectName().startsWith(QLatin1String("qt_"))) return false;
    const QObject* parent = w->parent();
    return !qobject_cast<const QComboBox*>(parent) &&
           !qobject_cast<const QAbstractSpinBox*>(parent);
}

QString BusName(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

// A captioned control: no fixed name when the bus reads the caption as it
// should (the name then follows the caption), else the caption.
void NameByCaption(QWidget* w, const QString& caption) {
    w->setAccessibleName(QString());
    if (BusName(w) != caption) w->setAccessibleName(caption);
}

// The caption of the label a person reads a control by: on its row just to
// its left, else just above its left edge. "" when there is none.
QString LabelBeside(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    if (!parent) return QString();
    const QRect r = w->geometry();
    const QLabel* best = nullptr;
    int bestGap = 0;
    for (QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        // Not yet shown when the control is named: only a label hidden on purpose is passed over.
        if (!label->isVisibleTo(parent) || AccessibleCaption(label->text()).isEmpty()) continue;
        const QRect l = label->geometry();
        // Within a few lines' height to the left, within one line above.
        int gap = -1;
        if (l.right() < r.left() && l.center().y() >= r.top() && l.center().y() <= r.bottom() &&
            r.left() - l.right() <= 4 * l.height())
            gap = r.left() - l.right();
        else if (l.bottom() < r.top() && r.top() - l.bottom() <= l.height() &&
                 l.left() <= r.left() + 8 && l.right() >= r.left())
            gap = r.top() - l.bottom();
        if (gap >= 0 && (!best || gap < bestGap)) {
            best = label;
            bestGap = gap;
        }
    }
    return best ? AccessibleCaption(best->text()) : QString();
}

// A name for a control that has none of its own.
QString FallbackName(QWidget* w) {
    if (auto* tool = qobject_cast<QToolButton*>(w); tool && tool->defaultAction()) {
        const QAction* action = tool->defaultAction();
        if (!AccessibleCaption(action->text()).isEmpty()) return AccessibleCaption(action->text());
        if (!AccessibleCaption(action->toolTip()).isEmpty())
            return AccessibleCaption(action->toolTip());
    }
    if (!AccessibleCaption(w->toolTip()).isEmpty()) return AccessibleCaption(w->toolTip());
    for (QLabel* label : w->window()->findChildren<QLabel*>())
        if (label->buddy() == w && !AccessibleCaption(label->text()).isEmpty())
            return AccessibleCaption(label->text());
    if (qobject_cast<QToolBar*>(w)) return QStringLiteral("Tool bar");
    if (qobject_cast<QTabWidget*>(w)) return QStringLiteral("Pages");
    if (qobject_cast<QProgressBar*>(w)) return QStringLiteral("Progress");
    if (const QString label = LabelBeside(w); !label.isEmpty()) return label;
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* frame = qobject_cast<const QGroupBox*>(p);
            frame && !AccessibleCaption(frame->title()).isEmpty())
            return AccessibleCaption(frame->title());
    return w->objectName();
}

void NameControl(QWidget* w) {
    if (!IsOwnControl(w)) return;
    if (auto* label = qobject_cast<QLabel*>(w)) {
        // A label shows its "&" as an access key only when it names a control.
        const QString text = label->text();
        if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(text)) return;
        // An empty label (a status label before its first status) keeps no
        // fixed name either, so it tells the text it shows later.
        if (text.isEmpty()) {
            if (label->pixmap().isNull() && !label->movie()) w->setAccessibleName(QString());
            return;
        }
        NameByCaption(w, label->buddy() ? AccessibleCaption(text) : text.simplified());
        return;
    }
    if (auto* frame = qobject_cast<QGroupBox*>(w)) {
        if (!AccessibleCaption(frame->title()).isEmpty())
            NameByCaption(w, AccessibleCaption(frame->title()));
        return;
    }
    if (!IsControl(w)) return;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        const QString caption = AccessibleCaption(button->text());
        if (!caption.isEmpty()) {
            NameByCaption(w, caption);
            return;
        }
    }
    const QString own = w->accessibleName();
    if (!own.isEmpty()) {
        if (AccessibleCaption(own) != own) w->setAccessibleName(AccessibleCaption(own));
        return;
    }
    // A combo tells its current entry as its name on this platform; the name
    // it falls back to is its caption's.
    const QString bus = qobject_cast<QComboBox*>(w) ? QString() : BusName(w);
    if (bus.trimmed().isEmpty())
        w->setAccessibleName(FallbackName(w));
    else if (AccessibleCaption(bus) != bus)
        w->setAccessibleName(AccessibleCaption(bus));
}

class Namer : public QObject {
  public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish && watched->isWidgetType())
            NameControl(static_cast<QWidget*>(watched));
        return false;
    }
};

}  // namespace

QString AccessibleCaption(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c != QLatin1Char('&')) {
            out += c;
            continue;
        }
        const bool last = i + 1 == caption.size();
        if (!last && caption.at(i + 1) == QLatin1Char('&')) {
            out += c;  // "&&": one "&"
            ++i;
        } else if (last || caption.at(i + 1).isSpace()) {
            out += c;  // a blank is no access key: a plain "&"
        }
        // else the access-key marker, dropped
    }
    return out.simplified();
}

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
