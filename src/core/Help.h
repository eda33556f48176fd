#pragma once

// The program's help: every Help button and the Help menu open it. A window
// asks with its help context and itself; the help table picks the window's
// own topic (windows that share a context each have theirs), else the
// context's topic, and the help window shows it. What keeps a topic from
// showing (no topic for the context, a missing page or help table) is said
// in a message that names it.

#include <QString>
#include <functional>

class QWidget;

// Opens the help window at the topic of `helpContext` for the window
// `asker` belongs to (its object name is the window's name in the table).
// Context 0 without a window opens the contents.
void OpenHelpFile(int helpContext = 0, const QWidget* asker = nullptr);

// "Help Topics": the help window at the contents.
void OpenHelpContents();

// "Help Topics (PDF)": the help printed to "Orbek.pdf" in the program folder
// (made again only when the help changed), opened with the desktop's viewer.
void OpenHelpPdf();

// Test-only: a recorder takes each request instead of the help window or the
// PDF viewer. An empty recorder puts the real ones back.
struct HelpRequest {
    int context = 0;
    QString window;    // the asking window's name; empty for the Help menu
    bool pdf = false;  // "Help Topics (PDF)"
};
using HelpRecorder = std::function<void(const HelpRequest&)>;
void SetHelpRecorderForTests(HelpRecorder recorder);
