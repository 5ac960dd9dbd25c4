#pragma once

#include "platform/forms/ClockAndRandom.h"
#include "platform/sound/SoundPlayer.h"

#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace testsupport {

// A clock that gives its readings in turn and then keeps giving the last.
class ScriptedClock final : public platform::Clock {
public:
    QStringList readings {QStringLiteral("12:34:56")};
    int read = 0;

    QString timeOfDay() override
    {
        ++read;
        return readings.size() > 1 ? readings.takeFirst() : readings.constFirst();
    }
};

// A generator that gives its values in turn and then keeps giving the last, and notes each seed.
class ScriptedGenerator final : public platform::RandomGenerator {
public:
    QList<double> values {0.015};
    QList<int> seeds;
    int taken = 0;

    void reseed(int seed) override { seeds << seed; }
    double next() override
    {
        // A last value that no draw accepts would keep the draw going for ever.
        if (++taken > 1000)
            qFatal("the scripted values never give an item");
        return values.size() > 1 ? values.takeFirst() : values.constFirst();
    }
    // The next draw gives this item.
    void drawItem(int drawNumber) { values = {(drawNumber + 0.5) / 100}; }
};

// A player that writes what it is told into a shared log, as "popup: property=value".
class RecordingPlayer final : public platform::SoundPlayer {
public:
    RecordingPlayer(QObject* owner, QStringList& log) : SoundPlayer(owner), log_(log) { }

    void setDeviceType(const QString& type) override { note(QStringLiteral("DeviceType"), type); }
    void setFileName(const QString& name) override { note(QStringLiteral("FileName"), name); }
    void setCommand(const QString& command) override { note(QStringLiteral("Command"), command); }

private:
    void note(const QString& property, const QString& value)
    {
        log_ << QStringLiteral("%1: %2=%3").arg(objectName(), property, value);
    }

    QStringList& log_;
};

// The clock, the generator and the sound players of the program, scripted for as long as this lives.
struct ScriptedPlatform {
    ScriptedClock clock;
    ScriptedGenerator generator;
    QStringList sounds;

    ScriptedPlatform()
    {
        platform::replaceClock(&clock);
        platform::replaceRandomGenerator(&generator);
        platform::replaceSoundPlayers([this](QObject* owner) { return new RecordingPlayer(owner, sounds); });
    }
    ~ScriptedPlatform()
    {
        platform::replaceClock(nullptr);
        platform::replaceRandomGenerator(nullptr);
        platform::replaceSoundPlayers({});
    }
    ScriptedPlatform(const ScriptedPlatform&) = delete;
    ScriptedPlatform& operator=(const ScriptedPlatform&) = delete;
};

// Lets an answer popup's timer fire at once.
inline void hurryPopup(QWidget* popup)
{
    auto* timer = popup->findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(timer && timer->isActive());
    timer->start(0);
}

// What a ticked sound box sends to the player of a popup as it opens.
inline QStringList soundCommands(const QString& popup, const QString& waveFile)
{
    QStringList lines;
    for (const char* line :
         {"Command=close", "DeviceType=waveaudio", "FileName=%1", "Command=open", "Command=play", "Command=prev"})
        lines << popup + QStringLiteral(": ") + QString::fromLatin1(line).arg(waveFile);
    return lines;
}

}  // namespace testsupport
