/*
 * Checks the shipped data.csv by loading it once into a shared DetailTable in initTestCase and
 * holding its records against the element catalogue, the help pages under HELP_DIR and the claims
 * in its own remarks. Record 1 is the heading row, so element z sits in record z + 1 throughout,
 * and element loops either add one to the atomic number or start at record 2. Each data-driven
 * slot pairs with a _data function of the same stem, whose column names its QFETCH and QTEST calls
 * must match. The private helpers read a help page, build a range of numbers, parse a measured
 * value and test a classification.
 */
#include "data/DetailTable.h"
#include "data/ElementCatalogue.h"
#include "support/CoreSupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <optional>

namespace {
// Which elements a remark's superlative speaks of, by their classification in field 20, and
// what it says of them.
enum class Among { All, Lanthanoids, Metals, NonMetals };
// Most and Least rank one numeric field over the chosen elements; OnlyLiquid ignores that field
// and instead collects every element whose melting and boiling points bracket room temperature.
enum class Claim { Most, Least, OnlyLiquid };
}  // namespace

// Registering both enums lets QTest hold them in data columns and QFETCH them in
// superlativesInRemarksHold.
Q_DECLARE_METATYPE(Among)
Q_DECLARE_METATYPE(Claim)

// The data.csv that ships with the program, read as the program reads it, against the
// program's own catalogue, its help pages and its own remarks.
class TestDataFile : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every other slot, so all tests share this one read of the file.
    void initTestCase()
    {
        QString reason;
        // A failed read stops the test case here, with the reader's reason as the message.
        QVERIFY2(table_.readData(QStringLiteral(SHIPPED_DATA_CSV), &reason), qPrintable(reason));
        // The heading record plus one record per element; readCount is std::int16_t, hence the
        // cast of the expected value.
        QCOMPARE(table_.readCount, std::int16_t(1 + data::kElementCount));
    }

    void everyRecordIsCompleteAndDecoded()
    {
        // Covers the heading record too, so no heading cell may be empty either.
        for (int record = 1; record <= table_.readCount; ++record)
            for (int field = 1; field <= data::DetailTable::kFileFields; ++field) {
                const QString& value = table_.field(record, field);
                QVERIFY2(!value.isEmpty(), qPrintable(QStringLiteral("record %1 field %2 is empty").arg(record).arg(field)));
                // A U+FFFD in a value means some bytes of the file could not be decoded in the
                // encoding the reader uses.
                QVERIFY2(!value.contains(QChar::ReplacementCharacter),
                         qPrintable(QStringLiteral("record %1 field %2 did not decode").arg(record).arg(field)));
            }
    }

    void recordsAgreeWithTheBoard()
    {
        for (const data::ElementEntry& e : data::ElementCatalogue::entries()) {
            // Record 1 is the heading, so element e.number lives one record further down.
            const int record = e.number + 1;
            const auto field = [&](int k) { return table_.field(record, k); };
            const QString where = testsupport::utf8(e.symbol);
            QCOMPARE(field(1), QString::number(e.number));
            QCOMPARE(field(2), testsupport::utf8(e.symbol));
            // Field 9 stores the group, except that an element the catalogue puts in a series is
            // expected to be filed under group 3.
            QCOMPARE(field(9), QString::number(e.inSeries() ? 3 : e.group));
            QCOMPARE(field(10), QString::number(e.period));
            // The classification is held to nonMetal only up to 103, since from 104 on field 20 is
            // checked elsewhere to contain 性質不明.
            if (e.number <= 103)
                QVERIFY2(field(20).contains(QStringLiteral("非金属")) == e.nonMetal, qPrintable(where));
        }
    }

    void japaneseNamesFollowTheTextbooks_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("Eu") << 63 << "ユウロピウム";
        QTest::newRow("Bh") << 107 << "ボーリウム";
        QTest::newRow("Fe") << 26 << "鉄";
        QTest::newRow("Nh") << 113 << "ニホニウム";
        QTest::newRow("Og") << 118 << "オガネソン";
    }

    void japaneseNamesFollowTheTextbooks()
    {
        QFETCH(int, number);
        // Field 3 is the Japanese name; the row's number is shifted by one past the heading
        // record.
        QTEST(table_.field(number + 1, 3), "name");
    }

    void namesAreTheBoards()
    {
        // Every catalogue element, not only the listed ones, must have field 3 equal to the
        // board's name.
        for (const data::ElementEntry& e : data::ElementCatalogue::entries())
            QCOMPARE(table_.field(e.number + 1, 3), testsupport::utf8(e.name));
    }

    // The card's help page says which elements carry each marker or text; data.csv must agree
    // both ways: every element that carries it is named there, and every one named carries it.
    void helpNamesEveryCarrierOfAMarker_data()
    {
        // The first three columns give the field that holds the marker, the marker text, and
        // whether it must be the entire value or may merely appear in it.
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<bool>("wholeField");
        QTest::addColumn<QString>("helpQuote");  // how the help page quotes the marker
        QTest::addColumn<QString>("helpNames");  // the help's words for the elements, on that line
        // These numbers must be ascending, since carriers are collected from 1 upwards and
        // QCOMPARE on lists compares order too.
        QTest::addColumn<QList<int>>("numbers");  // what those words name
        QTest::newRow("predicted configuration") << 11 << "（予測）" << false << "<td>（予測）</td>"
                                                 << "原子番号103から118の電子配置" << numbers(103, 118);
        QTest::newRow("sublimation point") << 17 << "(昇華)" << false << "<td>(昇華)</td>"
                                           << "<td>炭素（C）、ヒ素（As）</td>" << QList<int> {6, 33};
        // The list is ascending, so helium comes first even though the help names it last.
        QTest::newRow("melting point under pressure")
                << 16 << "(加圧下)" << false << "<td>(加圧下)</td>"
                << "<td>炭素（C）、ヒ素（As）、ヘリウム（He）</td>" << QList<int> {2, 6, 33};
        QTest::newRow("alpha form") << 18 << "(α型)" << false << "<td>(α型)</td>"
                                    << "ポロニウム（Po）、プルトニウム（Pu）、バークリウム（Bk）の密度"
                                    << QList<int> {84, 94, 97};
        const QString traces = QStringLiteral("テクネチウム（Tc）、プロメチウム（Pm）、"
                                              "ポロニウム（Po）からアクチニウム（Ac）までの6つ、"
                                              "ネプツニウム（Np）、プルトニウム（Pu）です。");
        // numbers(84, 89) gives 84 to 89, the six elements the help counts; this row is a
        // whole-field match, so a longer value that only quotes the phrase is no carrier.
        QTest::newRow("traces in nature") << 15 << "安定同位体がない（天然にはごく微量）" << true
                                          << "「安定同位体がない（天然にはごく微量）」" << traces
                                          << QList<int> {43, 61} + numbers(84, 89) + QList<int> {93, 94};
        QTest::newRow("made by people") << 15 << "人工的につくられた元素で、天然には存在しない" << true
                                        << "「人工的につくられた元素で、天然には存在しない」"
                                        << "アメリシウム（Am）と、それより原子番号が大きい元素です。" << numbers(95, 118);
        QTest::newRow("properties unknown") << 20 << "性質不明" << false << "「性質不明」"
                                            << "原子番号104から118の元素は" << numbers(104, 118);
    }

    void helpNamesEveryCarrierOfAMarker()
    {
        QFETCH(int, field);
        QFETCH(QString, marker);
        QFETCH(bool, wholeField);
        QFETCH(QString, helpQuote);
        QFETCH(QString, helpNames);
        QFETCH(QList<int>, numbers);
        // The quote must pick out exactly one line of card.html, and the help's names are looked
        // for on that line only.
        const QStringList lines = helpPage("card.html").split(u'\n').filter(helpQuote);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(helpNames), qPrintable(lines[0]));
        QList<int> carriers;
        for (int z = 1; z <= data::kElementCount; ++z) {
            const QString& value = table_.field(z + 1, field);
            // wholeField chooses between equality and substring; the substring form lets a value
            // such as a number followed by a note count as a carrier.
            if (wholeField ? value == marker : value.contains(marker))
                carriers << z;
        }
        // A missing carrier or an extra one both change the list, so the help and the file are
        // held to each other both ways.
        QCOMPARE(carriers, numbers);
    }

    // The main window's help page turns each former provisional name into today's name; the
    // record of that element has today's name and keeps the former one in its remark.
    void helpTableOfFormerNamesAgreesWithTheRecords()
    {
        // Captures in order: atomic number, former name, former symbol, today's name, today's
        // symbol, year of naming.
        static const QRegularExpression row(QStringLiteral("<tr><td align=\"right\">(\\d+)</td>"
                                                           "<td>([^<（]+)（([A-Za-z]+)）</td><td>→</td>"
                                                           "<td>([^<（]+)（([A-Za-z]+)）</td><td>(\\d+)年</td></tr>"));
        QList<int> rows;
        // Rows are taken in the page's order, so the closing compare also holds the table to
        // ascending numbers.
        for (auto m = row.globalMatch(helpPage("mainwindow.html")); m.hasNext();) {
            const QRegularExpressionMatch r = m.next();
            const int z = r.captured(1).toInt();
            rows << z;
            // Field 2 is the symbol and field 3 the name; the remark in field 21 must carry the
            // year and the former name and symbol in fixed wording.
            QCOMPARE(table_.field(z + 1, 2), r.captured(5));
            QCOMPARE(table_.field(z + 1, 3), r.captured(4));
            const QString remark = table_.field(z + 1, 21);
            QVERIFY2(remark.contains(QStringLiteral("%1年に命名されるまで").arg(r.captured(6))), qPrintable(remark));
            QVERIFY2(remark.contains(QStringLiteral("仮の名前%1（").arg(r.captured(2))), qPrintable(remark));
            QVERIFY2(remark.contains(QStringLiteral("仮の記号 %1 ").arg(r.captured(3))), qPrintable(remark));
        }
        // Exactly 112 to 118, each once and in order.
        QCOMPARE(rows, numbers(112, 118));
    }

    // A remark that calls an element the most or the only one of a kind must hold for the
    // numbers of the file.
    void superlativesInRemarksHold_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("words");  // in the element's remark
        QTest::addColumn<Among>("among");
        QTest::addColumn<Claim>("claim");
        // The rows use 18 for density, 13 for electronegativity and 16 for melting point;
        // OnlyLiquid rows give 0, which is never read.
        QTest::addColumn<int>("field");  // compared for Most and Least
        QTest::newRow("Os densest element") << "Os"
                                            << "単体の密度が最も大きい元素" << Among::All << Claim::Most << 18;
        QTest::newRow("Lu densest lanthanoid") << "Lu"
                                               << "その中で最も密度が大きく" << Among::Lanthanoids << Claim::Most << 18;
        QTest::newRow("Li least dense metal") << "Li"
                                              << "いちばん軽い金属" << Among::Metals << Claim::Least << 18;
        QTest::newRow("F highest electronegativity")
                << "F"
                << "すべての元素の中で電気陰性度が最も大きく" << Among::All << Claim::Most << 13;
        QTest::newRow("W highest melting metal") << "W"
                                                 << "金属の中で最も融点が高く" << Among::Metals << Claim::Most << 16;
        QTest::newRow("Hg only liquid metal") << "Hg"
                                              << "常温で液体のただ一つの金属" << Among::Metals << Claim::OnlyLiquid << 0;
        QTest::newRow("Br only liquid non-metal")
                << "Br"
                << "常温で液体の非金属は臭素だけ" << Among::NonMetals << Claim::OnlyLiquid << 0;
    }

    void superlativesInRemarksHold()
    {
        QFETCH(QString, symbol);
        QFETCH(QString, words);
        QFETCH(Among, among);
        QFETCH(Claim, claim);
        QFETCH(int, field);
        // found ends as the symbol of the leader for Most and Least, or of every liquid element
        // for OnlyLiquid; best and second are the top two values seen.
        QStringList found;
        std::optional<double> best, second;
        // Starts at 2 to skip the heading record.
        for (int record = 2; record <= table_.readCount; ++record) {
            const auto value = [&](int k) { return table_.field(record, k); };
            // The remark check comes before the class filter, so the named element's words are
            // checked even if its class is left out.
            if (value(2) == symbol)
                QVERIFY2(value(21).contains(words), qPrintable(value(21)));
            if (!belongs(value(20), among))
                continue;
            if (claim == Claim::OnlyLiquid) {
                const std::optional<double> melts = measure(value(16)), boils = measure(value(17));
                // Strict on both sides: an element melting or boiling at exactly 25 is not counted
                // as liquid.
                if (melts && boils && *melts < kRoomCelsius && kRoomCelsius < *boils)
                    found << value(2);
                continue;
            }
            const std::optional<double> v = measure(value(field));
            // Values measure cannot read are left out of the ranking rather than failing the test.
            if (!v)
                continue;
            // Flipping the sign turns Least into Most: values 0.5 and 0.9 become -0.5 and -0.9,
            // and -0.5 wins.
            const double sign = claim == Claim::Most ? 1 : -1;
            // A strictly better value takes the lead, pushes the old best down to second and
            // restarts found with its own symbol.
            if (!best || sign * *v > sign * *best) {
                second = best;
                best = v;
                found = QStringList {value(2)};
            } else if (!second || sign * *v > sign * *second) {
                second = v;
            }
        }
        // Exactly one element, the one whose remark makes the claim, must come out as leader or as
        // the only liquid.
        QCOMPARE(found, QStringList {symbol});
        // For OnlyLiquid second stays empty, so only the ranking claims are checked for ties.
        QVERIFY2(!second || *second != *best, "shared with another element");
    }

    // The two names that the board once misspelt are spelt right wherever a pupil reads them.
    void noPageTeachesAMisspelling()
    {
        // Every field of every record, heading included, and then every help page are joined into
        // one text so one search covers all of them.
        QString all;
        for (int record = 1; record <= table_.readCount; ++record)
            for (int field = 1; field <= data::DetailTable::kFileFields; ++field)
                all += table_.field(record, field);
        for (const QString& page : QDir(QStringLiteral(HELP_DIR)).entryList({QStringLiteral("*.html")}))
            all += helpPage(page);
        for (const char* wrong : {"ボーりウム", "ユウロビウム"})
            QVERIFY2(!all.contains(QString::fromUtf8(wrong)), wrong);
    }

