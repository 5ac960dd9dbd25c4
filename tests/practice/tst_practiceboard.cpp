/*
 * Exercises practice::PracticeBoard, the practice windows whose cards turn between an element's
 * symbol and its name. The tests check the captions and point sizes each click gives,
 * screen-reader announcements, how reset and back replace and close boards, control places and
 * colours, bold faces, that every caption fits its card, and the keyboard order. Helpers read a
 * card's face as Shown, the layout's first faces, the last announcement and the extent of a
 * caption's dark pixels. init gives each row a fresh centred opener. runBoards drives boards that
 * open modally, handing each to a callback.
 */
#include "platform/forms/Controls.h"
#include "practice/PracticeBoard.h"
#include "support/GridRect.h"
#include "support/TestSupport.h"

#include <QAccessible>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QThread>
#include <limits>
#include <memory>

#include "board/Colours.h"
#include "platform/forms/StatusBar.h"

using platform::pxRect;
using practice::Board;
using practice::BoardKind;
using practice::Face;
using practice::PracticeBoard;

// Lets Board travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(practice::Board)

namespace {

// A face as a card shows it.
struct Shown {
    QString caption;
    double points;
    // Defaulted equality compares the caption and the exact point size, so 8 and 8.25 points are
    // different faces; QTest::toString below prints a face in failure messages.
    bool operator==(const Shown&) const = default;
};

Shown faceOf(const QPushButton* b)
{
    return {b->text(), b->font().pointSizeF()};
}

QList<Shown> faces(PracticeBoard& window, Board board)
{
    QList<Shown> result;
    // Follows the cards in practice::layout order, so the result compares card by card with
    // firstFaces.
    for (const practice::FlipCard& card : practice::layout(board).cards)
        result << faceOf(window.button(card.button));
    return result;
}

// What the board last announced to screen readers.
QString announced(PracticeBoard& window)
{
    auto* announcer = window.client()->findChild<QWidget*>(QStringLiteral("announcer"));
    // Empty when there is no announcer widget or it is hidden, so a missing announcement compares
    // as an empty string.
    return announcer && announcer->isVisible() ? QAccessible::queryAccessibleInterface(announcer)->text(QAccessible::Name)
                                               : QString();
}

// The size of the caption's ink inside a button's bevel.
QSize inkSize(QPushButton& button)
{
    // Scans the grabbed button inside a two-pixel margin so the bevel is not counted, treats every
    // pixel darker than mid grey as ink, and grows a bounding rectangle around them; a button with
    // no ink gives an empty size.
    constexpr int kBevelPx = 2;
    const QImage image = button.grab().toImage();
    QRect ink;
    for (int y = kBevelPx; y < image.height() - kBevelPx; ++y)
        for (int x = kBevelPx; x < image.width() - kBevelPx; ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink.size();
}

QList<Shown> firstFaces(Board board)
{
    QList<Shown> result;
    for (const practice::FlipCard& card : practice::layout(board).cards)
        result << Shown {card.firstCaption, card.firstPoints};
    return result;
}

}  // namespace

namespace QTest {
template <> char* toString(const Shown& face)
{
    // QTest frees the returned string with delete[], which matches qstrdup; a face prints as its
    // caption and then its size in brackets, such as Fe (14).
    return qstrdup(qPrintable(QStringLiteral("%1 (%2)").arg(face.caption).arg(face.points)));
}
}  // namespace QTest

class TestPracticeBoard : public QObject {
    Q_OBJECT
private slots:
    // A plain window stands for whatever opens the boards, in the middle of the screen, as
    // boards are centred over it.
    void init()
    {
        // Sized and centred, then shown and waited on until exposed, so its frame geometry is
        // settled before a board is centred over it and windows() compares the two centres.
        opener_ = std::make_unique<QWidget>();
        opener_->resize(800, 600);
        opener_->move(opener_->screen()->availableGeometry().center() - opener_->rect().center());
        opener_->show();
        QVERIFY(QTest::qWaitForWindowExposed(opener_.get()));
    }

    // Runs after every row, so each row's boards open over a new opener.
    void cleanup() { opener_.reset(); }

