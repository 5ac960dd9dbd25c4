/*
 * Builds fonts for the form face, which is substituted by IPAPGothic, and fits captions into
 * boxes. fitCaption() tries one line, then the break from captionBreak(), shrinking the font a
 * quarter point per pass until one fits or the least size is reached; the caller's font keeps the
 * chosen size.
 */
#include "platform/forms/Font.h"

#include "platform/forms/System.h"
#include "platform/text/Utf8.h"

#include <QFontMetricsF>
#include <algorithm>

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

namespace {

// Characters that may not begin a line.
constexpr std::u16string_view kNoLineStart = u"ーァィゥェォッャュョヮヵヶぁぃぅぇぉっゃゅょゎ、。，．）」』・！？";
constexpr qsizetype kLongestUnbroken = 4;
constexpr double kPointStep = 0.25;

}  // namespace

qsizetype captionBreak(QStringView caption)
{
    const qsizetype length = caption.size();
    if (length <= kLongestUnbroken)
        return -1;
    // From the middle outwards, the longer first line first.
    for (qsizetype step = 0; step < length; ++step) {
        // Candidates alternate around the middle, right first: for six characters, 3, 2, 4, 1, 5,
        // 0. Zero is rejected because it would leave an empty first line.
        const qsizetype at = (length + 1) / 2 + (step % 2 == 0 ? step / 2 : -(step + 1) / 2);
        if (at > 0 && at < length && kNoLineStart.find(caption[at].unicode()) == std::u16string_view::npos)
            return at;
    }
    return -1;
}

QString fitCaption(const QString& caption, QFont& font, QSizeF box, double leastPoints, const QPaintDevice* device)
{
    const qsizetype cut = captionBreak(caption);
    const QString twoLines = cut < 0 ? caption : caption.left(cut) + u'\n' + caption.mid(cut);
    for (double points = font.pointSizeF();; points -= kPointStep) {
        // The size never falls below leastPoints, and the pass that reaches it is the last.
        font.setPointSizeF(std::max(points, leastPoints));
        const QFontMetricsF metrics(font, device);
        if (metrics.horizontalAdvance(caption) <= box.width())
            return caption;
        const bool fits = cut > 0 && metrics.lineSpacing() * 2 <= box.height()
                && std::max(metrics.horizontalAdvance(caption.left(cut)), metrics.horizontalAdvance(caption.mid(cut)))
                        <= box.width();
        // At the least size the two-line form is returned even if it overflows; with no break,
        // that is the caption unchanged.
        if (fits || points <= leastPoints)
            return twoLines;
    }
}

}  // namespace platform
