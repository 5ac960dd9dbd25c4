#pragma once

#include <QString>
#include <string_view>

namespace platform {

// The program's constant texts are UTF-8 string views, in tables and alone; this makes them
// strings for the toolkit.
inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace platform
