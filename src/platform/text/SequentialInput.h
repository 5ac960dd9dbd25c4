#pragma once

#include <QString>
#include <optional>

// Sequential input from text files in code page 932, under file numbers as the classic
// toolkits have them: open a file for input, test for its end, read it item by item, close it.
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
namespace platform::sequential {

// Opens the file at path for input as fileNumber. The whole file is read and decoded here and
// the system's handle is released at once; the number stays taken until close(). Only a regular
// file opens: a pipe or device of that name is refused without waiting on it. On failure
// *reason, when asked for, gets the cause, in the system's words where it has them.
bool open(int fileNumber, const QString& path, QString* reason = nullptr);

// True when no further item can be read from fileNumber (or it is not open).
bool eof(int fileNumber);

// The next item of fileNumber; nothing when none is left or the number is not open.
std::optional<QString> input(int fileNumber);

// Frees fileNumber; closing a number that is not open does nothing.
void close(int fileNumber);

}  // namespace platform::sequential
