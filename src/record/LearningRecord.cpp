#include "record/LearningRecord.h"

#include "platform/storage/StoreThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

namespace record {

namespace {

// How often the changes that the store did not take are given to it again, and a read that
// failed is tried again.
constexpr int kRetryMs = 2000;
// How long the last changes wait, as the program ends, for a store that another program holds.
constexpr int kLastWaitMs = 3000;
constexpr int kLastWaitStepMs = 100;

using Change = std::optional<RecordedAnswer>;

void apply(QList<RecordedAnswer>& answers, const Change& change)
{
    if (change)
        answers.append(*change);
    else
        answers.clear();
}

}  // namespace

// What the keeper tells the windows' side after each job.
struct RecordSnapshot {
    int lastChange = 0;  // the number of the last change the keeper was given
    QList<RecordedAnswer> answers;
    RecordState state;
    QList<RecordNotice> notices;
};

// The record's side on the store's thread: the store, the answers as the pupil gave them, and
// the changes that the store has not taken yet, in order.
class RecordKeeper {
public:
    RecordKeeper(LearningRecord::Opener open, std::function<void(RecordSnapshot)> tell)
        : open_(std::move(open)), tell_(std::move(tell))
    {
        retry_.setSingleShot(true);
        QObject::connect(&retry_, &QTimer::timeout, &retry_, [this] {
            if (stale_) {
                reload();
                return;
            }
            save();
            publish();
        });
    }

    // Changes that come together, as the last ones do when the program ends, are saved together
    // once the last of them is in: one write each would keep a slow disk busy past the end.
    void change(int number, const Change& change)
    {
        lastChange_ = number;
        apply(answers_, change);
        unsaved_.append(change);
        if (!std::exchange(savePosted_, true))
            QMetaObject::invokeMethod(
                    &retry_, [this] { saveChanges(); }, Qt::QueuedConnection);
    }

    // Saves first, so that what is read holds this run's changes wherever it can.
    void reload()
    {
        save();
        QList<RecordedAnswer> stored;
        const platform::StoreOutcome outcome = store().read(stored);
        note(outcome);
        stale_ = outcome != platform::StoreOutcome::Done;
        if (!stale_) {
            for (const Change& change : std::as_const(unsaved_))
                apply(stored, change);
            answers_ = std::move(stored);
        }
        read_ = true;
        scheduleRetry();
        publish();
    }

    void finish()
    {
        QElapsedTimer waited;
        waited.start();
        while (save() == platform::StoreOutcome::Busy && !waited.hasExpired(kLastWaitMs))
            QThread::msleep(kLastWaitStepMs);
    }

private:
    void saveChanges()
    {
        savePosted_ = false;
        // A store that failed to be read is read again as soon as it takes a change.
        if (save() == platform::StoreOutcome::Done && stale_) {
            reload();
            return;
        }
        publish();
    }

    platform::RecordStore& store()
    {
        if (!store_)
            store_ = open_();
        return *store_;
    }

    // Gives the store the changes it has not taken, in order, until one is not taken; how the
    // last call ended, or nothing where there was nothing to give.
    std::optional<platform::StoreOutcome> save()
    {
        std::optional<platform::StoreOutcome> outcome;
        while (!unsaved_.isEmpty() && outcome.value_or(platform::StoreOutcome::Done) == platform::StoreOutcome::Done) {
            qsizetype taken = 1;
            if (!unsaved_.constFirst()) {
                outcome = store().clear();
            } else {
                // The answers up to the next clear, in one go.
                QList<RecordedAnswer> answers;
                for (taken = 0; taken < unsaved_.size() && unsaved_[taken]; ++taken)
                    answers.append(*unsaved_[taken]);
                outcome = store().add(answers);
            }
            if (outcome == platform::StoreOutcome::Done)
                unsaved_.remove(0, taken);
        }
        if (outcome)
            note(*outcome);
        scheduleRetry();
        return outcome;
    }

    // Tries again in a while what the store did not serve.
    void scheduleRetry()
    {
        if (unsaved_.isEmpty() && !stale_)
            retry_.stop();
        else if (!retry_.isActive())
            retry_.start(kRetryMs);
    }

