#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <string_view>

namespace platform {

// A file opened for reading only when it is a regular file. Opening never waits: a pipe,
// device or folder of that name is refused at once, since reading one would hold up the window
// that asked for it until something else wrote to it. The descriptor is closed with the object.
class RegularFile {
public:
    // Why a pipe or device is not opened.
    static constexpr std::string_view kNotRegular = "ふつうのファイルではありません（パイプや装置など）";

    explicit RegularFile(const QString& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const { return descriptor_ >= 0; }
    // No file or folder of that name.
    bool missing() const { return missing_; }
    // Why the file is not open, or why the last read failed.
    QString errorString() const { return errorString_; }
    qint64 size() const { return size_; }

    // The file from its start, as long as it was when it was opened; nothing after a read error.
    std::optional<QByteArray> readAll();
    // Up to length bytes from offset; fewer at the end of the file, -1 after a read error.
    qint64 readAt(qint64 offset, char* buffer, qint64 length);

private:
    int descriptor_ = -1;
    qint64 size_ = 0;
    bool missing_ = false;
    QString errorString_;
};

}  // namespace platform
