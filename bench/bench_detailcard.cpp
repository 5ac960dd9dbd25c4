#include "app/DetailCard.h"
#include "data/DetailTable.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QTemporaryDir>

// An element click, phase by phase. While the pupil is not waiting, the next card is built and
// prepared; the click itself reads data.csv, fills that card, shows it and paints it. Each phase
// is timed on its own where it can be repeated alone; the later rows take the earlier phases in
// with them, so the differences between rows give the share of showing and painting, and of
// the click less the preparation of the card after it.
class BenchDetailCard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        opener_.resize(800, 600);
        opener_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&opener_));
        QString reason;
        QVERIFY2(table_.readData(QStringLiteral(SHIPPED_DATA_CSV), &reason), qPrintable(reason));
    }

    void readData()
    {
        data::DetailTable table;
        QString reason;
        QBENCHMARK
        {
            QVERIFY(table.readData(QStringLiteral(SHIPPED_DATA_CSV), &reason));
        }
    }

    void build()
    {
        QBENCHMARK
        {
            app::DetailCard card(nullptr);
        }
    }

    // Built, polished and given its native window: the card made ahead of the click.
    void buildAndPrepare()
    {
        QBENCHMARK
        {
            app::DetailCard card(nullptr);
            card.prepare();
        }
    }

    // Iron and hydrogen by turns, so that every fill changes every box.
    void fill()
    {
        app::DetailCard card(nullptr);
        card.prepare();
        int element = kIron;
        QBENCHMARK
        {
            element = element == kIron ? kHydrogen : kIron;
            card.fill(table_, element);
        }
        QVERIFY(!card.control<QLineEdit>(QStringLiteral("Text2"))->text().isEmpty());
    }

    // A card made ahead, filled, shown until the window system has it on the screen and painted.
    void preparedFillShowPaint()
    {
        QBENCHMARK
        {
            app::DetailCard card(nullptr);
            card.prepare();
            card.setOpener(&opener_);
            card.fill(table_, kIron);
            card.show();
            QVERIFY(QTest::qWaitForWindowExposed(&card));
            card.repaint();
        }
    }

    // The whole click as the main window runs it, closed once painted, and the card for the next
    // click made ahead as the idle time after it would.
    void clickAndPrepareNext()
    {
        app::CardAhead::make();
        QBENCHMARK
        {
            app::showElementCard(&opener_, table_, QStringLiteral(SHIPPED_DATA_CSV), kIron);
            QWidget* card = QApplication::activeModalWidget();
            QVERIFY(card && QTest::qWaitForWindowExposed(card));
            card->repaint();
            card->close();
            // What follows the closing, the next card made ahead among it.
            testsupport::processPendingEvents();
        }
    }

    // From a fresh read to the painted card with the shipped data and with a field of megabytes,
    // with or without line breaks, which must not keep the pupil waiting either.
    void readFillAndPaint_data()
    {
        QTest::addColumn<QByteArray>("remark");
        constexpr int kSize = 10 << 20;
        QTest::newRow("shipped remark") << QByteArray();
        QTest::newRow("10 MiB remark, one line") << QByteArray(kSize, 'x');
        QTest::newRow("10 MiB remark, many lines") << '"' + QByteArray("0123456789\r\n").repeated(kSize / 12) + '"';
    }

    void readFillAndPaint()
    {
        QFETCH(QByteArray, remark);
        QFile shipped(QStringLiteral(SHIPPED_DATA_CSV));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = shipped.readAll().split('\n');
        // Iron's record, 27 (the heading is record 1), 21 items of which the last is the remark.
        QByteArray& iron = lines[26];
        if (!remark.isEmpty())
            iron = iron.left(iron.lastIndexOf(',') + 1) + remark + '\r';
        QTemporaryDir dir;
        const QString path = testsupport::writeFile(dir.filePath(QStringLiteral("data.csv")), lines.join('\n'));
        data::DetailTable table;
        QString reason;
        QBENCHMARK
        {
            QVERIFY(table.readData(path, &reason));
            QCOMPARE(table.field(27, 2), QStringLiteral("Fe"));
            app::DetailCard card(nullptr);
            card.fill(table, kIron);
            QVERIFY(!card.grab().isNull());
        }
    }

private:
    static constexpr int kHydrogen = 1;
    static constexpr int kIron = 26;

    QWidget opener_;
    data::DetailTable table_;
};

QUORVANE_TEST_MAIN(BenchDetailCard)
#include "bench_detailcard.moc"
