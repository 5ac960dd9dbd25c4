#pragma once

#include <QString>
#include <optional>

// Sequential input from a text file in code page 932: opened as the reader is made, tested for
// its end and read item by item.
//
// Items are separated by commas and line ends. Spaces in front of an item are skipped; an
// item that starts with a double quote runs to the next double quote, which is not part of
// it; any other item runs up to the next comma or line end; nothing between two separators
// is an empty item. Records are not bound to lines: the reader just hands out the next item.
//
// The finer points, chosen for files that Windows users save from editors and spreadsheets:
// - CR LF, LF and a lone CR each end a line; the end of the file ends the last line, with or
//   without a line end of its own.
// - Tabs count as spaces around an item. Spaces and tabs at the end of an unquoted item are
//   dropped; inside an item they are kept.
// - A line that holds nothing but spaces and tabs gives no item. After a comma it does: the
//   empty item between the comma and the line end.
// - Inside quotes, two double quotes in a row stand for one, as spreadsheets write them, and a
//   line end belongs to the item, as LF. A file that ends inside quotes ends the item there.
// - Text between a closing quote and the next separator is appended to the item, with its
//   spaces and tabs at both ends dropped, so that nothing the file holds is lost.
// - A byte sequence that is not code page 932 becomes U+FFFD: one for an unassigned double-byte
//   code, one for each other stray byte. The bytes that follow are read as usual, so a comma or
//   line end after a broken lead byte still separates items.
namespace platform {

class SequentialInput {
public:
    // The whole file is read and decoded here and the system's handle is released at once. Only
    // a regular file opens: a pipe or device of that name is refused without waiting on it.
    explicit SequentialInput(const QString& path);

    bool isOpen() const { return open_; }
    // Why the file did not open, in the system's words where it has them.
    QString errorString() const { return errorString_; }

    // True when no further item can be read, as from a file that did not open.
    bool atEnd() const;
    // The next item; nothing when none is left.
    std::optional<QString> next();

private:
    bool at(bool (*test)(QChar)) const { return pos_ < text_.size() && test(text_[pos_]); }
    void skipBlanks();
    void skipLineEnd();
    QStringView run(bool (*ends)(QChar));
    void readQuoted(QString& item);

    QString text_;
    qsizetype pos_ = 0;
    bool afterComma_ = false;
    bool open_ = false;
    QString errorString_;
};

}  // namespace platform
