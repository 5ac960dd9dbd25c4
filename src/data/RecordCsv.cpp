#include "data/RecordCsv.h"

#include "data/ElementCatalogue.h"

#include <QStringList>

namespace data {

namespace {

constexpr auto kHeading = "日時,クイズ,問題,選んだ答え,正誤";

// The symbol; the number where the record holds one that names no element.
QString elementText(int atomicNumber)
{
    if (atomicNumber < 1 || atomicNumber > kElementCount)
        return QString::number(atomicNumber);
    const std::string_view symbol = ElementCatalogue::entry(atomicNumber).symbol;
    return QString::fromUtf8(symbol.data(), qsizetype(symbol.size()));
}

}  // namespace

QByteArray recordCsv(const QList<RecordedAnswer>& answers)
{
    QStringList lines = {QString::fromUtf8(kHeading)};
    for (const RecordedAnswer& a : answers)
        lines << QStringList {a.when.toLocalTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")),
                              a.direction == QuizDirection::SymbolToName ? QStringLiteral("記号→名称")
                                                                         : QStringLiteral("名称→記号"),
                              elementText(a.asked), elementText(a.chosen),
                              a.right ? QStringLiteral("正") : QStringLiteral("誤")}
                         .join(u',');
    return QByteArray("\xEF\xBB\xBF") + lines.join(QLatin1String("\r\n")).toUtf8() + "\r\n";
}

}  // namespace data
