/*
 * Checks formFont and captionBreak with data-driven rows: each _data slot lists cases that the
 * matching slot reads through QFETCH or QTEST. The font test requires that every size and weight
 * the forms ask for resolves to the family IPAPGothic resolves to, with the expected pixel size;
 * the break test checks where a caption splits into two lines.
 */
#include "platform/forms/Font.h"
#include "support/TestSupport.h"

#include <QFontInfo>

using namespace platform;

// The face every text asks for, and where a caption breaks.
class TestFont : public QObject {
    Q_OBJECT
private slots:
    void formFaceResolvesToTheMetricCompatibleFace_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("pixelSize");
        // Each pixel size is points × 96 / 72 rounded to the nearest whole: 14 points gives 18.67,
        // so 19.
        QTest::newRow("default 9") << 9.0 << false << 12;
        QTest::newRow("label 8.25") << 8.25 << false << 11;
        QTest::newRow("symbol 14 bold") << 14.0 << true << 19;
        QTest::newRow("card 11.25") << 11.25 << false << 15;
        QTest::newRow("title 27.75") << 27.75 << true << 37;
    }

    void formFaceResolvesToTheMetricCompatibleFace()
    {
        QFETCH(double, points);
        QFETCH(bool, bold);
        const QFontInfo info(formFont(points, bold));
        // Compared with whatever family the system resolves that name to, and then required to be
        // an IPA face.
        QCOMPARE(info.family(), QFontInfo(QFont(QStringLiteral("IPAPGothic"))).family());
        QVERIFY(info.family().startsWith(QLatin1String("IPA")));
        QCOMPARE(info.bold(), bold);
        QTEST(info.pixelSize(), "pixelSize");
    }

    // A name breaks near its middle, where a reader would: never before ー or a small kana, and
    // a name of four characters not at all.
    void captionBreak_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("lines");
        QTest::newRow("Sg") << "シーボーギウム"
                            << "シーボー|ギウム";
        QTest::newRow("Ds") << "ダームスタチウム"
                            << "ダームス|タチウム";
        QTest::newRow("Na") << "ナトリウム"
                            << "ナトリ|ウム";
        QTest::newRow("a small kana at the middle") << "キャッシュカード"
                                                    << "キャッ|シュカード";
        QTest::newRow("ー at the middle") << "スーパーマーケット"
                                          << "スーパー|マーケット";
        QTest::newRow("Ts") << "テネシン"
                            << "テネシン";
        QTest::newRow("Fe") << "Fe"
                            << "Fe";
    }

    void captionBreak()
    {
        QFETCH(QString, caption);
        QFETCH(QString, lines);
        // A negative result means no break; otherwise the break is marked with | at that index, so
        // ナトリウム with 3 reads ナトリ|ウム.
        const qsizetype at = platform::captionBreak(caption);
        QCOMPARE(at < 0 ? caption : caption.left(at) + u'|' + caption.mid(at), lines);
    }
};

QUORVANE_TEST_MAIN(TestFont)
#include "tst_font.moc"
