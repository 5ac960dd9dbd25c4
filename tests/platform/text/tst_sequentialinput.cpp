/*
 * Tests platform::SequentialInput, which reads a file as a stream of comma-separated items through
 * next() and reports its end through atEnd(). Each row writes its bytes into one temporary
 * directory kept by the test object. readAll then drains a reader the way the program does, adding
 * marker strings when the reader fails early or yields past its end, so that either shows in the
 * compared list. The rows cover splitting, trimming, quoting, blank lines, CP932 decoding with
 * replacement characters, failed opens, and readers that keep separate positions.
 */
#include "platform/text/SequentialInput.h"
#include "support/CoreSupport.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr QChar kReplacement = QChar(QChar::ReplacementCharacter);

}  // namespace

class TestSequentialInput : public QObject {
    Q_OBJECT
private slots:
    void items_data();
    void items();
    void decoding_data();
    void decoding();
    void openFailureGivesReasonAndNoItem_data();
    void openFailureGivesReasonAndNoItem();
    void readersAreIndependent();

private:
    QString write(const QString& name, const QByteArray& bytes);
    QStringList readAll(const QString& path);

    // Created once for the test object and, as QTemporaryDir does by default, removed with its
    // contents when the object is destroyed; rows reuse file names inside it.
    QTemporaryDir dir_;
};

QString TestSequentialInput::write(const QString& name, const QByteArray& bytes)
{
    return testsupport::writeFile(dir_.filePath(name), bytes);
}

// Every item up to the end, the way the program reads: test for the end, then read.
QStringList TestSequentialInput::readAll(const QString& path)
{
    // qFatal stops the run, not just the row, when a file written by the test cannot be opened.
    platform::SequentialInput file(path);
    if (!file.isOpen())
        qFatal("cannot open %s: %s", qPrintable(path), qPrintable(file.errorString()));
    QStringList items;
    while (!file.atEnd()) {
        const std::optional<QString> item = file.next();
        // A reader that reports more but yields nothing would otherwise end the list silently; the
        // marker makes it differ from any expected list, and the loop stops.
        if (!item) {
            items << QStringLiteral("<failed before the end>");
            break;
        }
        items << *item;
    }
    // Once atEnd is true, next must give nothing; an extra item is recorded as a marker rather
    // than dropped.
    if (file.next())
        items << QStringLiteral("<an item after the end>");
    return items;
}

void TestSequentialInput::items_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");

    // Items split at commas and at CR, LF or CR LF alike, and no record structure is kept: the
    // result is one flat list, so "a\r\nb" reads the same as "a,b".
    QTest::newRow("CR LF lines") << QByteArray("a,b\r\nc,d\r\n") << QStringList {"a", "b", "c", "d"};
    QTest::newRow("LF lines") << QByteArray("a,b\nc,d\n") << QStringList {"a", "b", "c", "d"};
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << QStringList {"a", "b"};
    QTest::newRow("last line without line end") << QByteArray("a,b\r\nc") << QStringList {"a", "b", "c"};
    QTest::newRow("empty file") << QByteArray() << QStringList {};
    QTest::newRow("empty items") << QByteArray("a,,b\r\n,\r\n") << QStringList {"a", "", "b", "", ""};
    QTest::newRow("comma before line end") << QByteArray("a,\r\nb") << QStringList {"a", "", "b"};
    QTest::newRow("comma ends the file") << QByteArray("a,") << QStringList {"a", ""};
    QTest::newRow("comma then spaces") << QByteArray("a,  \r\nb") << QStringList {"a", "", "b"};
    // Spaces and tabs around an unquoted item are dropped and those inside kept; a comma followed
    // only by blanks still ends in an empty item, while a line of nothing but blanks yields none.
    QTest::newRow("leading spaces skipped") << QByteArray("  a,   b") << QStringList {"a", "b"};
    QTest::newRow("trailing spaces dropped") << QByteArray("a  ,b  \r\nc ") << QStringList {"a", "b", "c"};
    QTest::newRow("tabs around items") << QByteArray("\ta\t,\t b \t\r\n") << QStringList {"a", "b"};
    QTest::newRow("spaces and tabs inside kept") << QByteArray("a b , c\td") << QStringList {"a b", "c\td"};
    QTest::newRow("blank lines give no item") << QByteArray("\r\n\r\na\r\n\r\n \t\r\nb\r\n\r\n") << QStringList {"a", "b"};
    QTest::newRow("only line ends") << QByteArray("\r\n \r\n") << QStringList {};
    // Inside quotes, commas, blanks and line ends are kept and a doubled quote stands for one.
    // After the closing quote, blanks are skipped and further text is appended, so "12" g gives
    // 12g. A quote that does not start an item is an ordinary character.
    QTest::newRow("quoted commas") << QByteArray("\"1,008\",x") << QStringList {"1,008", "x"};
    QTest::newRow("quoted spaces kept") << QByteArray("  \" a \" ,x") << QStringList {" a ", "x"};
    QTest::newRow("empty quoted item") << QByteArray("\"\",x") << QStringList {"", "x"};
    QTest::newRow("doubled quote inside quotes") << QByteArray("\"say \"\"hi\"\"\",x") << QStringList {"say \"hi\"", "x"};
    QTest::newRow("a lone quote as the value") << QByteArray("\"\"\"\"\r\nx") << QStringList {"\"", "x"};
    QTest::newRow("text after closing quote") << QByteArray("\"12\" g ,\"ab\"cd\r\nx") << QStringList {"12g", "abcd", "x"};
    QTest::newRow("line end inside quotes") << QByteArray("\"a\r\nb\nc\",d\r\n") << QStringList {"a\nb\nc", "d"};
    // A file ending inside quotes still yields the open item, with its CR LF turned into LF as in
    // the row above.
    QTest::newRow("file ends inside quotes") << QByteArray("x,\"ab,c\r\n") << QStringList {"x", "ab,c\n"};
    QTest::newRow("quote inside unquoted item") << QByteArray("ab\"c,d") << QStringList {"ab\"c", "d"};
    QTest::newRow("records not bound to lines")
            << QByteArray("a,b,c\r\nd\r\ne,f") << QStringList {"a", "b", "c", "d", "e", "f"};
}

