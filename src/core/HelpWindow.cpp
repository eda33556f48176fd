#include "core/HelpWindow.h"

#include <QApplication>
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
#include "core/WindowHelpers.h"

namespace {

// Room left between the help window and the window it stands beside.
constexpr int kGap = 6;
// Below this the pages are hard to read; the window goes no smaller to stay
// clear of the asking window unless there is no room for it anywhere.
constexpr QSize kSmallestReadable(360, 300);

enum class Side { Right, Left, Below, Above };
constexpr Side kSides[] = {Side::Right, Side::Left, Side::Below, Side::Above};

// The part of the work area on one side of the asking window.
QRect RoomOn(Side side, const QRect& asker, const QRect& work) {
    switch (side) {
        case Side::Right:
            return QRect(QPoint(asker.right() + 1 + kGap, work.top()), work.bottomRight());
        case Side::Left:
            return QRect(work.topLeft(), QPoint(asker.left() - 1 - kGap, work.bottom()));
        case Side::Below:
            return QRect(QPoint(work.left(), asker.bottom() + 1 + kGap), work.bottomRight());
        case Side::Above:
            return QRect(work.topLeft(), QPoint(work.right(), asker.top() - 1 - kGap));
    }
    return QRect();
}

QSize UsableSize(const QRect& room) {
    return QSize(qMax(0, room.width()), qMax(0, room.height()));
}

// A frame of `size` against the asking window on `side`, level with its top
// (or left) edge, moved into `area`.
QRect FrameAgainst(Side side, const QSize& size, const QRect& asker, const QRect& room,
                   const QRect& area) {
    QRect frame(QPoint(0, 0), size);
    switch (side) {
        case Side::Right:
            frame.moveTopLeft(QPoint(room.left(), asker.top()));
            break;
        case Side::Left:
            frame.moveTopRight(QPoint(room.right(), asker.top()));
            break;
        case Side::Below:
            frame.moveTopLeft(QPoint(asker.left(), room.top()));
            break;
        case Side::Above:
            frame.moveBottomLeft(QPoint(asker.left(), room.bottom()));
            break;
    }
    return FrameOnWorkArea(frame, area);
}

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

    // Two rows, so that the window can stand narrow beside another one.
    auto* pages = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(cmdContents), static_cast<QWidget*>(cmdBack),
                       static_cast<QWidget*>(cmdForward)})
        pages->addWidget(w);
    pages->addStretch();
    pages->addWidget(cmdClose);
    auto* find = new QHBoxLayout;
    find->addWidget(lblFind);
    find->addWidget(txtFind, 1);
    find->addWidget(cmdFindNext);
    find->addWidget(cmdFindPrevious);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(pages);
    layout->addLayout(find);
    // Tab goes row by row, as the window reads.
    setTabOrder(cmdForward, cmdClose);
    setTabOrder(cmdClose, txtFind);
    setTabOrder(txtFind, cmdFindNext);
    setTabOrder(cmdFindNext, cmdFindPrevious);
    setTabOrder(cmdFindPrevious, txtTopic);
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
    preferred_ = size();
    placedAt_ = size();
}

void HelpWindow::ShowTopic(const HelpTable& table, const QString& target) {
    // Taken before this window shows and becomes the active one.
    const QWidget* asker = QApplication::activeWindow();
    if (asker) asker = asker->window();
    if (asker == this || (asker && !asker->isVisible())) asker = nullptr;

    txtTopic->SetTable(table);
    const QUrl url = HelpUrl(target);
    if (txtTopic->source().adjusted(QUrl::RemoveFragment) == url.adjusted(QUrl::RemoveFragment))
        txtTopic->scrollToAnchor(url.fragment());
    else
        txtTopic->setSource(url);
    if (isMinimized()) showNormal();
    Place(asker);
    show();
    raise();
    activateWindow();
    txtTopic->setFocus();
}

