// A list window without an advanced view whose exchanges hold the whole
// window: no Advanced button, one size, a service view of the serial number
// controls and Reset only, and the indicator test run with the window
// disabled. Declared here on one small list.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ProgrammerFixture.h"
#include "platform/Twips.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/lists/ListProgrammerWindow.h"
#include "programmers/framework/shell/AlignmentUpDown.h"
#include "serial/KX_SerialComm.h"
#include "serial/clsSerialCommAPI.h"
#include "shell/Startup.h"

namespace {

ProgrammerIdentity PlainIdentityMade(bool plain) {
    ProgrammerIdentity id{
        "KX_TEST_PlainListProgrammer", "Plain List",        1, 8595, plain ? 8595 : 15050, 6500,
        {{"LQT3385", 1.00}},           FormWindowToolbar(), {}};
    id.advancedView = !plain;
    id.exchangesHoldWindow = plain;
    id.commandButtons = {};
    id.status = {5850, 210, 105, 5100, 5295, 3000, 5300};
    return id;
}

const ProgrammerIdentity& PlainListIdentity(bool plain) {
    static const ProgrammerIdentity without = PlainIdentityMade(true);
    static const ProgrammerIdentity with = PlainIdentityMade(false);
    return plain ? without : with;
}

const OptionListDecl kPlainList{"lvwPlainOptions",
                                ValueColumns(3.5, 5.5, 1),
                                {TextRow(1, "Name 1", 1750, 0), TextRow(2, "Name 2", 1750, 0)}};

const ListWindowLayout& PlainListLayout() {
    static const ListWindowLayout layout{
        {{"fraProgrammableOptions", "Programmable Options", QRect(200, 950, 8100, 4350),
          "pbxDummy_0"}},
        {},
        {},
        {{&kPlainList,
          "pbxDummy_0",
          {"lblPlainValue", "cmbPlainValue", "txtPlainValue", nullptr, "cmdApplyPlain",
           "cmdClearPlain"},
          EditorLine(QRect(135, 100, 7695, 3150), 3300, 135, 1300, 1250, 600,
                     QRect(5050, 3300, 1250, 300), QRect(6350, 3300, 1500, 300))}}};
    return layout;
}

class PlainListWindow : public ListProgrammerWindow {
  public:
    PlainListWindow(QWidget* main, bool plain)
        : ListProgrammerWindow(PlainListIdentity(plain), PlainListLayout(), main) {}

  protected:
    bool IdentifiesAtLoad() const override { return false; }
};

}  // namespace

class PlainListWindowTest : public ProgrammerTest {
  protected:
    void Open(bool plain) {
        form = StartProgram(lock);
        ASSERT_NE(form, nullptr);
        plainWindow = new PlainListWindow(form, plain);
        plainWindow->show();
        ASSERT_TRUE(WaitFor([this] { return plainWindow->Loaded(); }));
    }
    void TearDown() override {
        if (plainWindow) plainWindow->close();
        plainWindow = nullptr;
        ProgrammerTest::TearDown();
    }

    // Runs the indicator test on a window against an accepted device and
    // tells whether the window was enabled when the test word was asked for
    // (after the identification); the window is free again afterwards.
    bool WindowEnabledAsTheTestWordIsAsked(bool plain) {
        AddPaController("LQT3385", "4.00");
        Configure(1);
        Open(plain);
        bool asked = false;
        bool enabled = false;
        plainWindow->RunIndicatorTest([&] {
            asked = true;
            enabled = plainWindow->isEnabled();
            return QString();  // nothing is sent
        });
        EXPECT_TRUE(asked);
        EXPECT_TRUE(plainWindow->isEnabled());
        EXPECT_FALSE(plainWindow->Busy());
        EXPECT_FALSE(gCommPort->PortOpen());
        return enabled;
    }

    PlainListWindow* plainWindow = nullptr;
};

TEST_F(PlainListWindowTest, HasNoAdvancedButtonOneSizeAndOnlyTheSerialControlsAndReset) {
    Configure(0);
    Open(true);
    EXPECT_EQ(plainWindow->cmdAdvanced, nullptr);
    EXPECT_EQ(plainWindow->findChild<QPushButton*>(QStringLiteral("cmdAdvanced")), nullptr);
    EXPECT_FALSE(plainWindow->mAdvancedShown);
    const QSize size = plainWindow->size();
    EXPECT_EQ(platform::OuterPixelsForClient(size).width(), platform::TwipsToPixels(8595));
    // The service view: serial number open, its increment and Reset shown.
    EXPECT_FALSE(plainWindow->txtSerialNumber->isReadOnly());
    EXPECT_EQ(plainWindow->focusWidget(), plainWindow->txtSerialNumber);
    for (QWidget* w : std::initializer_list<QWidget*>{
             plainWindow->chkSNAutoIncrement, plainWindow->txtSNIncrement, plainWindow->cmdReset})
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    // No other production control.
    for (QWidget* w : std::initializer_list<QWidget*>{
             plainWindow->lblFrequencyAlignment, plainWindow->txtFrequencyAlignment,
             plainWindow->updFrequencyAlignment, plainWindow->cmdFrequencyAlignment,
             plainWindow->cmdSupervisionTest, plainWindow->cmbAlertNumber, plainWindow->cmdTest,
             plainWindow->cmdTx1Test})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    // Asking for the advanced view changes nothing.
    plainWindow->ShowAdvancedSettings(true);
    EXPECT_FALSE(plainWindow->mAdvancedShown);
    EXPECT_EQ(plainWindow->size(), size);
}

TEST_F(PlainListWindowTest, TheIndicatorTestHoldsTheWholeWindowWhenTheIdentitySaysSo) {
    EXPECT_FALSE(WindowEnabledAsTheTestWordIsAsked(true));
}

TEST_F(PlainListWindowTest, TheIndicatorTestOfOtherWindowsLeavesTheWindowAlone) {
    EXPECT_TRUE(WindowEnabledAsTheTestWordIsAsked(false));
}
