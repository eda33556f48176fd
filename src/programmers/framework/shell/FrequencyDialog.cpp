/*
 * Builds the shared frequency dialog frame and wires its behaviour. The tool bar gets one action
 * per ToolbarButtonDecl, and each action clicks the child button whose object name matches its
 * key. AddBox creates numbered label and box pairs and registers the dialog as their event filter.
 * Leaving a box runs the frequency leave rule, and closing the dialog hands the focus back to the
 * opener's button after a zero-delay timer.
 */
#include "programmers/framework/shell/FrequencyDialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>

#include "core/EnterAsTab.h"
#include "core/EscapeKey.h"
#include "core/FrequencyRoutines.h"
#include "core/Help.h"
#include "core/KeyFilters.h"
#include "core/MainFormServices.h"
#include "core/TextRoutines.h"
#include "core/WindowHelpers.h"
#include "platform/Twips.h"
#include "programmers/framework/form/FieldRules.h"
#include "shell/ImageList.h"
#include "shell/KX_MainForm.h"

using platform::PlaceTwips;

FrequencyDialog::FrequencyDialog(QWidget* loadingForm, const char* name, const char* caption,
                                 int width, int height, std::vector<ToolbarButtonDecl> toolbar)
    : QWidget(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      mLoadingForm(loadingForm),
      toolbar_(std::move(toolbar)) {
    // The dialog deletes itself once it closes, so nothing may keep a raw pointer to it past
    // close().
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(QString::fromLatin1(caption));
    setAccessibleName(windowTitle());
    platform::FixClientSizeTwips(this, width, height);
    tlbMenu = new QToolBar(this);
    tlbMenu->setObjectName("tlbMenu");
    tlbMenu->setAccessibleName(QStringLiteral("Tool bar"));
    tlbMenu->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tlbMenu->setIconSize(QSize(16, 16));
    PlaceTwips(tlbMenu, 0, 0, width - 100, 390);
    // Icons come from the main form's image lists only when that form is a KX_MainForm; otherwise
    // the actions show text alone.
    auto* main = MainForm() ? dynamic_cast<KX_MainForm*>(MainForm()->Window()) : nullptr;
    for (const ToolbarButtonDecl& row : toolbar_) {
        QAction* action = tlbMenu->addAction(QString::fromLatin1(row.caption));
        const QString key = QString::fromLatin1(row.key);
        action->setObjectName(key);
        action->setToolTip(QString::fromLatin1(row.tip));
        if (main)
            action->setIcon(PictureWithHot(main->ilsMenuImage, main->ilsMenuImageHot,
                                           QString::fromLatin1(row.image)));
        // The key is captured by value, so each action clicks its own button later through RunKey.
        connect(action, &QAction::triggered, this, [this, key] { RunKey(key); });
    }
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName("cmdCancel");
    cmdCancel->setAccessibleName(QStringLiteral("Cancel"));
    cmdHelp = new QPushButton(QStringLiteral("&Help"), this);
    cmdHelp->setObjectName("cmdHelp");
    cmdHelp->setAccessibleName(QStringLiteral("Help"));
    // The tool bar repeats the buttons; they are reached through it.
    cmdCancel->hide();
    cmdHelp->hide();
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    // Esc clicks the cancel button, which closes the dialog in the same way as the close box.
    EscapeClicks(this, cmdCancel);
    connect(cmdHelp, &QPushButton::clicked, this, [this] { OpenHelpFile(106120, this); });
    EnableEnterAsTab(this);
    // Centres the dialog on the opener's frame; without an opener, the dialog keeps the position
    // the window system gives it.
    if (loadingForm) {
        const QRect owner = loadingForm->frameGeometry();
        move(owner.center() - QPoint(this->width() / 2, this->height() / 2));
    }
}

QLineEdit* FrequencyDialog::AddBox(const QString& label, int left, int top, int labelWidth) {
    // The index is the count before this box is added, so the first pair is named
    // lblSecFrequency_0 and txtSecFrequency_0.
    const int index = static_cast<int>(txtSecFrequency.size());
    auto* caption = new QLabel(label, this);
    caption->setObjectName(QStringLiteral("lblSecFrequency_%1").arg(index));
    // The mnemonic marker is dropped from the accessible name; the box's name also drops the
    // colon, so "Channel &1 Frequency:" becomes "Channel 1 Frequency".
    caption->setAccessibleName(QString(label).remove('&'));
    PlaceTwips(caption, left, top + 40, labelWidth - 50, 255);
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("txtSecFrequency_%1").arg(index));
    box->setAccessibleName(QString(label).remove('&').remove(':'));
    box->setMaxLength(8);
    PlaceTwips(box, left + labelWidth, top, 950, 285);
    caption->setBuddy(box);
    // The filter gets the box's current text and cursor position with each key, so it can judge
    // where the key would go.
    InstallKeyFilter(
        box, [box](int key) { return DecimalKeyFilter(key, box->text(), box->cursorPosition()); });
    // The box's focus events reach eventFilter below.
    box->installEventFilter(this);
    txtSecFrequency.push_back(box);
    lblSecFrequency.push_back(caption);
    return box;
}

void FrequencyDialog::RunKey(const QString& key) {
    // Looks the key up as a child button's object name; a key that matches no button does nothing.
    if (auto* button = findChild<QPushButton*>(key)) button->click();
}

void FrequencyDialog::closeEvent(QCloseEvent* event) {
    // The base handler runs first, and the focus is then handed back through a zero-delay timer.
    QWidget::closeEvent(event);
    // The opener is enabled again as the dialog goes; then its button takes
    // the focus.
    QPointer<QWidget> button = OpenerButton();
    // The QPointer and the button as the timer's context mean the focus is only set if the button
    // still exists when the timer fires.
    if (button) QTimer::singleShot(0, button, [button] { SetFocusSafe(button); });
}

bool FrequencyDialog::eventFilter(QObject* watched, QEvent* event) {
    // Events of any watched object other than a line edit pass through untouched.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return false;
    if (event->type() == QEvent::FocusIn) {
        // selectAll is deferred until after the focus change has been handled, rather than run
        // inside it.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Losing focus to another window or to a popup does not count as leaving the box, so no
        // rule runs.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        // Leaving a box: a frequency above 0 must pass the frequency check
        // (which keeps the focus in the box), anything else reads "000.0000".
        LeaveFrequencyBox(box);
    }
    // Events are never consumed here; the box still handles its own focus events.
    return false;
}
