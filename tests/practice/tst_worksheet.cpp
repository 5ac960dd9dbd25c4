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

// A face as printed: on one line, or broken over two lines of one cell. Its box takes both
// lines; its height is that of its smaller line, the size a reader reads it at.
struct Printed {
    QRectF box;
    double height = 0;
};

QList<Printed> facesReading(const Page& page, const QString& text)
{
    QList<Printed> found;
    for (const Word& w : page)
        if (w.text == text)
            found.append({w.box, w.box.height()});
    for (const Word& first : page)
        for (const Word& second : page) {
            const bool below = second.box.top() > first.box.center().y()
                    && second.box.top() - first.box.bottom() < first.box.height()
                    && std::abs(second.box.center().x() - first.box.center().x()) < 2;
            if (below && first.text + second.text == text)
                found.append({first.box | second.box, std::min(first.box.height(), second.box.height())});
        }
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

// Where a face was found: its page and its box.
struct Found {
    int page = -1;
    Printed face;
};

// The one place among the pages where text is printed, or page -1.
Found findOnce(const QList<Page>& pages, int firstPage, int endPage, const QString& text)
{
    Found found;
    int count = 0;
    for (int p = firstPage; p < endPage; ++p)
        for (const Printed& f : facesReading(pages[p], text)) {
            found = {p, f};
            ++count;
        }
    return count == 1 ? found : Found {};
}

QString sheetName(const Worksheet& sheet)
{
    static const char* const kinds[] = {"table", "junior high", "series"};
    return QStringLiteral("%1, %2 given%3%4")
            .arg(QLatin1String(kinds[int(sheet.kind)]),
                 sheet.given == Face::Symbol ? QStringLiteral("symbols") : QStringLiteral("names"),
                 sheet.onePage ? QStringLiteral(", on one page") : QString(),
                 sheet.answerKey ? QStringLiteral(", with key") : QString());
}

// Every sheet the window makes, with the pages it takes before its key.
void addSheetRows(std::initializer_list<bool> keys)
{
    QTest::addColumn<Worksheet>("sheet");
    QTest::addColumn<int>("pages");
    for (const auto& [kind, onePage, pages] :
         {std::tuple {BoardKind::Table, false, 3}, std::tuple {BoardKind::Table, true, 1},
          std::tuple {BoardKind::JuniorHigh, false, 1}, std::tuple {BoardKind::Series, false, 1}})
        for (Face given : {Face::Symbol, Face::Name})
            for (bool key : keys) {
                const Worksheet sheet {kind, given, key, onePage};
                QTest::newRow(qPrintable(sheetName(sheet))) << sheet << pages;
            }
}

constexpr int kRenderDpi = 150;

// A page of the PDF as the printer puts it on paper, in grey, at kRenderDpi.
QImage rendered(const QTemporaryDir& dir, const QString& pdf, int page)
{
    const QString root = dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QString::number(kRenderDpi), QStringLiteral("-gray"), QStringLiteral("-singlefile"),
         QStringLiteral("-f"), QString::number(page + 1), QStringLiteral("-l"), QString::number(page + 1), pdf, root});
    return QImage(root + QStringLiteral(".pgm"));
}

// The blank paper under a printed face, down to the first ink (the rule to write on or the
// cell's edge), and across at half that height, in millimetres.
QSizeF blankUnder(const QImage& image, const QRectF& face)
{
    const double pxPerPoint = kRenderDpi / 72.0;
    const auto inked = [&](int x, int y) { return qGray(image.pixel(x, y)) < 160; };
    const int first = int(face.left() * pxPerPoint), last = int(face.right() * pxPerPoint);
    const auto inkedRow = [&](int y) {
        for (int x = first; x <= last; ++x)
            if (inked(x, y))
                return true;
        return false;
    };
    // A letter's descender may reach below the box that the text layer gives.
    int top = int(std::ceil(face.bottom() * pxPerPoint)) + 1;
    for (const int end = top + int(kRenderDpi / 25.4); top < end && inkedRow(top);)
        ++top;
    int bottom = image.height() - 1;
    // The lowest line is dotted: any column that meets ink ends the blank.
    for (int x = first; x <= last; ++x)
        for (int y = top; y < bottom; ++y)
            if (inked(x, y)) {
                bottom = y;
                break;
            }
    const int middle = (top + bottom) / 2, centre = int(face.center().x() * pxPerPoint);
    int left = centre, right = centre;
    while (left > 0 && !inked(left - 1, middle))
        --left;
    while (right < image.width() - 1 && !inked(right + 1, middle))
        ++right;
    const double mmPerPx = 25.4 / kRenderDpi;
    return {(right - left + 1) * mmPerPx, (bottom - top) * mmPerPx};
}

