#include "platform/storage/TextRecordStore.h"

#include <QCoreApplication>
#include <cstdlib>
#include <emscripten.h>

// The page keeps the record in the browser's local storage, which lasts until the pupil clears
// the site's data. Storage may be refused outright (a sandboxed frame, a blocked site) or full; a
// call that throws reports its failure, and the record turns off.
// clang-format off
EM_JS(char*, quorvaneLoadStored, (const char* name), {
    try {
        const text = localStorage.getItem(UTF8ToString(name));
        // A NUL would end the copy early and hide the rest; the stand-in reads as damage instead.
        const kept = text === null ? "" : text.split(String.fromCharCode(0)).join(String.fromCharCode(0xfffd));
        const size = lengthBytesUTF8(kept) + 1;
        const copy = _malloc(size);
        stringToUTF8(kept, copy, size);
        return copy;
    } catch (error) {
        return 0;
    }
});
EM_JS(int, quorvaneHasStored, (const char* name), {
    try {
        return localStorage.getItem(UTF8ToString(name)) === null ? 0 : 1;
    } catch (error) {
        return -1;
    }
});
EM_JS(int, quorvaneSaveStored, (const char* name, const char* text), {
    try {
        localStorage.setItem(UTF8ToString(name), UTF8ToString(text));
        return 1;
    } catch (error) {
        return 0;
    }
});
EM_JS(int, quorvaneMoveStored, (const char* from, const char* to), {
    try {
        const name = UTF8ToString(from);
        localStorage.setItem(UTF8ToString(to), localStorage.getItem(name));
        localStorage.removeItem(name);
        return 1;
    } catch (error) {
        return 0;
    }
});
// clang-format on

namespace platform {

namespace {

constexpr auto kRecordName = "quorvane/record";

class LocalStorageShelf final : public TextShelf {
public:
    std::optional<QByteArray> load(const QString& name) override
    {
        char* text = quorvaneLoadStored(name.toUtf8().constData());
        if (!text)
            return std::nullopt;
        QByteArray kept(text);
        std::free(text);
        return kept;
    }
    std::optional<bool> contains(const QString& name) override
    {
        const int has = quorvaneHasStored(name.toUtf8().constData());
        if (has < 0)
            return std::nullopt;
        return has == 1;
    }
    bool save(const QString& name, const QByteArray& text) override
    {
        return quorvaneSaveStored(name.toUtf8().constData(), text.constData()) == 1;
    }
    bool move(const QString& from, const QString& to) override
    {
        return quorvaneMoveStored(from.toUtf8().constData(), to.toUtf8().constData()) == 1;
    }
};

}  // namespace

// The browser keeps one record for each of its users; there is no folder to keep it in.
std::unique_ptr<RecordStore> openRecordStore(const QString&)
{
    return openTextRecordStore(std::make_unique<LocalStorageShelf>(), QLatin1String(kRecordName));
}

void closeStoresAtEnd(void (*close)())
{
    qAddPostRoutine(close);
}

}  // namespace platform
