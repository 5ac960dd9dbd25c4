/*
 * Feeds platform::readWaveFile files written into a temporary folder and checks what comes back.
 * RIFF wave files whose rows pass, 8-bit to 32-bit integer or 32-bit float, plain or extensible,
 * must yield a WaveSound whose encoding, channels, rate and sample bytes match. Cut, oversized,
 * misordered or unplayable files must yield nothing. Further rows test the size bound and paths
 * that are not regular files.
 */
#include "WaveFixtures.h"
#include "platform/sound/WaveFile.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

using platform::WaveSound;
using namespace wavefixtures;

// Lets Encoding be a column of the data table, since QTest can only carry registered types.
Q_DECLARE_METATYPE(WaveSound::Encoding)

// The check that every wave file passes before a sound server gets its samples: only a whole
// file of a format that plays gets through, and only one small enough to hold in memory is read.
class TestWaveFile : public QObject {
    Q_OBJECT
private slots:
    void onlyWholeWavesOfAPlayableFormatPass_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("plays");
        QTest::addColumn<WaveSound::Encoding>("encoding");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("rate");
        QTest::addColumn<QByteArray>("samples");
        using E = WaveSound::Encoding;
        const auto plays = [](const char* name, const QByteArray& bytes, E encoding, int channels, int rate,
                              const QByteArray& samples) {
            QTest::newRow(name) << bytes << true << encoding << channels << rate << samples;
        };
        const auto fails = [](const char* name, const QByteArray& bytes) {
            // A failing row still fills every column, but the test returns before comparing any
            // column other than plays.
            QTest::newRow(name) << bytes << false << E::Signed16 << 0 << 0 << QByteArray();
        };
        const QByteArray tenMs(882, '\x11');  // 16-bit mono at 44.1 kHz
        const QByteArray mono16 = format(1, 1, 44100, 16);

        plays("16-bit mono, as the quiz's own", wave(1, 44100, 16, 441), E::Signed16, 1, 44100, tenMs);
        plays("8-bit", wave(1, 22050, 8, 100), E::Unsigned8, 1, 22050, QByteArray(100, '\x11'));
        // The sample bytes are frames × channels × bytes per sample. Here that is 100 × 2 × 3 =
        // 600; the rows below give 10 × 1 × 4 = 40 and 10 × 2 × 4 = 80.
        plays("24-bit stereo", wave(2, 48000, 24, 100), E::Signed24, 2, 48000, QByteArray(600, '\x11'));
        plays("32-bit", wave(1, 8000, 32, 10), E::Signed32, 1, 8000, QByteArray(40, '\x11'));
        plays("float", wave(2, 96000, 32, 10, 3), E::Float32, 2, 96000, QByteArray(80, '\x11'));
        const QByteArray stereo16(880, '\x11');  // 220 frames of 4 bytes
        plays("extensible PCM", riff(chunk("fmt ", extensible(2, 44100, 16, 1)) + chunk("data", stereo16)), E::Signed16, 2,
              44100, stereo16);
        plays("extensible float", riff(chunk("fmt ", extensible(1, 44100, 32, 3)) + chunk("data", stereo16)), E::Float32, 1,
              44100, stereo16);
        // chunk pads "odd" and "after" to an even length, so the reader must step over pad bytes
        // and over unknown chunks to find the samples.
        plays("other chunks around, one of odd length",
              riff(chunk("LIST", "odd") + chunk("fmt ", mono16) + chunk("fact", le32(441)) + chunk("data", tenMs)
                   + chunk("LIST", "after")),
              E::Signed16, 1, 44100, tenMs);
        // 883 bytes hold 220 whole frames of 4 bytes and 3 bytes over; only the 880 come back.
        plays("a part frame at the end left out",
              riff(chunk("fmt ", format(1, 2, 44100, 16)) + chunk("data", stereo16 + "xyz")), E::Signed16, 2, 44100,
              stereo16);
        // The RIFF length says 7 while the file goes on, and both chunks are still found.
        plays("a RIFF length that is wrong", "RIFF" + le32(7) + riff(chunk("fmt ", mono16) + chunk("data", tenMs)).mid(8),
              E::Signed16, 1, 44100, tenMs);
        plays("the highest rate", wave(1, 192000, 16, 10), E::Signed16, 1, 192000, QByteArray(20, '\x11'));
        plays("eight channels", wave(8, 44100, 16, 10), E::Signed16, 8, 44100, QByteArray(160, '\x11'));

