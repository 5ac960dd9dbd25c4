#include "platform/text/CodePage932.h"

#include <QStringList>

namespace platform {

bool namesCp932(QStringView charset)
{
    static const QStringList names = {QStringLiteral("shift_jis"), QStringLiteral("shift-jis"),
                                      QStringLiteral("sjis"),      QStringLiteral("x-sjis"),
                                      QStringLiteral("ms_kanji"),  QStringLiteral("windows-31j"),
                                      QStringLiteral("cp932"),     QStringLiteral("windows-932")};
    return names.contains(charset.toString(), Qt::CaseInsensitive);
}

}  // namespace platform
