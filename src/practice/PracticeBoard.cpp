#include "practice/PracticeBoard.h"

#include "platform/forms/Controls.h"

#include <memory>

namespace practice {

void PracticeBoard::open(Board board, QWidget* opener)
{
    auto* window = new PracticeBoard(board, opener);
    auto reset = std::make_shared<bool>(false);
    connect(window, &PracticeBoard::resetRequested, window, [reset] { *reset = true; });
    window->showModal([board, opener, reset] {
        if (*reset)
            open(board, opener);
    });
}

PracticeBoard::PracticeBoard(Board board, QWidget* opener)
    : Form(practice::layout(board).form, practice::layout(board).controls, opener), layout_(practice::layout(board))
{
    for (const FlipCard& card : layout_.cards) {
        platform::CommandButton* b = button(card.button);
        connect(b, &QPushButton::clicked, this, [this, &card, b] {
            card.flip(*b);
            // A screen reader says nothing of a caption changed under the focus.
            announce(b->text());
        });
    }
    for (const SeriesCellButton& cell : layout_.seriesCells)
        connect(button(cell.button), &QPushButton::clicked, this, [this] { open(*layout_.seriesBoard, this); });
    connect(button(kResetButton), &QPushButton::clicked, this, &PracticeBoard::reset);
    connect(button(kBackButton), &QPushButton::clicked, this, &QWidget::close);
}

void PracticeBoard::load()
{
    for (const SeriesCellButton& cell : layout_.seriesCells)
        button(cell.button)->setText(cell.caption);
    for (const FlipCard& card : layout_.cards)
        card.showFirstFace(*button(card.button));
}

void PracticeBoard::reset()
{
    emit resetRequested();
    close();
}

}  // namespace practice
