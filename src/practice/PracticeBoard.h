#pragma once

#include "practice/BoardLayout.h"

namespace practice {

// One practice window: flip cards, "リセット" and "戻る", and on the full-table boards two series
// cells that open the f-block board of the same direction. It keeps no score and no history.
class PracticeBoard : public platform::Form {
    Q_OBJECT
public:
    // Shows the board modally over opener and returns at once; "戻る" or the close box closes
    // it. "リセット" closes the board, and once it has gone a fresh one opens over the same
    // opener at its first faces, so that any number of resets never nests one board in another.
    static void open(Board board, QWidget* opener);

    PracticeBoard(Board board, QWidget* opener);

signals:
    void resetRequested();

protected:
    void load() override;

private:
    void reset();

    const BoardLayout& layout_;
};

}  // namespace practice
