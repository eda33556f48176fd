/*
 * Keeps at most one please-wait window alive through a static guarded pointer: Instance creates it
 * on first use, Exists tests the pointer, and Unload deletes it, after which the pointer reads
 * null again. Creating the window turns on the busy pointer and destroying it restores the arrow.
 * ShowLoadMessage moves the window under the asking form's top-level window, sizes it and centres
 * it there. PleaseWait ties this to a scope, and only the object that found no window destroys it,
 * so nested waits share one window.
 */
#include "core/KX_SYS_LoadingMessage.h"

#include <QLabel>

#include "core/BusyPointer.h"
#include "core/Product.h"
#include "core/WindowHelpers.h"
#include "platform/PumpEvents.h"
#include "platform/Twips.h"

namespace {
constexpr int kWidth = 5910;
constexpr int kHeight = 585;
}  // namespace

// A function-local static, so the pointer exists from the first call; QPointer clears itself when
// the window is deleted, which is how Exists and Instance notice an Unload.
QPointer<KX_SYS_LoadingMessage>& KX_SYS_LoadingMessage::Current() {
    static QPointer<KX_SYS_LoadingMessage> current;
    return current;
}

KX_SYS_LoadingMessage* KX_SYS_LoadingMessage::Instance() {
    if (!Current()) Current() = new KX_SYS_LoadingMessage();
    return Current();
}

bool KX_SYS_LoadingMessage::Exists() { return !Current().isNull(); }

// Deleting a null pointer does nothing, so Unload with no window is harmless.
void KX_SYS_LoadingMessage::Unload() { delete Current().data(); }

KX_SYS_LoadingMessage::KX_SYS_LoadingMessage()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("KX_SYS_LoadingMessage"));
    setFont(DesignFont());
    // The designed size is the client area, as for the message window.
    platform::FixClientSizeTwips(this, kWidth, kHeight);

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setFont(DesignFont(true));
    platform::PlaceTwips(lblMessage, 0, 135, 6000, 255);

    // Load: the product's title and the hourglass.
    setWindowTitle(kProductLongName);
    ShowBusyPointer();
}

KX_SYS_LoadingMessage::~KX_SYS_LoadingMessage() {
    // Unload: the arrow comes back.
    ShowDefaultPointer();
    platform::PumpPendingEvents();
}

void KX_SYS_LoadingMessage::ShowLoadMessage(const QString& text, QWidget* parentForm, int width,
                                            int height) {
    // A second request while shown keeps the first text, size and place.
    if (isVisible()) return;
    if (parentForm && parentForm->window() != parentWidget())
        setParent(parentForm->window(), windowFlags());
    // A width or height of zero or less keeps the current one, converted back to twips so both
    // branches pass the same unit.
    platform::FixClientSizeTwips(this, width > 0 ? width : platform::PixelsToTwips(this->width()),
                                 height > 0 ? height : platform::PixelsToTwips(this->height()));
    const QSize size = this->size();
    lblMessage->setGeometry(lblMessage->x(), lblMessage->y(), size.width(), lblMessage->height());
    lblMessage->setText(text);
    platform::PumpPendingEvents();
    if (QWidget* owner = parentWidget()) {
        const QRect area = owner->frameGeometry();
        // Centres on the owner's frame: a 400x300 frame at (100,100) has centre (299,249), so a
        // 200x40 window moves to (199,229).
        move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    show();
}

PleaseWait::PleaseWait(const QString& text, QWidget* parentForm) {
    // True only when no window existed, so an inner PleaseWait inside an outer one leaves the
    // window to the outer destructor.
    made_ = !KX_SYS_LoadingMessage::Exists();
    KX_SYS_LoadingMessage::Instance()->ShowLoadMessage(text, parentForm, 0, 0);
}

PleaseWait::~PleaseWait() {
    if (made_) KX_SYS_LoadingMessage::Unload();
}
