/*
 * Checks msgBox from the form toolkit: each call returns before the box is answered, the box is
 * modal, and its answer arrives once, through its callback. The answer test drives each box
 * through testsupport::answerModal and, from inside the callback that closes it, records the box's
 * icon, centre and button texts. It checks them only after pending events have run. Two further
 * tests check that a box owned by a deleted window vanishes without answering, and that a second
 * box waits until the first is answered.
 */
#include "platform/forms/MessageBox.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>

using namespace platform;

// Message boxes, which return at once and answer once they close.
class TestMessageBox : public QObject {
    Q_OBJECT
private slots:
    // The box returns at once; the answer comes once it is closed, by a button, by Esc (its escape
    // button: No, or OK) or by its close box.
    void messageBoxAnswers_data()
    {
        // Each row gives the box's style, how the test ends it ("Yes", "No", "Ok", "Esc", "Enter"
        // or "close"), the answer the callback must get, and the expected QMessageBox icon as an
        // int, compared with int(box->icon()).
        QTest::addColumn<BoxStyle>("style");
        QTest::addColumn<QString>("how");
        QTest::addColumn<BoxAnswer>("result");
        QTest::addColumn<int>("icon");
        const BoxStyle question {BoxButtons::YesNo, BoxIcon::Question};
        QTest::newRow("yes") << question << "Yes" << BoxAnswer::Yes << int(QMessageBox::Question);
        QTest::newRow("no") << question << "No" << BoxAnswer::No << int(QMessageBox::Question);
        QTest::newRow("ok without icon") << BoxStyle {} << "Ok" << BoxAnswer::Ok << int(QMessageBox::NoIcon);
        QTest::newRow("critical") << BoxStyle {BoxButtons::Ok, BoxIcon::Critical} << "Ok" << BoxAnswer::Ok
                                  << int(QMessageBox::Critical);
        // On a yes/no box both Esc and the close box must give No; on an OK box they give OK.
        QTest::newRow("Esc on yes/no") << question << "Esc" << BoxAnswer::No << int(QMessageBox::Question);
        QTest::newRow("Enter on yes/no") << question << "Enter" << BoxAnswer::Yes << int(QMessageBox::Question);
        // The third BoxStyle member set to true makes No the default button, so the Enter that
        // answers Yes in the row above answers No here.
        QTest::newRow("Enter on yes/no, no the default") << BoxStyle {BoxButtons::YesNo, BoxIcon::Question, true} << "Enter"
                                                         << BoxAnswer::No << int(QMessageBox::Question);
        // BoxIcon::Exclamation is expected to show as QMessageBox::Warning.
        QTest::newRow("Esc on OK") << BoxStyle {BoxButtons::Ok, BoxIcon::Exclamation} << "Esc" << BoxAnswer::Ok
                                   << int(QMessageBox::Warning);
        QTest::newRow("close box on yes/no") << question << "close" << BoxAnswer::No << int(QMessageBox::Question);
        QTest::newRow("close box on OK") << BoxStyle {BoxButtons::Ok, BoxIcon::Information} << "close" << BoxAnswer::Ok
                                         << int(QMessageBox::Information);
    }

