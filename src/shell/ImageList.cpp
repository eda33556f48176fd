/*
 * Builds keyed picture lists for menus, tool bars and list views. FillMenuImages takes each key's
 * picture from the desktop style and also stores a lightened copy of it in a second, hot list.
 * FillListIcons draws person and group figures. ImageList keeps keys and pictures in two parallel
 * lists that Add appends to together, so a key's index also finds its picture. PictureWithHot
 * merges a normal and a hot list into one icon whose Active look is the hot picture, and
 * MainMenuPicture finds the two lists by object name on the main window.
 */
#include "shell/ImageList.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QWidget>

#include "core/MainFormServices.h"

namespace {

struct Picture {
    const char* key;
    QStyle::StandardPixmap standard;
};

// The pictures come from the desktop style, so they match the platform.
constexpr Picture kMenuPictures[] = {
    {"Save", QStyle::SP_DialogSaveButton},
    {"Close", QStyle::SP_DialogCloseButton},
    {"Ok", QStyle::SP_DialogOkButton},
    {"Cancel", QStyle::SP_DialogCancelButton},
    {"ListUpdateOn", QStyle::SP_BrowserReload},
    {"ListUpdateOff", QStyle::SP_BrowserStop},
    {"Print", QStyle::SP_FileIcon},
    {"PrinterOn", QStyle::SP_DialogApplyButton},
    {"PrinterOff", QStyle::SP_DialogDiscardButton},
    {"MonitorOn", QStyle::SP_DesktopIcon},
    {"MonitorOff", QStyle::SP_ComputerIcon},
    {"Preview", QStyle::SP_FileDialogInfoView},
    {"Search", QStyle::SP_FileDialogContentsView},
    {"Add", QStyle::SP_FileDialogNewFolder},
    {"Update", QStyle::SP_DialogApplyButton},
    {"Delete", QStyle::SP_TrashIcon},
    {"View", QStyle::SP_FileDialogDetailedView},
    {"Clear", QStyle::SP_DialogResetButton},
    {"Upload", QStyle::SP_ArrowUp},
    {"Download", QStyle::SP_ArrowDown},
    {"Help", QStyle::SP_DialogHelpButton},
    {"Open", QStyle::SP_DialogOpenButton},
    {"Audio", QStyle::SP_MediaVolume},
    {"Settings", QStyle::SP_FileDialogListView},
    {"System", QStyle::SP_DriveNetIcon},
    {"Wireless Device", QStyle::SP_DriveCDIcon},
};

// Pictures are lightened and drawn at 16 by 16, the icon size the dialog tool bar asks for.
constexpr int kPictureSize = 16;

QIcon StandardPicture(QStyle::StandardPixmap which) {
    return QApplication::style()->standardIcon(which);
}

// The hot picture: the normal one, lightened.
QIcon HotPicture(const QIcon& normal) {
    // A style icon with nothing at this size gives a null pixmap; the normal icon then serves
    // unchanged as its own hot look.
    QPixmap pixmap = normal.pixmap(kPictureSize, kPictureSize);
    if (pixmap.isNull()) return normal;
    QPainter painter(&pixmap);
    // SourceAtop paints only where the picture is already drawn, so the white wash at alpha 70 of
    // 255 lightens the figure and leaves the transparent background transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(pixmap.rect(), QColor(255, 255, 255, 70));
    painter.end();
    return QIcon(pixmap);
}

// A small person or group figure for the list views; the old pictures grey.
QIcon Figure(int people, const QColor& colour) {
    QPixmap pixmap(kPictureSize, kPictureSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    for (int i = 0; i < people; ++i) {
        // One figure is centred at x 4; two stand side by side at x 1 and x 8. Each head is 5 wide
        // at x + 2, centred over its 9-wide body.
        const int x = people == 1 ? 4 : 1 + i * 7;
        painter.drawEllipse(x + 2, 2, 5, 5);
        painter.drawRoundedRect(x, 8, 9, 7, 2, 2);
    }
    return QIcon(pixmap);
}

}  // namespace

ImageList::ImageList(const QString& name, QObject* parent) : QObject(parent) {
    setObjectName(name);
}

void ImageList::Add(const QString& key, const QIcon& picture) {
    // A duplicate key is appended as well, but Image only ever finds the first one added.
    keys_.append(key);
    pictures_.append(picture);
}

QIcon ImageList::Image(const QString& key) const {
    // A linear search of the keys; the index it finds is valid in pictures_ because Add grows both
    // lists together.
    const qsizetype i = keys_.indexOf(key);
    return i < 0 ? QIcon() : pictures_.at(i);
}

QIcon PictureWithHot(const ImageList* normal, const ImageList* hot, const QString& key) {
    QIcon icon = normal ? normal->Image(key) : QIcon();
    if (hot) {
        const QIcon hotIcon = hot->Image(key);
        // Each size the hot icon offers becomes the Active pixmap of that size. An unknown key
        // gives a null hot icon with no sizes, so nothing is added.
        for (const QSize& size : hotIcon.availableSizes())
            icon.addPixmap(hotIcon.pixmap(size), QIcon::Active);
    }
    return icon;
}

void FillMenuImages(ImageList& normal, ImageList& hot) {
    for (const Picture& p : kMenuPictures) {
        const QIcon picture = StandardPicture(p.standard);
        // Both lists get the same key in the same order, which is what lets PictureWithHot pair a
        // picture with its hot look.
        normal.Add(QString::fromLatin1(p.key), picture);
        hot.Add(QString::fromLatin1(p.key), HotPicture(picture));
    }
}

void FillListIcons(ImageList& icons) {
    icons.Add("User_OLD", Figure(1, Qt::gray));
    icons.Add("Group_OLD", Figure(2, Qt::gray));
    icons.Add("User", Figure(1, QColor(0, 90, 170)));
    icons.Add("Group", Figure(2, QColor(0, 90, 170)));
}

QIcon MainMenuPicture(const QString& key) {
    QWidget* main = MainForm() ? MainForm()->Window() : nullptr;
    if (!main) return QIcon();
    return PictureWithHot(main->findChild<ImageList*>(QStringLiteral("ilsMenuImage")),
                          main->findChild<ImageList*>(QStringLiteral("ilsMenuImageHot")), key);
}
