/*
 * Attaches per-field behaviour to Qt controls. BindTextField installs a key filter that combines
 * digit or decimal filtering with a typed-length limit. It also installs a TextFieldBehaviour
 * event filter, parented to the box, that selects all text on focus and runs ApplyLeaveRule when
 * the focus leaves. A list is locked through a ComboLock event filter, installed once per combo
 * and tracked by one dynamic property, while a second property holds the locked flag that
 * ComboLocked reads. A text box is locked by making it read-only on a grey style sheet.
 * ApplyLeaveRule switches on the field's LeaveRule to reformat or validate the text.
 */
#include "programmers/framework/form/FieldRules.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <cmath>

#include "core/FrequencyRoutines.h"
#include "core/KeyFilters.h"

namespace {

const char* const kLockedProperty = "formLocked";
const char* const kLockFilterProperty = "formLockFilter";
const QString kGreyLook = QStringLiteral("background-color: rgb(224, 224, 224);");

// Only the digits at the start of the trimmed text: "  12ab" gives "12", and "x12" gives "".
QString LeadingDigits(const QString& text) {
    const QString trimmed = text.trimmed();
    int end = 0;
    while (end < trimmed.size() && trimmed.at(end).isDigit()) ++end;
    return trimmed.left(end);
}

double NumberOrZero(const QString& text) {
    bool ok = false;
    // Commas are removed first, so "1,234.5" gives 1234.5. Unparsable, infinite or NaN text gives
    // 0.
    const double value = QString(text).remove(QLatin1Char(',')).trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// Select-all on focus and the leave rule of one text box.
class TextFieldBehaviour : public QObject {
  public:
    TextFieldBehaviour(QLineEdit* box, const FieldDecl& decl)
        : QObject(box), box_(box), decl_(decl) {
        box->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // The zero-delay timer runs selectAll after the focus event has been handled,
            // including a click that places the cursor, so the selection is not reset straight
            // away.
            QTimer::singleShot(0, box_, &QLineEdit::selectAll);
        } else if (event->type() == QEvent::FocusOut) {
            // Another window or a pop-up taking the focus does not leave the box.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                ApplyLeaveRule(box_, decl_);
        }
        // Returning false lets the box receive every event normally; the filter only watches.
        return false;
    }

  private:
    QLineEdit* box_;
    // A copy of the declaration, so the filter does not depend on how long the caller's FieldDecl
    // lives.
    FieldDecl decl_;
};

// Refuses the user's changes to a locked list.
class ComboLock : public QObject {
  public:
    explicit ComboLock(QComboBox* combo) : QObject(combo) { combo->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* combo = qobject_cast<QComboBox*>(watched);
        // An unlocked combo gets every event untouched; the filter stays installed across
        // unlocking.
        if (!combo || !ComboLocked(combo)) return false;
        switch (event->type()) {
            case QEvent::Wheel:
                return true;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                // The press is swallowed so the drop-down never opens, but the list still takes
                // the focus.
                combo->setFocus(Qt::MouseFocusReason);
                return true;
            case QEvent::KeyPress: {
                // Returning true swallows the key, so arrows, letters and Page keys cannot change
                // the selection while the list is locked.
                const int key = static_cast<QKeyEvent*>(event)->key();
                // Moving on still works; nothing else reaches the list.
                return key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Return &&
                       key != Qt::Key_Enter && key != Qt::Key_Escape;
            }
            default:
                return false;
        }
    }
};

}  // namespace

void BindTextField(QLineEdit* box, const FieldDecl& decl) {
    if (!box) return;
    const FieldFilter filter = decl.filter;
    const int limit = decl.maxLength;
    if (filter != FieldFilter::None || limit > 0) {
        // The lambda runs for each key, filtering first by the field's filter and then by the
        // length limit.
        InstallKeyFilter(box, [box, filter, limit](int key) {
            if (filter == FieldFilter::Digits) key = DigitKeyFilter(key);
            if (filter == FieldFilter::Decimal) key = DecimalKeyFilter(key, false);
            // Keys below 32 (control keys such as backspace) always pass. Selected text is not
            // counted because typing replaces it: with limit 5 and "12345" holding "45" selected,
            // the count is 3 and the key passes.
            if (key >= 32 && limit > 0 && box->text().size() - box->selectedText().size() >= limit)
                return 0;
            return key;
        });
    }
    // The behaviour object is a child of the box, so Qt deletes it along with the box.
    new TextFieldBehaviour(box, decl);
}

