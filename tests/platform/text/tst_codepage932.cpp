/*
 * Checks that two CP932 decoders agree byte for byte: platform::decodeCp932, which returns an
 * optional that may be empty, and decodeCp932WithTable, which always yields a string.
 * everyShortSequence compares them on every one- and two-byte input, each with a fixed suffix.
 * texts compares them on the shipped data.csv and on seeded random bytes. difference() turns any
 * disagreement into a failure message. tableOnItsOwn pins the table decoder alone to known
 * strings, including where replacement characters go.
 */
#include "platform/text/CodePage932.h"
#include "platform/text/CodePage932Table.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>

// The browser build decodes over the built-in table, the desktop build with the C library's
// converter: data.csv and every other text must read alike in both.

using platform::detail::decodeCp932WithTable;

namespace {

// QChar::ReplacementCharacter is U+FFFD, what both tests expect in place of bytes that map to no
// character.
constexpr QChar kReplacement = QChar(QChar::ReplacementCharacter);

QString unitsOf(const QString& text)
{
    QStringList units;
    for (const QChar c : text)
        units << QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    return QLatin1Char('[') + units.join(QLatin1Char(' ')) + QLatin1Char(']');
}

// What differs between the two decoders on the bytes, nothing when they agree.
QString difference(const QByteArray& bytes)
{
    // An empty optional never equals a QString, so a converter that returns nothing always counts
    // as a difference, even where the table gives an empty string.
    const std::optional<QString> converted = platform::decodeCp932(bytes);
    const QString fromTable = decodeCp932WithTable(bytes);
    if (converted == fromTable)
        return {};
    // The input prints as spaced hex, such as "82 a0", ahead of both decodings.
    return QStringLiteral("%1: the converter gives %2, the table %3")
            .arg(QString::fromLatin1(bytes.toHex(' ')), converted ? unitsOf(*converted) : QStringLiteral("nothing"),
                 unitsOf(fromTable));
}

QByteArray shippedDataFile()
{
    // qFatal ends the whole run when the file cannot be opened, so a missing file cannot pass as
    // an empty text.
    QFile file(QStringLiteral(SHIPPED_DATA_CSV));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", SHIPPED_DATA_CSV);
    return file.readAll();
}

}  // namespace

class TestCodePage932 : public QObject {
    Q_OBJECT
private slots:
    void everyShortSequence_data();
    void everyShortSequence();
    void texts_data();
    void texts();
    void tableOnItsOwn_data();
    void tableOnItsOwn();
};

// Every byte and every byte pair, alone and before a byte of each kind: the character a pair
// gives, and after an invalid one where decoding goes on.
void TestCodePage932::everyShortSequence_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("every byte") << 1 << QByteArray();
    QTest::newRow("every byte pair") << 2 << QByteArray();
    QTest::newRow("every byte pair before a line end") << 2 << QByteArray("\n");
    QTest::newRow("every byte pair before a letter and trail byte") << 2 << QByteArray("\x40");
    QTest::newRow("every byte pair before a lead byte") << 2 << QByteArray("\x82");
    QTest::newRow("every byte pair before a byte outside the code page") << 2 << QByteArray("\xa0");
    QTest::newRow("every byte pair before a byte that is no trail byte") << 2 << QByteArray("\xfd");
    QTest::newRow("every byte pair before a pair") << 2 << QByteArray("\x82\xa0");
}

void TestCodePage932::everyShortSequence()
{
    QFETCH(int, length);
    QFETCH(QByteArray, after);
    // The buffer is length placeholder bytes followed by after; the loop below overwrites only the
    // placeholders, so the suffix is the same for every sequence.
    QByteArray bytes(length, '\0');
    bytes += after;
    // 1 << (8 * length) is 256 sequences for one byte and 65536 for two.
    for (int sequence = 0; sequence < 1 << (8 * length); ++sequence) {
        for (int i = 0; i < length; ++i)
            bytes[i] = char(sequence >> (8 * (length - 1 - i)));
        // The first disagreement fails the row; later sequences are not tried.
        if (const QString differs = difference(bytes); !differs.isEmpty())
            QFAIL(qPrintable(differs));
    }
}

void TestCodePage932::texts_data()
{
    QTest::addColumn<QList<QByteArray>>("texts");

    QTest::newRow("data.csv") << QList<QByteArray> {shippedDataFile()};
    // The fixed seed makes the 10000 texts identical on every run, so an input named in a failure
    // can be produced again.
    QRandomGenerator random(932);
    QList<QByteArray> randomTexts;
    for (int i = 0; i < 10000; ++i) {
        // Lengths run from 0 to 64 and byte values from 0 to 255.
        QByteArray text(random.bounded(65), '\0');
        for (char& b : text)
            b = char(random.bounded(256));
        randomTexts << text;
    }
    QTest::newRow("random bytes") << randomTexts;
}

void TestCodePage932::texts()
{
    QFETCH(QList<QByteArray>, texts);
    // Rejects an empty list or an empty first text, so an empty data.csv cannot pass by comparing
    // nothing.
    QVERIFY(!texts.isEmpty() && !texts.first().isEmpty());
    for (const QByteArray& text : texts)
        if (const QString differs = difference(text); !differs.isEmpty())
            QFAIL(qPrintable(differs));
}

// What the browser build reads without a converter to compare with.
void TestCodePage932::tableOnItsOwn_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("hiragana and kanji") << QByteArray("\x82\xa0\x93\x53") << QStringLiteral("あ鉄");
    QTest::newRow("wave dash") << QByteArray("\x81\x60") << QStringLiteral("\uFF5E");
    QTest::newRow("NEC and IBM extensions") << QByteArray("\x87\x40\xfa\x40\xed\x40") << QStringLiteral("①ⅰ纊");
    QTest::newRow("user-defined area") << QByteArray("\xf0\x40\xf9\xfc") << QStringLiteral("\uE000\uE757");
    QTest::newRow("ASCII and half-width katakana") << QByteArray("\\~\xb1\xdf") << QStringLiteral("\\~ｱﾟ");
    QTest::newRow("bytes outside the code page") << QByteArray("\x80\xa0\xfd\xfe\xff") << QString(5, kReplacement);
    QTest::newRow("lead byte at the end") << QByteArray("a\x82") << QStringLiteral("a\uFFFD");
    // These rows show how much a bad input consumes: 82 before 0a loses only the lead byte and the
    // line end survives; 82 before fd gives one U+FFFD for each byte; the unassigned pair 85 82
    // becomes one U+FFFD, leaving a0 for a second; a lone 80 leaves 82 a0 whole to decode as あ.
    QTest::newRow("lead byte before no trail byte")
            << QByteArray("\x82\x0a\x82\xfd") << QStringLiteral("\uFFFD\n\uFFFD\uFFFD");
    QTest::newRow("unassigned pair takes both bytes") << QByteArray("\x85\x82\xa0") << QString(2, kReplacement);
    QTest::newRow("a stray byte before a pair") << QByteArray("\x80\x82\xa0") << QStringLiteral("\uFFFDあ");
    QTest::newRow("nothing") << QByteArray() << QString();
}

void TestCodePage932::tableOnItsOwn()
{
    QFETCH(QByteArray, bytes);
    QTEST(decodeCp932WithTable(bytes), "expected");
}

QTEST_GUILESS_MAIN(TestCodePage932)
#include "tst_codepage932.moc"
