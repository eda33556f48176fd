/*
 * Reads and writes whole test files through QFile, outside the data layer, so setting up fixtures
 * and checking results never goes through the code under test.
 */
#include "data/DataTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool WriteTestFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes) == bytes.size();
}

QByteArray ReadTestFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    return file.readAll();
}
