/*
 * Places the controls that list programmer windows share into their panels, with every position in
 * twips. PutControl is the common step: it moves a control the window already owns into a holder,
 * places it and shows it, and passes over a null control. PlacePanels paints the frame panels and
 * then adds three button holders, whose numbers continue after the frame panels.
 * PlaceGeneralDetails, PlaceTestLine and PlaceWirelessButtons each lay out one line of a given
 * panel. Apart from the window's existing controls, they create only labels, a separator and the
 * Channel Assignment button.
 */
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
    // Changing a widget's parent leaves it hidden in Qt, even if it was visible before, so show()
    // must follow setParent.
    control->show();
}

QWidget* AddButtonPanel(QWidget* frame, int index, const QRect& place) {
    // The index makes each panel's name unique, so index 3 gives "pbxDummy_3".
    auto* panel = NamedControl(new QWidget(frame), QStringLiteral("pbxDummy_%1").arg(index),
                               QStringLiteral("Buttons"));
    PlaceTwips(panel, place.x(), place.y(), place.width(), place.height());
    return panel;
}

std::vector<QWidget*> PlacePanels(ListProgrammerWindow* w, const BoxButtonPlaces& places) {
    std::vector<QWidget*> panels = w->FramePanels();
    w->PaintLikeDetails(panels);
    // The holders are numbered from the count of frame panels. With two frame panels they become
    // pbxDummy_2, pbxDummy_3 and pbxDummy_4.
    const int first = static_cast<int>(panels.size());
    const struct {
        QWidget* frame;
        QRect place;
        QPushButton* button;
        QRect buttonPlace;
        bool inConfiguration;
    } holders[] = {
        {w->fraDeviceConfiguration, places.supervision, w->cmdSupervisionTest, places.button, true},
        {w->fraDeviceConfiguration, places.clearAll, w->cmdClearDeviceConfiguration, places.button,
         true},
        {w->fraDeviceOptions, places.clearSelected, w->cmdClearDeviceOptions, places.selectedButton,
         false}};
    for (const auto& h : holders) {
        // &h - holders is the holder's position in the array (0, 1 or 2), which is added to first.
        QWidget* holder = AddButtonPanel(h.frame, first + static_cast<int>(&h - holders), h.place);
        PutControl(h.button, holder, h.buttonPlace);
        // Auto-fill is needed for the palette's background to be drawn. These holders are added
        // after PaintLikeDetails ran, so they are painted here.
        holder->setAutoFillBackground(true);
        // The two configuration holders take the configuration frame's palette only when
        // frameColour is set. The options holder always takes the details panel's palette.
        holder->setPalette(h.inConfiguration && places.frameColour
                               ? w->fraDeviceConfiguration->palette()
                               : w->pbxDetails->palette());
        // Appending keeps the order the header promises: the frame panels, then Supervision Test,
        // Clear All and Clear Selected.
        panels.push_back(holder);
    }
    return panels;
}

GeneralDetailsLabels PlaceGeneralDetails(ListProgrammerWindow* w, QWidget* panel,
                                         const GeneralDetailsPlaces& places) {
    // Each label is created in the panel, named, and placed at its rectangle. It uses one caption
    // for both its text and NamedControl's caption.
    auto label = [panel](const char* name, const char* caption, const QRect& r) {
        auto* l = NamedControl(new QLabel(QString::fromLatin1(caption), panel),
                               QString::fromLatin1(name), QString::fromLatin1(caption));
        PlaceTwips(l, r.x(), r.y(), r.width(), r.height());
        return l;
    };
    GeneralDetailsLabels labels{};
    labels.version = label("lblVersion", "Version:", places.versionLabel);
    labels.serialNumber = label("lblSerialNumber", "Serial Number:", places.serialLabel);
    PutControl(w->txtVersion, panel, places.version);
    PutControl(w->txtSerialNumber, panel, places.serial);
    PutControl(w->chkSNAutoIncrement, panel, places.autoIncrement);
    PutControl(w->txtSNIncrement, panel, places.increment);
    PutControl(w->cmdReset, panel, places.reset);
    w->txtVersion->setStyleSheet(QStringLiteral("background-color: rgb(224, 224, 224);"));
    return labels;
}

// Every place is relative to top. The combo (top+120, 315 high) and the buttons (top+105, 345
// high) share a centre at top+277.5, so they line up.
QFrame* PlaceTestLine(ListProgrammerWindow* w, QWidget* panel, int top) {
    auto* separator = NamedControl(new QFrame(panel), "fraSeparator", "Separator");
    separator->setFrameShape(QFrame::HLine);
    // The separator runs from 150 to 8350 twips and is 30 twips high.
    PlaceTwips(separator, 150, top, 8200, 30);
    PutControl(w->cmbAlertNumber, panel, QRect(150, top + 120, 3250, 315));
    PutControl(w->cmdTest, panel, QRect(3550, top + 105, 1300, 345));
    PutControl(w->cmdAdvanced, panel, QRect(5950, top + 105, 2400, 345));
    return separator;
}

// The boxes sit at top, and the 345-high buttons start 30 above it. The button centre
// (top-30+172.5) then matches the 285-high box centre (top+142.5). The up-down control starts at
// 1775, where the 525-wide text box ends.
void PlaceWirelessButtons(ListProgrammerWindow* w, QWidget* panel, int top) {
    PutControl(w->lblFrequencyAlignment, panel, QRect(150, top + 40, 1100, 255));
    PutControl(w->txtFrequencyAlignment, panel, QRect(1250, top, 525, 285));
    PutControl(w->updFrequencyAlignment, panel, QRect(1775, top, 300, 285));
    PutControl(w->cmdFrequencyAlignment, panel, QRect(2150, top - 30, 900, 345));
    PutControl(w->cmdTx1Test, panel, QRect(3100, top - 30, 1000, 345));
    // This is the only control the function creates, and it is stored in the window so the window
    // can reach it later.
    w->cmdChannelFrequencyAssignment =
        NamedControl(new QPushButton(QStringLiteral("Channel Assignment"), panel),
                     "cmdChannelFrequencyAssignment", "Channel Assignment");
    PlaceTwips(w->cmdChannelFrequencyAssignment, 4150, top - 30, 1850, 345);
    // With autoDefault off, the button does not become the default button when it gets the focus.
    w->cmdChannelFrequencyAssignment->setAutoDefault(false);
    QObject::connect(w->cmdChannelFrequencyAssignment, &QPushButton::clicked, w,
                     &ListProgrammerWindow::OpenChannelAssignment);
}