// Where an element lies on its board: its row, and its place along the row.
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

    // Each sheet shows every given face once, none of the faces to fill in; the whole table's
    // cells keep their rows and columns, the series' run in order; the answer key, after the
    // pupils' pages, shows each answer under its given face.
    void sheets_data() { addSheetRows({false, true}); }

    void sheets()
    {
        QFETCH(Worksheet, sheet);
        QFETCH(int, pages);
        const QList<Page> read = pagesOf(writePdf(dir_, sheet));
        QCOMPARE(read.size(), sheet.answerKey ? 2 * pages : pages);
        const QList<Expected> expected = expectedCells(sheet);
        QHash<const data::ElementEntry*, Found> given;
        for (const Expected& cell : expected) {
            QVERIFY(cell.element);
            const Found shown = findOnce(read, 0, pages, cell.given);
            QVERIFY2(shown.page >= 0, qPrintable(cell.given + " is not shown once"));
            for (int p = 0; p < pages; ++p)
                QVERIFY2(facesReading(read[p], cell.answer).isEmpty(), qPrintable(cell.answer + " is not blank"));
            given.insert(cell.element, shown);
        }
        // The pitch of a page's columns: the least distance between given faces on one line.
        double pitch = std::numeric_limits<double>::max();
        for (const Found& a : given)
            for (const Found& b : given)
                if (a.page == b.page && a.face.box != b.face.box
                    && std::abs(a.face.box.center().y() - b.face.box.center().y()) < 1)
                    pitch = std::min(pitch, std::abs(a.face.box.center().x() - b.face.box.center().x()));
        const auto reads = [&](const Found& a, const Found& b) {  // a comes before b on its page
            const QPointF ca = a.face.box.center(), cb = b.face.box.center();
            return a.page < b.page
                    || (a.page == b.page
                        && (ca.y() < cb.y() - pitch / 4 || (std::abs(ca.y() - cb.y()) < pitch / 4 && ca.x() < cb.x())));
        };
        for (const Expected& a : expected)
            for (const Expected& b : expected) {
                const QPoint pa = boardPlace(*a.element), pb = boardPlace(*b.element);
                const Found fa = given[a.element], fb = given[b.element];
                const QString pair = a.given + " " + b.given;
                if (sheet.kind == BoardKind::Series && pa.y() == pb.y() && pa.x() < pb.x())
                    QVERIFY2(reads(fa, fb), qPrintable(pair));
                if (sheet.kind == BoardKind::Series && pa.y() < pb.y())
                    QVERIFY2(fa.face.box.bottom() < fb.face.box.top(), qPrintable(pair));
                if (sheet.kind != BoardKind::Table || fa.page != fb.page)
                    continue;
                const QPointF ca = fa.face.box.center(), cb = fb.face.box.center();
                if (pa.y() == pb.y() && pa.x() < pb.x())
                    QVERIFY2(std::abs(ca.y() - cb.y()) < pitch / 4 && ca.x() < cb.x(), qPrintable(pair));
                if (pa.y() < pb.y())
                    QVERIFY2(ca.y() < cb.y(), qPrintable(pair));
                if (pa.x() == pb.x())
                    QVERIFY2(std::abs(ca.x() - cb.x()) < 1, qPrintable(pair));
            }
        // The table's groups run over its pages in order.
        if (sheet.kind == BoardKind::Table)
            for (const Expected& a : expected)
                for (const Expected& b : expected)
                    if (a.element->group < b.element->group)
                        QVERIFY2(given[a.element].page <= given[b.element].page, qPrintable(a.given + " " + b.given));
        if (!sheet.answerKey)
            return;
        for (const Expected& cell : expected) {
            const Found keyGiven = findOnce(read, pages, 2 * pages, cell.given);
            const Found answer = findOnce(read, pages, 2 * pages, cell.answer);
            QVERIFY2(answer.page >= 0 && keyGiven.page - pages == given[cell.element].page && answer.page == keyGiven.page,
                     qPrintable(cell.answer));
            const QPointF a = answer.face.box.center(), g = keyGiven.face.box.center();
            QVERIFY2(std::abs(a.x() - g.x()) < pitch / 2 && a.y() > g.y() && a.y() - g.y() < pitch,
                     qPrintable(cell.answer + " lies away from " + cell.given));
        }
    }

    // Measured on the pages as printed: every printed face is at least 8 points tall; under each
    // face a pupil finds blank paper at least 10 mm high and, but where a teacher asked for the
    // whole table of names on one page, wide enough for the sheet's longest answer at 5 mm a
    // character; the grid fills its page.
    void roomToWrite_data() { addSheetRows({true}); }

    void roomToWrite()
    {
        QFETCH(Worksheet, sheet);
        QFETCH(int, pages);
        const QString pdf = writePdf(dir_, sheet);
        const QList<Page> read = pagesOf(pdf);
        const QList<Expected> expected = expectedCells(sheet);
        qsizetype longest = 0;
        for (const Expected& cell : expected)
            longest = std::max(longest, cell.answer.size());
        const bool narrowed = sheet.onePage && sheet.given == Face::Symbol;
        const double wanted = narrowed ? 10 : 5.0 * double(longest);
        for (int p = 0; p < pages; ++p) {
            const QImage image = rendered(dir_, pdf, p);
            QVERIFY(!image.isNull());
            const QSizeF paper(image.width() * 72.0 / kRenderDpi, image.height() * 72.0 / kRenderDpi);
            QRectF grid;
            for (const Expected& cell : expected)
                for (const Printed& face : facesReading(read[p], cell.given)) {
                    QVERIFY2(face.height >= 8, qPrintable(cell.given + QStringLiteral(" %1 pt").arg(face.height)));
                    const QSizeF blank = blankUnder(image, face.box);
                    QVERIFY2(blank.height() >= 10 && blank.width() >= wanted,
                             qPrintable(cell.given + QStringLiteral(": %1 × %2 mm").arg(blank.width()).arg(blank.height())));
                    grid |= face.box;
                }
            QVERIFY2(grid.width() > paper.width() * 0.6 && grid.bottom() > paper.height() * 0.6,
                     qPrintable(QStringLiteral("page %1 fills %2 × %3 pt").arg(p + 1).arg(grid.width()).arg(grid.bottom())));
        }
        for (const Expected& cell : expected) {
            const Found answer = findOnce(read, pages, 2 * pages, cell.answer);
            QVERIFY2(answer.face.height >= 8, qPrintable(cell.answer + QStringLiteral(" %1 pt").arg(answer.face.height)));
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

    // The window's choices, by mouse or keyboard, make the sheet; only the whole table can be
    // asked on one page.
    void choices_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("blank");
        QTest::addColumn<bool>("key");
        QTest::addColumn<bool>("onePage");  // the box ticked
        QTest::addColumn<bool>("offered");  // the box can be ticked
        QTest::newRow("as it opens") << 0 << 0 << true << false << true;
        QTest::newRow("the table on one page") << 0 << 1 << true << true << true;
        QTest::newRow("junior high, names given, no key") << 1 << 1 << false << false << false;
        QTest::newRow("series, symbols given") << 2 << 0 << true << false << false;
    }

    void choices()
    {
        QFETCH(int, table);
        QFETCH(int, blank);
        QFETCH(bool, key);
        QFETCH(bool, onePage);
        QFETCH(bool, offered);
        for (bool keyboard : {false, true}) {
            practice::WorksheetDialog dialog(nullptr);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            auto* tableOption = dialog.control<QRadioButton>(QStringLiteral("OptionTable"), 0);
            auto* blankOption = dialog.control<QRadioButton>(QStringLiteral("OptionBlank"), 0);
            auto* keyBox = dialog.control<QCheckBox>(QStringLiteral("CheckKey"));
            auto* onePageBox = dialog.control<QCheckBox>(QStringLiteral("CheckOnePage"));
            if (keyboard) {
                tableOption->setFocus();
                for (int i = 0; i < table; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
                blankOption->setFocus();
                for (int i = 0; i < blank; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
                if (onePage) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
                    // An access key clicks after a moment, as a click is seen to press.
                    QTRY_VERIFY(onePageBox->isChecked());
                }
                keyBox->setFocus();
                if (!key)
                    QTest::keyClick(keyBox, Qt::Key_Space);
            } else {
                QTest::mouseClick(dialog.control<QRadioButton>(QStringLiteral("OptionTable"), table), Qt::LeftButton);
                QTest::mouseClick(dialog.control<QRadioButton>(QStringLiteral("OptionBlank"), blank), Qt::LeftButton);
                if (onePage)
                    QTest::mouseClick(onePageBox, Qt::LeftButton);
                if (!key)
                    QTest::mouseClick(keyBox, Qt::LeftButton);
            }
            QVERIFY2(onePageBox->isEnabled() == offered, keyboard ? "by keyboard" : "by mouse");
            QVERIFY2(dialog.chosen() == (Worksheet {BoardKind(table), Face(blank), key, onePage}),
                     keyboard ? "by keyboard" : "by mouse");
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
