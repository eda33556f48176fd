#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

// Stands in for the desktop's file opener: records the files it is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
  public:
    QStringList opened;

  public slots:
    void Open(const QUrl& url) { opened << url.toLocalFile(); }
};
