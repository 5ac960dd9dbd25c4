#include "platform/storage/RecordStore.h"

#include <utility>

namespace platform {

namespace {

constexpr std::pair<QuizDirection, const char*> kDirectionNames[] = {
        {QuizDirection::SymbolToName, "symbol-name"},
        {QuizDirection::NameToSymbol, "name-symbol"},
};

}  // namespace

QString directionName(QuizDirection direction)
{
    for (const auto& [d, name] : kDirectionNames)
        if (d == direction)
            return QString::fromLatin1(name);
    return {};
}

std::optional<QuizDirection> directionNamed(QStringView text)
{
    for (const auto& [d, name] : kDirectionNames)
        if (text == QLatin1String(name))
            return d;
    return std::nullopt;
}

QString damagedStoreName()
{
    return QStringLiteral("record-damaged-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

}  // namespace platform
