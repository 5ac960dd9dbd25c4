#include "platform/forms/Controls.h"
#include "quiz/AnswerPopup.h"
#include "quiz/QuizWindow.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

// What a pupil waits for in a quiz: from a click on an answer until its popup is on the screen,
// and from "スタート" until the question shows. The popup here goes as soon as it has painted;
// its sound starts through the machine's sound server when there is one (scripts/bench.sh sends
// it nowhere unless PULSE_SERVER names one).
class BenchQuiz : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        quiz_ = new quiz::QuizWindow(quiz::kNameToSymbol, nullptr);
        quiz_->showModeless();
        QVERIFY(QTest::qWaitForWindowExposed(quiz_));
        qApp->installEventFilter(this);
    }

    void cleanupTestCase()
    {
        qApp->removeEventFilter(this);
        delete quiz_;
    }

    void answerToPopupPaint_data()
    {
        QTest::addColumn<bool>("sound");
        QTest::newRow("silent") << false;
        QTest::newRow("with sound") << true;
    }

    void answerToPopupPaint()
    {
        QFETCH(bool, sound);
        quiz_->findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(sound);
        // A wrong answer to the question drawn, again and again: the wrong popup, then the button
        // hidden.
        quiz_->control<QPushButton>(QStringLiteral("start"))->click();
        const QString question = quiz_->control<QLineEdit>(QStringLiteral("mondai"))->text();
        const auto asked = std::find_if(quiz::quizItems().begin(), quiz::quizItems().end(), [&](const quiz::QuizItem& item) {
            return testsupport::utf8(item.name) == question;
        });
        QVERIFY(asked != quiz::quizItems().end());
        QPushButton* answer = quiz_->button(asked->drawNumber % quiz::kItemCount + 1);
        painted_ = 0;
        QBENCHMARK
        {
            const int paintedBefore = painted_;
            answer->click();
            // The popup closes at its first paint, and then the quiz window follows.
            while (painted_ == paintedBefore || QApplication::activeModalWidget())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            QCoreApplication::sendPostedEvents();
        }
        QVERIFY(painted_ > 0);
        QVERIFY(!answer->isVisible());
    }

    void startToQuestionPaint()
    {
        QPushButton* start = quiz_->findChild<QPushButton*>(QStringLiteral("start"));
        QWidget* cover = quiz_->control(QStringLiteral("cover"));
        QBENCHMARK
        {
            start->click();
            QVERIFY(!quiz_->client()->grab().isNull());
            cover->show();
            start->show();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The popup's first paint ends its showing.
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* popup = qobject_cast<quiz::AnswerPopup*>(static_cast<QWidget*>(watched)->window());
            if (popup && !popup->property("painted").toBool()) {
                popup->setProperty("painted", true);
                ++painted_;
                QMetaObject::invokeMethod(popup, &QWidget::close, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    QPointer<quiz::QuizWindow> quiz_;
    int painted_ = 0;
};

int main(int argc, char* argv[])
{
    // A run of benchmarks would sound hundreds of times on a pupil's or developer's speakers.
    if (!qEnvironmentVariableIsSet("PULSE_SERVER"))
        qputenv("PULSE_SERVER", "unix:/nonexistent/quorvane-bench");
    QApplication app(argc, argv);
    platform::Program::initialise();
    BenchQuiz bench;
    return QTest::qExec(&bench, argc, argv);
}
#include "bench_quiz.moc"