    // Each click turns a card by its caption alone, at the sizes each board gives it.
    void flipSequences_data()
    {
        QTest::addColumn<Board>("board");
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<double>>("points");
        // Each row lists the faces in click order, the first being the face on opening; card 81 on
        // tavrel2 opens as ボーリウム at 9 points, turns to Bh at 14, and back.
        QTest::newRow("Fe on tavrel1") << Board {BoardKind::Table, Face::Symbol} << 26 << QStringList {"Fe", "鉄", "Fe"}
                                       << QList<double> {14, 9, 14};
        QTest::newRow("Bh on tavrel2") << Board {BoardKind::Table, Face::Name} << 81
                                       << QStringList {"ボーリウム", "Bh", "ボーリウム", "Bh", "ボーリウム"}
                                       << QList<double> {9, 14, 9, 14, 9};
        QTest::newRow("Ds on tavrel2") << Board {BoardKind::Table, Face::Name} << 84
                                       << QStringList {"ダームスタチウム", "Ds", "ダームスタチウム"}
                                       << QList<double> {8, 11, 8};
        QTest::newRow("Ds on tavrel1") << Board {BoardKind::Table, Face::Symbol} << 84
                                       << QStringList {"Ds", "ダームスタチウム", "Ds"} << QList<double> {14, 8, 14};
        QTest::newRow("Rg on tavrel2") << Board {BoardKind::Table, Face::Name} << 85 << QStringList {"レントゲニウム", "Rg"}
                                       << QList<double> {8, 11};
        QTest::newRow("Sg on tavrel2") << Board {BoardKind::Table, Face::Name} << 80 << QStringList {"シーボーギウム", "Sg"}
                                       << QList<double> {8, 14};
        QTest::newRow("Og on tavrel1") << Board {BoardKind::Table, Face::Symbol} << 92
                                       << QStringList {"Og", "オガネソン", "Og"} << QList<double> {14, 9, 14};
        QTest::newRow("Cn on tavrel2") << Board {BoardKind::Table, Face::Name} << 86
                                       << QStringList {"コペルニシウム", "Cn", "コペルニシウム"} << QList<double> {8, 14, 8};
        QTest::newRow("Pa on noido2") << Board {BoardKind::Series, Face::Name} << 18
                                      << QStringList {"プロトアクチニウム", "Pa", "プロトアクチニウム"}
                                      << QList<double> {8, 14, 8};
        QTest::newRow("Eu on noido1") << Board {BoardKind::Series, Face::Symbol} << 7
                                      << QStringList {"Eu", "ユウロピウム", "Eu"} << QList<double> {14, 9, 14};
        QTest::newRow("水素 on tavrel2chu") << Board {BoardKind::JuniorHigh, Face::Name} << 1
                                            << QStringList {"水素", "H", "水素"} << QList<double> {9, 14, 9};
        QTest::newRow("Pt on tavrel1chu") << Board {BoardKind::JuniorHigh, Face::Symbol} << 64
                                          << QStringList {"Pt", "白金", "Pt"} << QList<double> {14, 9, 14};
    }

    void flipSequences()
    {
        QFETCH(Board, board);
        QFETCH(int, button);
        QFETCH(QStringList, captions);
        QFETCH(QList<double>, points);
        auto* window = new PracticeBoard(board, opener_.get());
        window->showModeless();
        QPushButton* card = window->button(button);
        // Index 0 checks the face on opening without a click; each later index clicks once more
        // and expects the next face, and its announcement.
        for (qsizetype i = 0; i < captions.size(); ++i) {
            if (i > 0)
                card->click();
            QCOMPARE(faceOf(card), (Shown {captions[i], points[i]}));
            // A screen reader hears the new face: the window announces it.
            if (i > 0)
                QCOMPARE(announced(*window), captions[i]);
        }
        window->close();
    }

    // After any flips, "リセット" closes the board and a fresh one opens over the same window,
    // with every first face, as often as it is pressed; one "戻る" then leaves. The f-block
    // board reopens over the full-table board it was opened from.
    void resetRestoresFirstFaces_data()
    {
        QTest::addColumn<Board>("board");
        QTest::addColumn<bool>("overFullTable");
        QTest::newRow("tavrel1") << Board {BoardKind::Table, Face::Symbol} << false;
        QTest::newRow("tavrel2") << Board {BoardKind::Table, Face::Name} << false;
        QTest::newRow("tavrel1chu") << Board {BoardKind::JuniorHigh, Face::Symbol} << false;
        QTest::newRow("tavrel2chu") << Board {BoardKind::JuniorHigh, Face::Name} << false;
        QTest::newRow("noido1 over tavrel1") << Board {BoardKind::Series, Face::Symbol} << true;
        QTest::newRow("noido2 over tavrel2") << Board {BoardKind::Series, Face::Name} << true;
    }

