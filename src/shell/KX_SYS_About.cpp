/*
 * Builds a fixed-size About dialog from three read-only text boxes, two separator lines and an Ok
 * button, each placed in twips. The boxes are filled from AboutTexts with CR LF turned into plain
 * line breaks. The window deletes itself when closed by Ok, Escape or the title bar, and its first
 * show puts the focus on Ok.
 */
#include "shell/KX_SYS_About.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/EscapeKey.h"
#include "core/WindowHelpers.h"
#include "platform/Twips.h"
#include "serial/DeviceConnection.h"
#include "shell/AboutTexts.h"

namespace {

// A locked, borderless, multi-line box in the window's background colour.
QPlainTextEdit* InfoBox(QWidget* parent, const char* name, const char* heard, bool scrolls) {
    // Read-only, with no focus and no wrapping, the box works as a multi-line label. Only the
    // compatible-devices box passes scrolls as true, so it alone gets a vertical scroll bar.
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(heard);
    box->setReadOnly(true);
    box->setFrameShape(QFrame::NoFrame);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setBackgroundRole(QPalette::Window);
    box->viewport()->setAutoFillBackground(false);
    box->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QFrame* SeparatorLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// The boxes hold CR LF line breaks; the window shows them as lines.
QString ForDisplay(const QString& text) {
    // Only CR LF pairs are replaced; a lone CR stays in the text.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

}  // namespace

KX_SYS_About::KX_SYS_About(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName("KX_SYS_About");
    setWindowTitle("About ");
    // With WA_DeleteOnClose the widget is freed whenever it is closed, whichever way the close
    // comes.
    setAttribute(Qt::WA_DeleteOnClose);

    txtAbout = InfoBox(this, "txtAbout", "About", false);
    txtSystemInfo = InfoBox(this, "txtSystemInfo", "System", false);
    txtComatibleDevices = InfoBox(this, "txtComatibleDevices", "Compatible devices", true);
    cmdOk = new QPushButton("&Ok", this);
    cmdOk->setObjectName("cmdOk");
    cmdOk->setDefault(true);
    // Escape closes the window as Ok does.
    EscapeClicks(this, cmdOk);

    // The separators sit in the gaps between boxes: the first box ends at 120 + 1080 = 1200, its
    // line runs 1260 to 1290, and the next box starts at 1350. Ok is centred, since 1845 + 1215/2
    // = 2452.5 is half the 4905-twip client width.
    platform::PlaceTwips(txtAbout, 120, 120, 4575, 1080);
    platform::PlaceTwips(SeparatorLine(this), 120, 1260, 4575, 30);
    platform::PlaceTwips(txtSystemInfo, 120, 1350, 4575, 540);
    platform::PlaceTwips(SeparatorLine(this), 120, 1950, 4575, 30);
    platform::PlaceTwips(txtComatibleDevices, 120, 2040, 4575, 2190);
    platform::PlaceTwips(cmdOk, 1845, 4335, 1215, 375);
    platform::FixClientSizeTwips(this, 4905, 4830);

    txtAbout->setPlainText(ForDisplay(AboutText(CurrentVersion())));
    txtSystemInfo->setPlainText(ForDisplay(SystemInfoText(gDetectedModel, gDetectedSerial)));
    txtComatibleDevices->setPlainText(ForDisplay(CompatibleDevicesText()));

    connect(cmdOk, &QPushButton::clicked, this, &QWidget::close);
    // Placed before it is shown, so the window manager puts the frame (not
    // the client area) where the position says.
    PositionBelowMainForm(this);
}

void KX_SYS_About::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // placed_ limits the focus step to the first show, so showing the window again after a hide
    // leaves the focus where it was.
    if (placed_) return;
    placed_ = true;
    cmdOk->setFocus();
}
