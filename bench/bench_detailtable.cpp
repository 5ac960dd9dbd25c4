#include "data/DetailTable.h"
#include "platform/text/CodePage932.h"
#include "platform/text/CodePage932Table.h"

#include <QFile>
#include <QTest>

// Every element click reads the whole of data.csv again: this is what the pupil waits for
// before the card opens.
class BenchDetailTable : public QObject {
    Q_OBJECT
private slots:
    void readShippedFile()
    {
        data::DetailTable table;
        QString reason;
        QBENCHMARK
        {
            QVERIFY(table.readData(QStringLiteral(SHIPPED_DATA_CSV), &reason));
        }
        QCOMPARE(table.readCount, 119);
    }

    // The read decodes the whole file first: the desktop's converter beside the browser build's
    // table.
    void decodeShippedFile_data()
    {
        QTest::addColumn<bool>("withTable");
        QTest::newRow("converter") << false;
        QTest::newRow("table") << true;
    }
    void decodeShippedFile()
    {
        QFETCH(bool, withTable);
        QFile file(QStringLiteral(SHIPPED_DATA_CSV));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QString text;
        QBENCHMARK
        {
            text = withTable ? platform::detail::decodeCp932WithTable(bytes)
                             : platform::decodeCp932(bytes).value_or(QString());
        }
        QVERIFY(text.contains(QStringLiteral("水素")));
    }
};

QTEST_GUILESS_MAIN(BenchDetailTable)
#include "bench_detailtable.moc"
