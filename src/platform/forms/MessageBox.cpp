#include "platform/forms/MessageBox.h"

#include "platform/forms/Placement.h"
#include "platform/forms/TitleBar.h"

#include <QLayout>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

namespace {

// A box centred over the window that asks, as every window of the program opens, once it has
// sized itself to its text and before it is mapped. Where title bars are left to the program,
// it draws its own, as every window of the program does there.
class CentredBox : public QMessageBox {
public:
    explicit CentredBox(QWidget* owner) : QMessageBox(owner)
    {
        if (windowSystemPlacesWindows())
            setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        if (windowFlags() & Qt::FramelessWindowHint && !titleBar_) {
            // The box's own layout is complete now; the bar takes the room above it.
            titleBar_ = new TitleBar(this, false, false);
            QMargins margins = layout()->contentsMargins();
            margins.setTop(margins.top() + titleBar_->sizeHint().height());
            layout()->setContentsMargins(margins);
        }
        QMessageBox::showEvent(event);
        if (titleBar_) {
            titleBar_->setGeometry(0, 0, width(), titleBar_->sizeHint().height());
            titleBar_->show();
        }
        centreWindow(this, parentWidget(), true, true);
    }

private:
    TitleBar* titleBar_ = nullptr;
};

}  // namespace

int msgBox(QWidget* owner, const QString& prompt, int style, const QString& title)
{
    CentredBox box(owner);
    box.setWindowTitle(title);
    // A trailing carriage return ends the classic prompt; it has no line of its own here.
    QString text = prompt;
    while (text.endsWith(u'\r') || text.endsWith(u'\n'))
        text.chop(1);
    box.setText(text);
    switch (style & 0x70) {
    case msgbox::kCritical: box.setIcon(QMessageBox::Critical); break;
    case msgbox::kQuestion: box.setIcon(QMessageBox::Question); break;
    case msgbox::kExclamation: box.setIcon(QMessageBox::Warning); break;
    case msgbox::kInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    if ((style & 0x0F) == msgbox::kYesNo) {
        QPushButton* yes = box.addButton(QMessageBox::Yes);
        QPushButton* no = box.addButton(QMessageBox::No);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
    } else {
        box.setDefaultButton(box.addButton(QMessageBox::Ok));
    }
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Yes: return msgbox::kYes;
    case QMessageBox::No: return msgbox::kNo;
    default: return msgbox::kOk;
    }
}

}  // namespace platform