    void note(platform::StoreOutcome outcome)
    {
        if (outcome != platform::StoreOutcome::Busy)
            failing_ = outcome == platform::StoreOutcome::Failed;
        if (failing_ && !toldFailing_) {
            toldFailing_ = true;
            notices_.append(RecordNotice::CannotSave);
        }
        if (store_ && store_->setAside() && !toldSetAside_) {
            toldSetAside_ = true;
            notices_.prepend(RecordNotice::DamagedSetAside);
        }
    }

    void publish()
    {
        tell_({lastChange_,
               answers_,
               {read_, failing_, int(unsaved_.size()), store_ ? store_->setAside() : std::nullopt},
               std::exchange(notices_, {})});
    }

    LearningRecord::Opener open_;
    std::function<void(RecordSnapshot)> tell_;
    std::unique_ptr<platform::RecordStore> store_;
    QList<RecordedAnswer> answers_;
    QList<Change> unsaved_;
    QTimer retry_;
    QList<RecordNotice> notices_;
    int lastChange_ = 0;
    bool read_ = false;
    bool savePosted_ = false;
    bool stale_ = false;  // the last read failed: what is on view may lack what the store holds
    bool failing_ = false;
    bool toldFailing_ = false;
    bool toldSetAside_ = false;
};

LearningRecord::LearningRecord(const QString& folder)
    : LearningRecord(Opener([folder] { return platform::openRecordStore(folder); }))
{ }

LearningRecord::LearningRecord(Opener open) : open_(std::move(open))
{ }

LearningRecord::~LearningRecord()
{
    if (!thread_)
        return;
    post([](RecordKeeper& keeper) { keeper.finish(); });
    thread_->post([this] { delete std::exchange(keeper_, nullptr); });
    thread_.reset();
}

// The store's thread starts with the first use, so that starting the program touches no file of
// the record; the store is read first.
void LearningRecord::begin()
{
    if (thread_)
        return;
    thread_ = std::make_unique<platform::StoreThread>();
    thread_->post([this, open = open_] {
        keeper_ = new RecordKeeper(open, [this](RecordSnapshot snapshot) {
            QMetaObject::invokeMethod(
                    this, [this, snapshot = std::move(snapshot)] { receive(snapshot); }, Qt::QueuedConnection);
        });
    });
    reload();
}

void LearningRecord::post(std::function<void(RecordKeeper&)> work)
{
    begin();
    thread_->post([this, work = std::move(work)] { work(*keeper_); });
}

void LearningRecord::add(const RecordedAnswer& answer)
{
    const Change change = answer;
    const int number = ++lastChange_;
    sent_.append({number, change});
    post([number, change](RecordKeeper& keeper) { keeper.change(number, change); });
    showAnswers();
}

void LearningRecord::clear()
{
    const int number = ++lastChange_;
    sent_.append({number, std::nullopt});
    post([number](RecordKeeper& keeper) { keeper.change(number, std::nullopt); });
    showAnswers();
}

void LearningRecord::reload()
{
    post([](RecordKeeper& keeper) { keeper.reload(); });
}

const QList<RecordedAnswer>& LearningRecord::answers()
{
    begin();
    return answers_;
}

RecordState LearningRecord::state()
{
    begin();
    RecordState state = state_;
    state.unsaved += int(sent_.size());
    return state;
}

std::optional<RecordNotice> LearningRecord::takeNotice()
{
    begin();
    if (notices_.isEmpty())
        return std::nullopt;
    return notices_.takeFirst();
}

void LearningRecord::receive(const RecordSnapshot& snapshot)
{
    kept_ = snapshot.answers;
    while (!sent_.isEmpty() && sent_.constFirst().first <= snapshot.lastChange)
        sent_.removeFirst();
    state_ = snapshot.state;
    notices_ += snapshot.notices;
    showAnswers();
}

// The keeper's answers with the changes it has not had yet.
void LearningRecord::showAnswers()
{
    answers_ = kept_;
    for (const SentChange& change : std::as_const(sent_))
        apply(answers_, change.second);
    emit changed();
}

namespace {
LearningRecord* replacement = nullptr;
}  // namespace

LearningRecord& learningRecord()
{
    if (replacement)
        return *replacement;
    // Closed with the application, while what the store is built on is still there.
    static LearningRecord* record = [] {
        auto* pupils = new LearningRecord(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        platform::closeStoresAtEnd([] { delete record; });
        return pupils;
    }();
    return *record;
}

void replaceLearningRecord(LearningRecord* record)
{
    replacement = record;
}

}  // namespace record