private:
    // Room temperature in degrees Celsius for the OnlyLiquid test.
    static constexpr double kRoomCelsius = 25;

    // Inclusive range from first to last; empty when first > last.
    static QList<int> numbers(int first, int last)
    {
        QList<int> result;
        for (int z = first; z <= last; ++z)
            result << z;
        return result;
    }

    static QString helpPage(const QString& name)
    {
        QFile file(QStringLiteral(HELP_DIR "/") + name);
        // qFatal ends the whole test run, not just the current slot, when a page cannot be read.
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read the help page %s", qPrintable(file.fileName()));
        return QString::fromUtf8(file.readAll());
    }

    // A number as the file writes it, with or without a note after it ("3825 (昇華)").
    static std::optional<double> measure(const QString& text)
    {
        // An optional minus, digits, an optional fraction, then optionally a space and a note in
        // ASCII parentheses: "3825 (昇華)" gives 3825, while "1e3" or text alone gives nothing.
        static const QRegularExpression number(QStringLiteral("^(-?\\d+(?:\\.\\d+)?)(?: \\(.+\\))?$"));
        const QRegularExpressionMatch m = number.match(text);
        return m.hasMatch() ? std::optional(m.captured(1).toDouble()) : std::nullopt;
    }

    static bool belongs(const QString& classification, Among among)
    {
        switch (among) {
        case Among::All: return true;
        case Among::Lanthanoids: return classification.contains(QStringLiteral("ランタノイド"));
        // Requiring the dot keeps a value holding 非金属 from matching, since there the character
        // before 金属 is 非.
        case Among::Metals: return classification.contains(QStringLiteral("・金属"));
        case Among::NonMetals: return classification.contains(QStringLiteral("非金属"));
        }
        // Reached only for a value outside the enum's four cases.
        return false;
    }

    // Filled once by initTestCase and only read afterwards.
    data::DetailTable table_;
};

QTEST_GUILESS_MAIN(TestDataFile)
#include "tst_datafile.moc"
