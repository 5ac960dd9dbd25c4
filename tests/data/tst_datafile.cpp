#include "data/DetailTable.h"
#include "data/ElementCatalogue.h"
#include "support/TestSupport.h"

// The data.csv that ships with the program, read as the program reads it, against the
// program's own catalogue.
class TestDataFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QString reason;
        QVERIFY2(table_.readData(QStringLiteral(SHIPPED_DATA_CSV), &reason), qPrintable(reason));
        QCOMPARE(table_.readCount, std::int16_t(1 + data::kElementCount));
    }

    void everyRecordIsCompleteAndDecoded()
    {
        for (int record = 1; record <= table_.readCount; ++record)
            for (int field = 1; field <= data::DetailTable::kFileFields; ++field) {
                const QString& value = table_.field(record, field);
                QVERIFY2(!value.isEmpty(), qPrintable(QStringLiteral("record %1 field %2 is empty").arg(record).arg(field)));
                QVERIFY2(!value.contains(QChar::ReplacementCharacter),
                         qPrintable(QStringLiteral("record %1 field %2 did not decode").arg(record).arg(field)));
            }
    }

    void recordsAgreeWithTheBoard()
    {
        for (const data::ElementEntry& e : data::ElementCatalogue::entries()) {
            const int record = e.number + 1;
            const auto field = [&](int k) { return table_.field(record, k); };
            const QString where = testsupport::utf8(e.symbol);
            QCOMPARE(field(1), QString::number(e.number));
            QCOMPARE(field(2), testsupport::utf8(e.symbol));
            QCOMPARE(field(9), QString::number(e.inSeries() ? 3 : e.group));
            QCOMPARE(field(10), QString::number(e.period));
            if (e.number <= 103)
                QVERIFY2(field(20).contains(QStringLiteral("非金属")) == e.nonMetal, qPrintable(where));
        }
    }

    void japaneseNamesFollowTheTextbooks_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        // The board keeps its own spellings of these two; the card shows the textbooks'.
        QTest::newRow("Eu") << 63 << "ユウロピウム";
        QTest::newRow("Bh") << 107 << "ボーリウム";
        QTest::newRow("Fe") << 26 << "鉄";
        QTest::newRow("Uuo") << 118 << "ウンウンオクチウム";
    }

    void japaneseNamesFollowTheTextbooks()
    {
        QFETCH(int, number);
        QTEST(table_.field(number + 1, 3), "name");
    }

    void otherNamesAreTheBoards()
    {
        for (const data::ElementEntry& e : data::ElementCatalogue::entries())
            if (e.number != 63 && e.number != 107)
                QCOMPARE(table_.field(e.number + 1, 3), testsupport::utf8(e.name));
    }

private:
    data::DetailTable table_;
};

QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_datafile.moc"
