/*
 * Builds the fixed-size admin password dialog and decides the login result. The hidden OK, Cancel
 * and Help push buttons carry the behaviour, and the tool bar actions only click them, so both
 * routes run the same slots. PressOk sets the global gAdminLoggedIn and accepts only on a matching
 * password, and ShowLogin runs the dialog modally and returns that global. An off-screen dummy
 * edit, shown only while the password box has focus, turns Enter or Tab out of the box into an OK
 * press through the event filter.
 */
#include "core/KX_SYS_Login.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>

#include "core/AdminPassword.h"
#include "core/EnterAsTab.h"
#include "core/Help.h"
#include "core/Product.h"
#include "core/ShowMessage.h"
#include "core/WindowHelpers.h"
#include "platform/Twips.h"

namespace {
constexpr int kLoginWidth = 3915;
constexpr int kLoginHeight = 1620;
constexpr int kToolBarHeight = 390;
constexpr int kMaxPasswordLength = 10;
constexpr int kHelpContext = 0;
}  // namespace

KX_SYS_Login::KX_SYS_Login(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("KX_SYS_Login"));
    setFont(DesignFont());
    platform::FixClientSizeTwips(this, kLoginWidth, kLoginHeight);

    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    // With autoDefault off no button becomes the default on focus, so Enter is not taken by a
    // button press.
    for (QPushButton* button : {cmdOk, cmdCancel, cmdHelp}) {
        button->setAutoDefault(false);
        button->hide();  // the tool bar repeats them
    }
    connect(cmdOk, &QPushButton::clicked, this, &KX_SYS_Login::PressOk);
    connect(cmdCancel, &QPushButton::clicked, this, &KX_SYS_Login::PressCancel);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { OpenHelpFile(kHelpContext, this); });

    clb_Menu = new QWidget(this);
    clb_Menu->setObjectName(QStringLiteral("clb_Menu"));
    platform::PlaceTwips(clb_Menu, 0, 0, kLoginWidth, kToolBarHeight);
    tlbMenu = new QToolBar(clb_Menu);
    tlbMenu->setObjectName(QStringLiteral("tlbMenu"));
    tlbMenu->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tlbMenu->setIconSize(QSize(16, 16));
    platform::PlaceTwips(tlbMenu, 0, 0, kLoginWidth, kToolBarHeight);
    AddToolButton(QStringLiteral("cmdOk"), QStringLiteral("  &Ok  "), QStyle::SP_DialogOkButton,
                  cmdOk);
    AddToolButton(QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"),
                  QStyle::SP_DialogCancelButton, cmdCancel);
    QAction* help = AddToolButton(QStringLiteral("cmdHelp"), QStringLiteral("&Help   "),
                                  QStyle::SP_DialogHelpButton, cmdHelp);
    help->setToolTip(QStringLiteral("Help and Instructions "));

    panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("panel"));
    platform::PlaceTwips(panel, 0, kToolBarHeight, kLoginWidth, kLoginHeight - kToolBarHeight);
    lblPassword = new QLabel(QStringLiteral("Password:"), panel);
    lblPassword->setObjectName(QStringLiteral("lblPassword"));
    lblPassword->setFont(DesignFont(true));
    // The label and the box stand in the middle of the panel.
    platform::PlaceTwips(lblPassword, 240, 502, 1000, 255);
    txtPassword = new QLineEdit(panel);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    MakePasswordBox(txtPassword, kMaxPasswordLength);
    platform::PlaceTwips(txtPassword, 1320, 457, 2295, 315);
    txtPassword->installEventFilter(this);

    // Outside the visible area: it takes the focus when Enter or Tab leaves
    // the password box, which presses OK.
    txtDummy = new QLineEdit(this);
    txtDummy->setObjectName(QStringLiteral("txtDummy"));
    platform::PlaceTwips(txtDummy, -600, 0, 300, 285);
    txtDummy->hide();
    // The dummy comes right after the password box in tab order, so leaving the box with Tab or
    // Enter lands on it.
    setTabOrder(txtPassword, txtDummy);

    EnableEnterAsTab(this);

    // Load.
    PositionBelowMainForm(this);
    setWindowTitle(kProductLongName + QStringLiteral(" -  Admin Login"));
}

QAction* KX_SYS_Login::AddToolButton(const QString& key, const QString& caption, int icon,
                                     QPushButton* target) {
    QAction* action = tlbMenu->addAction(
        style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)), caption);
    action->setObjectName(key);
    // The action clicks the hidden button, so tool bar and button share one slot; the int icon is
    // cast back to a QStyle pixmap.
    connect(action, &QAction::triggered, target, &QPushButton::click);
    return action;
}

bool KX_SYS_Login::ShowLogin(QWidget* owner) {
    // The dialog lives on the stack and is gone when ShowLogin returns; only the global carries
    // the result.
    KX_SYS_Login login(owner);
    login.exec();
    return gAdminLoggedIn;
}

// Focus moving from the password box to the dummy means Enter or Tab; OK is queued rather than
// called, so the message box or accept runs after the focus change has finished instead of inside
// this event.
bool KX_SYS_Login::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtPassword && event->type() == QEvent::FocusIn) {
        // Hidden widgets cannot take focus, so the dummy is shown only while the password box has
        // it; other controls cannot reach it otherwise.
        txtDummy->show();
    } else if (watched == txtPassword && event->type() == QEvent::FocusOut) {
        // The focus has already moved: to the dummy box when Enter or Tab left
        // the password box.
        if (QApplication::focusWidget() == txtDummy)
            QMetaObject::invokeMethod(this, &KX_SYS_Login::PressOk, Qt::QueuedConnection);
        else
            txtDummy->hide();
    }
    return QDialog::eventFilter(watched, event);
}

void KX_SYS_Login::PressOk() {
    // Reset first, so a failed attempt after an earlier success still reports false.
    gAdminLoggedIn = false;
    if (CheckAdminPassword(txtPassword->text())) {
        gAdminLoggedIn = true;
        accept();
        return;
    }
    ShowMessage(QStringLiteral("Invalid password. Please enter password."), msg::kOk,
                msg::kResultOk, msg::kCritical);
    // Focus returns to the emptied box and the dialog stays open for another try.
    SetFocusSafe(txtPassword);
    txtPassword->clear();
}

// Calls the base reject directly, because the override clicks Cancel, which would come back here
// without end.
void KX_SYS_Login::PressCancel() { QDialog::reject(); }

// Escape and the window's close request reach reject; clicking Cancel sends them down the same
// path as the button.
void KX_SYS_Login::reject() { cmdCancel->click(); }
