#pragma once

#include "platform/storage/RecordStore.h"

#include <QByteArray>
#include <QByteArrayView>

// The record as text, for storage that keeps texts under names, as the browser's does: a heading
// with the version of the format, then one line an answer. Each change writes the whole text
// under one name at once, so that it is made whole or not at all.
namespace platform {

// Storage that keeps texts under names.
class TextShelf {
public:
    virtual ~TextShelf() = default;
    // The text kept under name, empty where there is none; nothing where it cannot be read.
    virtual std::optional<QByteArray> load(const QString& name) = 0;
    // Whether a text is kept under name; nothing where it cannot be told.
    virtual std::optional<bool> contains(const QString& name) = 0;
    virtual bool save(const QString& name, const QByteArray& text) = 0;
    // Keeps the text of one name under another, exactly as it is, and no more under the first.
    virtual bool move(const QString& from, const QString& to) = 0;
};

// What a kept text holds. A damaged text holds the answers of its lines that can still be read.
struct RecordText {
    enum class State { Sound, Damaged, Later } state = State::Sound;
    QList<RecordedAnswer> answers;
};

// Reads a kept text; an empty one holds no answers yet.
RecordText readRecordText(QByteArrayView text);
// The text that holds the answers.
QByteArray writeRecordText(const QList<RecordedAnswer>& answers);

// The store kept under name on the shelf: a damaged text is kept aside under a dated name and a
// new one begun with what could be read of it; a text of a later version is left alone.
std::unique_ptr<RecordStore> openTextRecordStore(std::unique_ptr<TextShelf> shelf, const QString& name);

}  // namespace platform
