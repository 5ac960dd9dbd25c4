/*
 * Tests DetailTable's reader with small CSV files written into one temporary folder under the same
 * default name, so each write replaces the previous file. Each line is built from items that spell
 * their own record and position, so a cell's value shows which item of the file landed there as
 * the reader fills fields in order across line ends. readData runs a table of files with their
 * expected counts and cells, and the other slots cover the record limit, a second read over an
 * earlier one, and files that cannot be opened.
 */
#include "data/DetailTable.h"
#include "support/CoreSupport.h"

#include <QTemporaryDir>
#include <QTest>

using data::DetailTable;

namespace {

// One expected value at a record and field; an empty value asserts the cell is empty.
struct Cell {
    int record;
    int field;
    QString value;
};

// The items of one record, each naming where it came from: "<tag>r<record>f<item>".
QStringList items(const QString& tag, int record, int count = DetailTable::kFileFields)
{
    // items("old", 51, 2) gives "oldr51f1" and "oldr51f2"; an empty tag gives "r51f1" and so on.
    QStringList result;
    for (int k = 1; k <= count; ++k)
        result << QStringLiteral("%1r%2f%3").arg(tag).arg(record).arg(k);
    return result;
}

QByteArray line(const QStringList& fields)
{
    // Comma-joined, UTF-8 encoded and ended with CRLF; nothing is quoted, so the items must hold
    // no commas.
    return fields.join(u',').toUtf8() + "\r\n";
}

QByteArray records(const QString& tag, int first, int last)
{
    QByteArray bytes;
    // One full record per line, first to last inclusive.
    for (int r = first; r <= last; ++r)
        bytes += line(items(tag, r));
    return bytes;
}

}  // namespace

// Lets QList<Cell> be a column of readData_data.
Q_DECLARE_METATYPE(QList<Cell>)

class TestDetailTable : public QObject {
    Q_OBJECT
private slots:
    void newTableIsEmpty();
    void readData_data();
    void readData();
    void noRoomForRecord151();
    void shortReadKeepsEarlierRecords();
    void unopenableFileLeavesTableAsItWas();

private:
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("data.csv"));
    void read(DetailTable& table, const QString& path);

    // Created with the test object; the files of every slot go into it.
    QTemporaryDir dir_;
};

QString TestDetailTable::write(const QByteArray& bytes, const QString& name)
{
    // Returns the path written, ready to hand to read.
    return testsupport::writeFile(dir_.filePath(name), bytes);
}

void TestDetailTable::read(DetailTable& table, const QString& path)
{
    QString reason;
    // A failed read reports the reader's reason as the failure message.
    QVERIFY2(table.readData(path, &reason), qPrintable(reason));
}

void TestDetailTable::newTableIsEmpty()
{
    const DetailTable table;
    // The count starts at zero and every cell of the whole kRecords by kFields grid is empty,
    // including fields past those a file supplies.
    QCOMPARE(table.readCount, 0);
    for (int r = 1; r <= DetailTable::kRecords; ++r)
        for (int f = 1; f <= DetailTable::kFields; ++f)
            QVERIFY(table.field(r, f).isEmpty());
}

