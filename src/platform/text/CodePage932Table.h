#pragma once

#include <QByteArray>
#include <QString>

namespace platform::detail {

// Code page 932 decoded over a table built into the program, for a system whose C library has
// no converter for it. The table is what the desktop's converter gives for every byte and byte
// pair, so that this decoder reads every text exactly as decodeCp932 does there.
QString decodeCp932WithTable(const QByteArray& bytes);

}  // namespace platform::detail
