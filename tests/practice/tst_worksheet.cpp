#include "data/ElementCatalogue.h"
#include "practice/WorksheetDialog.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

using practice::BoardKind;
using practice::Face;
using practice::Worksheet;

Q_DECLARE_METATYPE(practice::Worksheet)

namespace {

// A word of a page as the PDF's text layer places it, in points from the page's top left.
struct Word {
    QString text;
    QRectF box;
};
using Page = QList<Word>;

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString writePdf(const QTemporaryDir& dir, const Worksheet& sheet)
{
    return testsupport::writeFile(dir.filePath(QStringLiteral("sheet.pdf")), practice::worksheetPdf(sheet));
}

// The pages' words, read back from the PDF by a reader of its own.
QList<Page> pagesOf(const QString& pdf)
{
    static const QRegularExpression pageTag(QStringLiteral("<page "));
    static const QRegularExpression wordTag(QString::fromLatin1(
            "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Page> pages;
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    for (const QString& pageText : html.split(pageTag).mid(1)) {
        Page page;
        for (const QRegularExpressionMatch& m : wordTag.globalMatch(pageText)) {
            const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
            page.append(
                    {m.captured(5), QRectF(QPointF(x0, y0), QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))});
        }
        pages.append(page);
    }
    return pages;
}

QList<Word> wordsReading(const Page& page, const QString& text)
{
    QList<Word> found;
    for (const Word& w : page)
        if (w.text == text)
            found.append(w);
    return found;
}

// The faces of each card of the board that the sheet prints, with its element.
struct Expected {
    const data::ElementEntry* element;
    QString given;
    QString answer;
};

QList<Expected> expectedCells(const Worksheet& sheet)
{
    QList<Expected> cells;
    for (const practice::FlipCard& card : practice::layout({sheet.kind, sheet.given}).cards) {
        const data::ElementEntry* element = nullptr;
        for (const data::ElementEntry& e : data::ElementCatalogue::entries())
            if (platform::toQString(e.symbol) == card.symbol)
                element = &e;
        cells.append({element, sheet.given == Face::Symbol ? card.symbol : card.name,
                      sheet.given == Face::Symbol ? card.name : card.symbol});
    }
    return cells;
}

// Where an element lies on the board: its row and its column.
QPoint boardPlace(const data::ElementEntry& e)
{
    if (e.inSeries())
        return {e.seriesPlace, 10 + e.period};
    return {e.group, e.period};
}

}  // namespace

class TestWorksheet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // Each sheet shows every given face once, none of the faces to fill in, each cell in its
    // board's row and column; the answer key shows each answer under its given face.
    void sheets_data()
    {
        QTest::addColumn<Worksheet>("sheet");
        QTest::addColumn<int>("cells");
        for (const auto& [kind, kindName, cells] :
             {std::tuple {BoardKind::Table, "table", 88}, std::tuple {BoardKind::JuniorHigh, "junior high", 37},
              std::tuple {BoardKind::Series, "series", 30}})
            for (Face given : {Face::Symbol, Face::Name})
                for (bool key : {false, true})
                    QTest::addRow("%s, %s given%s", kindName, given == Face::Symbol ? "symbols" : "names",
                                  key ? ", with key" : "")
                            << Worksheet {kind, given, key} << cells;
    }

    void sheets()
    {
        QFETCH(Worksheet, sheet);
        QFETCH(int, cells);
        const QList<Page> pages = pagesOf(writePdf(dir_, sheet));
        QCOMPARE(pages.size(), sheet.answerKey ? 2 : 1);
        const QList<Expected> expected = expectedCells(sheet);
        QCOMPARE(expected.size(), cells);

        QHash<const data::ElementEntry*, QRectF> given;
        for (const Expected& cell : expected) {
            QVERIFY(cell.element);
            const QList<Word> shown = wordsReading(pages[0], cell.given);
            QVERIFY2(shown.size() == 1, qPrintable(cell.given + QStringLiteral(" shown %1 times").arg(shown.size())));
            QVERIFY2(wordsReading(pages[0], cell.answer).isEmpty(), qPrintable(cell.answer + " is not blank"));
            given.insert(cell.element, shown[0].box);
        }
        // The column pitch: the least distance between given faces on one line.
        double pitch = std::numeric_limits<double>::max();
        for (const QRectF& a : given)
            for (const QRectF& b : given)
                if (a != b && std::abs(a.center().y() - b.center().y()) < 1)
                    pitch = std::min(pitch, std::abs(a.center().x() - b.center().x()));
        // Cells of one board row share a line and run in their columns' order; rows run down.
        if (sheet.kind != BoardKind::JuniorHigh)
            for (const Expected& a : expected)
                for (const Expected& b : expected) {
                    const QPoint pa = boardPlace(*a.element), pb = boardPlace(*b.element);
                    const QPointF ca = given[a.element].center(), cb = given[b.element].center();
                    if (pa.y() == pb.y() && pa.x() < pb.x())
                        QVERIFY2(std::abs(ca.y() - cb.y()) < pitch / 4 && ca.x() < cb.x(),
                                 qPrintable(a.given + " " + b.given));
                    if (pa.y() < pb.y())
                        QVERIFY2(ca.y() < cb.y(), qPrintable(a.given + " " + b.given));
                }
        if (!sheet.answerKey)
            return;
        for (const Expected& cell : expected) {
            QCOMPARE(wordsReading(pages[1], cell.given).size(), 1);
            const QList<Word> answers = wordsReading(pages[1], cell.answer);
            QVERIFY2(answers.size() == 1, qPrintable(cell.answer));
            const QPointF a = answers[0].box.center(), g = given[cell.element].center();
            QVERIFY2(std::abs(a.x() - g.x()) < pitch / 2 && a.y() > g.y() && a.y() - g.y() < pitch,
                     qPrintable(cell.answer + " lies away from " + cell.given));
        }
    }