QString ZeroPaddedDigits(const QString& text, int digits) {
    QString value = LeadingDigits(text);
    while (value.size() > 1 && value.startsWith(QLatin1Char('0'))) value.remove(0, 1);
    if (value.isEmpty()) value = QStringLiteral("0");
    // rightJustified pads but never truncates, so "123456" with 3 digits stays "123456".
    return value.rightJustified(digits, QLatin1Char('0'));
}

bool LeaveFrequencyBox(QLineEdit* box) {
    // Text such as "0", "abc" or "-5" becomes "000.0000" and is accepted.
    if (NumberOrZero(box->text()) > 0) return ValidateFrequencyText(box);
    box->setText(QStringLiteral("000.0000"));
    return true;
}

bool ApplyLeaveRule(QLineEdit* box, const FieldDecl& decl) {
    if (!box || !box->isEnabled()) return true;
    // A read-only box keeps its text, except that a frequency field marked formatsWhenLocked is
    // reformatted unless it reads "N/A".
    if (box->isReadOnly()) {
        const bool notApplicable =
            decl.acceptsNotApplicable && box->text().trimmed() == QLatin1String("N/A");
        if (decl.formatsWhenLocked && decl.leave == LeaveRule::Frequency && !notApplicable) {
            const QString formatted = FormatFrequencyText(box->text());
            box->setText(formatted.isEmpty() ? QStringLiteral("000.0000") : formatted);
        }
        return true;
    }
    switch (decl.leave) {
        case LeaveRule::None:
            return true;
        case LeaveRule::ZeroPad:
            // A box whose own limit is lower than the field's (a serial number
            // before the first read) pads to its own limit.
            if (decl.maxLength > 0)
                box->setText(
                    ZeroPaddedDigits(box->text(), std::min(decl.maxLength, box->maxLength())));
            return true;
        case LeaveRule::Frequency:
            // "N/A" passes untouched for fields that accept it.
            if (decl.acceptsNotApplicable && box->text().trimmed() == QLatin1String("N/A"))
                return true;
            // When the field is required, zero or empty text goes to the frequency check instead
            // of being turned into "000.0000".
            if (decl.required && decl.required()) return ValidateFrequencyText(box);
            return LeaveFrequencyBox(box);
        case LeaveRule::ClampPadded: {
            // At most 18 digits are parsed, which stays within the range of long long.
            const long long value = LeadingDigits(box->text()).left(18).toLongLong();
            // E.g. "350" with clampHigh 299 becomes 299 and is then padded, giving "299" at 3
            // digits.
            const long long held = std::min(value, static_cast<long long>(decl.clampHigh));
            box->setText(ZeroPaddedDigits(QString::number(held), decl.maxLength));
            return true;
        }
        case LeaveRule::PlTone:
            // A width of 5 with one decimal: "67" gives "067.0", and unparsable text gives
            // "000.0".
            box->setText(
                QStringLiteral("%1").arg(NumberOrZero(box->text()), 5, 'f', 1, QLatin1Char('0')));
            return true;
        case LeaveRule::Clamp: {
            const double value =
                std::clamp(NumberOrZero(box->text()), static_cast<double>(decl.clampLow),
                           static_cast<double>(decl.clampHigh));
            // After clamping, the fraction is dropped: 12.9 gives "12".
            box->setText(QString::number(static_cast<long long>(std::trunc(value))));
            return true;
        }
    }
    return true;
}

void SetTextBoxLocked(QLineEdit* box, bool locked) {
    box->setReadOnly(locked);
    // An empty style sheet restores the box's default window colour.
    box->setStyleSheet(locked ? kGreyLook : QString());
}

void SetComboLocked(QComboBox* combo, bool locked) {
    if (!combo) return;
    // The property guards against stacking filters, so repeated lock calls install only one
    // ComboLock.
    if (!combo->property(kLockFilterProperty).toBool()) {
        new ComboLock(combo);
        combo->setProperty(kLockFilterProperty, true);
    }
    combo->setProperty(kLockedProperty, locked);
}

bool ComboLocked(const QComboBox* combo) {
    return combo && combo->property(kLockedProperty).toBool();
}

bool FieldLocked(const QWidget* control) {
    if (auto* box = qobject_cast<const QLineEdit*>(control)) return box->isReadOnly();
    if (auto* combo = qobject_cast<const QComboBox*>(control)) return ComboLocked(combo);
    return false;
}

void SetFieldOpen(QWidget* control, QWidget* label, bool open) {
    if (!control) return;
    if (auto* box = qobject_cast<QLineEdit*>(control)) SetTextBoxLocked(box, !open);
    if (auto* combo = qobject_cast<QComboBox*>(control)) SetComboLocked(combo, !open);
    // Closing only locks; the control's and label's enabled state is left as it was.
    if (open) {
        control->setEnabled(true);
        if (label) label->setEnabled(true);
    }
}
