#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "MessagesFixture.h"
#include "support/UnnamedControls.h"

// Every page of the messages window, for each model that opens it, offers
// only controls with an accessible name (tool-bar buttons included).
TEST_F(MessagesTest, EveryVisibleControlOfEveryPageHasAnAccessibleName) {
    for (const char* model : {"KR6285", "KR6155", "KR6235", "KR8285"}) {
        SCOPED_TRACE(model);
        KX_PPM_MainMessages* w = Open(QString::fromLatin1(model));
        for (int page = 0; page < w->tabMessages->count(); ++page) {
            if (!w->tabMessages->isTabVisible(page)) continue;
            w->tabMessages->setCurrentIndex(page);
            EXPECT_EQ(UnnamedControls(w), QStringList()) << "page " << page;
        }
        delete w;
        window = nullptr;
    }
}

// The walk itself: a box without a name is reported, a captioned button, a
// named box and a hidden box are not.
TEST(UnnamedControlsTest, ReportsOnlyVisibleControlsWithoutAName) {
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* bare = new QLineEdit(&form);
    bare->setObjectName(QStringLiteral("txtBare"));
    auto* named = new QLineEdit(&form);
    named->setAccessibleName(QStringLiteral("Code"));
    auto* hidden = new QLineEdit(&form);
    hidden->hide();
    layout->addWidget(bare);
    layout->addWidget(named);
    layout->addWidget(hidden);
    layout->addWidget(new QPushButton(QStringLiteral("&Copy"), &form));
    layout->addWidget(new QLabel(QStringLiteral("through"), &form));
    EXPECT_EQ(UnnamedControls(&form), QStringList{QStringLiteral("txtBare (QLineEdit)")});
}
