// Every window of the program, built as the program builds it: its size
// follows the one sizing rule (a designed size is the client area, a size
// set while the program runs is the outer size), and no control stands
// outside the window or the panel that holds it.

#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/KX_SYS_LoadingMessage.h"
#include "core/KX_SYS_Login.h"
#include "core/KX_SYS_Message.h"
#include "platform/Twips.h"
#include "program/ProgramWindows.h"
#include "serial/KX_GEN_CoverPage.h"
#include "shell/KX_GEN_SelectDevice.h"
#include "shell/KX_MainForm.h"
#include "shell/TaskWindowFactory.h"
#include "support/ProgramFolderTest.h"
#include "support/WindowGeometry.h"

namespace {

using platform::TwipsToPixels;

class WindowGeometryTest : public ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        RegisterProgramWindows();
    }
};

// Controls kept outside on purpose, by window.
QStringList AllowedOutside(const QString& window) {
    // The details panel scrolls when the window is shortened to the screen.
    if (window == QLatin1String("KX_GEN_EventsSchedule")) return {QStringLiteral("pbxDetails")};
    // The advanced frames wait right of the narrow view; the option boxes'
    // inner panel scrolls inside its outer panel.
    if (window == QLatin1String("KX_GEN_LQT33xxProgrammer") ||
        window == QLatin1String("KX_GEN_LQT3435Programmer") ||
        window == QLatin1String("KX_GEN_LQT3485Programmer"))
        return {QStringLiteral("fraWirelessSettingsOptions"),
                QStringLiteral("fraDeviceConfiguration"), QStringLiteral("fraDeviceOptions"),
                QStringLiteral("pbxDeviceOptionsSec")};
    if (window == QLatin1String("KX_GEN_SpeakerProgrammer"))
        return {QStringLiteral("fraDeviceConfiguration"),
                QStringLiteral("fraDeviceOptions"),
                QStringLiteral("pbxDeviceOptionsSec"),
                QStringLiteral("fraTransceiversCommonSettings"),
                QStringLiteral("fraPrimaryTransceiverSettings"),
                QStringLiteral("fraSecondaryTransceiverSettings"),
                QStringLiteral("fraAlphanumericDisplay")};
    if (window == QLatin1String("KX_GEN_LQT6655"))
        return {QStringLiteral("fraInformation"), QStringLiteral("fraWirelessSettingsOptions")};
    if (window == QLatin1String("KX_GEN_LQT36xxProgrammer"))
        return {QStringLiteral("fraDeviceConfiguration"), QStringLiteral("fraDevicePreferences"),
                QStringLiteral("fraWirelessSettingsOptions"), QStringLiteral("fraFMRadioOptions"),
                QStringLiteral("pbxDeviceOptionsSec")};
    if (window == QLatin1String("KX_GEN_LQT30xxProgrammer") ||
        window == QLatin1String("KX_GEN_LQT80xxProgrammer"))
        return {QStringLiteral("fraDeviceConfiguration"), QStringLiteral("fraDevicePreferences"),
                QStringLiteral("fraWirelessSettingsOptions"), QStringLiteral("fraFMRadioOptions")};
    if (window == QLatin1String("KX_GEN_DMX588Programmer"))
        return {QStringLiteral("fraDevicePreferences"),
                QStringLiteral("fraWirelessSettingsOptions")};
    return {};
}

TEST_F(WindowGeometryTest, NoControlOfAnyWindowIsCutOff) {
    const QStringList names = RegisteredTaskWindows();
    ASSERT_FALSE(names.isEmpty());
    QWidget owner;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QPointer<QWidget> window = CreateTaskWindow(name, TaskWindowContext{&owner, &owner});
        ASSERT_TRUE(window);
        window->show();
        const QStringList cut = ControlsCutOff(window, AllowedOutside(name));
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("; ")).toStdString();
        delete window.data();
    }
}

// A window's size as its layout gives it, in twips.
struct DesignedSize {
    const char* window;
    int width;
    int height;
    bool outer;  // a size set while the program runs: frame included
    // The client height in pixels when the window's controls need more
    // than its designed height (0: they fit).
    int grownClientHeight = 0;
};

QSize ExpectedOuterPixels(const DesignedSize& d) {
    QSize client = d.outer ? platform::ClientPixelsForOuterTwips(d.width, d.height)
                           : QSize(TwipsToPixels(d.width), TwipsToPixels(d.height));
    if (d.grownClientHeight) client.setHeight(d.grownClientHeight);
    return platform::OuterPixelsForClient(client);
}