void HelpWindow::Place(const QWidget* asker) {
    // A size the user gave the window is the one it takes from now on.
    if (size() != placedAt_) preferred_ = size();
    const QMargins frameRoom = FrameRoom(this);
    const QRect frame = geometry().marginsAdded(frameRoom);
    if (!asker) {
        // The first time in the middle of the screen, whole; then where the
        // user leaves it.
        if (placed_) return;
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QRect centred(QPoint(0, 0), preferred_.grownBy(frameRoom));
        centred.moveCenter(screen.center());
        setGeometry(FrameOnWorkArea(centred, screen).marginsRemoved(frameRoom));
    } else {
        const QRect askerFrame = asker->geometry().marginsAdded(FrameRoom(asker));
        // Where the user left it stays, as long as it leaves the asking
        // window free.
        if (placed_ && !frame.intersects(askerFrame)) return;
        QScreen* screen = ScreenOf(asker);
        const QSize smallest = minimumSizeHint().expandedTo(kSmallestReadable).grownBy(frameRoom);
        const QRect beside = HelpFrameBeside(askerFrame, preferred_.grownBy(frameRoom), smallest,
                                             screen->availableGeometry());
        setGeometry(beside.marginsRemoved(frameRoom));
    }
    placedAt_ = size();
    placed_ = true;
}

void HelpWindow::Find(bool backward) {
    const QString text = txtFind->text();
    if (text.isEmpty()) return;
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    // Searched in the page without moving the reader: only a hit moves the
    // selection (and the view to it); a word that is not there leaves both.
    QTextDocument* page = txtTopic->document();
    QTextCursor hit = page->find(text, txtTopic->textCursor(), flags);
    if (hit.isNull()) {
        // Go round: from the other end of the page.
        QTextCursor end(page);
        end.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
        hit = page->find(text, end, flags);
    }
    if (hit.isNull()) {
        SetStatus(QStringLiteral("\"%1\" is not on this page.").arg(text));
        return;
    }
    txtTopic->setTextCursor(hit);
    SetStatus(QString());
}

void HelpWindow::SetStatus(const QString& text) {
    lblStatus->setText(text);
    lblStatus->setAccessibleName(text);
    lblStatus->setVisible(!text.isEmpty());
}

QRect HelpFrameBeside(const QRect& asker, const QSize& preferred, const QSize& smallest,
                      const QRect& workArea) {
    const QSize wanted = preferred.boundedTo(workArea.size());
    // The first side the whole window fits on.
    for (Side side : kSides) {
        const QRect room = RoomOn(side, asker, workArea);
        const QSize usable = UsableSize(room);
        if (usable.width() >= wanted.width() && usable.height() >= wanted.height())
            return FrameAgainst(side, wanted, asker, room, workArea);
    }
    // Else the side that leaves the largest readable window.
    const Side* best = nullptr;
    qint64 bestArea = 0;
    for (const Side& side : kSides) {
        const QSize fit = wanted.boundedTo(UsableSize(RoomOn(side, asker, workArea)));
        const qint64 area = qint64(fit.width()) * fit.height();
        if (fit.width() >= smallest.width() && fit.height() >= smallest.height() &&
            area > bestArea) {
            best = &side;
            bestArea = area;
        }
    }
    if (best) {
        const QRect room = RoomOn(*best, asker, workArea);
        return FrameAgainst(*best, wanted.boundedTo(UsableSize(room)), asker, room, workArea);
    }
    // No side has room enough: a readable window against the side where it
    // covers the least of the asking window.
    QRect least;
    qint64 leastCovered = -1;
    for (Side side : kSides) {
        const QRect room = RoomOn(side, asker, workArea);
        const QSize size =
            wanted.boundedTo(UsableSize(room)).expandedTo(smallest).boundedTo(workArea.size());
        const QRect frame = FrameAgainst(side, size, asker, room, workArea);
        const QRect covered = frame.intersected(asker);
        const qint64 area = covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
        if (leastCovered < 0 || area < leastCovered) {
            least = frame;
            leastCovered = area;
        }
    }
    return least;
}
