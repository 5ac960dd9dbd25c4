/*
 * Turns recorded answers into CSV bytes: a heading row, then one row per answer with its local
 * time, its quiz, the element shown, the element chosen and whether it was right. Each element is
 * looked up in the element catalogue through a member pointer that the answer's quiz direction
 * selects.
 */
#include "record/RecordCsv.h"

#include "data/ElementCatalogue.h"

#include <QStringList>

namespace record {

namespace {

constexpr auto kHeading = "日時,暗記問題,問題,選んだ答え,正解/不正解";

// The element's symbol or name, as the pupil saw it; the number where the record holds one that
// names no element.
QString elementText(int atomicNumber, std::string_view data::ElementEntry::*field)
{
    // An atomic number outside 1..kElementCount, such as 0 or 200, is written as the number itself
    // rather than looked up, so a record holding one still exports.
    if (atomicNumber < 1 || atomicNumber > data::kElementCount)
        return QString::number(atomicNumber);
    const std::string_view text = data::ElementCatalogue::entry(atomicNumber).*field;
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

QByteArray recordCsv(const QList<RecordedAnswer>& answers)
{
    QStringList lines = {QString::fromUtf8(kHeading)};
    for (const RecordedAnswer& a : answers) {
        const bool symbolShown = a.direction == QuizDirection::SymbolToName;
        // In the symbol→name quiz the pupil saw a symbol and chose a name; the other quiz swaps
        // the two fields.
        const auto shown = symbolShown ? &data::ElementEntry::symbol : &data::ElementEntry::name;
        const auto chosen = symbolShown ? &data::ElementEntry::name : &data::ElementEntry::symbol;
        lines << QStringList {a.when.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")),
                              symbolShown ? QStringLiteral("記号→名称") : QStringLiteral("名称→記号"),
                              elementText(a.asked, shown), elementText(a.chosen, chosen),
                              a.right ? QStringLiteral("正解") : QStringLiteral("不正解")}
                         .join(u',');
    }
    // The lines are joined with CR LF and the last line gets its own CR LF too. The three leading
    // bytes are the UTF-8 byte order mark.
    return QByteArray("\xEF\xBB\xBF") + lines.join(QLatin1String("\r\n")).toUtf8() + "\r\n";
}

}  // namespace record
