#pragma once

#include "practice/BoardLayout.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

namespace practice {

// A printed sheet of one practice board: the cards' given faces with a box under each for the
// other face, the pupil's name and date lines, and on request an answer key on a second page.
struct Worksheet {
    BoardKind kind;
    Face given;  // what each cell shows; the pupil writes the other face
    bool answerKey;

    friend constexpr bool operator==(const Worksheet&, const Worksheet&) = default;
};

// A4 landscape, the shape of every board.
QPageLayout worksheetPageLayout();
QString worksheetTitle(const Worksheet& sheet);
// Paints the sheet onto a device that holds worksheetPageLayout(), starting on its current page.
void paintWorksheet(const Worksheet& sheet, QPagedPaintDevice& device);
// The sheet as a PDF document, its face embedded.
QByteArray worksheetPdf(const Worksheet& sheet);

}  // namespace practice
