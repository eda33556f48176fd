/*
 * Character filters for text boxes, and a way to attach one to a QLineEdit. Every filter first
 * sends codes below 32 through ControlKey, then judges printable codes itself. InstallKeyFilter
 * wraps a filter in an event filter object owned by the box. That object turns each one-character
 * key press into its single-byte code and swallows the key when the filter returns 0.
 */
#include "core/KeyFilters.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/Cp1252.h"

namespace {

constexpr int kAlwaysBelow = 20;
constexpr int kControlsBelow = 32;
constexpr int kEscape = 27;

// The common part of every filter: codes below 20 pass, 20 to 31 are
// discarded; nullopt for a printable key that the filter must judge.
std::optional<int> ControlKey(int keyAscii) {
    // An optional that holds 0 still counts as set, so a code of 0 comes back as 0 from every
    // filter.
    if (keyAscii < kAlwaysBelow) return keyAscii;
    if (keyAscii < kControlsBelow) return 0;
    return std::nullopt;
}

bool IsDigit(int keyAscii) { return keyAscii >= '0' && keyAscii <= '9'; }

class KeyFilterObject : public QObject {
  public:
    KeyFilterObject(QLineEdit* box, KeyFilter filter) : QObject(box), filter_(std::move(filter)) {
        box->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        // Keys whose text is empty, such as arrows or function keys, or longer than one character
        // are not judged and reach the box.
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.size() != 1) return false;
        const int code = static_cast<unsigned char>(platform::Cp1252Byte(text[0]));
        // Esc is never typed into a box: it goes on to the window, whose
        // cancel button it presses.
        if (code == kEscape) return false;
        // A non-zero result only lets the original key through; the code the filter returns is not
        // typed in its place.
        return filter_(code) == 0;
    }

  private:
    KeyFilter filter_;
};

}  // namespace

int DigitKeyFilter(int keyAscii) {
    if (auto control = ControlKey(keyAscii)) return *control;
    return IsDigit(keyAscii) ? keyAscii : 0;
}

int PhoneKeyFilter(int keyAscii) {
    if (auto control = ControlKey(keyAscii)) return *control;
    const bool kept = IsDigit(keyAscii) || keyAscii == '(' || keyAscii == ')' || keyAscii == '-' ||
                      keyAscii == ' ';
    return kept ? keyAscii : 0;
}

int DecimalKeyFilter(int keyAscii, const QString& text, int caret, bool allowNegative) {
    if (auto control = ControlKey(keyAscii)) return *control;
    if (IsDigit(keyAscii)) return keyAscii;
    // Only one point is allowed: with "12.5" in the box, a second "." gives 0.
    if (keyAscii == '.') return text.contains(QLatin1Char('.')) ? 0 : keyAscii;
    if (keyAscii == '-' && allowNegative && caret == 0 && !text.contains(QLatin1Char('-')))
        return keyAscii;
    return 0;
}

int DecimalKeyFilter(int keyAscii, bool allowNegative) {
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    const QString text = box ? box->text() : QString();
    // With a selection, its start counts as the caret, since the typed key replaces the selected
    // text.
    const int caret =
        box ? (box->hasSelectedText() ? box->selectionStart() : box->cursorPosition()) : 0;
    return DecimalKeyFilter(keyAscii, text, caret, allowNegative);
}

void InstallKeyFilter(QLineEdit* box, KeyFilter filter) {
    if (box && filter) new KeyFilterObject(box, std::move(filter));
}
