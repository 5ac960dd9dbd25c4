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
    void messageBoxAnswersTheClassicValues_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("icon");
        const int question = msgbox::kYesNo + msgbox::kQuestion;
        QTest::newRow("yes") << question << "Yes" << msgbox::kYes << int(QMessageBox::Question);
        QTest::newRow("no") << question << "No" << msgbox::kNo << int(QMessageBox::Question);
        QTest::newRow("ok without icon") << msgbox::kOkOnly << "Ok" << msgbox::kOk << int(QMessageBox::NoIcon);
        QTest::newRow("critical") << msgbox::kOkOnly + msgbox::kCritical << "Ok" << msgbox::kOk
                                  << int(QMessageBox::Critical);
        QTest::newRow("Esc on yes/no") << question << "Esc" << msgbox::kNo << int(QMessageBox::Question);
        QTest::newRow("Enter on yes/no") << question << "Enter" << msgbox::kYes << int(QMessageBox::Question);
        QTest::newRow("Enter on yes/no, no the default")
                << question + msgbox::kDefaultButton2 << "Enter" << msgbox::kNo << int(QMessageBox::Question);
        QTest::newRow("Esc on OK") << msgbox::kOkOnly + msgbox::kExclamation << "Esc" << msgbox::kOk
                                   << int(QMessageBox::Warning);
        QTest::newRow("close box on yes/no") << question << "close" << msgbox::kNo << int(QMessageBox::Question);
        QTest::newRow("close box on OK") << msgbox::kOkOnly + msgbox::kInformation << "close" << msgbox::kOk
                                         << int(QMessageBox::Information);
    }

    void messageBoxAnswersTheClassicValues()
    {
        QFETCH(int, style);
        QFETCH(QString, how);
        int icon = -1;
        QStringList buttonTexts;
        QList<int> results;
        QPoint centre;
        bool openOnReturn = false;
        const auto ask = [&] {
            const bool returned = testsupport::returnsAtOnce([&] {
                msgBox(nullptr, QStringLiteral("text\r"), style, QStringLiteral("title"), [&](int r) { results << r; });
            });
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            openOnReturn = returned && box && box->isVisible() && results.isEmpty();
        };
        QVERIFY(testsupport::answerModal(ask, [&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            icon = int(box->icon());
            centre = box->frameGeometry().center();
            for (QAbstractButton* b : box->buttons())
                buttonTexts << b->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)|&")));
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
        testsupport::processPendingEvents();
        QTEST(results.value(0), "result");
        QCOMPARE(results.size(), 1);
        QTEST(icon, "icon");
        // A box that no window asks is centred on the screen, up to the frame that it gets only
        // once it is shown.
        const QPoint off = centre - QGuiApplication::primaryScreen()->availableGeometry().center();
        QVERIFY2(qAbs(off.x()) <= 2 && qAbs(off.y()) <= 2, qPrintable(QStringLiteral("%1,%2").arg(off.x()).arg(off.y())));
        // The standard buttons speak Japanese.
        for (const QString& text : buttonTexts)
            QVERIFY2(QStringList({QStringLiteral("はい"), QStringLiteral("いいえ"), QStringLiteral("OK")}).contains(text),
                     qPrintable(text));
    }

    // A box over a window that is destroyed while it is open goes with it and answers nothing.
    void messageBoxOfAWindowDestroyedAnswersNothing()
    {
        auto* owner = new QWidget;
        owner->show();
        QPointer<QWidget> box;
        int answers = 0;
        QVERIFY(testsupport::returnsAtOnce([&] {
            msgBox(owner, QStringLiteral("?"), msgbox::kYesNo, QStringLiteral("title"), [&](int) { ++answers; });
        }));
        box = QApplication::activeModalWidget();
        QVERIFY(box && box->isVisible());
        QCOMPARE(box->parentWidget(), owner);
        delete owner;
        testsupport::processPendingEvents();
        QVERIFY(box.isNull());
        QCOMPARE(answers, 0);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QUORVANE_TEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
