#include "platform/text/SequentialInput.h"

#include "platform/text/CodePage932.h"
#include "platform/text/RegularFile.h"

namespace platform {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}
bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

}  // namespace

SequentialInput::SequentialInput(const QString& path)
{
    RegularFile file(path);
    const std::optional<QByteArray> bytes = file.isOpen() ? file.readAll() : std::nullopt;
    if (!bytes) {
        errorString_ = file.errorString();
        return;
    }
    std::optional<QString> text = decodeCp932(*bytes, &errorString_);
    if (!text)
        return;
    text_ = std::move(*text);
    open_ = true;
}

bool SequentialInput::atEnd() const
{
    if (afterComma_)
        return false;
    for (qsizetype i = pos_; i < text_.size(); ++i)
        if (!isBlank(text_[i]) && !isLineEnd(text_[i]))
            return false;
    return true;
}

std::optional<QString> SequentialInput::next()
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

void SequentialInput::skipBlanks()
{
    while (at(isBlank))
        ++pos_;
}

void SequentialInput::skipLineEnd()
{
    if (pos_ < text_.size() && text_[pos_] == u'\r')
        ++pos_;
    if (pos_ < text_.size() && text_[pos_] == u'\n')
        ++pos_;
}

// The text from here up to the first character that ends it, or to the end; taken whole, as a
// value may run to megabytes.
QStringView SequentialInput::run(bool (*ends)(QChar))
{
    const qsizetype start = pos_;
    while (pos_ < text_.size() && !ends(text_[pos_]))
        ++pos_;
    return QStringView(text_).sliced(start, pos_ - start);
}

void SequentialInput::readQuoted(QString& item)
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

}  // namespace platform
