#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The error log "Orbek.log" in the program folder. Each call appends one
// entry; every line is one item in double quotes ended by CR LF:
//   "*** Start: <date and time> ***"
//   "Open forms: "            (with the window list)
//   "<window name>"           one line per open window
//   "Active control: <value>" when a control has the focus
//   "<message>"
//   "<CR LF>"                 which gives two lines holding one quote each
// Errors while writing end the routine silently.
void WriteErrorLog(const QString& message, bool includeForms);

// Logs an unexpected run-time error with the open windows and the active
// control: "Err #:" + number + " - " + description.
void LogRunTimeError(int number, const QString& description);

// The parts of an entry, for the log and its tests.
QString ErrorLogFile();
QStringList OpenFormNames();
// The value of a control as the log shows it ("****" for a password box).
QString ControlValueForLog(const QWidget* control);
QByteArray ErrorLogEntry(const QString& stamp, const QString& message, bool includeForms,
                         const QStringList& forms, const QString* activeValue);