void TestSequentialInput::items()
{
    QFETCH(QByteArray, bytes);
    QTEST(readAll(write(QStringLiteral("items.csv"), bytes)), "expected");
}

void TestSequentialInput::decoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("wave dash 0x8160") << QByteArray("\x81\x60") << QStringList {QStringLiteral("\uFF5E")};
    QTest::newRow("kanji and hiragana") << QByteArray("\x93\x53,\x82\xc4\x82\xc2\r\n") << QStringList {"鉄", "てつ"};
    QTest::newRow("NEC special characters") << QByteArray("\x87\x40,\x87\x54,\x87\x8a") << QStringList {"①", "Ⅰ", "㈱"};
    QTest::newRow("IBM extensions") << QByteArray("\xfa\x40,\xed\x40") << QStringList {"ⅰ", "纊"};
    QTest::newRow("half-width katakana") << QByteArray("\xd7\xdd\xc0\xc9\xb2\xc4\xde") << QStringList {"ﾗﾝﾀﾉｲﾄﾞ"};
    QTest::newRow("stray byte") << QByteArray("a\x80"
                                              "b,c")
                                << QStringList {QStringLiteral("a\uFFFDb"), "c"};
    QTest::newRow("bytes outside the code page")
            << QByteArray("\xa0,\xfd\xfe") << QStringList {kReplacement, QString(2, kReplacement)};
    QTest::newRow("unassigned double-byte code") << QByteArray("\x85\x40,x") << QStringList {kReplacement, "x"};
    // A lead byte never swallows the delimiter after it: before a comma, a line end or a closing
    // quote it becomes U+FFFD alone and the delimiter still acts, and at the end of the file it
    // still yields an item.
    QTest::newRow("lead byte before a comma") << QByteArray("\x81,x") << QStringList {kReplacement, "x"};
    QTest::newRow("lead byte before a line end") << QByteArray("a\x81\r\nb") << QStringList {QStringLiteral("a\uFFFD"), "b"};
    QTest::newRow("lead byte before a quote") << QByteArray("\"a\x81\",b") << QStringList {QStringLiteral("a\uFFFD"), "b"};
    QTest::newRow("lead byte ends the file") << QByteArray("x,\x81") << QStringList {"x", kReplacement};
    // Decoding resumes after the stray 80 and its line end: 93 53 gives 鉄 and 81 60 gives U+FF5E.
    QTest::newRow("the rest after a bad byte") << QByteArray("\x80\r\n\x93\x53,\x81\x60\r\nz")
                                               << QStringList {kReplacement, "鉄", QStringLiteral("\uFF5E"), "z"};
}

void TestSequentialInput::decoding()
{
    QFETCH(QByteArray, bytes);
    QTEST(readAll(write(QStringLiteral("cp932.csv"), bytes)), "expected");
}

void TestSequentialInput::openFailureGivesReasonAndNoItem_data()
{
    QTest::addColumn<QString>("path");
    // Three ways to fail: no such file, no such folder on the path, and a path that names a
    // folder.
    QTest::newRow("missing file") << dir_.filePath(QStringLiteral("missing.csv"));
    QTest::newRow("missing folder") << dir_.filePath(QStringLiteral("nowhere/data.csv"));
    QTest::newRow("a folder") << dir_.path();
}

void TestSequentialInput::openFailureGivesReasonAndNoItem()
{
    QFETCH(QString, path);
    platform::SequentialInput file(path);
    // A reader that failed to open gives a reason, counts as at its end and yields nothing, so the
    // usual atEnd-then-next loop ends at once.
    QVERIFY(!file.isOpen());
    QVERIFY(!file.errorString().isEmpty());
    QVERIFY(file.atEnd());
    QVERIFY(!file.next());
}

// Two readers at once, of two files and of the same one, each keep their own place.
void TestSequentialInput::readersAreIndependent()
{
    // first and again read the same file and second another; the calls interleave so that any
    // shared position would show as a wrong item or a wrong atEnd.
    const QString one = write(QStringLiteral("one.csv"), "a,b");
    platform::SequentialInput first(one);
    platform::SequentialInput second(write(QStringLiteral("two.csv"), "c"));
    platform::SequentialInput again(one);
    QVERIFY(first.isOpen() && second.isOpen() && again.isOpen());
    QCOMPARE(first.next(), std::optional<QString>(QStringLiteral("a")));
    QCOMPARE(second.next(), std::optional<QString>(QStringLiteral("c")));
    QVERIFY(second.atEnd());
    QVERIFY(!first.atEnd());
    QCOMPARE(again.next(), std::optional<QString>(QStringLiteral("a")));
    QCOMPARE(first.next(), std::optional<QString>(QStringLiteral("b")));
    QVERIFY(first.atEnd());
    QCOMPARE(again.next(), std::optional<QString>(QStringLiteral("b")));
}

QTEST_GUILESS_MAIN(TestSequentialInput)
#include "tst_sequentialinput.moc"
