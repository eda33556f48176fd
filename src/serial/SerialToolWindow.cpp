/*
 * Builds the pieces the small serial tool windows share: fixed dialogs, the grey read-only log box
 * and a tool bar. It also returns the focus to the main window when a tool closes. Tool bar
 * actions do no work of their own. Each one clicks a hidden command button, so that button's
 * clicked handler is where the command runs, whether it is started from the bar or by Esc.
 */
#include "serial/SerialToolWindow.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>

#include "core/EscapeKey.h"
#include "core/MainFormServices.h"
#include "core/WindowHelpers.h"
#include "platform/Twips.h"

namespace {
constexpr int kToolBarHeightTwips = 570;

// Only "Help" has its own picture; every other key, "Close" included, gets the close icon.
QIcon ImageFor(const QString& image) {
    QStyle* style = QApplication::style();
    if (image == QLatin1String("Help")) return style->standardIcon(QStyle::SP_DialogHelpButton);
    return style->standardIcon(QStyle::SP_DialogCloseButton);
}
}  // namespace

void MakeFixedDialog(QWidget* window, const QString& caption, int widthTwips, int heightTwips) {
    window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint);
    window->setWindowTitle(caption);
    platform::FixClientSizeTwips(window, widthTwips, heightTwips);
}

QPlainTextEdit* MakeLockedLogBox(QWidget* parent, const QString& name) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(QStringLiteral("Responses"));
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    box->setPalette(palette);
    return box;
}

QToolBar* MakeCommandToolBar(QWidget* window, std::initializer_list<ToolButtonSpec> buttons) {
    return MakeCommandToolBar(window, buttons, ToolImageSource());
}

QToolBar* MakeCommandToolBar(QWidget* window, std::initializer_list<ToolButtonSpec> buttons,
                             const ToolImageSource& images) {
    auto* bar = new QToolBar(window);
    bar->setObjectName(QStringLiteral("tlbMenu"));
    bar->setMovable(false);
    // Captions show beside the pictures only when an image source is given; with the style's icons
    // the bar shows pictures alone.
    if (images) bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (const ToolButtonSpec& spec : buttons) {
        // A spec without a button adds a separator, and its other fields are not read.
        if (!spec.button) {
            bar->addSeparator();
            continue;
        }
        const QString image = QString::fromLatin1(spec.image);
        QAction* action =
            bar->addAction(images ? images(image) : ImageFor(image),
                           spec.caption ? QString::fromLatin1(spec.caption) : QString());
        // The key wins over the button's objectName, so the action can be found under either name.
        action->setObjectName(spec.key ? QString::fromLatin1(spec.key) : spec.button->objectName());
        action->setToolTip(QString::fromLatin1(spec.tip));
        QPushButton* button = spec.button;
        // The button is the context of the connection, so the connection goes away when the button
        // is destroyed.
        QObject::connect(action, &QAction::triggered, button, [button] { button->click(); });
    }
    // The width is read from the window at this call and converted to twips.
    platform::PlaceTwips(bar, 0, 0, platform::PixelsToTwips(window->width()), kToolBarHeightTwips);
    return bar;
}

QPushButton* MakeHiddenCommand(QWidget* window, const QString& name, const QString& caption,
                               bool cancel) {
    auto* button = new QPushButton(caption, window);
    button->setObjectName(name);
    button->hide();
    // With cancel set, pressing Esc in the window clicks this hidden button.
    if (cancel) EscapeClicks(window, button);
    return button;
}

QWidget* ToolMainWindow() {
    // The placement anchor comes first, and the registered main window services are the fallback.
    if (QWidget* main = MainFormForPlacement()) return main;
    return MainForm() ? MainForm()->Window() : nullptr;
}

void RefocusMainWindow(bool enable) {
    QWidget* main = ToolMainWindow();
    if (!main) return;
    // Without enable, a disabled main window stays disabled and gets no focus.
    if (enable) main->setEnabled(true);
    if (main->isEnabled() && main->isVisible()) {
        main->activateWindow();
        SetFocusSafe(main);
    }
}
