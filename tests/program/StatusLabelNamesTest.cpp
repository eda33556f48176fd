// Every window the factory registers: its status label tells a screen reader
// the caption it shows, after each change, whichever routine of the window
// changed it (a programming run, a table or alert transfer, the label
// itself), and also after a routine that changed it before.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <functional>

#include "WindowWalk.h"
#include "programmers/customalerts/AlertTransfer.h"
#include "programmers/framework/jobs/ProgramView.h"
#include "serial/SlotTransfer.h"
#include "support/ProgramFolderTest.h"

namespace {

class StatusLabelNamesTest : public ProgramFolderTest {};

// A way the window changes its status caption; false when the window has no
// such routine.
struct StatusRoute {
    const char* route;
    std::function<bool(QWidget* window, const QString& caption)> show;
};

QList<QLabel*> StatusLabels(QWidget* window) {
    return window->findChildren<QLabel*>(QStringLiteral("lblInfo"));
}

// A route through one of the window's views, for the windows that are one.
template <class View>
std::function<bool(QWidget*, const QString&)> Through(void (*show)(View&, const QString&)) {
    return [show](QWidget* window, const QString& caption) {
        auto* view = dynamic_cast<View*>(window);
        if (view) show(*view, caption);
        return view != nullptr;
    };
}

const StatusRoute kRoutes[] = {
    {"the label's own text",
     [](QWidget* window, const QString& caption) {
         for (QLabel* label : StatusLabels(window)) label->setText(caption);
         return true;
     }},
    {"a programming run's caption", Through<ProgramView>([](ProgramView& v, const QString& c) {
         v.SetCaption(c);
         v.ShowCaption();
     })},
    {"a table transfer's start (status emptied)",
     Through<TransferView>([](TransferView& v, const QString&) { v.BeginProgress(200); })},
    {"a table transfer's progress",
     Through<TransferView>([](TransferView& v, const QString& c) { v.SetProgress(76, c); })},
    {"a table transfer's end",
     Through<TransferView>([](TransferView& v, const QString& c) { v.EndProgress(c); })},
    {"an alert transfer's start (status emptied)",
     Through<AlertTransferView>(
         [](AlertTransferView& v, const QString&) { v.BeginTransferProgress(3); })},
    {"an alert transfer's status",
     Through<AlertTransferView>(
         [](AlertTransferView& v, const QString& c) { v.ShowTransferStatus(c); })},
};

const QString kCaptions[] = {
    QStringLiteral("Downloading Subscribers...76/200"),
    QString(),
    QStringLiteral("Done !"),
    QStringLiteral("Reading Device... - Failed."),
};

QString HeardName(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

// Each status label whose name on the accessibility bus is not the caption
// it shows.
QStringList NamesNotFollowing(QWidget* window) {
    QStringList wrong;
    for (QLabel* label : StatusLabels(window))
        if (HeardName(label) != label->text())
            wrong << QStringLiteral("\"%1\" shown, \"%2\" heard")
                         .arg(label->text(), HeardName(label));
    return wrong;
}

TEST_F(StatusLabelNamesTest, StatusLabelsTellEachCaptionTheyShow) {
    int windows = 0;
    int routed = 0;
    ForEveryWindowPage([&](QWidget* window, const std::string& where) {
        if (StatusLabels(window).isEmpty()) return;
        ++windows;
        for (const StatusRoute& route : kRoutes) {
            for (const QString& caption : kCaptions) {
                SCOPED_TRACE(where + ", " + route.route + " \"" + caption.toStdString() + '"');
                if (!route.show(window, caption)) break;
                routed += &route != &kRoutes[0];
                EXPECT_EQ(NamesNotFollowing(window).join(QStringLiteral("; ")).toStdString(), "");
                // A later change of the label alone is heard too.
                kRoutes[0].show(window, QStringLiteral("Uploading...1/3"));
                EXPECT_EQ(NamesNotFollowing(window).join(QStringLiteral("; ")).toStdString(), "");
            }
        }
    });
    EXPECT_GT(windows, 20);
    // The programmer windows, the table windows and the alerts window have
    // routines of their own.
    EXPECT_GT(routed, 40);
}

}  // namespace
