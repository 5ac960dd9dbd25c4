#pragma once

#include "data/DetailTable.h"
#include "platform/forms/Form.h"

#include <array>

namespace app {

// The card "原子について" that shows the 21 details of one element in read-only boxes.
class DetailCard : public platform::Form {
    Q_OBJECT
public:
    // Names the file, its full path and why it could not be read.
    static constexpr std::string_view kUnreadableFile =
            "「%1」を読みこめなかったので、説明カードを開けません。\n\n%2\n\n理由：%3";

    explicit DetailCard(QWidget* opener);

    // Shows fields 1 to 21 of the element's record in Text1 to Text21.
    void fill(const data::DetailTable& table, int atomicNumber);

private:
    std::array<QWidget*, data::DetailTable::kFileFields> fields_ {};
};

// The element click of a window that owns a DetailTable: reads the data file afresh into the
// table and shows the element's record on a new card until the card is closed. A
// file that cannot be opened gets a message instead of a card, and the opener stays as it was.
void showElementCard(QWidget* opener, data::DetailTable& table, const QString& dataFile, int atomicNumber);

// The next click's card, made while the pupil is not waiting: built, polished and known to the
// window system, but empty, hidden and without a parent, so that a click only reads, fills, maps
// and paints. bench/bench_detailcard.cpp times a click with it (clickAndPrepareNext) and the parts
// it saves (preparedFillShowPaint against readFillAndPaint). Every card shown is still a new one,
// and closing destroys it.
namespace CardAhead {

// Makes the first card in the idle time after this widget's first paint.
void makeAfterFirstPaint(QWidget* widget);
// Makes a card now, unless one is waiting.
void make();
// The card made ahead, over this opener from now on, or a new one when none is waiting.
DetailCard* take(QWidget* opener);

}  // namespace CardAhead

}  // namespace app
