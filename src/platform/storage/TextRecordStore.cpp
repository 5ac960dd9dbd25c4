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

    StoreOutcome add(const QList<RecordedAnswer>& answers) override
    {
        // Read again each time: another page of the program may have added answers meanwhile.
        const std::optional<RecordText> record = current();
        if (!record)
            return StoreOutcome::Failed;
        QByteArray text = writeRecordText(record->answers);
        for (const RecordedAnswer& answer : answers)
            text += answerLine(answer);
        return saved(text);
    }

    StoreOutcome read(QList<RecordedAnswer>& answers) override
    {
        std::optional<RecordText> record = current();
        if (!record)
            return StoreOutcome::Failed;
        answers = std::move(record->answers);
        return StoreOutcome::Done;
    }

    StoreOutcome clear() override
    {
        if (!open())
            return StoreOutcome::Failed;
        return saved(heading());
    }

    std::optional<SetAside> setAside() const override { return setAside_; }

private:
    // The record as it is kept now, where it is sound; a text that went bad meanwhile is met by
    // opening the store again with the next call.
    std::optional<RecordText> current()
    {
        if (!open())
            return std::nullopt;
        const std::optional<QByteArray> text = shelf_->load(name_);
        if (!text)
            return std::nullopt;
        RecordText record = readRecordText(*text);
        if (record.state != State::Sound) {
            opened_ = false;
            return std::nullopt;
        }
        return record;
    }

    StoreOutcome saved(const QByteArray& text)
    {
        return shelf_->save(name_, text) ? StoreOutcome::Done : StoreOutcome::Failed;
    }

    bool open()
    {
        if (opened_)
            return true;
        const std::optional<QByteArray> text = shelf_->load(name_);
        if (!text)
            return false;
        const RecordText record = readRecordText(*text);
        switch (record.state) {
        case State::Sound: opened_ = text->isEmpty() ? shelf_->save(name_, heading()) : true; break;
        case State::Later: break;
        case State::Damaged:
            opened_ = moveAside() && shelf_->save(name_, writeRecordText(record.answers));
            if (opened_)
                setAside_->answersKept = int(record.answers.size());
            break;
        }
        return opened_;
    }

    bool moveAside()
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
        // The shelf is no file that a teacher could look for.
        setAside_ = SetAside {};
        return true;
    }

    std::unique_ptr<TextShelf> shelf_;
    QString name_;
    bool opened_ = false;
    std::optional<SetAside> setAside_;
};

}  // namespace

RecordText readRecordText(QByteArrayView text)
{
    RecordText record;
    qsizetype from = 0;
    for (qsizetype end = text.indexOf('\n'); end >= 0; from = end + 1, end = text.indexOf('\n', from)) {
        const QByteArrayView line = text.sliced(from, end - from);
        std::optional<RecordedAnswer> answer = answerIn(line);
        if (from == 0) {
            record.state = stateOfHeading(line);
            if (record.state == State::Later)
                return {State::Later, {}};
            if (record.state == State::Sound)
                continue;
        } else if (!answer) {
            record.state = State::Damaged;
        }
        if (answer)
            record.answers.append(*answer);
    }
    // What follows the last line break is a line cut short.
    if (from < text.size())
        record.state = State::Damaged;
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
    return std::make_unique<TextRecordStore>(std::move(shelf), name);
}

}  // namespace platform
