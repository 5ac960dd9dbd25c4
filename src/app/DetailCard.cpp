#include "app/DetailCard.h"

#include "Identity.h"
#include "board/Colours.h"
#include "board/Tables.h"
#include "data/DetailTable.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Font.h"
#include "platform/forms/MessageBox.h"
#include "platform/forms/Program.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>

namespace app {

namespace {
using namespace board::tables;

// clang-format off
constexpr platform::Colour kKeyField = kInstruction;   // atomic number, symbol, name, rough weight
constexpr double kLarge = 11.25;
constexpr double kSmall = 9.75;
constexpr int kRowHeight = 255;
constexpr int kLeftLabel = 120, kLeftBox = 1800;
constexpr int kRightLabel = 5760, kRightBox = 7440;

constexpr platform::FormSpec kForm = {.name = "setsumei", .caption = "原子について", .clientW = 11415, .clientH = 6195,
                                      .border = platform::Border::FixedDialog, .showInTaskbar = false,
                                      .role = platform::WindowRole::Dialog};

constexpr ControlSpec heading(std::string_view name, int x, int y, std::string_view caption, double points,
                              int h = kRowHeight)
{
    return {.kind = Kind::Label, .name = name, .x = x, .y = y, .w = 1695, .h = h, .caption = caption, .points = points,
            .back = kHeadingFill, .align = Align::Right};
}

// The box of a field of the file, by the field's number.
constexpr ControlSpec box(int field, int x, int y, platform::Colour back = kWhite)
{
    return {.kind = Kind::TextBox, .name = "Text", .number = field, .x = x, .y = y, .w = 3855, .h = kRowHeight, .points = kLarge, .back = back};
}

constexpr ControlSpec area(int field, int x, int y, int w, int h)
{
    return {.kind = Kind::TextArea, .name = "Text", .number = field, .x = x, .y = y, .w = w, .h = h, .points = kLarge, .back = kWhite};
}

constexpr ControlSpec kBack = {.kind = Kind::Button, .name = "Command1", .x = 5160, .y = 5640, .w = 1095, .h = 375,
                               .caption = "戻る"};

// "戻る" first, then the boxes in field order: the keyboard's order.
constexpr ControlSpec kControls[] = {
    kBack,
    heading("Label10", kLeftLabel, 240, "原子番号：", kLarge),
    box(1, kLeftBox, 240, kKeyField),
    heading("Label1", kLeftLabel, 600, "原子の記号：", kLarge),
    box(2, kLeftBox, 600, kKeyField),
    heading("Label2", kLeftLabel, 960, "日本語名：", kLarge),
    box(3, kLeftBox, 960, kKeyField),
    heading("Label20", kLeftLabel, 1320, "よみがな：", kLarge),
    box(4, kLeftBox, 1320),
    heading("Label3", kLeftLabel, 1680, "英語名：", kLarge),
    box(5, kLeftBox, 1680),
    heading("Label4", kLeftLabel, 2040, "語源：", kLarge, 975),
    area(6, kLeftBox, 2040, 3855, 975),
    heading("Label5", kLeftLabel, 3120, "およその原子量：", kSmall),
    box(7, kLeftBox, 3120, kKeyField),
    heading("Label21", kLeftLabel, 3480, "原子量：", kLarge),
    box(8, kLeftBox, 3480),
    heading("Label6", kLeftLabel, 3840, "族：", kLarge),
    box(9, kLeftBox, 3840),
    heading("Label7", kRightLabel, 240, "周期：", kLarge),
    box(10, kRightBox, 240),
    heading("Label8", kRightLabel, 600, "電子配置：", kLarge),
    box(11, kRightBox, 600),
    heading("Label9", kRightLabel, 960, "酸化数：", kLarge),
    box(12, kRightBox, 960),
    heading("Label11", kRightLabel, 1320, "電気陰性度：", kLarge),
    box(13, kRightBox, 1320),
    heading("Label12", kRightLabel, 1680, "原子半径（Å）：", kLarge),
    box(14, kRightBox, 1680),
    heading("Label13", kRightLabel, 2040, "天然存在比（％）：", kSmall),
    box(15, kRightBox, 2040),
    heading("Label14", kRightLabel, 2400, "単体の融点（℃）：", kSmall),
    box(16, kRightBox, 2400),
    heading("Label15", kRightLabel, 2760, "単体の沸点（℃）：", kSmall),
    box(17, kRightBox, 2760),
    heading("Label16", kRightLabel, 3120, "単体の密度（g/cm3）：", platform::kDefaultPoints),
    box(18, kRightBox, 3120),
    heading("Label17", kRightLabel, 3480, "発見者：", kLarge),
    box(19, kRightBox, 3480),
    heading("Label18", kRightLabel, 3840, "分類：", kLarge),
    box(20, kRightBox, 3840),
    heading("Label19", kLeftLabel, 4200, "備考：", kLarge, 1215),
    area(21, kLeftBox, 4200, 9495, 1215),
};
static_assert(platform::layout::valid(kControls));

// clang-format on

constexpr bool isBox(const ControlSpec& row)
{
    return row.kind == Kind::TextBox || row.kind == Kind::TextArea;
}

// A box for each field of the file, in the fields' order, each behind its heading.
constexpr bool boxesInFieldOrder()
{
    int field = 0;
    for (std::size_t row = 0; row < std::size(kControls); ++row)
        if (isBox(kControls[row]) && (kControls[row].number != ++field || kControls[row - 1].kind != Kind::Label))
            return false;
    return field == data::DetailTable::kFileFields;
}
static_assert(boxesInFieldOrder());

QPointer<DetailCard>& waitingCard()
{
    static QPointer<DetailCard> card;
    return card;
}

// Makes the first card once the widget it watches has been painted, and then goes.
class FirstPaintWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            QTimer::singleShot(0, &CardAhead::make);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

DetailCard::DetailCard(QWidget* opener) : Form(kForm, kControls, opener)
{
    connect(control<QPushButton>(kBack), &QPushButton::clicked, this, &QWidget::close);
    // Each box is named by the heading in front of it.
    for (std::size_t row = 1; row < std::size(kControls); ++row)
        if (isBox(kControls[row])) {
            QWidget* field = fields_[std::size_t(kControls[row].number - 1)] = control<QWidget>(kControls[row]);
            QString heading = platform::toQString(kControls[row - 1].caption);
            heading.chop(heading.endsWith(u'：') ? 1 : 0);
            field->setAccessibleName(heading);
        }
}

void DetailCard::fill(const data::DetailTable& table, int atomicNumber)
{
    const int record = atomicNumber + 1;  // after the file's heading
    for (std::size_t k = 0; k < fields_.size(); ++k)
        platform::setText(fields_[k], table.field(record, int(k + 1)));
}

void showElementCard(QWidget* opener, data::DetailTable& table, const QString& dataFile, int atomicNumber)
{
    QString reason;
    if (!table.readData(dataFile, &reason)) {
        const QString prompt = platform::toQString(DetailCard::kUnreadableFile)
                                       .arg(QFileInfo(dataFile).fileName(), QDir::toNativeSeparators(dataFile), reason);
        platform::msgBox(opener, prompt, {platform::BoxButtons::Ok, platform::BoxIcon::Exclamation},
                         platform::toQString(identity::kApplicationTitle));
        return;
    }
    DetailCard* card = CardAhead::take(opener);
    card->fill(table, atomicNumber);
    // Once the card has closed, the next one is made when the opener is back on the screen.
    card->showModal([] { QTimer::singleShot(0, &CardAhead::make); });
}

void CardAhead::makeAfterFirstPaint(QWidget* widget)
{
    widget->installEventFilter(new FirstPaintWatcher(widget));
}

void CardAhead::make()
{
    if (waitingCard())
        return;
    auto* card = new DetailCard(nullptr);
    card->prepare();
    waitingCard() = card;
}

DetailCard* CardAhead::take(QWidget* opener)
{
    DetailCard* card = waitingCard() ? waitingCard().data() : new DetailCard(opener);
    waitingCard().clear();
    card->setOpener(opener);
    return card;
}

}  // namespace app