    void resetRestoresFirstFaces()
    {
        QFETCH(Board, board);
        QFETCH(bool, overFullTable);
        constexpr int kResets = 3;
        QList<QList<Shown>> onOpening, afterFlips;
        QStringList names;
        QList<QPointer<QWidget>> boards;
        bool eachAlone = true, eachOverTheOpener = true;
        QPointer<PracticeBoard> fullTable;
        // For an f-block board the run starts on the full-table board of the same face. The first
        // board answered is that one: it is kept aside, and its button 57 opens the f-block board
        // over it.
        const Board first = overFullTable ? Board {BoardKind::Table, board.first} : board;
        runBoards([&] { PracticeBoard::open(first, opener_.get()); },
                  [&](PracticeBoard* window) {
                      if (overFullTable && !fullTable) {
                          fullTable = window;
                          window->button(57)->click();
                          return;
                      }
                      QWidget* opener = overFullTable ? static_cast<QWidget*>(fullTable) : opener_.get();
                      // Each new board must find every earlier one deleted or hidden, so a reset
                      // never leaves its predecessor showing beneath it.
                      eachAlone = eachAlone && std::all_of(boards.cbegin(), boards.cend(), [](const QPointer<QWidget>& b) {
                                      return !b || !b->isVisible();
                                  });
                      // The expected parent is whatever the boards were opened from: the test's
                      // window, or the kept full-table board in f-block runs.
                      eachOverTheOpener = eachOverTheOpener && window->parentWidget() == opener;
                      boards << window;
                      names << window->objectName();
                      onOpening << faces(*window, board);
                      // After the first board and kResets resets, back is pressed; closing the
                      // kept full-table board too lets the run end, since runBoards needs the last
                      // board closed.
                      if (boards.size() > kResets) {
                          window->button(practice::kBackButton)->click();
                          if (fullTable)
                              fullTable->close();
                          return;
                      }
                      // Every card flipped, once or twice by turns.
                      const std::vector<practice::FlipCard>& cards = practice::layout(board).cards;
                      // Card k gets 1 + (k + boards.size()) % 2 clicks: on the first board card 0
                      // gets two and card 1 one, and the pattern swaps on the next board. A card
                      // clicked twice shows its first face again, but with one-click cards among
                      // them the whole list differs from the first faces.
                      for (std::size_t k = 0; k < cards.size(); ++k)
                          for (std::size_t n = 1 + (k + boards.size()) % 2; n > 0; --n)
                              window->button(cards[k].button)->click();
                      afterFlips << faces(*window, board);
                      window->button(practice::kResetButton)->click();
                  });
        QCOMPARE(boards.size(), kResets + 1);
        // Every board, the first and each reset, carries the layout's form name, so reset reopens
        // the same board.
        QCOMPARE(names, QStringList(kResets + 1, QString::fromLatin1(practice::layout(board).form.name.data())));
        for (const QList<Shown>& shown : std::as_const(onOpening))
            QCOMPARE(shown, firstFaces(board));
        for (const QList<Shown>& shown : std::as_const(afterFlips))
            QVERIFY(shown != firstFaces(board));
        QVERIFY(eachAlone);
        QVERIFY(eachOverTheOpener);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(opener_->isVisible());
        // QTRY_VERIFY processes events until each pointer is null, giving deferred deletions time
        // to run.
        for (const QPointer<QWidget>& replaced : std::as_const(boards))
            QTRY_VERIFY(replaced.isNull());
    }

