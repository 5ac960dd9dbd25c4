/*
 * Checks app::answerCommandLine with data-driven rows. Each row gives an argument list and whether
 * the program should start, print its version, print help or refuse, plus the text a refusal must
 * quote. answer() passes the list as argv and captures both output streams and the returned
 * status.
 */
#include "Identity.h"
#include "app/CommandLine.h"
#include "support/TestSupport.h"

#include <QStringList>
#include <QTest>
#include <sstream>
#include <vector>

namespace {

enum class Answer { Start, Version, Help, Refusal };

struct Outcome {
    std::optional<int> status;
    QString out;
    QString err;
};

Outcome answer(const QStringList& arguments)
{
    // storage owns the UTF-8 bytes that argv points into. It is filled completely before any
    // pointer is taken, so no later push_back can move a buffer that argv refers to.
    std::vector<QByteArray> storage;
    for (const QString& argument : arguments)
        storage.push_back(argument.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& argument : storage)
        argv.push_back(argument.data());
    std::ostringstream out, err;
    const auto status = app::answerCommandLine(argv, out, err);
    return {status, QString::fromStdString(out.str()), QString::fromStdString(err.str())};
}

}  // namespace

Q_DECLARE_METATYPE(Answer)

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
};

void TestCommandLine::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Answer>("expected");
    QTest::addColumn<QString>("quoted");  // what a refusal quotes

    const QString program = QStringLiteral("/usr/bin/quorvane");
    // The program name alone means start: no status and nothing printed.
    QTest::newRow("none") << QStringList {program} << Answer::Start << QString();
    QTest::newRow("version") << QStringList {program, "--version"} << Answer::Version << QString();
    QTest::newRow("help") << QStringList {program, "--help"} << Answer::Help << QString();
    // When two requests are both valid, the first one decides what is printed.
    QTest::newRow("the first request wins") << QStringList {program, "--help", "--version"} << Answer::Help << QString();
    QTest::newRow("unknown option") << QStringList {program, "--verbose"} << Answer::Refusal << "'--verbose'";
    QTest::newRow("a file") << QStringList {program, "data.csv"} << Answer::Refusal << "'data.csv'";
    QTest::newRow("empty") << QStringList {program, ""} << Answer::Refusal << "''";
    QTest::newRow("option with a value") << QStringList {program, "--version=2"} << Answer::Refusal << "'--version=2'";
    // Only long forms are accepted, so -h and a toolkit option such as -platform are refused, with
    // the first such argument quoted.
    QTest::newRow("short form") << QStringList {program, "-h"} << Answer::Refusal << "'-h'";
    QTest::newRow("toolkit option") << QStringList {program, "-platform", "offscreen"} << Answer::Refusal << "'-platform'";
    // A bad argument after a valid request still refuses with status 2, and nothing is printed on
    // standard output.
    QTest::newRow("wrong after a request") << QStringList {program, "--version", "-x"} << Answer::Refusal << "'-x'";
}

void TestCommandLine::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(Answer, expected);
    QFETCH(QString, quoted);

    const Outcome outcome = answer(arguments);
    const QString name = testsupport::utf8(identity::kProgramName);
    const QString version = testsupport::utf8(identity::kVersion);
    // Start expects no status at all. Version and help exit with 0 and print on standard output. A
    // refusal exits with 2 and writes exactly one line on standard error.
    switch (expected) {
    case Answer::Start:
        QVERIFY(!outcome.status);
        QVERIFY(outcome.out.isEmpty());
        QVERIFY(outcome.err.isEmpty());
        break;
    case Answer::Version:
        QCOMPARE(outcome.status, 0);
        QCOMPARE(outcome.out, name + ' ' + version + '\n');
        QVERIFY(outcome.err.isEmpty());
        break;
    case Answer::Help:
        QCOMPARE(outcome.status, 0);
        QVERIFY(outcome.err.isEmpty());
        // Who it is, in Japanese, how it is called, and that nothing else is taken.
        QVERIFY(outcome.out.startsWith(name + ' ' + version + " ― 元素"));
        QVERIFY(outcome.out.contains("quorvane [--help | --version]"));
        QVERIFY(outcome.out.contains("ほかの引数は受け付けません"));
        // Help stays short, at most ten newlines.
        QVERIFY(outcome.out.count('\n') <= 10);
        break;
    case Answer::Refusal:
        QCOMPARE(outcome.status, 2);
        QVERIFY(outcome.out.isEmpty());
        // One line, named after the command as typed, quoting the argument.
        QCOMPARE(outcome.err.count('\n'), 1);
        QVERIFY(outcome.err.endsWith('\n'));
        QVERIFY2(outcome.err.startsWith("quorvane: "), qPrintable(outcome.err));
        QVERIFY2(outcome.err.contains(quoted), qPrintable(outcome.err));
        break;
    }
}

QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