    // A sheet says whose it is and when, is A4, and carries its face inside.
    void pageAndFont()
    {
        const QString pdf = writePdf(dir_, {BoardKind::Series, Face::Name, false});
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        QVERIFY2(info.contains(
                         QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts \\(A4\\)"))),
                 qPrintable(info));
        const Page page = pagesOf(pdf)[0];
        QCOMPARE(wordsReading(page, QStringLiteral("名前")).size(), 1);
        QCOMPARE(wordsReading(page, QStringLiteral("日付")).size(), 1);
        const QStringList fonts = run(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fonts.isEmpty());
        for (const QString& font : fonts) {
            QVERIFY2(font.contains(QStringLiteral("IPAPGothic")), qPrintable(font));
            // name, type, encoding, emb, sub, uni, object: emb is the fourth from the end.
            const QStringList columns = font.split(u' ', Qt::SkipEmptyParts);
            QVERIFY2(columns.size() > 5 && columns[columns.size() - 5] == QStringLiteral("yes"), qPrintable(font));
        }
    }

    // The window's choices, by mouse or keyboard, make the sheet.
    void choices_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("blank");
        QTest::addColumn<bool>("key");
        QTest::newRow("as it opens") << 0 << 0 << true;
        QTest::newRow("junior high, names given, no key") << 1 << 1 << false;
        QTest::newRow("series, symbols given") << 2 << 0 << true;
    }

    void choices()
    {
        QFETCH(int, table);
        QFETCH(int, blank);
        QFETCH(bool, key);
        for (bool keyboard : {false, true}) {
            practice::WorksheetDialog dialog(nullptr);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            auto* tableOption = dialog.control<QRadioButton>(QStringLiteral("OptionTable"), 0);
            auto* blankOption = dialog.control<QRadioButton>(QStringLiteral("OptionBlank"), 0);
            auto* keyBox = dialog.control<QCheckBox>(QStringLiteral("CheckKey"));
            if (keyboard) {
                tableOption->setFocus();
                for (int i = 0; i < table; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
                blankOption->setFocus();
                for (int i = 0; i < blank; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
                keyBox->setFocus();
                if (!key)
                    QTest::keyClick(keyBox, Qt::Key_Space);
            } else {
                QTest::mouseClick(dialog.control<QRadioButton>(QStringLiteral("OptionTable"), table), Qt::LeftButton);
                QTest::mouseClick(dialog.control<QRadioButton>(QStringLiteral("OptionBlank"), blank), Qt::LeftButton);
                if (!key)
                    QTest::mouseClick(keyBox, Qt::LeftButton);
            }
            QCOMPARE(dialog.chosen(), (Worksheet {BoardKind(table), Face(blank), key}));
        }
    }

    // "PDFに保存" writes the chosen sheet where the pupil says and closes the window; a place
    // that cannot be written keeps it open and says so.
    void savePdf_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<bool>("keyboard");  // Alt+D in place of a click
        QTest::addColumn<bool>("written");
        QTest::newRow("a folder") << QStringLiteral("kept.pdf") << false << true;
        QTest::newRow("a folder, by keyboard") << QStringLiteral("typed.pdf") << true << true;
        QTest::newRow("a missing folder") << QStringLiteral("missing/kept.pdf") << false << false;
    }

    void savePdf()
    {
        QFETCH(QString, place);
        QFETCH(bool, keyboard);
        QFETCH(bool, written);
        QPointer<practice::WorksheetDialog> dialog = new practice::WorksheetDialog(nullptr);
        dialog->control<QRadioButton>(QStringLiteral("OptionTable"), 2)->setChecked(true);
        dialog->showModal();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const QString path = dir_.filePath(place);
        bool warned = false;
        const auto save = [&] {
            if (keyboard)
                QTest::keyClick(testsupport::focusIn(dialog), Qt::Key_D, Qt::AltModifier);
            else
                dialog->control<QPushButton>(QStringLiteral("CommandPdf"))->click();
        };
        testsupport::answerModals(
                save,
                [&](QWidget* modal) {
                    if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                        files->selectFile(path);
                        static_cast<QDialog*>(files)->accept();
                    } else {
                        warned = true;
                        modal->close();
                    }
                },
                2, dialog);
        QCOMPARE(QFile::exists(path), written);
        QCOMPARE(warned, !written);
        if (written) {
            QTRY_VERIFY(!dialog);
            const Page page = pagesOf(path)[0];
            QCOMPARE(wordsReading(page, QStringLiteral("Lu")).size(), 1);
        } else {
            QVERIFY(dialog && dialog->isVisible());
            dialog->close();
        }
    }

private:
    QTemporaryDir dir_;
};

QUORVANE_TEST_MAIN(TestWorksheet)
#include "tst_worksheet.moc"
