#pragma once

#include "platform/forms/Form.h"
#include "practice/Worksheet.h"

namespace practice {

// The window that the file menu's print item opens: which board, which face is left blank,
// whether the whole table goes on one page, whether an answer key follows; then to the printer,
// or to a PDF file. It closes once the sheet has gone to either.
class WorksheetDialog : public platform::Form {
    Q_OBJECT
public:
    explicit WorksheetDialog(QWidget* opener);

    // The sheet as the window's choices stand.
    Worksheet chosen() const;

private:
    void print();
    void savePdf();
};

}  // namespace practice
