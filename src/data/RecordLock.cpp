#include "data/RecordLock.h"

#include <fcntl.h>
#include <unistd.h>
#include <QFile>

#include <cerrno>

namespace data {

FileResult WithRecordLock(const QString& path, qint64 offset, qint64 length,
                          const std::function<FileResult()>& work) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return FileResult{errno, FileStep::Open, path};
    // An open-file-description lock: closing other descriptors of the same
    // file (the reads and writes below) does not release it.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = offset;
    lock.l_len = length;
    int rc;
    do {
        rc = ::fcntl(fd, F_OFD_SETLKW, &lock);
    } while (rc < 0 && errno == EINTR);
    if (rc < 0) {
        const int error = errno;
        ::close(fd);
        return FileResult{error, FileStep::Open, path};
    }
    const FileResult result = work();
    lock.l_type = F_UNLCK;
    ::fcntl(fd, F_OFD_SETLK, &lock);
    ::close(fd);
    return result;
}

}  // namespace data
