#include "platform/forms/Font.h"

#include "platform/forms/System.h"
#include "platform/text/Utf8.h"

namespace platform {

void installFaceSubstitution()
{
    provideFormFace();
    QFont::insertSubstitution(toQString(kFormFace), QStringLiteral("IPAPGothic"));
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