    void messageBoxAnswers()
    {
        QFETCH(BoxStyle, style);
        QFETCH(QString, how);
        int icon = -1;
        QStringList buttonTexts;
        QList<BoxAnswer> results;
        QPoint centre;
        bool openOnReturn = false;
        // ask records at once, before any event runs, whether msgBox came back with a visible
        // modal QMessageBox and no answer yet; that state is lost once the box closes.
        const auto ask = [&] {
            const bool returned = testsupport::returnsAtOnce([&] {
                msgBox(nullptr, QStringLiteral("text\r"), style, QStringLiteral("title"),
                       [&](BoxAnswer r) { results << r; });
            });
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            openOnReturn = returned && box && box->isVisible() && results.isEmpty();
        };
        QVERIFY(testsupport::answerModal(ask, [&](QWidget* modal) {
            // All that is checked later is read here, while the box is still open, since it is
            // closed by the time answerModal returns.
            auto* box = qobject_cast<QMessageBox*>(modal);
            icon = int(box->icon());
            centre = box->frameGeometry().center();
            for (QAbstractButton* b : box->buttons())
                buttonTexts << b->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)|&")));
            // Esc goes to the box itself and Enter to its focused widget, where the default button
            // must take it; any other how clicks the named standard button, with Ok as the
            // fallback.
            if (how == QLatin1String("Esc"))
                QTest::keyClick(box, Qt::Key_Escape);
            else if (how == QLatin1String("Enter"))
                QTest::keyClick(testsupport::focusIn(box), Qt::Key_Return);
            else if (how == QLatin1String("close"))
                box->close();
            else
                box->button(how == QLatin1String("Yes")          ? QMessageBox::Yes
                                    : how == QLatin1String("No") ? QMessageBox::No
                                                                 : QMessageBox::Ok)
                        ->click();
        }));
        QVERIFY(openOnReturn);
        // Answers are counted only after pending events run, and exactly one must have arrived.
        testsupport::processPendingEvents();
        QCOMPARE(results.size(), 1);
        QTEST(results.constFirst(), "result");
        QTEST(icon, "icon");
        // A box that no window asks is centred on the screen, up to the frame that it gets only
        // once it is shown.
        const QPoint off = centre - QGuiApplication::primaryScreen()->availableGeometry().center();
        // Two pixels of slack either way: an offset of 1,-2 passes, 3,0 fails.
        QVERIFY2(qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2, qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
        // The standard buttons speak Japanese.
        for (const QString& text : buttonTexts)
            QVERIFY2(QStringList({QStringLiteral("はい"), QStringLiteral("いいえ"), QStringLiteral("OK")}).contains(text),
                     qPrintable(text));
    }

    // A box over a window that is destroyed while it is open goes with it and answers nothing.
    void messageBoxOfAWindowDestroyedAnswersNothing()
    {
        // owner is deleted by hand below and must take the box, its child, with it.
        auto* owner = new QWidget;
        owner->show();
        QPointer<QWidget> box;
        int answers = 0;
        QVERIFY(testsupport::returnsAtOnce([&] {
            msgBox(owner, QStringLiteral("?"), {BoxButtons::YesNo}, QStringLiteral("title"), [&](BoxAnswer) { ++answers; });
        }));
        box = QApplication::activeModalWidget();
        QVERIFY(box && box->isVisible());
        // The box must be owner's child, which is what lets deleting owner destroy it.
        QCOMPARE(box->parentWidget(), owner);
        delete owner;
        // Pending events run so any deferred answer would arrive; none may.
        testsupport::processPendingEvents();
        QVERIFY(box.isNull());
        QCOMPARE(answers, 0);
        // Nothing modal may be left behind.
        QVERIFY(!QApplication::activeModalWidget());
    }

    // A box asked for while another is up waits for it: the pupil meets one box at a time, in the
    // order they were asked for.
    void messageBoxesComeOneAfterAnother()
    {
        // shownBoxes lists the texts of every visible top-level message box, which shows whether a
        // queued box appeared too early.
        const auto shownBoxes = [] {
            QStringList texts;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
                    texts << box->text();
            return texts;
        };
        QStringList answered;
        QVERIFY(testsupport::returnsAtOnce([&] {
            msgBox(nullptr, QStringLiteral("first"), {BoxButtons::YesNo}, QStringLiteral("title"),
                   [&](BoxAnswer) { answered << QStringLiteral("first"); });
            msgBox(nullptr, QStringLiteral("second"), {}, QStringLiteral("title"),
                   [&](BoxAnswer) { answered << QStringLiteral("second"); });
        }));
        // Only first is up; second waits its turn.
        QCOMPARE(shownBoxes(), QStringList {QStringLiteral("first")});
        // Answering first brings up second only once events run, hence the retrying compare.
        qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->button(QMessageBox::No)->click();
        QTRY_COMPARE(shownBoxes(), QStringList {QStringLiteral("second")});
        QCOMPARE(answered, QStringList {QStringLiteral("first")});
        qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->button(QMessageBox::Ok)->click();
        // second's answer arrives after first's, in the order they were asked for.
        QTRY_COMPARE(answered, QStringList({QStringLiteral("first"), QStringLiteral("second")}));
        QVERIFY(shownBoxes().isEmpty());
    }
};

QUORVANE_TEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