        // whole is 926 bytes: a 12-byte RIFF header, a 24-byte format chunk, and an 8-byte data
        // header ending at 44, then 882 sample bytes.
        const QByteArray whole = wave(1, 44100, 16, 441);
        fails("empty", {});
        fails("cut after RIFF", whole.left(8));
        fails("cut after WAVE", whole.left(12));
        fails("cut in the format block", whole.left(30));
        fails("cut before the samples", whole.left(44 - 2));
        // The data chunk claims 882 bytes but holds only 441. Unlike a part frame, missing samples
        // fail the file rather than being trimmed.
        fails("half the samples there", whole.left(44 + 441));
        fails("a samples length of 4 GB", riff(chunk("fmt ", mono16) + chunkClaiming("data", 0xFFFFFFFF, tenMs)));
        fails("a format length past the end", riff(chunkClaiming("fmt ", 0x7FFFFFFF, mono16)));
        fails("no samples", riff(chunk("fmt ", mono16)));
        fails("no samples in the samples chunk", riff(chunk("fmt ", mono16) + chunk("data", {})));
        // 3 bytes are less than one stereo 16-bit frame of 4, so no frame is left.
        fails("less than one frame", riff(chunk("fmt ", format(1, 2, 44100, 16)) + chunk("data", "abc")));
        // The format has to come before the samples; the same chunks in the other order fail.
        fails("samples before the format", riff(chunk("data", tenMs) + chunk("fmt ", mono16)));
        fails("big-endian RIFX", "RIFX" + whole.mid(4));
        fails("not WAVE", riff(chunk("fmt ", mono16) + chunk("data", tenMs), "AVI "));
        fails("compressed (ADPCM)", wave(1, 44100, 16, 441, 2));
        fails("64-bit float", wave(1, 44100, 64, 10, 3));
        fails("16-bit float", wave(1, 44100, 16, 10, 3));
        // format would work out a block size of 1 from 12 / 8, so 2 is given outright and only the
        // bit depth is at fault. The no-channels row gives 2 for the same reason.
        fails("12-bit samples", riff(chunk("fmt ", format(1, 1, 44100, 12, 2)) + chunk("data", tenMs)));
        fails("no channels", riff(chunk("fmt ", format(1, 0, 44100, 16, 2)) + chunk("data", tenMs)));
        fails("nine channels", wave(9, 44100, 16, 10));
        fails("no sample rate", wave(1, 0, 16, 441));
        fails("a rate above 192 kHz", wave(1, 192001, 16, 10));
        fails("a block size that does not fit", riff(chunk("fmt ", format(1, 2, 44100, 16, 2)) + chunk("data", tenMs)));
        fails("a format block too short", riff(chunk("fmt ", mono16.left(14)) + chunk("data", tenMs)));
        // The extensible block is 40 bytes; keeping 30 stops partway through its sub-format.
        fails("extensible, its extension cut",
              riff(chunk("fmt ", extensible(1, 44100, 16, 1).left(30)) + chunk("data", tenMs)));
        // The sub-tag still says 1, but the 14 bytes after it are not the default, and that alone
        // fails the file.
        fails("extensible, an unknown sub-format",
              riff(chunk("fmt ", extensible(1, 44100, 16, 1, QByteArray(14, '\x01'))) + chunk("data", tenMs)));
        fails("extensible, compressed inside", riff(chunk("fmt ", extensible(1, 44100, 16, 2)) + chunk("data", tenMs)));
    }

    void onlyWholeWavesOfAPlayableFormatPass()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, plays);
        // Every row writes over the same a.wav in folder_ before reading it.
        const std::optional<WaveSound> sound =
                platform::readWaveFile(testsupport::writeFile(folder_.filePath("a.wav"), bytes));
        QCOMPARE(sound.has_value(), plays);
        if (!sound)
            return;
        QTEST(sound->encoding, "encoding");
        QTEST(sound->channels, "channels");
        QTEST(sound->sampleRate, "rate");
        QTEST(sound->samples().toByteArray(), "samples");
    }

    // A file is measured before it is read: one past the bound never fills memory.
    void onlyFilesWithinTheBoundAreRead_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("plays");
        // The bound itself is allowed; one byte more is not.
        QTest::newRow("at the bound") << platform::kMaxWaveBytes << true;
        QTest::newRow("a byte more") << platform::kMaxWaveBytes + 1 << false;
        QTest::newRow("100 MB") << qint64(100) * 1000 * 1000 << false;
    }

    void onlyFilesWithinTheBoundAreRead()
    {
        QFETCH(qint64, size);
        // A wave whose samples fill the file, the larger ones as holes that take no disk.
        const QByteArray header = "RIFF" + le32(quint32(size - 8)) + "WAVE" + chunk("fmt ", format(1, 1, 44100, 8))
                + chunkClaiming("data", quint32(size - 44), {});
        // The header's lengths match the resized file. At 100 MB the data chunk claims 99,999,956
        // bytes, so only the size can fail it, and 8-bit mono makes any length whole frames.
        QCOMPARE(header.size(), 44);
        QFile file(testsupport::writeFile(folder_.filePath("large.wav"), header));
        // Grows the file from its 44 bytes to the size under test.
        QVERIFY(file.resize(size));
        QTEST(platform::readWaveFile(file.fileName()).has_value(), "plays");
    }

    void onlyRegularFilesAreRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a pipe, which would wait for a writer") << "pipe";
        QTest::newRow("a device that never ends") << "device";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("no file") << "none";
    }

    void onlyRegularFilesAreRead()
    {
        QFETCH(QString, kind);
        const QString path = folder_.filePath(kind + ".wav");
        if (kind != QLatin1String("none"))
            QVERIFY(testsupport::placeNonRegular(path, kind));
        QVERIFY(!platform::readWaveFile(path));
    }

private:
    // Made with the test object and removed with it, along with every file written there.
    QTemporaryDir folder_;
};

QUORVANE_TEST_MAIN(TestWaveFile)
#include "tst_wavefile.moc"
