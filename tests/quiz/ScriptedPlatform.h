#pragma once

#include "platform/forms/ClockAndRandom.h"
#include "platform/sound/SoundPlayer.h"
#include "support/FaultyStore.h"
#include "support/TestPlayers.h"

#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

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

// The clock, the generator, the sound players and the learning record of the program, scripted
// for as long as this lives. The record is kept in memory, so that no quiz test reads or writes
// a record on disk.
struct ScriptedPlatform {
    ScriptedClock clock;
    ScriptedGenerator generator;
    // Shared with the players, which may outlive this on the sound thread.
    std::shared_ptr<SoundLog> log = std::make_shared<SoundLog>();
    std::shared_ptr<StoreFaults> faults = std::make_shared<StoreFaults>();
    std::optional<record::LearningRecord> record;

    ScriptedPlatform()
    {
        platform::replaceClock(&clock);
        platform::replaceRandomGenerator(&generator);
        platform::replaceSoundPlayers([log = log] { return std::make_unique<RecordingPlayer>(log); });
        reopenRecord();
    }
    ~ScriptedPlatform()
    {
        record::replaceLearningRecord(nullptr);
        platform::replaceClock(nullptr);
        platform::replaceRandomGenerator(nullptr);
        platform::replaceSoundPlayers({});
    }
    ScriptedPlatform(const ScriptedPlatform&) = delete;
    ScriptedPlatform& operator=(const ScriptedPlatform&) = delete;

    // A new record over what the store holds, as the program finds it at its next start.
    void reopenRecord() { record::replaceLearningRecord(&record.emplace(faultyStore(faults))); }

    // What the players did since the last call: players work on the sound thread, so this
    // waits until a player made now has played and gone, which comes after everything sent
    // before.
    QStringList takeSounds()
    {
        static const QString kMark = QStringLiteral("(until now): mark");
        {
            const std::unique_ptr<platform::SoundPlayer> mark(platform::makeSoundPlayer(nullptr));
            mark->setObjectName(QStringLiteral("(until now)"));
            mark->play(QStringLiteral("mark"));
        }
        if (!QTest::qWaitFor([&] { return log->lines().contains(kMark) && !log->playing().contains(kMark); }, 5000))
            qFatal("the sound thread carried out nothing for 5 s");
        QStringList lines = log->lines();
        lines.removeAll(kMark);
        log->clear();
        return lines;
    }
};

// Lets an answer popup's timer fire at once.
inline void hurryPopup(QWidget* popup)
{
    auto* timer = popup->findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(timer && timer->isActive());
    timer->start(0);
}

}  // namespace testsupport
