#include "record/LearningRecord.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>

// Fills the learning record in the folder given with the answers on standard input, one a line:
// the time in ISO 8601, the quiz as the record names it, the element asked and the element
// chosen, by atomic number. It goes through the record as the program does, so that whoever
// makes a record this way (scripts/screenshot.sh) need not know how the store keeps it.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: fill_record FOLDER <ANSWERS\n";
        return 2;
    }
    record::LearningRecord record(QString::fromLocal8Bit(argv[1]));
    QTextStream in(stdin);
    QString line;
    while (in.readLineInto(&line)) {
        const QStringList fields = line.split(u' ');
        const QDateTime when = QDateTime::fromString(fields.value(0), Qt::ISODateWithMs);
        const auto direction = platform::directionNamed(fields.value(1));
        bool isAsked = false, isChosen = false;
        const int asked = fields.value(2).toInt(&isAsked), chosen = fields.value(3).toInt(&isChosen);
        if (fields.size() != 4 || !when.isValid() || !direction || !isAsked || !isChosen) {
            QTextStream(stderr) << "not an answer: " << line << '\n';
            return 1;
        }
        record.add({when, *direction, asked, chosen, asked == chosen});
    }
    // Done once the record tells that the store has taken every answer; a store that cannot take
    // them now would keep them only until this ends.
    QEventLoop written;
    QObject::connect(&record, &record::LearningRecord::changed, &written, [&record, &written] {
        const record::RecordState state = record.state();
        if (state.unsaved == 0)
            written.exit(0);
        else if (state.failing)
            written.exit(1);
    });
    QTimer::singleShot(std::chrono::seconds(30), &written, [&written] { written.exit(1); });
    if (record.state().unsaved > 0 && written.exec() != 0) {
        QTextStream(stderr) << "the record did not take the answers: " << record.state().unsaved << " left\n";
        return 1;
    }
    return 0;
}