    // Resets replace the board without nesting: no event loop runs while a board is open, the
    // thousandth board is answered on the same stack depth as the first, and one "戻る" ends
    // them all.
    void manyResetsDoNotNest()
    {
        constexpr int kResets = 1000;
        int shown = 0;
        // Set from the first board answered and compared with every later one.
        int firstLoopLevel = -1;
        quintptr firstStack = 0;
        bool sameDepth = true;
        runBoards(
                [&] {
                    PracticeBoard::open(Board {BoardKind::JuniorHigh, Face::Symbol}, opener_.get());
                },
                [&](PracticeBoard* window) {
                    int marker = 0;
                    // The address of a local marks how deep the stack is at this call; a board
                    // opened from within its predecessor's answer would be answered at a different
                    // address.
                    const auto stack = reinterpret_cast<quintptr>(&marker);
                    const int level = QThread::currentThread()->loopLevel();
                    if (++shown == 1) {
                        firstLoopLevel = level;
                        firstStack = stack;
                    }
                    sameDepth = sameDepth && level == firstLoopLevel && stack == firstStack;
                    // Boards 1 to kResets press reset, so board kResets + 1 presses back and ends
                    // the run.
                    window->button(shown <= kResets ? practice::kResetButton : practice::kBackButton)->click();
                });
        QCOMPARE(shown, kResets + 1);
        QVERIFY(sameDepth);
        QCOMPARE(firstLoopLevel, 0);  // the test runs no event loop, and the boards none of their own
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(opener_->isVisible());
    }

    // Either series cell opens the f-block board of its board's direction over it; its flips
    // leave the full-table board as it was, and each opening starts at the first faces.
    void seriesCellsOpenTheFBlockBoard_data()
    {
        QTest::addColumn<Board>("board");
        QTest::addColumn<QString>("fullTable");
        QTest::addColumn<QString>("fBlock");
        QTest::newRow("tavrel1") << Board {BoardKind::Table, Face::Symbol} << "tavrel1"
                                 << "noido1";
        QTest::newRow("tavrel2") << Board {BoardKind::Table, Face::Name} << "tavrel2"
                                 << "noido2";
    }

