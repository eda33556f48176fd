#include <QPushButton>
#include <QTabWidget>

#include "EditorWindowFixture.h"
#include "support/UnnamedControls.h"
#include "platform/PumpEvents.h"

// Each message editor and the scheduled-page editor, opened by Edit on its
// page for every model that shows the page, offers only named controls.
TEST_F(EditorWindowTest, EveryVisibleControlOfEveryEditorHasAnAccessibleName) {
    const struct {
        const char* model;
        std::vector<int> pages;
    } cases[] = {{"KR6285", {0, 1, 2, 3, 4, 5}},
                 {"KR8285", {0}},
                 {"KR6235", {0, 4}},
                 {"KR6155", {1, 3, 4, 5}}};
    for (const auto& c : cases) {
        Open(QString::fromLatin1(c.model));
        for (int page : c.pages) {
            SCOPED_TRACE(std::string(c.model) + " page " + std::to_string(page));
            ShowSlots(page, {QStringLiteral("001"), QStringLiteral("002")}, QStringLiteral("001"));
            KX_SettingsEditorWindow* editor = Edit();
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(UnnamedControls(editor), QStringList());
            editor->cmdCancel->click();
            platform::PumpPendingEvents();
            EXPECT_TRUE(window->isEnabled());
        }
        delete window;
        window = nullptr;
    }
}
