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
    bool Contains(const QString& key) const { return keys_.contains(key); }
    const QStringList& Keys() const { return keys_; }
    int Count() const { return int(keys_.size()); }

  private:
    QStringList keys_;
    QVector<QIcon> pictures_;
};

// The keys of the toolbar image lists, in order (26 pictures each).
const QStringList& MenuImageKeys();
// The keys of the list-view icons.
const QStringList& ListIconKeys();

// A key's picture from the normal list, with the hot list's picture as its
// pointed-at (active) look; a missing list adds nothing.
QIcon PictureWithHot(const ImageList* normal, const ImageList* hot, const QString& key);

// Fills the normal and hot toolbar lists and the list-view icons.
void FillMenuImages(ImageList& normal, ImageList& hot);
void FillListIcons(ImageList& icons);
