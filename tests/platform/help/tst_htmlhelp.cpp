#include "HelpProject.h"
#include "platform/forms/Form.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/Program.h"
#include "platform/help/HelpWindow.h"
#include "platform/help/HtmlHelp.h"
#include "support/TestSupport.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>

using platform::HelpWindow;
using platform::htmlHelp;
using platform::kDisplayTopic;

namespace {
// clang-format off

// A copy of the built help file beside the test, under a name no other test uses.
const QString kHelpName = QStringLiteral("tst_htmlhelp.chm");

QList<HelpWindow*> helpWindows()
{
    QList<HelpWindow*> found;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<HelpWindow*>(window); help && help->isVisible())
            found.append(help);
    return found;
}

QList<QMessageBox*> helpMessages()
{
    QList<QMessageBox*> found;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible() && box->objectName() == QLatin1String("helpMessage"))
            found.append(box);
    return found;
}

QTextBrowser* pageOf(HelpWindow* help) { return help->findChild<QTextBrowser*>(QStringLiteral("page")); }
QTreeWidget* contentsOf(HelpWindow* help) { return help->findChild<QTreeWidget*>(QStringLiteral("contents")); }

// Clicks the link to href in the page as a pupil would, after scrolling it into view.
bool clickLink(QTextBrowser* page, const QString& href)
{
    for (QTextBlock block = page->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().anchorHref() != href)
                continue;
            QTextCursor cursor(page->document());
            cursor.setPosition(fragment.position() + fragment.length() / 2);
            page->setTextCursor(cursor);
            page->ensureCursorVisible();
            QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, page->cursorRect(cursor).center());
            return true;
        }
    }
    return false;
}

// A click that goes through the window system, where Qt holds back input to blocked windows.
void clickThroughWindow(QWidget* widget, QPoint at)
{
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, at));
}

QUrl clickTopic(HelpWindow* help, int row)
{
    QTreeWidget* contents = contentsOf(help);
    QTreeWidgetItem* item = contents->topLevelItem(row);
    clickThroughWindow(contents->viewport(), contents->visualItemRect(item).center());
    return item->data(0, Qt::UserRole).toUrl();
}

// A program window with a button that counts its clicks.
struct ProgramWindow {
    QWidget window;
    QPushButton* button = new QPushButton(QStringLiteral("OK"), &window);
    int clicks = 0;

    ProgramWindow()
    {
        window.resize(300, 200);
        button->setGeometry(20, 20, 120, 40);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window.show();
    }

    void click() { clickThroughWindow(button, button->rect().center()); }
};

constexpr platform::FormSpec kModalSpec = {.name = "card", .caption = "card", .clientW = 3000, .clientH = 2000};

// clang-format on
}  // namespace

