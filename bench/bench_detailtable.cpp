#include "data/DetailTable.h"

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
};

QTEST_GUILESS_MAIN(BenchDetailTable)
#include "bench_detailtable.moc"
