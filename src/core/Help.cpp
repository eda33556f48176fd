/*
 * Serves every help request: a test recorder, when set, takes the request and nothing is shown;
 * otherwise the help table is read, the asking window's topic is looked up and checked, and one
 * shared help window shows it. The PDF request prepares the printed help and hands it to the
 * desktop's viewer. Each failure ends in an exclamation message that names the context and window
 * where they are known.
 */
#include "core/Help.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "core/BusyPointer.h"
#include "core/HelpPages.h"
#include "core/HelpPdf.h"
#include "core/HelpWindow.h"
#include "core/ShowMessage.h"

namespace {

// A function-local static, so it exists before any test sets it; an empty function sends requests
// to the real help.
HelpRecorder& Recorder() {
    static HelpRecorder recorder;
    return recorder;
}

void ShowHelpProblem(const QString& text) {
    ShowMessage(text, msg::kOk, msg::kResultOk, msg::kExclamation);
}

QString Asking(int context, const QString& window) {
    return QStringLiteral("Help context: %1\r\nWindow: %2")
        .arg(context)
        .arg(window.isEmpty() ? QStringLiteral("(none)") : window);
}

const QString kFilesMissing = QStringLiteral(
    "The help files are missing from this copy of Orbek: the help table \"%1\" was not "
    "found.\r\nInstall Orbek again to get its help.");

// One help window for the whole program, kept (with its history) when closed.
// While a modal window is up (the login) the help window belongs to it, so
// the user can read the help and answer the modal window together.
HelpWindow* TheHelpWindow() {
    // QPointer clears itself once the window is deleted at quit, so a later call would make a new
    // window.
    static QPointer<HelpWindow> window;
    if (!window) {
        window = new HelpWindow();
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, &QObject::deleteLater);
    }
    QWidget* modal = QApplication::activeModalWidget();
    // Keeps the window from being made its own parent.
    if (modal == window) modal = nullptr;
    // Changing the parent hides a widget anyway; Qt::Window keeps it a top-level window, owned by
    // the modal window while one is up and parentless again after.
    if (window->parentWidget() != modal) {
        window->hide();
        window->setParent(modal, Qt::Window);
    }
    return window;
}

}  // namespace

void SetHelpRecorderForTests(HelpRecorder recorder) { Recorder() = std::move(recorder); }

void OpenHelpFile(int helpContext, const QWidget* asker) {
    // The asker's top-level window supplies the name; no asker gives an empty name.
    const QString window = asker ? asker->window()->objectName() : QString();
    if (Recorder()) {
        Recorder()(HelpRequest{helpContext, window, false});
        return;
    }
    const std::optional<HelpTable> table = ReadHelpTable();
    if (!table) {
        ShowHelpProblem(kFilesMissing.arg(kHelpTableFile));
        return;
    }
    const HelpTopic* topic = FindHelpTopic(*table, helpContext, window);
    if (!topic) {
        ShowHelpProblem(
            QStringLiteral("There is no help topic for this window.\r\n\r\n") +
            Asking(helpContext, window) +
            QStringLiteral("\r\n\r\nHelp, \"Help Topics (Windows 7/8)\" lists the topics there are."));
        return;
    }
    // The page is loaded and its anchor checked before the window opens, so a broken topic gives a
    // message instead of a blank page.
    const QString problem = HelpTopicProblem(*topic, *table);
    if (!problem.isEmpty()) {
        ShowHelpProblem(problem + QStringLiteral("\r\n\r\n") + Asking(helpContext, window));
        return;
    }
    TheHelpWindow()->ShowTopic(*table, topic->Target());
}

void OpenHelpContents() { OpenHelpFile(0, nullptr); }

void OpenHelpPdf() {
    if (Recorder()) {
        Recorder()(HelpRequest{0, QString(), true});
        return;
    }
    QString error;
    // The write can take a while: PreparedHelpPdf returns the file at once when its stamped digest
    // matches the help, and otherwise prints the whole book again.
    ShowBusyPointer();
    const std::optional<QString> path = PreparedHelpPdf(&error);
    ShowDefaultPointer();
    if (!path) {
        ShowHelpProblem(QStringLiteral("The help could not be written to \"%1\".\r\n%2")
                            .arg(HelpPdfPath(), error));
        return;
    }
    // openUrl reports false when the desktop has no handler for the file.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(*path)))
        ShowHelpProblem(QStringLiteral("No program on this computer opens PDF files.\r\nThe help "
                                       "is in \"%1\"; open it with a PDF viewer, or use Help, "
                                       "\"Help Topics (Windows 7/8)\".")
                            .arg(*path));
}