class TestHtmlHelp : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QFile::remove(platform::Program::pathBeside(kHelpName));
        QVERIFY(QFile::copy(QStringLiteral(TAVREL_CHM), platform::Program::pathBeside(kHelpName)));
    }

    void cleanupTestCase() { QFile::remove(platform::Program::pathBeside(kHelpName)); }

    void cleanup()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<HelpWindow*>(window) || qobject_cast<QMessageBox*>(window))
                window->close();
        QTRY_VERIFY(helpWindows().isEmpty() && helpMessages().isEmpty());
    }

    void opensTheDefaultTopicInAWindowOfItsOwn()
    {
        ProgramWindow main;
        htmlHelp(&main.window, kHelpName, kDisplayTopic, 0);
        QCOMPARE(helpWindows().size(), 1);
        HelpWindow* help = helpWindows().first();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        const std::unique_ptr<platform::HelpFile> file = platform::HelpFile::open(platform::Program::pathBeside(kHelpName));
        QVERIFY(file);

        QCOMPARE(help->windowTitle(), file->title());
        QCOMPARE(pageOf(help)->source(), file->defaultTopic());
        QCOMPARE(pageOf(help)->documentTitle(), testsupport::utf8("はじめに"));
        QCOMPARE(contentsOf(help)->topLevelItemCount(), file->contents().size());
        QCOMPARE(contentsOf(help)->currentItem()->text(0), file->contents().first().name);
        QVERIFY(!help->parentWidget());
        QCOMPARE(help->windowModality(), Qt::NonModal);
        QVERIFY(!QApplication::activeModalWidget());
        main.click();
        QCOMPARE(main.clicks, 1);
    }

    void secondCallBringsTheSameWindowBack()
    {
        htmlHelp(nullptr, kHelpName, kDisplayTopic, 0);
        QPointer<HelpWindow> first = helpWindows().value(0);
        QVERIFY(first);
        const QUrl card(QStringLiteral("help:/card.html#fields"));
        first->go(card);
        first->showMinimized();

        htmlHelp(nullptr, kHelpName, kDisplayTopic, 0);
        QCOMPARE(helpWindows(), QList<HelpWindow*> {first});
        QVERIFY(!first->isMinimized());
        QCOMPARE(pageOf(first)->source(), card);

        first->close();
        QTRY_VERIFY(first.isNull());
        htmlHelp(nullptr, kHelpName, kDisplayTopic, 0);
        QCOMPARE(helpWindows().size(), 1);
        QCOMPARE(pageOf(helpWindows().first())->source(), QUrl(QStringLiteral("help:/index.html")));
    }

    void reportsWhatItCannotShow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("besideProgram");
        QTest::addColumn<bool>("pipeBesideProgram");
        QTest::addColumn<QByteArray>("inWorkingDirectory");
        QTest::addColumn<QString>("report");
        QFile built(QStringLiteral(TAVREL_CHM));
        QVERIFY(built.open(QIODevice::ReadOnly));
        const QByteArray good = built.readAll();
        const QString missing = testsupport::utf8("ヘルプファイル「%1」が見つかりません。");
        const QString damaged = testsupport::utf8("ヘルプファイル「%1」を開けません。");
        QTest::newRow("missing") << QStringLiteral("tst_htmlhelp-missing.chm") << QByteArray() << false << QByteArray()
                                 << missing;
        QTest::newRow("damaged") << QStringLiteral("tst_htmlhelp-damaged.chm") << good.left(good.size() / 3) << false
                                 << QByteArray() << damaged;
        QTest::newRow("not a help file") << QStringLiteral("tst_htmlhelp-text.chm") << QByteArray("help\r\n") << false
                                         << QByteArray() << damaged;
        // Reading a pipe would wait for a writer, and the menu with it.
        QTest::newRow("a pipe") << QStringLiteral("tst_htmlhelp-pipe.chm") << QByteArray() << true << QByteArray()
                                << damaged;
        QTest::newRow("only in the working directory")
                << QStringLiteral("tst_htmlhelp-planted.chm") << QByteArray() << false << good << missing;
    }

    void reportsWhatItCannotShow()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, besideProgram);
        QFETCH(bool, pipeBesideProgram);
        QFETCH(QByteArray, inWorkingDirectory);
        QFETCH(QString, report);
        const QString beside = platform::Program::pathBeside(name);
        QTemporaryDir workingDirectory;
        const QString previous = QDir::currentPath();
        const auto restore = qScopeGuard([&] {
            QFile::remove(beside);
            QDir::setCurrent(previous);
        });
        QVERIFY(!QFile::exists(beside));
        if (!besideProgram.isNull()) {
            QFile file(beside);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(besideProgram) == besideProgram.size());
        }
        if (pipeBesideProgram)
            QVERIFY(testsupport::placeNonRegular(beside, QStringLiteral("pipe")));
        if (!inWorkingDirectory.isNull()) {
            QFile file(workingDirectory.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(inWorkingDirectory) == inWorkingDirectory.size());
        }
        QVERIFY(QDir::setCurrent(workingDirectory.path()));

        ProgramWindow main;
        htmlHelp(&main.window, name, kDisplayTopic, 0);
        htmlHelp(&main.window, name, kDisplayTopic, 0);
        QVERIFY(helpWindows().isEmpty());
        QCOMPARE(helpMessages().size(), 1);
        QPointer<QMessageBox> box = helpMessages().first();
        QCOMPARE(box->text(), report.arg(name));
        QVERIFY(!box->parentWidget());
        // The program goes on: nothing modal, the caller takes input.
        QVERIFY(!QApplication::activeModalWidget());
        main.click();
        QCOMPARE(main.clicks, 1);
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        QTRY_VERIFY(box.isNull());
    }

    void followsLinksInsideTheFileOnly()
    {
        QTemporaryDir dir;
        QString log;
        const QString path = helpproject::compile(dir.path(), "Links", helpproject::pages("UTF-8", {}), &log);
        QVERIFY2(!path.isEmpty(), qPrintable(log));
        htmlHelp(nullptr, path, kDisplayTopic, 0);
        QCOMPARE(helpWindows().size(), 1);
        HelpWindow* help = helpWindows().first();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QTextBrowser* page = pageOf(help);
        QAction* back = help->findChild<QAction*>(QStringLiteral("back"));
        QAction* forward = help->findChild<QAction*>(QStringLiteral("forward"));
        const QUrl start(QStringLiteral("help:/page.html"));
        const QUrl other(QStringLiteral("help:/sub/other.html"));
        const QUrl symbol(QStringLiteral("help:/page.html#symbol"));
        QCOMPARE(page->source(), start);
        QVERIFY(!back->isEnabled());

        QVERIFY(clickLink(page, QStringLiteral("sub/other.html")));
        QCOMPARE(page->source(), other);
        QVERIFY(back->isEnabled());
        QVERIFY(clickLink(page, QStringLiteral("../page.html#symbol")));
        QCOMPARE(page->source(), symbol);
        QVERIFY(page->verticalScrollBar()->value() > 0);
        QCOMPARE(contentsOf(help)->currentItem()->text(0), testsupport::utf8("記号と名前"));

        back->trigger();
        QCOMPARE(page->source(), other);
        QVERIFY(forward->isEnabled());
        forward->trigger();
        QCOMPARE(page->source(), symbol);

        QVERIFY(clickLink(page, QStringLiteral("https://example.com/")));
        QCOMPARE(page->source(), symbol);
        QVERIFY(help->statusBar()->currentMessage().contains(QLatin1String("https://example.com/")));
        QVERIFY(clickLink(page, QStringLiteral("nosuch.html")));
        QCOMPARE(page->source(), symbol);
        QVERIFY(help->statusBar()->currentMessage().contains(QLatin1String("nosuch.html")));

        const QVariant picture = page->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("pic.png")));
        QCOMPARE(QImage::fromData(picture.toByteArray()).size(), QSize(4, 3));
        const QUrl outside = QUrl::fromLocalFile(path);
        QVERIFY(!page->loadResource(QTextDocument::ImageResource, outside).isValid());
    }

    // Clicks and keys reach the help window under a modal program window, and under a
    // message that window opens in turn, while the program's other windows stay blocked.
    void takesInputWhileProgramWindowsAreModal()
    {
        ProgramWindow main;
        htmlHelp(&main.window, kHelpName, kDisplayTopic, 0);
        HelpWindow* help = helpWindows().value(0);
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QTextBrowser* page = pageOf(help);
        bool inner = false;
        const bool answered = testsupport::answerModal(
                [&] { (new platform::Form(kModalSpec, {}, &main.window))->showModal(); },
                [&](QWidget* card) {
                    const auto close = qScopeGuard([card] { card->close(); });
                    main.click();
                    QCOMPARE(main.clicks, 0);
                    QUrl target = clickTopic(help, 1);
                    QCOMPARE(page->source(), target);

                    const bool messageAnswered = testsupport::answerModal(
                            [card] { platform::msgBox(card, QStringLiteral("?"), {}, QStringLiteral("card")); },
                            [&](QWidget* message) {
                                const auto closeMessage = qScopeGuard([message] { message->close(); });
                                const QUrl before = page->source();
                                const QUrl next = clickTopic(help, 2);
                                QCOMPARE(page->source(), next);
                                help->activateWindow();
                                QTest::keyClick(help->windowHandle(), Qt::Key_Left, Qt::AltModifier);
                                QCOMPARE(page->source(), before);
                                inner = true;
                            },
                            card);
                    QVERIFY(messageAnswered);

                    target = clickTopic(help, 3);
                    QCOMPARE(page->source(), target);
                });
        QVERIFY(answered);
        QVERIFY(inner);
        // Once no program window is modal, the help window depends on none.
        QTRY_COMPARE(help->windowHandle()->transientParent(), nullptr);
    }
};

QUORVANE_TEST_MAIN(TestHtmlHelp)
#include "tst_htmlhelp.moc"
