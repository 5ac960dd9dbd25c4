#include "platform/storage/TextRecordStore.h"

#include <QList>

namespace platform {

namespace {

constexpr QByteArrayView kHeading = "quorvane-record\t";
// Raised with every change to the lines; a record written by a later version is left alone.
constexpr int kVersion = 1;
// Elements go by atomic number.
constexpr int kFirstElement = 1, kLastElement = 118;

QByteArray heading()
{
    return kHeading.toByteArray() + QByteArray::number(kVersion) + '\n';
}

QByteArray answerLine(const RecordedAnswer& answer)
{
    return answer.when.toUTC().toString(Qt::ISODateWithMs).toLatin1() + '\t' + directionName(answer.direction).toLatin1()
            + '\t' + QByteArray::number(answer.asked) + '\t' + QByteArray::number(answer.chosen) + '\t'
            + (answer.right ? '1' : '0') + '\n';
}

std::optional<int> elementIn(const QByteArray& field)
{
    bool ok = false;
    const int number = field.toInt(&ok);
    if (!ok || number < kFirstElement || number > kLastElement || field != QByteArray::number(number))
        return std::nullopt;
    return number;
}

std::optional<RecordedAnswer> answerIn(QByteArrayView line)
{
    const QList<QByteArray> fields = line.toByteArray().split('\t');
    if (fields.size() != 5)
        return std::nullopt;
    const QDateTime when = QDateTime::fromString(QString::fromLatin1(fields[0]), Qt::ISODateWithMs);
    const auto direction = directionNamed(QString::fromLatin1(fields[1]));
    const auto asked = elementIn(fields[2]), chosen = elementIn(fields[3]);
    if (!when.isValid() || !direction || !asked || !chosen || (fields[4] != "0" && fields[4] != "1"))
        return std::nullopt;
    return RecordedAnswer {when, *direction, *asked, *chosen, fields[4] == "1"};
}

using State = RecordText::State;

// A heading of this format names its version; any other first line is damage.
State stateOfHeading(QByteArrayView line)
{
    if (!line.startsWith(kHeading))
        return State::Damaged;
    const QByteArrayView version = line.sliced(kHeading.size());
    bool ok = false;
    const int number = version.toInt(&ok);
    if (!ok || version != QByteArray::number(number) || number < 1)
        return State::Damaged;
    return number == kVersion ? State::Sound : number > kVersion ? State::Later : State::Damaged;
}

class TextRecordStore : public RecordStore {
public:
    TextRecordStore(std::unique_ptr<TextShelf> shelf, QString name) : shelf_(std::move(shelf)), name_(std::move(name)) { }

    bool open()
    {
        const std::optional<QByteArray> text = shelf_->load(name_);
        if (!text)
            return false;
        if (text->isEmpty())
            return shelf_->save(name_, heading());
        switch (readRecordText(*text).state) {
        case State::Sound: return true;
        case State::Later: return false;
        case State::Damaged: return setAside() && shelf_->save(name_, heading());
        }
        return false;
    }

    bool add(const RecordedAnswer& answer) override
    {
        // Read again each time: another page of the program may have added answers meanwhile.
        const std::optional<QByteArray> text = shelf_->load(name_);
        if (!text || !text->startsWith(heading()))
            return false;
        return shelf_->save(name_, *text + answerLine(answer));
    }

    bool read(QList<RecordedAnswer>& answers) override
    {
        const std::optional<QByteArray> text = shelf_->load(name_);
        if (!text)
            return false;
        RecordText record = readRecordText(*text);
        if (record.state != State::Sound)
            return false;
        answers = std::move(record.answers);
        return true;
    }

    bool clear() override { return shelf_->save(name_, heading()); }

    QString setAsideAs() const override { return setAsideAs_; }

private:
    bool setAside()
    {
        // Beside the record: under the same prefix of its name.
        const QString stem = name_.left(name_.lastIndexOf(u'/') + 1) + damagedStoreName();
        QString target = stem;
        for (int n = 2;; ++n) {
            const std::optional<bool> taken = shelf_->contains(target);
            if (!taken)
                return false;
            if (!*taken)
                break;
            target = stem + QStringLiteral("-%1").arg(n);
        }
        if (!shelf_->move(name_, target))
            return false;
        setAsideAs_ = target;
        return true;
    }

    std::unique_ptr<TextShelf> shelf_;
    QString name_;
    QString setAsideAs_;
};

}  // namespace

RecordText readRecordText(QByteArrayView text)
{
    if (text.isEmpty())
        return {};
    if (!text.endsWith('\n'))
        return {State::Damaged, {}};
    RecordText record;
    qsizetype from = 0;
    for (qsizetype end = text.indexOf('\n'); end >= 0; from = end + 1, end = text.indexOf('\n', from)) {
        const QByteArrayView line = text.sliced(from, end - from);
        if (from == 0) {
            record.state = stateOfHeading(line);
            if (record.state != State::Sound)
                return {record.state, {}};
        } else if (const auto answer = answerIn(line)) {
            record.answers.append(*answer);
        } else {
            return {State::Damaged, {}};
        }
    }
    return record;
}

QByteArray writeRecordText(const QList<RecordedAnswer>& answers)
{
    QByteArray text = heading();
    for (const RecordedAnswer& answer : answers)
        text += answerLine(answer);
    return text;
}

std::unique_ptr<RecordStore> openTextRecordStore(std::unique_ptr<TextShelf> shelf, const QString& name)
{
    auto store = std::make_unique<TextRecordStore>(std::move(shelf), name);
    if (!store->open())
        return nullptr;
    return store;
}

}  // namespace platform
