#include "platform/forms/Controls.h"
#include "quiz/AnswerPopup.h"
#include "quiz/QuizWindow.h"
#include "quiz/ScriptedPlatform.h"
#include "support/TestPlayers.h"
#include "support/TestSupport.h"
#include <QAccessible>

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

using quiz::AnswerPopup;
using quiz::Verdict;

Q_DECLARE_METATYPE(Verdict)

class TestAnswerPopup : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        platform_ = std::make_unique<testsupport::ScriptedPlatform>();
        quiz_ = new quiz::QuizWindow(quiz::kSymbolToName, nullptr);
        quiz_->showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(quiz_));
        player_ = new testsupport::RecordingPlayer(platform_->log, quiz_);
        player_->setObjectName(QStringLiteral("player"));
    }

    void cleanup()
    {
        quiz_->close();
        QTRY_VERIFY(quiz_.isNull());
        platform_.reset();
    }

    void kindsLookAsLaidOut_data()
    {
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<double>("markPoints");
        QTest::addColumn<QString>("word");
        QTest::addColumn<uint>("back");
        QTest::addColumn<uint>("edge");
        QTest::addColumn<int>("shownMs");
        QTest::newRow("correct") << Verdict::Right << "○" << 60.0 << "正解" << 0x008080FFu << 0x000000C0u << 1200;
        QTest::newRow("wrong") << Verdict::Wrong << "×" << 72.0 << "残念" << 0x00FF8080u << 0x00C00000u << 700;
    }

    void kindsLookAsLaidOut()
    {
        QFETCH(Verdict, verdict);
        QFETCH(uint, back);
        QFETCH(uint, edge);
        QPointer<AnswerPopup> popup = new AnswerPopup(verdict, "atari2", quiz_, false, *player_);
        popup->showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(popup));

        QCOMPARE(popup->size(), platform::pxSize(4455, 1695));
        QCOMPARE(popup->client()->palette().color(QPalette::Window), platform::toQColor(back));
        QVERIFY(popup->windowFlags() & Qt::FramelessWindowHint);
        // Kept off the taskbar, as a splash screen is.
        QCOMPARE(popup->windowType(), Qt::SplashScreen);
        const QPoint offCentre = popup->frameGeometry().center() - quiz_->frameGeometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));

        auto* mark = popup->control<QLabel>(QStringLiteral("Label1"));
        auto* word = popup->control<QLabel>(QStringLiteral("Label2"));
        QTEST(mark->text(), "mark");
        QTEST(mark->font().pointSizeF(), "markPoints");
        QTEST(word->text(), "word");
        // A screen reader announces the popup as an alert by its word, and reads its mark as
        // the word too.
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(popup);
        QCOMPARE(spoken->role(), QAccessible::AlertMessage);
        QTEST(spoken->text(QAccessible::Name), "word");
        QTEST(QAccessible::queryAccessibleInterface(mark)->text(QAccessible::Name), "word");
        QCOMPARE(word->font().pointSizeF(), 48.0);
        for (QLabel* label : {mark, word}) {
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
            QVERIFY(!label->autoFillBackground());
            QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
            QVERIFY(popup->client()->rect().contains(label->geometry()));
        }

        // A raised edge: light above and to the left, dark to the right and below (the lines'
        // places are in the popups' golden layouts).
        const struct {
            const char* name;
            QColor colour;
        } edges[] = {
                {"Line1", platform::toQColor(0x00E0E0E0)},
                {"Line2", platform::toQColor(0x00E0E0E0)},
                {"Line3", platform::toQColor(edge)},
                {"Line4", platform::toQColor(edge)},
        };
        for (const auto& e : edges) {
            auto* line = popup->control<platform::LineWidget>(QString::fromLatin1(e.name));
            QCOMPARE(line->widthPx(), 4);
            QCOMPARE(line->colour(), e.colour);
        }
        // Its timer runs from creation, once.
        auto* timer = popup->findChild<QTimer*>(QStringLiteral("Timer1"));
        QVERIFY(timer->isActive());
        QVERIFY(timer->isSingleShot());
        QTEST(timer->interval(), "shownMs");
        timer->start(0);
        QTRY_VERIFY(popup.isNull());
    }

    void soundBoxDecidesWhetherThePlayerHearsAnything_data()
    {
        QTest::addColumn<Verdict>("verdict");
        QTest::addColumn<bool>("soundOn");
        QTest::addColumn<QString>("wave");
        QTest::newRow("correct, ticked") << Verdict::Right << true << "atari.wav";
        QTest::newRow("wrong, ticked") << Verdict::Wrong << true << "hazure.wav";
        QTest::newRow("correct, cleared") << Verdict::Right << false << "";
        QTest::newRow("wrong, cleared") << Verdict::Wrong << false << "";
    }

    void soundBoxDecidesWhetherThePlayerHearsAnything()
    {
        QFETCH(Verdict, verdict);
        QFETCH(bool, soundOn);
        QFETCH(QString, wave);
        QPointer<AnswerPopup> popup = new AnswerPopup(verdict, "hazure2", quiz_, soundOn, *player_);
        // The sound starts as the popup is created, before it shows, and plays on once the
        // popup has gone.
        const QStringList expected = soundOn ? QStringList {QStringLiteral("player: ") + wave} : QStringList();
        QCOMPARE(platform_->log->lines(), expected);
        popup->showModeless();
        popup->findChild<QTimer*>(QStringLiteral("Timer1"))->start(0);
        QTRY_VERIFY(popup.isNull());
        QCOMPARE(platform_->takeSounds(), expected);
        QCOMPARE(platform_->log->playing(), expected);
    }

    void closesItselfOnTimeWhileTheQuizWaits()
    {
        // The wrong popup, the shorter one, left to its own timer.
        QPointer<AnswerPopup> popup = new AnswerPopup(Verdict::Wrong, "hazure2", quiz_, true, *player_);
        QElapsedTimer shown;
        shown.start();
        int continued = 0;
        QVERIFY(testsupport::returnsAtOnce([&] { popup->showModal([&continued] { ++continued; }); }));
        // The quiz waits under it, without a loop of its own.
        QVERIFY(popup->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), popup.data());
        QTRY_COMPARE_WITH_TIMEOUT(continued, 1, 5000);
        QVERIFY(popup.isNull() || !popup->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY2(shown.elapsed() < 5000, qPrintable(QString::number(shown.elapsed())));
    }

    // Players work on a thread of their own: one held up in the sound system, for a while or
    // for good, holds up neither a popup nor "戻る".
    void popupsCloseOnTimeHoweverLongThePlayerIsHeldUp_data()
    {
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<int>("answer");  // 0: 戻る
        QTest::addColumn<int>("closesAfterMs");
        const struct {
            const char* name;
            int ms;
        } holds[] = {{"a player that returns at once", 0}, {"held up 5 s", 5000}, {"held up for ever", -1}};
        const struct {
            const char* name;
            int answer, closesAfterMs;
        } actions[] = {{"right answer", kAsked, 1200}, {"wrong answer", kAsked + 1, 700}, {"戻る", 0, 0}};
        for (const auto& hold : holds)
            for (const auto& action : actions)
                QTest::addRow("%s, %s", action.name, hold.name) << hold.ms << action.answer << action.closesAfterMs;
    }

    void popupsCloseOnTimeHoweverLongThePlayerIsHeldUp()
    {
        QFETCH(int, holdMs);
        QFETCH(int, answer);
        QFETCH(int, closesAfterMs);
        auto hold = std::make_shared<testsupport::Hold>();
        platform::replaceSoundPlayers([hold, holdMs] { return std::make_unique<testsupport::HeldUpPlayer>(hold, holdMs); });
        const auto letGo = qScopeGuard([hold] { hold->letGo(); });
        QPointer<quiz::QuizWindow> quiz = new quiz::QuizWindow(quiz::kSymbolToName, nullptr);
        quiz->showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(quiz));
        platform_->generator.drawItem(kAsked);
        quiz->control<QPushButton>(QStringLiteral("start"))->click();

        QElapsedTimer clock;
        clock.start();
        quiz->button(answer == 0 ? kBack : answer)->click();
        // An answer's popup holds the quiz window until it closes.
        QVERIFY(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, closesAfterMs + 2 * kLateMs));
        const qint64 tookMs = clock.elapsed();
        // The player was called, and one held up still is as the popup goes: nobody waited for
        // it, however slow the machine.
        if (holdMs != 0)
            QVERIFY2(hold->came() == 0 || hold->inside() > 0, "the popup went once the player was free");
        QTRY_VERIFY(hold->came() > 0);
        QTRY_COMPARE(hold->inside() > 0, holdMs != 0);
        // A timer may fire up to 5 % early.
        QVERIFY2(tookMs >= closesAfterMs * 95 / 100 && tookMs < closesAfterMs + kLateMs,
                 qPrintable(QString::number(tookMs)));
        if (quiz)
            quiz->close();
        QTRY_VERIFY(quiz.isNull());
    }

private:
    static constexpr int kAsked = 4;  // the item drawn
    static constexpr int kBack = 19;  // 戻る
    // How late a popup may close on a busy machine, less than a held-up player takes.
    static constexpr int kLateMs = 2500;

    std::unique_ptr<testsupport::ScriptedPlatform> platform_;
    QPointer<quiz::QuizWindow> quiz_;
    testsupport::RecordingPlayer* player_ = nullptr;
};

QUORVANE_TEST_MAIN(TestAnswerPopup)
#include "tst_answerpopup.moc"
