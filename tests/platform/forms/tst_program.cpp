#include "platform/forms/Program.h"
#include "support/TestSupport.h"

#include <QProcess>
#include <QTextStream>

using namespace platform;

static constexpr const char* kHoldLock = "--hold-instance-lock";

// The lock that keeps a second copy of the program from starting.
class TestProgram : public QObject {
    Q_OBJECT
private slots:
    void aLockOfAKilledCopyIsTakenOver()
    {
        // A copy that holds the lock and is then killed outright leaves its lock file behind.
        QProcess holder;
        holder.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kHoldLock)});
        QVERIFY(holder.waitForReadyRead(5000));
        QVERIFY(Program::anotherInstanceRunning());
        holder.kill();
        QVERIFY(holder.waitForFinished());
        QVERIFY(!Program::anotherInstanceRunning());
        // From now on this process holds it, and asking again is not "another" instance.
        QVERIFY(!Program::anotherInstanceRunning());
    }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    Program::initialise();
    if (argc > 1 && qstrcmp(argv[1], kHoldLock) == 0) {
        // The other copy of the program: take the lock, say so, and wait to be killed.
        if (Program::anotherInstanceRunning())
            return 1;
        QTextStream(stdout) << "locked" << Qt::endl;
        return QApplication::exec();
    }
    TestProgram test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_program.moc"
