#pragma once

#include <QIcon>
#include <QObject>
#include <QStringList>
#include <QVector>

// A list of pictures found by key, like the toolbar and list-view image
// lists other windows take their pictures from.
class ImageList : public QObject {
    Q_OBJECT
  public:
    explicit ImageList(const QString& name, QObject* parent = nullptr);

    void Add(const QString& key, const QIcon& picture);
    // The picture of a key; a null icon for an unknown key.
    QIcon Image(const QString& key) const;

  private:
    QStringList keys_;
    QVector<QIcon> pictures_;
};

// A key's picture from the normal list, with the hot list's picture as its
// pointed-at (active) look; a missing list adds nothing.
QIcon PictureWithHot(const ImageList* normal, const ImageList* hot, const QString& key);

// A key's picture, with its hot look, from the main window's menu image
// lists; a null icon while there is no main window or for an unknown key.
QIcon MainMenuPicture(const QString& key);

// Fills the normal and hot toolbar lists and the list-view icons.
void FillMenuImages(ImageList& normal, ImageList& hot);
void FillListIcons(ImageList& icons);
