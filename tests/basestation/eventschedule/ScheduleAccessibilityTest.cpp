#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "basestation/eventschedule/EventScheduleWindows.h"
#include "basestation/eventschedule/ScheduleEditors.h"
#include "basestation/eventschedule/ScheduleWindowFixture.h"
#include "support/UnnamedControls.h"

// The events schedule window and its two template editors offer only
// controls with an accessible name (tool-bar buttons included).
TEST_F(ScheduleWindowTest, EveryVisibleControlHasAnAccessibleName) {
    RegisterEventScheduleWindows();
    KX_GEN_EventsSchedule& w = Open();
    w.show();
    EXPECT_EQ(UnnamedControls(&w), QStringList());

    w.lvwScheduleTemplates->setCurrentItem(w.lvwScheduleTemplates->topLevelItem(0));
    w.OnTemplateClick();
    w.lvwScheduleTemplateEvents->setCurrentItem(w.lvwScheduleTemplateEvents->topLevelItem(0));
    int editors = 0;
    for (bool eventEditor : {true, false}) {
        if (eventEditor)
            w.OnEditEvent();
        else
            w.OnEditTemplate();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!qobject_cast<KX_GEN_EventsScheduleEventAdd*>(top) &&
                !qobject_cast<KX_GEN_EventsScheduleTemplateAdd*>(top))
                continue;
            if (!top->isVisible()) continue;
            ++editors;
            EXPECT_EQ(UnnamedControls(top), QStringList()) << top->objectName().toStdString();
            top->close();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(editors, 2);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The tool bar's band is 390 twips high: every button, picture and caption,
// fits in it whole.
TEST_F(ScheduleWindowTest, ToolBarButtonsFitTheBand) {
    KX_GEN_EventsSchedule& w = Open();
    // The pictures come from the main window's image lists; any picture will do.
    QPixmap picture(32, 32);
    picture.fill(Qt::darkGreen);
    for (QAction* a : w.tlbMenu->actions()) a->setIcon(QIcon(picture));
    w.show();
    const auto buttons = w.tlbMenu->findChildren<QToolButton*>();
    int shown = 0;
    for (QToolButton* b : buttons) {
        if (!b->isVisibleTo(w.tlbMenu) || b->objectName().startsWith(QLatin1String("qt_")))
            continue;
        ++shown;
        EXPECT_LE(b->sizeHint().height(), w.tlbMenu->contentsRect().height())
            << b->text().toStdString();
        EXPECT_LE(b->geometry().bottom(), w.tlbMenu->contentsRect().bottom())
            << b->text().toStdString();
    }
    EXPECT_EQ(shown, 7);
}

// The longest clock text the device box shows fits it whole.
TEST_F(ScheduleWindowTest, LongestClockTextFitsItsBox) {
    KX_GEN_EventsSchedule& w = Open();
    w.show();
    const QString longest = QStringLiteral("Wednesday, 12/10/26 01:05:09 PM");
    w.txtDateTime->setText(longest);
    // The box's text area: its width less the frame and the text margins.
    const int room = w.txtDateTime->width() - 2 * 4;
    EXPECT_LE(w.txtDateTime->fontMetrics().horizontalAdvance(longest), room);
}

// The command buttons behind the panel, no Tab stop, still answer their
// access keys: Alt+C closes the window.
TEST_F(ScheduleWindowTest, CommandButtonsOutOfSightAnswerTheirAccessKeys) {
    KX_GEN_EventsSchedule& w = Open();
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.isVisible(); }));
}
