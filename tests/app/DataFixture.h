#pragma once

#include "data/ElementCatalogue.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <functional>

// data.csv in a folder of its own. Item k of record r reads "<tag>:<r>:<k>", except that an
// element's record carries the element's symbol as item 2, so a card shows whose record it is.
class DataFixture {
public:
    QString path() const { return dir_.filePath(QStringLiteral("data.csv")); }

    static QString item(const QString& tag, int record, int field)
    {
        return QStringLiteral("%1:%2:%3").arg(tag).arg(record).arg(field);
    }

    void write(const QString& tag, int records = 1 + data::kElementCount) const
    {
        QByteArray bytes;
        for (int r = 1; r <= records; ++r) {
            QStringList items;
            for (int k = 1; k <= 21; ++k)
                items << item(tag, r, k);
            if (r >= 2 && r <= 1 + data::kElementCount)
                items[1] = testsupport::utf8(data::ElementCatalogue::entry(r - 1).symbol);
            bytes += items.join(u',').toLatin1() + "\r\n";
        }
        testsupport::writeFile(path(), bytes);
    }

private:
    QTemporaryDir dir_;
};

// The texts of a detail card's boxes Text1 to Text21.
inline QStringList cardTexts(const QWidget* card)
{
    QStringList texts;
    for (int k = 1; k <= 21; ++k) {
        const QString name = QStringLiteral("Text%1").arg(k);
        if (auto* line = card->findChild<QLineEdit*>(name))
            texts << line->text();
        else if (auto* area = card->findChild<QPlainTextEdit*>(name))
            texts << area->toPlainText();
        else
            texts << QStringLiteral("<no %1>").arg(name);
    }
    return texts;
}

// Clicks a button whose handler waits in a modal window and answers that window.
inline bool clickAndAnswer(QAbstractButton* button, const std::function<void(QWidget*)>& answer, QWidget* opened = nullptr)
{
    return testsupport::answerModal([button] { button->click(); }, answer, opened);
}

// The texts of a card that shows record `record` of the fixture tagged tag.
inline QStringList recordTexts(const QString& tag, int record)
{
    QStringList texts;
    for (int k = 1; k <= 21; ++k)
        texts << DataFixture::item(tag, record, k);
    if (record >= 2 && record <= 1 + data::kElementCount)
        texts[1] = testsupport::utf8(data::ElementCatalogue::entry(record - 1).symbol);
    return texts;
}
