/*
 * Builds each error-log entry from quoted CP-1252 lines ending in CR LF and appends it to
 * Orbek.log in the program folder. When asked, WriteErrorLog gathers the names of the program's
 * top-level windows and the value of the focused control. It stamps the entry with the system
 * locale's short date and a time with seconds, then writes the whole entry in one append. If the
 * file cannot be opened, the entry is dropped without a message.
 */
#include "core/ErrorLog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMetaProperty>
#include <QWidget>

#include "platform/Cp1252.h"
#include "platform/ProgramFolder.h"

namespace {

const QString kMask = QStringLiteral("****");

// The quotes are added before the conversion, so a text holding CR LF stays one quoted item spread
// over several lines.
QByteArray Item(const QString& text) {
    return platform::ToCp1252(QLatin1Char('"') + text + QLatin1Char('"')) + "\r\n";
}

// The locale's general date and time: the short date and the time of day
// with seconds.
QString GeneralDateTime(const QDateTime& now) {
    const QLocale locale = QLocale::system();
    QString timeFormat = locale.timeFormat(QLocale::ShortFormat);
    // When the short format has no seconds, ":ss" is put after each "mm", e.g. "HH:mm" becomes
    // "HH:mm:ss".
    if (!timeFormat.contains(QLatin1String("ss")))
        timeFormat.replace(QLatin1String("mm"), QLatin1String("mm:ss"));
    return locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(now.time(), timeFormat);
}

// Every loaded window counts, shown or hidden (the main window in the tray
// too); pop-ups, tool tips and splash screens are not windows of the program.
bool IsLoggedWindow(const QWidget* w) {
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen &&
           type != Qt::Desktop;
}

// Check boxes are logged as 0 unchecked, 1 checked, 2 grayed.
QString CheckValue(Qt::CheckState state) {
    switch (state) {
        case Qt::Unchecked:
            return QStringLiteral("0");
        case Qt::Checked:
            return QStringLiteral("1");
        case Qt::PartiallyChecked:
            return QStringLiteral("2");
    }
    // Reached only for a state outside the three enumerators.
    return QStringLiteral("0");
}

}  // namespace

QString ErrorLogFile() { return platform::ProgramFolder() + QStringLiteral("/Orbek.log"); }

QStringList OpenFormNames() {
    QStringList names;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        if (!IsLoggedWindow(w)) continue;
        names << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                            : w->objectName());
    }
    return names;
}

QString ControlValueForLog(const QWidget* control) {
    if (!control) return QString();
    // A password never reaches the log.
    if (auto* box = qobject_cast<const QLineEdit*>(control)) {
        // Any echo mode other than Normal (Password, NoEcho, PasswordEchoOnEdit) masks the value.
        if (box->echoMode() != QLineEdit::Normal) return kMask;
        return box->text();
    }
    if (auto* combo = qobject_cast<const QComboBox*>(control)) {
        if (combo->isEditable() && combo->lineEdit() &&
            combo->lineEdit()->echoMode() != QLineEdit::Normal)
            return kMask;
        return combo->currentText();
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(control)) {
        // A button that cannot be checked has no value and is logged as False. A check box gives
        // its tri-state number, and any other checkable button gives True or False.
        if (!button->isCheckable()) return QStringLiteral("False");
        if (auto* box = qobject_cast<const QCheckBox*>(control))
            return CheckValue(box->checkState());
        return button->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
    }
    // Other widgets fall back to their USER property, such as a spin box's value, converted to
    // text; a widget without one gives an empty value.
    const QMetaProperty user = control->metaObject()->userProperty();
    return user.isValid() ? user.read(control).toString() : QString();
}

QByteArray ErrorLogEntry(const QString& stamp, const QString& message, bool includeForms,
                         const QStringList& forms, const QString* activeValue) {
    QByteArray entry = Item(QStringLiteral("*** Start: ") + stamp + QStringLiteral(" ***"));
    if (includeForms) {
        entry += Item(QStringLiteral("Open forms: "));
        for (const QString& form : forms) entry += Item(form);
        // The active-control line is written only when a control had the focus; a null ActiveValue
        // leaves it out.
        if (activeValue) entry += Item(QStringLiteral("Active control: ") + *activeValue);
    }
    entry += Item(message);
    entry += Item(QStringLiteral("\r\n"));
    return entry;
}

void WriteErrorLog(const QString& message, bool includeForms) {
    QStringList forms;
    QString value;
    const QString* active = nullptr;
    if (includeForms) {
        forms = OpenFormNames();
        if (const QWidget* focus = QApplication::focusWidget()) {
            value = ControlValueForLog(focus);
            // Active points at the local copy, which lives until after the write below.
            active = &value;
        }
    }
    QFile log(ErrorLogFile());
    // Append mode keeps the earlier entries.
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    log.write(ErrorLogEntry(GeneralDateTime(QDateTime::currentDateTime()), message, includeForms,
                            forms, active));
    log.close();
}

void LogRunTimeError(int number, const QString& description) {
    WriteErrorLog(
        QStringLiteral("Err #:") + QString::number(number) + QStringLiteral(" - ") + description,
        true);
}
