#include "platform/forms/MessageBox.h"

#include "platform/forms/Placement.h"
#include "platform/forms/TitleBar.h"

#include <QApplication>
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
        // No window but the box takes input until it is answered. Set first: setting it gives
        // a message box the flags of a plain dialog again.
        setWindowModality(Qt::ApplicationModal);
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

void msgBox(QWidget* owner, const QString& prompt, int style, const QString& title, std::function<void(int)> answered)
{
    auto* box = new CentredBox(owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(title);
    // A trailing carriage return ends the classic prompt; it has no line of its own here.
    QString text = prompt;
    while (text.endsWith(u'\r') || text.endsWith(u'\n'))
        text.chop(1);
    box->setText(text);
    switch (style & 0x70) {
    case msgbox::kCritical: box->setIcon(QMessageBox::Critical); break;
    case msgbox::kQuestion: box->setIcon(QMessageBox::Question); break;
    case msgbox::kExclamation: box->setIcon(QMessageBox::Warning); break;
    case msgbox::kInformation: box->setIcon(QMessageBox::Information); break;
    default: box->setIcon(QMessageBox::NoIcon); break;
    }
    if ((style & 0x0F) == msgbox::kYesNo) {
        QPushButton* yes = box->addButton(QMessageBox::Yes);
        QPushButton* no = box->addButton(QMessageBox::No);
        // The default button also takes the focus, so that Enter and Space both press it.
        box->setDefaultButton((style & 0x300) == msgbox::kDefaultButton2 ? no : yes);
        box->setEscapeButton(no);
    } else {
        box->setDefaultButton(box->addButton(QMessageBox::Ok));
    }
    // The box is the owner's child: destroying the owner destroys it, unanswered.
    QObject* context = owner ? static_cast<QObject*>(owner) : qApp;
    QObject::connect(
            box, &QMessageBox::finished, box,
            [box, context, answered] {
                // The close box answers as Esc does: no button is clicked then.
                QAbstractButton* pressed = box->clickedButton() ? box->clickedButton() : box->escapeButton();
                int value = msgbox::kOk;
                switch (box->standardButton(pressed)) {
                case QMessageBox::Yes: value = msgbox::kYes; break;
                case QMessageBox::No: value = msgbox::kNo; break;
                default: break;
                }
                // The answer is acted on from the event loop, once the box has gone.
                if (answered)
                    QMetaObject::invokeMethod(
                            context, [answered, value] { answered(value); }, Qt::QueuedConnection);
            },
            Qt::SingleShotConnection);
    box->show();
}

}  // namespace platform
