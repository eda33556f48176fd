#include "core/HelpWindow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QVBoxLayout>

#include "core/EscapeKey.h"
#include "core/HelpPages.h"
#include "core/Product.h"

namespace {

QPushButton* Command(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(QString(caption).remove(QLatin1Char('&')));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QStringLiteral("txtTopic"));
    setAccessibleName(QStringLiteral("Help topic"));
    setOpenExternalLinks(true);
    document()->setDefaultStyleSheet(HelpStyleSheet());
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (type == QTextDocument::HtmlResource && HelpPathOf(name) == kHelpContentsPage) {
        if (const std::optional<QString> html = HelpPageHtml(kHelpContentsPage, table_))
            return *html;
    }
    return QTextBrowser::loadResource(type, name);
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(kProductLongName + QStringLiteral(" - Help"));

    cmdContents = Command(this, "cmdContents", QStringLiteral("&Contents"));
    cmdBack = Command(this, "cmdBack", QStringLiteral("&Back"));
    cmdForward = Command(this, "cmdForward", QStringLiteral("&Forward"));
    auto* lblFind = new QLabel(QStringLiteral("F&ind:"), this);
    lblFind->setObjectName(QStringLiteral("lblFind"));
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setAccessibleName(QStringLiteral("Find"));
    lblFind->setBuddy(txtFind);
    cmdFindNext = Command(this, "cmdFindNext", QStringLiteral("Find &Next"));
    cmdFindPrevious = Command(this, "cmdFindPrevious", QStringLiteral("Find &Previous"));
    cmdClose = Command(this, "cmdClose", QStringLiteral("Cl&ose"));
    txtTopic = new HelpBrowser(this);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));

    auto* bar = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(cmdContents), static_cast<QWidget*>(cmdBack),
                       static_cast<QWidget*>(cmdForward)})
        bar->addWidget(w);
    bar->addStretch();
    for (QWidget* w : {static_cast<QWidget*>(lblFind), static_cast<QWidget*>(txtFind),
                       static_cast<QWidget*>(cmdFindNext), static_cast<QWidget*>(cmdFindPrevious),
                       static_cast<QWidget*>(cmdClose)})
        bar->addWidget(w);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(txtTopic, 1);
    layout->addWidget(lblStatus);
    SetStatus(QString());

    cmdBack->setEnabled(false);
    cmdForward->setEnabled(false);
    connect(txtTopic, &QTextBrowser::backwardAvailable, cmdBack, &QWidget::setEnabled);
    connect(txtTopic, &QTextBrowser::forwardAvailable, cmdForward, &QWidget::setEnabled);
    connect(cmdBack, &QPushButton::clicked, txtTopic, &QTextBrowser::backward);
    connect(cmdForward, &QPushButton::clicked, txtTopic, &QTextBrowser::forward);
    connect(cmdContents, &QPushButton::clicked, this,
            [this] { txtTopic->setSource(HelpUrl(kHelpContentsPage)); });
    connect(txtFind, &QLineEdit::returnPressed, this, [this] { Find(false); });
    connect(cmdFindNext, &QPushButton::clicked, this, [this] { Find(false); });
    connect(cmdFindPrevious, &QPushButton::clicked, this, [this] { Find(true); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(txtTopic, &QTextBrowser::sourceChanged, this, [this] { SetStatus(QString()); });
    EscapeClicks(this, cmdClose);

    // Two thirds of the screen's height, a readable width.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    resize(qMin(860, screen.width() - 40), screen.height() * 2 / 3);
}

void HelpWindow::ShowTopic(const HelpTable& table, const QString& target) {
    txtTopic->SetTable(table);
    const QUrl url = HelpUrl(target);
    if (txtTopic->source().adjusted(QUrl::RemoveFragment) == url.adjusted(QUrl::RemoveFragment))
        txtTopic->scrollToAnchor(url.fragment());
    else
        txtTopic->setSource(url);
    if (isMinimized()) showNormal();
    if (!placed_) {
        // The first time in the middle of the screen, whole; then where the
        // user leaves it.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QRect frame = frameGeometry();
        frame.moveCenter(screen.center());
        move(frame.topLeft().x() < screen.left() ? screen.left() : frame.left(),
             frame.top() < screen.top() ? screen.top() : frame.top());
        placed_ = true;
    }
    show();
    raise();
    activateWindow();
    txtTopic->setFocus();
}

void HelpWindow::Find(bool backward) {
    const QString text = txtFind->text();
    if (text.isEmpty()) return;
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (txtTopic->find(text, flags)) {
        SetStatus(QString());
        return;
    }
    // Go round: from the other end of the page.
    QTextCursor cursor = txtTopic->textCursor();
    cursor.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    txtTopic->setTextCursor(cursor);
    if (txtTopic->find(text, flags))
        SetStatus(QString());
    else
        SetStatus(QStringLiteral("\"%1\" is not on this page.").arg(text));
}

void HelpWindow::SetStatus(const QString& text) {
    lblStatus->setText(text);
    lblStatus->setAccessibleName(text);
    lblStatus->setVisible(!text.isEmpty());
}
