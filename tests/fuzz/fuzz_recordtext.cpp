// The record as the browser keeps it: text in the page's storage, which other pages of the
// site, other versions of the program and the pupil's own tools can change.
#include "platform/storage/TextRecordStore.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto text = QByteArrayView(data, qsizetype(size));
    const platform::RecordText record = platform::readRecordText(text);
    if (record.state == platform::RecordText::State::Later) {
        if (!record.answers.isEmpty())
            abort();
        return 0;
    }
    // Whatever is read, sound or saved from damage, holds real answers, and writing them gives a
    // sound text that reads alike.
    for (const platform::RecordedAnswer& answer : record.answers)
        if (!answer.when.isValid() || answer.asked < 1 || answer.asked > 118 || answer.chosen < 1 || answer.chosen > 118)
            abort();
    const platform::RecordText again = platform::readRecordText(platform::writeRecordText(record.answers));
    if (again.state != platform::RecordText::State::Sound || again.answers != record.answers)
        abort();
    return 0;
}
