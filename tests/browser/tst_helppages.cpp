#include "MainWindowFixture.h"
#include "browser/MainWindow.h"
#include "data/LearningRecord.h"
#include "platform/forms/Controls.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QDir>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

// The help's lists of menus and keys are held to the program's own menus and access keys, and
// every page is reachable, so that a new window or item cannot leave the help behind.
namespace {

QString helpPage(const QString& name)
{
    QFile file(QStringLiteral(HELP_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the help page %s", qPrintable(file.fileName()));
    return QString::fromUtf8(file.readAll());
}

// The part of a page from its anchor to the next heading.
QString section(const QString& page, const QString& anchor)
{
    const qsizetype start = page.indexOf(QStringLiteral("name=\"%1\"").arg(anchor));
    if (start < 0)
        qFatal("no section %s", qPrintable(anchor));
    const qsizetype end = page.indexOf(QStringLiteral("<h2"), start);
    return page.mid(start, end < 0 ? -1 : end - start);
}

// A caption as the help writes it, 終了(<u>X</u>), as the program writes it: 終了(&X).
QString programCaption(QString help)
{
    static const QRegularExpression underlined(QStringLiteral("<u>(.)</u>"));
    return help.replace(underlined, QStringLiteral("&\\1"));
}

// The access key of a caption, as the help names its key: "X" for 終了(&X); empty without one.
QString accessKey(const QString& caption)
{
    const qsizetype at = caption.indexOf(u'&');
    return at < 0 || at + 1 >= caption.size() ? QString() : caption.mid(at + 1, 1).toUpper();
}

QSet<QString> matches(const QString& text, const QString& pattern,
                      const std::function<QString(const QRegularExpressionMatch&)>& row)
{
    QSet<QString> rows;
    for (const QRegularExpressionMatch& m : QRegularExpression(pattern).globalMatch(text))
        rows << row(m);
    return rows;
}

QString describe(const QSet<QString>& rows)
{
    QStringList sorted(rows.begin(), rows.end());
    sorted.sort();
    return sorted.join(QStringLiteral("\n"));
}

}  // namespace

class TestHelpPages : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(recordFolder_.emplace().isValid());
        data::replaceLearningRecord(&record_.emplace(recordFolder_->path()));
        QVERIFY(main_.show());
    }

    void cleanup()
    {
        QVERIFY(main_.close());
        data::replaceLearningRecord(nullptr);
        record_.reset();
    }

    // Every menu item is in the keyboard page's table of menu keys and on the main window's
    // page, with the keys the program gives it, and the help lists no item the program lacks.
    void menusAreListedWithTheirKeys()
    {
        QSet<QString> program, captions;
        for (const QMenu* menu : main_->findChildren<QMenu*>()) {
            captions << menu->title();
            for (const QAction* item : menu->actions()) {
                program << QStringList {accessKey(menu->title()), accessKey(item->text()), menu->title(), item->text()}.join(
                        u'|');
                captions << item->text();
            }
        }
        QVERIFY(program.size() >= 5);
        const QSet<QString> keyboard =
                matches(section(helpPage(QStringLiteral("keyboard.html")), QStringLiteral("menu")),
                        QStringLiteral("<td>Alt \\+ (\\S)、続けて (\\S)</td><td>「([^」]+)」の「([^」]+)」</td>"),
                        [](const QRegularExpressionMatch& m) {
                            return QStringList {m.captured(1), m.captured(2), programCaption(m.captured(3)),
                                                programCaption(m.captured(4))}
                                    .join(u'|');
                        });
        QVERIFY2(keyboard == program, qPrintable(describe(keyboard) + "\n---\n" + describe(program)));
        const QSet<QString> mainPage =
                matches(section(helpPage(QStringLiteral("mainwindow.html")), QStringLiteral("menu")),
                        QStringLiteral("<td[^>]*>「([^」]*<u>.</u>[^」]*)」</td>"),
                        [](const QRegularExpressionMatch& m) { return programCaption(m.captured(1)); });
        QVERIFY2(mainPage == captions, qPrintable(describe(mainPage) + "\n---\n" + describe(captions)));
    }

    // Every access key of every window that the menus and the mode buttons open is in the
    // keyboard page's table of window keys, under the window's title, and no other.
    void windowsAccessKeysAreListed()
    {
        const QWidgetList before = QApplication::topLevelWidgets();
        for (const QMenu* menu : main_->findChildren<QMenu*>())
            for (QAction* item : menu->actions())
                if (item->objectName() != QStringLiteral("endme"))  // asks whether to end the program
                    item->trigger();
        using browser::MainWindow;
        for (int number : {MainWindow::kTablePracticeButtons[0], MainWindow::kTablePracticeButtons[1],
                           MainWindow::kJuniorPracticeButtons[0], MainWindow::kJuniorPracticeButtons[1],
                           MainWindow::kJuniorQuizButtons[0], MainWindow::kJuniorQuizButtons[1]})
            main_->button(number)->click();
        QSet<QString> program;
        int opened = 0;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (before.contains(window) || !window->isVisible())
                continue;
            ++opened;
            for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
                if (!accessKey(button->text()).isEmpty())
                    program << QStringList {window->windowTitle(), accessKey(button->text()), button->text()}.join(u'|');
            window->close();
        }
        // The record, the worksheets, the help, the about box, three boards, two quizzes.
        QVERIFY2(opened >= 10, qPrintable(QString::number(opened)));
        const QSet<QString> help =
                matches(section(helpPage(QStringLiteral("keyboard.html")), QStringLiteral("access")),
                        QStringLiteral("<tr><td>「([^」]+)」</td><td>Alt \\+ (\\S)</td><td>「([^」]+)」</td></tr>"),
                        [](const QRegularExpressionMatch& m) {
                            return QStringList {m.captured(1), m.captured(2), programCaption(m.captured(3))}.join(u'|');
                        });
        QVERIFY2(help == program, qPrintable(describe(help) + "\n---\n" + describe(program)));
    }

    // Every page is compiled into the help file, has its place in the contents and is linked
    // from the first page's list of pages.
    void everyPageIsReachable()
    {
        const QString project = helpPage(QStringLiteral("tavrel.hhp"));
        const QString contents = helpPage(QStringLiteral("tavrel.hhc"));
        const QString index = section(helpPage(QStringLiteral("index.html")), QStringLiteral("help"));
        const QStringList pages = QDir(QStringLiteral(HELP_DIR)).entryList({QStringLiteral("*.html")});
        QVERIFY(pages.size() >= 10);
        for (const QString& page : pages) {
            QVERIFY2(project.contains(u'\n' + page + u'\n'), qPrintable(page));
            QVERIFY2(contents.contains(QStringLiteral("value=\"%1\"").arg(page)), qPrintable(page));
            QVERIFY2(index.contains(QStringLiteral("<li><a href=\"%1\">").arg(page)), qPrintable(page));
        }
    }

private:
    MainWindowFixture main_;
    std::optional<QTemporaryDir> recordFolder_;
    std::optional<data::LearningRecord> record_;
};

QUORVANE_TEST_MAIN(TestHelpPages)
#include "tst_helppages.moc"
