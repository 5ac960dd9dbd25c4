#include "platform/forms/Font.h"

#include "platform/text/Utf8.h"

#include <fontconfig/fontconfig.h>

namespace platform {

void installFaceSubstitution()
{
    QFont::insertSubstitution(toQString(kFormFace), QStringLiteral("IPAPGothic"));
}

std::jthread readFontConfigurationAhead()
{
    // The toolkit's own font database reads the same configuration, which is made once a process.
    return std::jthread([] { FcInit(); });
}

QFont formFont(double points, bool bold)
{
    QFont font(toQString(kFormFace));
    font.setPointSizeF(points);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

}  // namespace platform