void TestDetailTable::readData_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("readCount");
    QTest::addColumn<QList<Cell>>("cells");

    // Four lines read as four records, the heading among them; field 22 lies past the 21 items a
    // record has and record 5 was never written.
    QTest::newRow("heading and three records")
            << records("", 1, 4) << 4
            << QList<Cell> {{1, 1, "r1f1"}, {2, 21, "r2f21"}, {4, 1, "r4f1"}, {4, 21, "r4f21"}, {4, 22, ""}, {5, 1, ""}};
    // An empty file still reads successfully, with no records.
    QTest::newRow("empty file") << QByteArray() << 0 << QList<Cell> {{1, 1, ""}};
    // Record 2's 22nd item becomes record 3's first field and record 3's own items follow from
    // field 2, so its 21st spills into record 4 and the count is 4.
    QTest::newRow("22 items shift the next record") << line(items("", 1)) + line(items("", 2, 22)) + line(items("", 3)) << 4
                                                    << QList<Cell> {{2, 21, "r2f21"}, {3, 1, "r2f22"}, {3, 2, "r3f1"},
                                                                    {3, 21, "r3f20"}, {4, 1, "r3f21"}, {4, 2, ""}};
    // Record 2 is one short, so its field 21 takes record 3's first item, record 3 moves back by
    // one and its field 21 stays empty; the count is 3.
    QTest::newRow("20 items take the next line's first")
            << line(items("", 1)) + line(items("", 2, 20)) + line(items("", 3)) << 3
            << QList<Cell> {{2, 20, "r2f20"}, {2, 21, "r3f1"}, {3, 1, "r3f2"}, {3, 20, "r3f21"}, {3, 21, ""}};
    // A record begun with 10 items still counts; its later fields stay empty.
    QTest::newRow("ends inside a record") << records("", 1, 2) + line(items("", 3, 10)) << 3
                                          << QList<Cell> {{2, 21, "r2f21"}, {3, 10, "r3f10"}, {3, 11, ""}};
    // The quotes are removed and the comma inside them does not split the item.
    QTest::newRow("quoted commas belong to the item") << line(items("", 1)) + "\"1,008\"," + line(items("", 2).mid(1)) << 2
                                                      << QList<Cell> {{2, 1, "1,008"}, {2, 2, "r2f2"}, {2, 21, "r2f21"}};
    // Items are kept as text: leading zeros, trailing zeros and exponent spelling all survive.
    QTest::newRow("values kept as spelt") << line(items("", 1)) + "007,-0.50,1e3," + line(items("", 2).mid(3)) << 2
                                          << QList<Cell> {{2, 1, "007"}, {2, 2, "-0.50"}, {2, 3, "1e3"}};
    // The non-ASCII items are given as code page 932 bytes and must come back as the Unicode text
    // listed, so the reader must decode the file as code page 932, not as UTF-8.
    QTest::newRow("code page 932")
            << line(items("", 1)) + "26,Fe,\x93\x53,\x82\xc4\x82\xc2,Iron,\x81\x60," + line(items("", 2).mid(6)) << 2
            << QList<Cell> {{2, 3, "鉄"}, {2, 4, "てつ"}, {2, 6, QStringLiteral("\uFF5E")}, {2, 7, "r2f7"}};
}

void TestDetailTable::readData()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<Cell>, cells);
    DetailTable table;
    read(table, write(bytes));
    // readCount is std::int16_t; the cast makes QTEST compare it with the int column.
    QTEST(int(table.readCount), "readCount");
    // The failure message shows what the cell actually holds.
    for (const Cell& cell : cells)
        QVERIFY2(table.field(cell.record, cell.field) == cell.value,
                 qPrintable(QStringLiteral("record %1 field %2: %3")
                                    .arg(cell.record)
                                    .arg(cell.field)
                                    .arg(table.field(cell.record, cell.field))));
}

void TestDetailTable::noRoomForRecord151()
{
    DetailTable table;
    // 160 records are written, more than the table has room for.
    read(table, write(records("", 1, 160)));
    // Record 151 is begun but has no place; the read ends there, quietly.
    QCOMPARE(table.readCount, 151);
    QCOMPARE(table.field(150, 1), QStringLiteral("r150f1"));
    QCOMPARE(table.field(150, 21), QStringLiteral("r150f21"));
    // Record 150 ends at field 21 like every record; the later items went nowhere.
    QVERIFY(table.field(150, 22).isEmpty());
}

void TestDetailTable::shortReadKeepsEarlierRecords()
{
    DetailTable table;
    read(table, write(records("old", 1, 60)));
    QCOMPARE(table.readCount, 60);

    // The second file ends after five items of record 51.
    read(table, write(records("new", 1, 50) + line(items("new", 51, 5))));
    // The count follows the latest read, not the larger earlier one.
    QCOMPARE(table.readCount, 51);
    QCOMPARE(table.field(50, 21), QStringLiteral("newr50f21"));
    QCOMPARE(table.field(51, 5), QStringLiteral("newr51f5"));
    // Cells the second read did not reach keep the first file's values, so reading does not clear
    // the table first.
    QCOMPARE(table.field(51, 6), QStringLiteral("oldr51f6"));
    QCOMPARE(table.field(52, 1), QStringLiteral("oldr52f1"));
    QCOMPARE(table.field(60, 21), QStringLiteral("oldr60f21"));
    // The first file stopped at record 60, so nothing was ever written past it.
    QVERIFY(table.field(61, 1).isEmpty());
}

void TestDetailTable::unopenableFileLeavesTableAsItWas()
{
    DetailTable table;
    read(table, write(records("", 1, 3)));

    QString reason;
    // A missing file and a folder both fail, each with a reason.
    QVERIFY(!table.readData(dir_.filePath(QStringLiteral("missing.csv")), &reason));
    QVERIFY(!reason.isEmpty());
    QVERIFY(!table.readData(dir_.path(), &reason));
    QVERIFY(!reason.isEmpty());
    // Neither failed read changed the count or any cell.
    QCOMPARE(table.readCount, 3);
    QCOMPARE(table.field(3, 21), QStringLiteral("r3f21"));
}

QTEST_GUILESS_MAIN(TestDetailTable)
#include "tst_detailtable.moc"
