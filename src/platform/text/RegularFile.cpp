#include "platform/text/RegularFile.h"

#include "platform/text/Utf8.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

RegularFile::RegularFile(const QString& path)
{
    // Without O_NONBLOCK, opening a pipe waits for a writer.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        missing_ = errno == ENOENT || errno == ENOTDIR;
        errorString_ = qt_error_string(errno);
        return;
    }
    struct stat status { };
    if (fstat(descriptor, &status) != 0) {
        errorString_ = qt_error_string(errno);
        ::close(descriptor);
        return;
    }
    if (!S_ISREG(status.st_mode)) {
        errorString_ = S_ISDIR(status.st_mode) ? qt_error_string(EISDIR) : toQString(kNotRegular);
        ::close(descriptor);
        return;
    }
    descriptor_ = descriptor;
    size_ = status.st_size;
}

RegularFile::~RegularFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

std::optional<QByteArray> RegularFile::readAll()
{
    // A file larger than the address space (2 GiB in the browser) cannot be held at all.
    if (!std::in_range<qsizetype>(size_))
        return std::nullopt;
    QByteArray bytes(qsizetype(size_), Qt::Uninitialized);
    const qint64 got = readAt(0, bytes.data(), size_);
    if (got < 0)
        return std::nullopt;
    bytes.truncate(qsizetype(got));
    return bytes;
}

qint64 RegularFile::readAt(qint64 offset, char* buffer, qint64 length)
{
    qint64 total = 0;
    while (total < length) {
        const ssize_t got = pread(descriptor_, buffer + total, size_t(length - total), off_t(offset + total));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            errorString_ = qt_error_string(errno);
            return -1;
        }
        if (got == 0)
            break;
        total += got;
    }
    return total;
}

}  // namespace platform
