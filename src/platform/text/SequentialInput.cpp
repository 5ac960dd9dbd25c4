#include "platform/text/SequentialInput.h"

#include "platform/text/CodePage932.h"
#include "platform/text/RegularFile.h"

#include <map>

namespace platform::sequential {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}
bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

class Reader {
public:
    explicit Reader(QString text) : text_(std::move(text)) { }

    bool atEnd() const
    {
        if (afterComma_)
            return false;
        for (qsizetype i = pos_; i < text_.size(); ++i)
            if (!isBlank(text_[i]) && !isLineEnd(text_[i]))
                return false;
        return true;
    }

    std::optional<QString> next()
    {
        if (atEnd())
            return std::nullopt;
        for (;;) {
            skipBlanks();
            // A blank line holds no item, unless a comma before it promised one.
            if (afterComma_ || !at(isLineEnd))
                break;
            skipLineEnd();
        }
        afterComma_ = false;
        QString item;
        qsizetype quotedLength = 0;
        if (pos_ < text_.size() && text_[pos_] == u'"') {
            ++pos_;
            readQuoted(item);
            quotedLength = item.size();
            skipBlanks();
        }
        item += run([](QChar c) { return c == u',' || isLineEnd(c); });
        while (item.size() > quotedLength && isBlank(item.back()))
            item.chop(1);
        if (pos_ < text_.size() && text_[pos_] == u',') {
            afterComma_ = true;
            ++pos_;
        } else {
            skipLineEnd();
        }
        return item;
    }

private:
    bool at(bool (*test)(QChar)) const { return pos_ < text_.size() && test(text_[pos_]); }

    void skipBlanks()
    {
        while (at(isBlank))
            ++pos_;
    }

    void skipLineEnd()
    {
        if (pos_ < text_.size() && text_[pos_] == u'\r')
            ++pos_;
        if (pos_ < text_.size() && text_[pos_] == u'\n')
            ++pos_;
    }

    // The text from here up to the first character that ends it, or to the end; taken whole, as
    // a value may run to megabytes.
    QStringView run(bool (*ends)(QChar))
    {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && !ends(text_[pos_]))
            ++pos_;
        return QStringView(text_).sliced(start, pos_ - start);
    }

    void readQuoted(QString& item)
    {
        while (pos_ < text_.size()) {
            item += run([](QChar c) { return c == u'"' || isLineEnd(c); });
            if (at(isLineEnd)) {
                skipLineEnd();
                item += u'\n';
            } else if (pos_ + 1 < text_.size() && text_[pos_ + 1] == u'"') {
                item += u'"';
                pos_ += 2;
            } else {
                ++pos_;
                return;
            }
        }
    }

    QString text_;
    qsizetype pos_ = 0;
    bool afterComma_ = false;
};

std::map<int, Reader>& openFiles()
{
    static std::map<int, Reader> files;
    return files;
}

}  // namespace

bool open(int fileNumber, const QString& path, QString* reason)
{
    if (openFiles().contains(fileNumber)) {
        if (reason)
            *reason = QStringLiteral("ファイル番号 %1 はすでに使われています").arg(fileNumber);
        return false;
    }
    RegularFile file(path);
    const std::optional<QByteArray> bytes = file.isOpen() ? file.readAll() : std::nullopt;
    if (!bytes) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    std::optional<QString> text = decodeCp932(*bytes, reason);
    if (!text)
        return false;
    openFiles().emplace(fileNumber, Reader(std::move(*text)));
    return true;
}

bool eof(int fileNumber)
{
    const auto file = openFiles().find(fileNumber);
    return file == openFiles().end() || file->second.atEnd();
}

std::optional<QString> input(int fileNumber)
{
    const auto file = openFiles().find(fileNumber);
    if (file == openFiles().end())
        return std::nullopt;
    return file->second.next();
}

void close(int fileNumber)
{
    openFiles().erase(fileNumber);
}

}  // namespace platform::sequential
