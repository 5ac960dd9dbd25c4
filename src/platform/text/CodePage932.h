#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

namespace platform {

// Windows code page 932, the Japanese code page of the program's files: Shift_JIS with the NEC
// and IBM extensions, and 0x8160 as U+FF5E where the JIS flavours have U+301C. An invalid byte
// sequence becomes U+FFFD and decoding goes on after it. Nothing only when the system has no
// converter for the code page, with the reason.
std::optional<QString> decodeCp932(const QByteArray& bytes, QString* reason = nullptr);

// Whether a declared character set (a page's meta charset) names this code page or the
// Shift_JIS it extends; Windows writes such pages in code page 932 whatever they declare.
bool namesCp932(QStringView charset);

}  // namespace platform
