#include "WaveFixtures.h"
#include "platform/forms/Program.h"
#include "platform/sound/WavePlayer.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>

using platform::WavePlayer;

namespace {

void say(WavePlayer& player, std::initializer_list<const char*> commands)
{
    for (const char* command : commands)
        player.setCommand(QString::fromLatin1(command));
}

}  // namespace

// The real player, with no sound server to talk to: what it opens, and that failing is silent.
class TestSoundPlayer : public QObject {
    Q_OBJECT
private slots:
    void bareNameIsLookedUpInTheProgramsFolderOnly_data()
    {
        QTest::addColumn<QString>("deviceType");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("placedBeside");
        QTest::newRow("the right answer's sound") << "waveaudio"
                                                  << "atari.wav" << true << "";
        QTest::newRow("the wrong answer's sound") << "WaveAudio"
                                                  << "hazure.wav" << true << "";
        QTest::newRow("only in the working directory") << "waveaudio"
                                                       << "elsewhere.wav" << false << "";
        QTest::newRow("no such file") << "waveaudio"
                                      << "missing.wav" << false << "";
        QTest::newRow("another device") << "sequencer"
                                        << "atari.wav" << false << "";
        // Reading a pipe would wait for a writer.
        QTest::newRow("a pipe of that name") << "waveaudio"
                                             << "tst_soundplayer-pipe.wav" << false << "pipe";
        QTest::newRow("a wave cut short") << "waveaudio"
                                          << "tst_soundplayer-cut.wav" << false << "cut";
    }

    void bareNameIsLookedUpInTheProgramsFolderOnly()
    {
        QFETCH(QString, deviceType);
        QFETCH(QString, fileName);
        QFETCH(bool, opens);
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
        say(player, {"close"});
        player.setDeviceType(deviceType);
        player.setFileName(fileName);
        say(player, {"open", "play", "prev"});
        QDir::setCurrent(before);
        QCOMPARE(player.openFile(), opens ? beside : QString());
        // No message of any kind, and "close" lets it go.
        QVERIFY(!QApplication::activeModalWidget());
        say(player, {"close"});
        QVERIFY(player.openFile().isEmpty());
        say(player, {"close", "play", "prev"});
        QVERIFY(player.openFile().isEmpty());
    }

    void openingAgainReplacesTheSound()
    {
        WavePlayer player(platform::Program::directory());
        player.setDeviceType(QStringLiteral("waveaudio"));
        player.setFileName(QStringLiteral("atari.wav"));
        say(player, {"open", "play"});
        player.setFileName(QStringLiteral("hazure.wav"));
        say(player, {"open"});
        QCOMPARE(player.openFile(), platform::Program::pathBeside(QStringLiteral("hazure.wav")));
        player.setFileName(QStringLiteral("missing.wav"));
        say(player, {"open", "play"});
        QVERIFY(player.openFile().isEmpty());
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
