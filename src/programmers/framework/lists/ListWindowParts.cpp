#include "programmers/framework/lists/ListWindowParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/Twips.h"
#include "programmers/framework/lists/ListProgrammerWindow.h"
#include "programmers/framework/shell/AlignmentUpDown.h"
#include "programmers/framework/shell/NamedControl.h"

using platform::PlaceTwips;

void PutControl(QWidget* control, QWidget* holder, const QRect& place) {
    if (!control) return;  // a control the window does not have
    control->setParent(holder);
    PlaceTwips(control, place.x(), place.y(), place.width(), place.height());
    control->show();
}

QWidget* AddButtonPanel(QWidget* frame, int index, const QRect& place) {
    auto* panel = NamedControl(new QWidget(frame), QStringLiteral("pbxDummy_%1").arg(index),
                               QStringLiteral("Buttons"));
    PlaceTwips(panel, place.x(), place.y(), place.width(), place.height());
    return panel;
}

GeneralDetailsLabels PlaceGeneralDetails(ListProgrammerWindow* w, QWidget* panel) {
    GeneralDetailsLabels labels{};
    labels.version =
        NamedControl(new QLabel(QStringLiteral("Version:"), panel), "lblVersion", "Version:");
    PlaceTwips(labels.version, 100, 50, 700, 255);
    labels.serialNumber = NamedControl(new QLabel(QStringLiteral("Serial Number:"), panel),
                                       "lblSerialNumber", "Serial Number:");
    PlaceTwips(labels.serialNumber, 1750, 50, 1300, 255);
    PutControl(w->txtVersion, panel, QRect(800, 20, 800, 285));
    PutControl(w->txtSerialNumber, panel, QRect(3050, 20, 1100, 285));
    PutControl(w->chkSNAutoIncrement, panel, QRect(4300, 35, 2000, 255));
    PutControl(w->txtSNIncrement, panel, QRect(6300, 20, 400, 285));
    PutControl(w->cmdReset, panel, QRect(6900, 0, 1100, 345));
    w->txtVersion->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
    return labels;
}

QFrame* PlaceTestLine(ListProgrammerWindow* w, QWidget* panel, int top) {
    auto* separator = NamedControl(new QFrame(panel), "fraSeparator", "Separator");
    separator->setFrameShape(QFrame::HLine);
    PlaceTwips(separator, 150, top, 8200, 30);
    PutControl(w->cmbAlertNumber, panel, QRect(150, top + 120, 3250, 315));
    PutControl(w->cmdTest, panel, QRect(3550, top + 105, 1300, 345));
    PutControl(w->cmdAdvanced, panel, QRect(5950, top + 105, 2400, 345));
    return separator;
}

void PlaceWirelessButtons(ListProgrammerWindow* w, QWidget* panel, int top) {
    PutControl(w->lblFrequencyAlignment, panel, QRect(150, top + 40, 1100, 255));
    PutControl(w->txtFrequencyAlignment, panel, QRect(1250, top, 525, 285));
    PutControl(w->updFrequencyAlignment, panel, QRect(1775, top, 300, 285));
    PutControl(w->cmdFrequencyAlignment, panel, QRect(2150, top - 30, 900, 345));
    PutControl(w->cmdTx1Test, panel, QRect(3100, top - 30, 1000, 345));
    w->cmdChannelFrequencyAssignment =
        NamedControl(new QPushButton(QStringLiteral("Channel Assignment"), panel),
                     "cmdChannelFrequencyAssignment", "Channel Assignment");
    PlaceTwips(w->cmdChannelFrequencyAssignment, 4150, top - 30, 1850, 345);
    w->cmdChannelFrequencyAssignment->setAutoDefault(false);
    QObject::connect(w->cmdChannelFrequencyAssignment, &QPushButton::clicked, w,
                     &ListProgrammerWindow::OpenChannelAssignment);
}
