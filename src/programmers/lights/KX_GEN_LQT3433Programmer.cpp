/*
 * Window for the LQT3433 wired light, built on the list programmer window with the wired light's
 * identity and layout. The constructor takes the first list, paints and places its own general
 * details, and wires the read, program, row test and clear buttons. Read and program go through
 * the base window's run wrappers and act on the first model. LoadDeviceControls hides the shared
 * controls a wired light has no use for and prepares the row text box.
 */
#include "programmers/lights/KX_GEN_LQT3433Programmer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "core/WindowHelpers.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"
#include "programmers/framework/jobs/OptionModel.h"
#include "programmers/framework/lists/ListWindowParts.h"
#include "programmers/framework/lists/OptionListView.h"
#include "programmers/framework/shell/NamedControl.h"
#include "programmers/lights/LightIndicatorTest.h"
#include "programmers/lights/WiredLightIO.h"
#include "programmers/lights/WiredLightTables.h"

using platform::PlaceTwips;

KX_GEN_LQT3433Programmer::KX_GEN_LQT3433Programmer(QWidget* mainWindow)
    : ListProgrammerWindow(WiredIdentity(), WiredLayout(), mainWindow) {
    // Takes the first list the layout produced, so the layout must yield at least one.
    lvwVisualIndicatorsOptions = lists.front();
    BuildOwnControls();
}

void KX_GEN_LQT3433Programmer::BuildOwnControls() {
    QWidget* general = findChild<QWidget*>(QStringLiteral("pbxDummy_0"));
    QWidget* programmable = findChild<QWidget*>(QStringLiteral("pbxDummy_1"));
    PaintLikeDetails({general, programmable});
    const GeneralDetailsLabels labels = PlaceGeneralDetails(
        this, general,
        {QRect(150, 145, 750, 255), QRect(1850, 145, 1250, 255), QRect(950, 100, 700, 300),
         QRect(3150, 100, 850, 300), QRect(4150, 165, 1935, 240), QRect(6050, 100, 350, 300),
         QRect(6750, 100, 1100, 300)});
    lblVersion = labels.version;
    lblSerialNumber = labels.serialNumber;

    RowEditor* editor = editors.front();
    connect(cmdRead, &QPushButton::clicked, this, &KX_GEN_LQT3433Programmer::ReadCommand);
    connect(cmdProgram, &QPushButton::clicked, this, &KX_GEN_LQT3433Programmer::ProgramCommand);
    connect(editor->rowButton, &QPushButton::clicked, this,
            &KX_GEN_LQT3433Programmer::TestVisualIndicators);
    // Clear also disables the four level combos (not the text box).
    connect(editor->clear, &QPushButton::clicked, this, [editor] {
        for (QComboBox* level : editor->colourLevels) level->setEnabled(false);
    });
}

void KX_GEN_LQT3433Programmer::LoadDeviceControls() {
    // A wired light has no alignment, test tone or transmitter test.
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdTx1Test, cmdTest, cmbAlertNumber, cmdSupervisionTest})
        w->hide();
    RowEditor* editor = editors.front();
    // The row text box takes five characters and starts as "00000".
    editor->text->setMaxLength(5);
    editor->text->setText(QStringLiteral("00000"));
}

void KX_GEN_LQT3433Programmer::ReadCommand() {
    ReadCommandWith([this] { return ReadDeviceSettings(); }, {0});
}

bool KX_GEN_LQT3433Programmer::ReadDeviceSettings() {
    return RunReading([this] { return ReadWiredLight(models.front(), txtSerialNumber->text()); },
                      {});
}

void KX_GEN_LQT3433Programmer::ProgramCommand() {
    // Programming goes ahead only when identification and the value check on list 0 both pass.
    // Focus is kept on the window while it runs.
    if (!IdentifyAndCheck()) return;
    if (!PassProgramChecks({ListValuesCheck({.list = 0})})) return;
    ProgramKeepingFocus([this] { ProgramDeviceSettings(); });
}

bool KX_GEN_LQT3433Programmer::ProgramDeviceSettings() {
    // The run writes to the first model, using this window as its view.
    return RunProgramming([this] { return ProgramWiredLight(models.front(), *this); });
}

void KX_GEN_LQT3433Programmer::TestVisualIndicators() {
    RunIndicatorTest([this] { return LightVisualTestWord(*models.front(), 1); });
}
