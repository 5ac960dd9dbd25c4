#pragma once

#include "platform/forms/Form.h"

namespace data {
class DetailTable;
}

namespace app {

// The window "ランタノイド / アクチノイド": the 30 elements of the two series, each opening its
// detail card from this window's own table.
class SeriesWindow : public platform::Form {
    Q_OBJECT
public:
    SeriesWindow(QWidget* opener, QString dataFile);

    // This window's table, which closing the window leaves in place until the program ends.
    static data::DetailTable& detailTable();

protected:
    void load() override;

private:
    void showCard(int buttonNumber);

    QString dataFile_;
};

}  // namespace app
