#pragma once

#include "practice/BoardLayout.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

namespace practice {

// A printed sheet of one practice board: the cards' given faces with a space under each to
// write the other face in, wide enough for the sheet's longest name written by hand, the pupil's
// name and date lines, and on request an answer key after the pupils' pages. The whole table
// takes a page for every few groups, unless it is asked on one page.
struct Worksheet {
    BoardKind kind;
    Face given;  // what each cell shows; the pupil writes the other face
    bool answerKey;
    bool onePage = false;  // the whole table on one page, its cells narrower than a name needs

    friend constexpr bool operator==(const Worksheet&, const Worksheet&) = default;
};

// A4 landscape, every page of every sheet.
QPageLayout worksheetPageLayout();
QString worksheetTitle(const Worksheet& sheet);
// Paints the sheet onto a device that holds worksheetPageLayout(), starting on its current page.
void paintWorksheet(const Worksheet& sheet, QPagedPaintDevice& device);
// The sheet as a PDF document, its face embedded.
QByteArray worksheetPdf(const Worksheet& sheet);

}  // namespace practice