    void seriesCellsOpenTheFBlockBoard()
    {
        QFETCH(Board, board);
        QFETCH(QString, fullTable);
        QFETCH(QString, fBlock);
        QStringList opened;
        QList<Shown> lanthanumOnOpening;
        Shown ironBefore, ironAfter;
        QPointer<PracticeBoard> table;
        runBoards([&] { PracticeBoard::open(board, opener_.get()); },
                  [&](PracticeBoard* window) {
                      opened << window->objectName();
                      if (!table) {
                          table = window;
                          // Iron is turned once and its face noted before button 75 opens the
                          // f-block board; comparing it again at the end shows the f-block flips
                          // left the full-table board alone.
                          window->button(26)->click();
                          ironBefore = faceOf(window->button(26));
                          window->button(75)->click();
                          return;
                      }
                      // Card 1 of the f-block board is lanthanum; its face on each opening is
                      // recorded before cards 1 and 7 are flipped and back is pressed.
                      lanthanumOnOpening << faceOf(window->button(1));
                      window->button(1)->click();
                      window->button(7)->click();
                      window->button(practice::kBackButton)->click();
                      // Back on the full-table board: open the other cell once, then leave.
                      QTimer::singleShot(0, table, [&] {
                          if (lanthanumOnOpening.size() == 1) {
                              table->button(57)->click();
                          } else {
                              ironAfter = faceOf(table->button(26));
                              table->button(practice::kBackButton)->click();
                          }
                      });
                  });
        // Three boards open: the full table, then the f-block board once for button 75 and once
        // for button 57.
        QCOMPARE(opened, (QStringList {fullTable, fBlock, fBlock}));
        QCOMPARE(lanthanumOnOpening.size(), 2);
        QCOMPARE(lanthanumOnOpening[0], lanthanumOnOpening[1]);
        // noido1 opens with symbols, so lanthanum shows La; noido2 opens with names and shows
        // ランタン.
        QCOMPARE(lanthanumOnOpening[0].caption,
                 fBlock == QLatin1String("noido1") ? QStringLiteral("La") : QStringLiteral("ランタン"));
        QCOMPARE(ironAfter, ironBefore);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The full-table boards place their cards by the grid that the main board uses.
    void cardsFollowTheGrid_data()
    {
        QTest::addColumn<Board>("board");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips");
        // The expected place comes from board::buttonRect, passed through gridRect into the twips
        // column; pxRect turns it into the pixel geometry compared below.
        QTest::newRow("tavrel1 Fe") << Board {BoardKind::Table, Face::Symbol} << "Command26"
                                    << gridRect(board::buttonRect(4, 8));
        QTest::newRow("tavrel1 Og") << Board {BoardKind::Table, Face::Symbol} << "Command92"
                                    << gridRect(board::buttonRect(7, 18));
        QTest::newRow("tavrel1 actinoids")
                << Board {BoardKind::Table, Face::Symbol} << "Command75" << gridRect(board::buttonRect(7, 3));
    }

    void cardsFollowTheGrid()
    {
        QFETCH(Board, board);
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        PracticeBoard window(board, nullptr);
        QCOMPARE(window.control(name)->geometry(), pxRect(twips.x(), twips.y(), twips.width(), twips.height()));
    }

    // What each board's controls sit in and are filled with, as drawn; their places are in the
    // boards' golden layouts.
    void controlFramesAndColours_data()
    {
        QTest::addColumn<Board>("board");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<uint>("colour");  // background or fill; kNoColour: not checked
        const uint none = platform::kNoColour;
        QTest::newRow("tavrel1 group 1") << Board {BoardKind::Table, Face::Symbol} << "Shape108"
                                         << "client" << 0x00FFC0C0u;
        QTest::newRow("tavrel1 group 18") << Board {BoardKind::Table, Face::Symbol} << "Shape39"
                                          << "client" << 0x00FFC0C0u;
        QTest::newRow("tavrel1 period 7") << Board {BoardKind::Table, Face::Symbol} << "Shape45"
                                          << "client" << 0x00FFC0C0u;
        QTest::newRow("tavrel1chu Frame1") << Board {BoardKind::JuniorHigh, Face::Symbol} << "Frame1"
                                           << "client" << 0x00E0E0E0u;
        QTest::newRow("tavrel2chu Frame2") << Board {BoardKind::JuniorHigh, Face::Name} << "Frame2"
                                           << "client" << 0x00E0E0E0u;
        QTest::newRow("tavrel1chu H") << Board {BoardKind::JuniorHigh, Face::Symbol} << "Command1"
                                      << "Frame1" << none;
        QTest::newRow("tavrel1chu Pb") << Board {BoardKind::JuniorHigh, Face::Symbol} << "Command68"
                                       << "Frame1" << none;
        QTest::newRow("tavrel2chu Li") << Board {BoardKind::JuniorHigh, Face::Name} << "Command3"
                                       << "Frame2" << none;
        QTest::newRow("tavrel2chu Pt") << Board {BoardKind::JuniorHigh, Face::Name} << "Command64"
                                       << "Frame2" << none;
        QTest::newRow("tavrel2chu Au") << Board {BoardKind::JuniorHigh, Face::Name} << "Command65"
                                       << "Frame2" << none;
        QTest::newRow("noido2 bar 1") << Board {BoardKind::Series, Face::Name} << "Label57"
                                      << "client" << 0x00C0FFC0u;
        QTest::newRow("noido2 bar 2") << Board {BoardKind::Series, Face::Name} << "Label15"
                                      << "client" << 0x00C0FFC0u;
        QTest::newRow("noido2 box 1") << Board {BoardKind::Series, Face::Name} << "Shape107"
                                      << "client" << 0x00FFC0C0u;
        QTest::newRow("noido1 box 2") << Board {BoardKind::Series, Face::Symbol} << "Shape1"
                                      << "client" << 0x00FFC0C0u;
    }

    void controlFramesAndColours()
    {
        QFETCH(Board, board);
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(uint, colour);
        PracticeBoard window(board, nullptr);
        QWidget* w = window.control(name);
        QCOMPARE(w->parentWidget()->objectName(), parent);
        // Rows with kNoColour check the parent only.
        if (colour == platform::kNoColour)
            return;
        // A shape paints its own fill, so its colour is sampled at the centre of a grab; other
        // controls are checked through the palette's window colour.
        if (auto* shape = qobject_cast<platform::ShapeWidget*>(w))
            QCOMPARE(shape->grab().toImage().pixelColor(w->width() / 2, w->height() / 2), platform::toQColor(colour));
        else
            QCOMPARE(w->palette().color(QPalette::Window), platform::toQColor(colour));
    }

    // The strips under the full-table boards' cards: one per run of neighbours of one state.
    void stateStrips()
    {
        // Shape number, position and width in layout units, and fill colour; every strip's height
        // is 135.
        struct Strip {
            int number, x, y, w;
            uint fill;
        };
        constexpr uint gas = 0x00FF8080, solid = 0x00C0FFC0, liquid = 0x00C0C0FF;
        // Twenty-one strips; for example, Shape14 lies at x 600 and y 3720, 9615 wide, with the
        // solid fill.
        const Strip expected[] = {
                {1, 600, 1200, 615, gas},      {2, 10800, 1200, 615, gas},    {10, 600, 2040, 1215, solid},
                {11, 7800, 2040, 1215, solid}, {3, 9000, 2040, 2415, gas},    {12, 600, 2880, 1215, solid},
                {13, 7800, 2880, 2415, solid}, {4, 10200, 2880, 1215, gas},   {14, 600, 3720, 9615, solid},
                {8, 10200, 3720, 615, liquid}, {5, 10800, 3720, 615, gas},    {15, 600, 4560, 10215, solid},
                {6, 10800, 4560, 615, gas},    {16, 600, 5400, 1215, solid},  {17, 2400, 5400, 4815, solid},
                {9, 7200, 5400, 615, liquid},  {18, 7800, 5400, 3015, solid}, {7, 10800, 5400, 615, gas},
                {19, 600, 6240, 1215, solid},  {48, 2400, 6240, 5415, solid}, {49, 8400, 6240, 615, solid},
        };
        for (Board board : {Board {BoardKind::Table, Face::Symbol}, Board {BoardKind::Table, Face::Name}}) {
            QList<QString> strips;
            for (const platform::ControlSpec& spec : practice::layout(board).controls)
                // Every shape of a strip's height but the legend's three swatches.
                if (spec.kind == platform::Kind::Shape && spec.h == 135 && spec.x != 3000)
                    strips << spec.objectName();
            // The filter must find exactly as many shapes as listed, so an extra or missing strip
            // fails before the per-strip checks.
            QCOMPARE(strips.size(), qsizetype(std::size(expected)));
            for (const Strip& strip : expected) {
                const auto spec = std::find_if(practice::layout(board).controls.begin(),
                                               practice::layout(board).controls.end(), [&](const platform::ControlSpec& s) {
                                                   return s.objectName() == QStringLiteral("Shape%1").arg(strip.number);
                                               });
                QVERIFY2(spec != practice::layout(board).controls.end(), qPrintable(QString::number(strip.number)));
                QCOMPARE(QRect(spec->x, spec->y, spec->w, spec->h), QRect(strip.x, strip.y, strip.w, 135));
                // Each strip carries its state's fill, is filled, and is drawn without a border.
                QCOMPARE(spec->back, strip.fill);
                QVERIFY(spec->filled);
                QCOMPARE(spec->borderPx, 0);
            }
        }
    }

    // The window of each board: caption, client size, frame, colours and the instruction line.
    void windows_data()
    {
        QTest::addColumn<Board>("board");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QString>("instruction");
        // Both texts begin and end with full-width spaces and are compared exactly.
        const QString name = QStringLiteral("　原子の名称が言えますか？　ボタンを押して確かめましょう。　");
        const QString symbol = QStringLiteral("　原子の記号が言えますか？　ボタンを押して確かめましょう。　");
        QTest::newRow("tavrel1") << Board {BoardKind::Table, Face::Symbol} << "tavrel1"
                                 << "練習　記号→名称" << QSize(11610, 7200) << name;
        QTest::newRow("tavrel2") << Board {BoardKind::Table, Face::Name} << "tavrel2"
                                 << "練習　名称→記号" << QSize(11610, 7200) << symbol;
        QTest::newRow("tavrel1chu") << Board {BoardKind::JuniorHigh, Face::Symbol} << "tavrel1chu"
                                    << "練習　記号→名称　（中学生用）" << QSize(9165, 6735) << name;
        QTest::newRow("tavrel2chu") << Board {BoardKind::JuniorHigh, Face::Name} << "tavrel2chu"
                                    << "練習　名称→記号　（中学生用）" << QSize(9165, 6735) << symbol;
        // The f-block boards have no instruction line, so no Label39 may exist on them.
        QTest::newRow("noido1") << Board {BoardKind::Series, Face::Symbol} << "noido1"
                                << "練習　記号→名前" << QSize(10575, 2595) << QString();
        QTest::newRow("noido2") << Board {BoardKind::Series, Face::Name} << "noido2"
                                << "練習　名前→記号" << QSize(10575, 2595) << QString();
    }

    void windows()
    {
        QFETCH(Board, board);
        QFETCH(QSize, client);
        QFETCH(QString, instruction);
        auto* window = new PracticeBoard(board, opener_.get());
        window->showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTEST(window->objectName(), "name");
        QTEST(window->windowTitle(), "caption");
        QCOMPARE(window->client()->size(), platform::pxSize(client.width(), client.height()));
        QCOMPARE(window->client()->palette().color(QPalette::Window), platform::toQColor(0x00E0E0E0));
        QCOMPARE(window->windowType(), Qt::Window);
        QCOMPARE(QAccessible::queryAccessibleInterface(window)->role(), QAccessible::Window);
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        // A close button but no minimize or maximize button, while a maximum width above the
        // current one keeps the window resizable.
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(window->maximumSize().width() > window->width());  // sizable
        QCOMPARE(window->frameGeometry().center(), opener_->frameGeometry().center());
        QList<QLabel*> labels = window->client()->findChildren<QLabel*>(QStringLiteral("Label39"));
        QCOMPARE(labels.size(), instruction.isEmpty() ? 0 : 1);
        if (!labels.isEmpty()) {
            QCOMPARE(labels[0]->text(), instruction);
            QCOMPARE(labels[0]->font().pointSizeF(), 11.25);
            QCOMPARE(labels[0]->frameShape(), QFrame::Box);
            QCOMPARE(labels[0]->palette().color(QPalette::Window), platform::toQColor(0x00C0FFFF));
        }
        window->close();
    }

    // Every face of every card shows whole at its size: the card draws as much of its caption
    // as a card of the same width and five times the height, so no name is cut off. The taller
    // card centres the caption an even number of pixels lower, on the same pixel grid, and both
    // are drawn on a flat face, so that the antialiased edges of the letters come out alike.
    void everyFaceFitsItsCard_data()
    {
        QTest::addColumn<Board>("board");
        QTest::newRow("tavrel1") << Board {BoardKind::Table, Face::Symbol};
        QTest::newRow("tavrel2") << Board {BoardKind::Table, Face::Name};
        QTest::newRow("tavrel1chu") << Board {BoardKind::JuniorHigh, Face::Symbol};
        QTest::newRow("tavrel2chu") << Board {BoardKind::JuniorHigh, Face::Name};
        QTest::newRow("noido1") << Board {BoardKind::Series, Face::Symbol};
        QTest::newRow("noido2") << Board {BoardKind::Series, Face::Name};
    }

    void everyFaceFitsItsCard()
    {
        QFETCH(Board, board);
        PracticeBoard window(board, nullptr);
        const std::unique_ptr<QStyle> flat(QStyleFactory::create(QStringLiteral("Windows")));
        platform::CommandButton tall(nullptr);
        tall.setStyle(flat.get());
        for (const practice::FlipCard& card : practice::layout(board).cards) {
            platform::CommandButton* button = window.button(card.button);
            button->setStyle(flat.get());
            tall.setFont(button->font());
            // Same font and width as the card but five times its height, so only the card's own
            // height could clip the caption.
            tall.resize(button->width(), 5 * button->height());
            for (const Shown& face : {Shown {card.symbol, card.symbolPoints}, Shown {card.name, card.namePoints},
                                      Shown {card.firstCaption, card.firstPoints}}) {
                button->setCaption(face.points, face.caption);
                tall.setCaption(face.points, face.caption);
                const QSize shown = inkSize(*button), whole = inkSize(tall);
                // whole must have ink, or a blank caption in both drawings would compare equal and
                // pass.
                QVERIFY2(!whole.isEmpty() && shown == whole,
                         qPrintable(QStringLiteral("%1 at %2 pt: %3x%4 px of %5x%6 shown")
                                            .arg(face.caption)
                                            .arg(face.points)
                                            .arg(shown.width())
                                            .arg(shown.height())
                                            .arg(whole.width())
                                            .arg(whole.height())));
            }
        }
    }

    // Only the full-table boards show weight; the series cells and the other boards are regular.
    void weights_data()
    {
        QTest::addColumn<Board>("board");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("bold");
        QTest::newRow("C on tavrel1") << Board {BoardKind::Table, Face::Symbol} << 6 << true;
        QTest::newRow("At on tavrel2") << Board {BoardKind::Table, Face::Name} << 71 << true;
        QTest::newRow("Po on tavrel2") << Board {BoardKind::Table, Face::Name} << 70 << false;
        QTest::newRow("Fe on tavrel1") << Board {BoardKind::Table, Face::Symbol} << 26 << false;
        QTest::newRow("lanthanoids on tavrel1") << Board {BoardKind::Table, Face::Symbol} << 57 << false;
        QTest::newRow("C on tavrel1chu") << Board {BoardKind::JuniorHigh, Face::Symbol} << 6 << false;
        QTest::newRow("Cl on tavrel2chu") << Board {BoardKind::JuniorHigh, Face::Name} << 17 << false;
        QTest::newRow("La on noido1") << Board {BoardKind::Series, Face::Symbol} << 1 << false;
    }

    void weights()
    {
        QFETCH(Board, board);
        QFETCH(int, button);
        PracticeBoard window(board, nullptr);
        window.showModeless();
        QTEST(window.button(button)->font().bold(), "bold");
        window.close();
    }

    // The keyboard: the focus starts where each board says, Enter presses it, and Tab follows
    // the board's own order.
    void keyboard_data()
    {
        QTest::addColumn<Board>("board");
        QTest::addColumn<QList<int>>("order");  // button numbers, from the first focus on
        // In the full-table order, Tab after button 75 goes to 78; 77 follows 86, then 87 to 92,
        // and Tab from 92 wraps back to 76.
        QList<int> table {76};
        for (int b = 1; b <= 75; ++b)
            table << b;
        for (int b = 78; b <= 86; ++b)
            table << b;
        table << 77;
        for (int b = 87; b <= 92; ++b)
            table << b;
        const QList<int> junior {76, 1, 6,  7,  8,  11, 12, 16, 17, 19, 20, 26, 28, 29, 30, 47, 66, 68, 3, 2,
                                 5,  9, 10, 22, 14, 53, 33, 13, 15, 25, 38, 48, 50, 24, 27, 56, 64, 65, 77};
        QList<int> series;
        for (int b = 1; b <= 30; ++b)
            series << b;
        // The f-block boards start on card 1 and end with 77 and then 76.
        series << 77 << 76;
        QTest::newRow("tavrel1") << Board {BoardKind::Table, Face::Symbol} << table;
        QTest::newRow("tavrel2") << Board {BoardKind::Table, Face::Name} << table;
        QTest::newRow("tavrel1chu") << Board {BoardKind::JuniorHigh, Face::Symbol} << junior;
        QTest::newRow("tavrel2chu") << Board {BoardKind::JuniorHigh, Face::Name} << junior;
        QTest::newRow("noido1") << Board {BoardKind::Series, Face::Symbol} << series;
        QTest::newRow("noido2") << Board {BoardKind::Series, Face::Name} << series;
    }

    void keyboard()
    {
        QFETCH(Board, board);
        QFETCH(QList<int>, order);
        auto* window = new PracticeBoard(board, opener_.get());
        QPointer<PracticeBoard> alive = window;
        window->showModeless();
        QWidget* focus = testsupport::focusIn(window);
        QCOMPARE(focus, window->button(order.first()));
        // Each listed button's next focus must be the following one, and the last must wrap to the
        // first.
        for (qsizetype i = 1; i < order.size(); ++i)
            QCOMPARE(testsupport::nextFocusable(window->button(order[i - 1])), window->button(order[i]));
        QCOMPARE(testsupport::nextFocusable(window->button(order.last())), window->button(order.first()));
        QTest::keyClick(focus, Qt::Key_Return);
        // If focus starts on the back button, Enter closes the board and it is deleted; otherwise
        // Enter must have turned button 1, on noido1 to ランタン and elsewhere to La.
        if (order.first() == practice::kBackButton) {
            QTRY_VERIFY(alive.isNull());
        } else {
            QCOMPARE(window->button(1)->text(),
                     (board == Board {BoardKind::Series, Face::Symbol}) ? QStringLiteral("ランタン") : QStringLiteral("La"));
            window->close();
        }
    }

private:
    // Runs trigger, which opens boards modally, and hands each new board to answer as it takes
    // the screen; answer must lead to the last board closing.
    void runBoards(const std::function<void()>& trigger, const std::function<void(PracticeBoard*)>& answer)
    {
        // qobject_cast yields null for a modal widget that is not a PracticeBoard, and the answers
        // here use the pointer without checking, so only boards are expected to take the screen.
        testsupport::answerModals(
                trigger, [&answer](QWidget* board) { answer(qobject_cast<PracticeBoard*>(board)); },
                std::numeric_limits<int>::max());
    }

    // Made by init before each row and destroyed by cleanup after it; boards open over it and
    // centre on it.
    std::unique_ptr<QWidget> opener_;
};

QUORVANE_TEST_MAIN(TestPracticeBoard)
#include "tst_practiceboard.moc"