constexpr DesignedSize kTaskWindows[] = {
    {"KX_GEN_ChannelFrequencyAssignment", 5310, 4635, false},
    {"KX_GEN_Configure", 7110, 4680, false},
    {"KX_GEN_CustomAlertsProgrammer", 12255, 8580, false},
    {"KX_GEN_DeviceAdd", 6210, 4875, false},
    {"KX_GEN_EventAdd", 6210, 6585, false},
    {"KX_GEN_EventsScheduleEventAdd", 6210, 4185, false},
    {"KX_GEN_EventsScheduleTemplateAdd", 6210, 4185, false},
    // Opens in its narrow view; the program sets its width and height.
    {"KX_GEN_LQT33xxProgrammer", 8595, 11050, true},
    // The list and the value row under it need 4000 twips.
    {"KX_GEN_ScheduledPagingAdd", 6210, 3975, false, 267},
    {"KX_GEN_SecondaryFrequencies", 5310, 4320, false},
    {"KX_GEN_SerialDataMonitor", 7215, 10080, false},
    {"KX_GEN_SerialDataTerminal", 9210, 3075, false},
    {"KX_GEN_ToneManualActivation", 6210, 3585, false, 240},
    {"KX_GEN_ToneSchedule", 11910, 8565, false},
    {"KX_GEN_ToneScheduleAdd", 6210, 4185, false},
    // Its outer size; the tool bar, tab and lists are lower to fit.
    {"KX_PPM_MainMessages", 11910, 8565, true},
    {"KX_PPM_MainSystem", 13155, 9270, false},
    {"KX_PPM_MessagesAlarmAdd", 6210, 4185, false, 280},
    {"KX_PPM_MessagesFastkeyAdd", 6210, 3525, false},
    {"KX_PPM_MessagesFreetextAdd", 6210, 3525, false},
    {"KX_PPM_MessagesPABXAdd", 6210, 3525, false},
    {"KX_PPM_MessagesWirelessAdd", 6210, 3825, false},
    {"KX_SYS_About", 4905, 4830, false},
};

TEST_F(WindowGeometryTest, TaskWindowsHaveTheirDesignedSize) {
    QWidget owner;
    for (const DesignedSize& d : kTaskWindows) {
        SCOPED_TRACE(d.window);
        ASSERT_TRUE(RegisteredTaskWindows().contains(QLatin1String(d.window)));
        QPointer<QWidget> window =
            CreateTaskWindow(QLatin1String(d.window), TaskWindowContext{&owner, &owner});
        ASSERT_TRUE(window);
        EXPECT_EQ(DesignOuterPixels(window), ExpectedOuterPixels(d));
        EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed size";
        delete window.data();
    }
}

TEST_F(WindowGeometryTest, ShellWindowsHaveTheirDesignedSize) {
    // The main window: designed width, height set at load (outer).
    auto mainForm = std::make_unique<KX_MainForm>();
    EXPECT_EQ(DesignOuterPixels(mainForm.get()),
              ExpectedOuterPixels({"", 11505 + platform::kFrameWidthTwips, 1500, true}));
    EXPECT_TRUE(ControlsCutOff(mainForm.get()).isEmpty())
        << ControlsCutOff(mainForm.get()).join(QStringLiteral("; ")).toStdString();

    KX_SYS_Login login;
    EXPECT_EQ(DesignOuterPixels(&login), ExpectedOuterPixels({"", 3915, 1620, false}));
    EXPECT_TRUE(ControlsCutOff(&login).isEmpty());

    KX_GEN_SelectDevice select;
    EXPECT_EQ(DesignOuterPixels(&select), ExpectedOuterPixels({"", 5805, 3525, false}));
    EXPECT_TRUE(ControlsCutOff(&select).isEmpty());

    KX_GEN_CoverPage cover(nullptr, CoverPageSource{[] { return QStringList{}; }, nullptr});
    EXPECT_EQ(DesignOuterPixels(&cover), ExpectedOuterPixels({"", 5295, 2730, false}));
    EXPECT_TRUE(ControlsCutOff(&cover).isEmpty());

    // Designed client width; the outer height 2600 (4600 tall) is set when
    // a message is shown.
    for (bool tall : {false, true}) {
        KX_SYS_Message message;
        MessageRequest request;
        request.text = QStringLiteral("Text");
        request.tall = tall;
        message.Fill(request);
        EXPECT_EQ(
            DesignOuterPixels(&message),
            ExpectedOuterPixels({"", 5415 + platform::kFrameWidthTwips, tall ? 4600 : 2600, true}));
        EXPECT_TRUE(ControlsCutOff(&message).isEmpty())
            << ControlsCutOff(&message).join(QStringLiteral("; ")).toStdString();
    }

    KX_SYS_LoadingMessage* loading = KX_SYS_LoadingMessage::Instance();
    EXPECT_EQ(DesignOuterPixels(loading), ExpectedOuterPixels({"", 5910, 585, false}));
    KX_SYS_LoadingMessage::Unload();
}

}  // namespace
