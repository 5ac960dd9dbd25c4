#include "platform/sound/SoundPlayer.h"
#include "support/TestPlayers.h"
#include "support/TestSupport.h"

#include <QProcess>

namespace {

constexpr char kStuckAtEnd[] = "--end-with-a-player-stuck";

// The program's last moments with a player stuck for good in what it was told: it returns from
// main as the program does when the pupil leaves it.
int endWithAPlayerStuck(int argc, char* argv[])
{
    QApplication app(argc, argv);
    auto hold = std::make_shared<testsupport::Hold>();
    platform::replaceSoundPlayers([hold] { return std::make_unique<testsupport::HeldUpPlayer>(hold, -1); });
    platform::makeSoundPlayer(&app)->play(QStringLiteral("atari.wav"));
    if (!QTest::qWaitFor([&] { return hold->inside() > 0; }, 5000))
        return 2;
    return 0;
}

}  // namespace

// The thread that every player works on, as the program ends.
class TestSoundThread : public QObject {
    Q_OBJECT
private slots:
    void programEndsAtOnceWithAPlayerStuck()
    {
        QProcess program;
        program.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kStuckAtEnd)});
        // A program that waited for its sound thread would never end.
        QVERIFY(program.waitForFinished(10000));
        const QByteArray said = program.readAllStandardError();
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.exitCode() == 0, said.constData());
    }
};

int main(int argc, char* argv[])
{
    if (argc == 2 && qstrcmp(argv[1], kStuckAtEnd) == 0)
        return endWithAPlayerStuck(argc, argv);
    QApplication app(argc, argv);
    TestSoundThread test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_soundthread.moc"
