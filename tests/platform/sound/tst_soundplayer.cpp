#include "WaveFixtures.h"
#include "platform/forms/Program.h"
#include "platform/sound/WavePlayer.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>

using platform::WavePlayer;

// The real player, with no sound server to talk to: what it plays, and that failing is silent.
class TestSoundPlayer : public QObject {
    Q_OBJECT
private slots:
    void bareNameIsLookedUpInTheProgramsFolderOnly_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("plays");
        QTest::addColumn<QString>("placedBeside");
        QTest::newRow("the right answer's sound") << "atari.wav" << true << "";
        QTest::newRow("the wrong answer's sound") << "hazure.wav" << true << "";
        QTest::newRow("only in the working directory") << "elsewhere.wav" << false << "";
        QTest::newRow("no such file") << "missing.wav" << false << "";
        // Reading a pipe would wait for a writer.
        QTest::newRow("a pipe of that name") << "tst_soundplayer-pipe.wav" << false << "pipe";
        QTest::newRow("a wave cut short") << "tst_soundplayer-cut.wav" << false << "cut";
    }

    void bareNameIsLookedUpInTheProgramsFolderOnly()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, plays);
        QFETCH(QString, placedBeside);
        const QString beside = platform::Program::pathBeside(fileName);
        if (placedBeside == QLatin1String("pipe"))
            QVERIFY(testsupport::placeNonRegular(beside, placedBeside));
        else if (placedBeside == QLatin1String("cut"))
            testsupport::writeFile(beside, wavefixtures::wave(1, 44100, 16, 441).chopped(2));
        const auto removePlaced = qScopeGuard([&] {
            if (!placedBeside.isEmpty())
                QFile::remove(beside);
        });
        // The working directory holds a good wave of every name; only the program's own may count.
        QTemporaryDir elsewhere;
        for (const char* name : {"atari.wav", "hazure.wav", "elsewhere.wav", "missing.wav"})
            testsupport::writeFile(elsewhere.filePath(QString::fromLatin1(name)), wavefixtures::wave(1, 44100, 16, 441));
        const QString before = QDir::currentPath();
        QDir::setCurrent(elsewhere.path());

        WavePlayer player(platform::Program::directory());
        player.play(fileName);
        QDir::setCurrent(before);
        QCOMPARE(player.soundFile(), plays ? beside : QString());
        // No message of any kind, and stop() lets it go, however often.
        QVERIFY(!QApplication::activeModalWidget());
        player.stop();
        QVERIFY(player.soundFile().isEmpty());
        player.stop();
        QVERIFY(player.soundFile().isEmpty());
    }

    // Playing again replaces the sound, and a file that fails leaves silence, not the last sound.
    void playingAgainReplacesTheSound()
    {
        WavePlayer player(platform::Program::directory());
        player.play(QStringLiteral("atari.wav"));
        player.play(QStringLiteral("hazure.wav"));
        QCOMPARE(player.soundFile(), platform::Program::pathBeside(QStringLiteral("hazure.wav")));
        player.play(QStringLiteral("missing.wav"));
        QVERIFY(player.soundFile().isEmpty());
    }
};

int main(int argc, char* argv[])
{
    // Nothing here may reach a real sound server: the tests would be heard.
    qputenv("PULSE_SERVER", "unix:/nonexistent/quorvane-tests");
    QApplication app(argc, argv);
    platform::Program::initialise();
    TestSoundPlayer test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_soundplayer.moc"
