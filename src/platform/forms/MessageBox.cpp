#include "platform/forms/MessageBox.h"

#include "platform/forms/Placement.h"
#include "platform/forms/TitleBar.h"
#include "platform/forms/WindowGone.h"

#include <QApplication>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <memory>
#include <optional>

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

constexpr QMessageBox::Icon kIcons[] = {QMessageBox::NoIcon, QMessageBox::Critical, QMessageBox::Question,
                                        QMessageBox::Warning, QMessageBox::Information};
static_assert(std::size(kIcons) == std::size_t(BoxIcon::Information) + 1);

}  // namespace

void msgBox(QWidget* owner, const QString& prompt, BoxStyle style, const QString& title,
            std::function<void(BoxAnswer)> answered)
{
    // One box at a time: a box asked for while another is up follows it, as long as its owner is there.
    static QPointer<QMessageBox> showing;
    if (showing && showing->isVisible()) {
        afterWindowGone(showing, owner,
                        [owner, prompt, style, title, answered] { msgBox(owner, prompt, style, title, answered); });
        return;
    }
    auto* box = new CentredBox(owner);
    showing = box;
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(title);
    // A trailing carriage return ends the classic prompt; it has no line of its own here.
    QString text = prompt;
    while (text.endsWith(u'\r') || text.endsWith(u'\n'))
        text.chop(1);
    box->setText(text);
    box->setIcon(kIcons[int(style.icon)]);
    if (style.buttons == BoxButtons::YesNo) {
        QPushButton* yes = box->addButton(QMessageBox::Yes);
        QPushButton* no = box->addButton(QMessageBox::No);
        // The default button also takes the focus, so that Enter and Space both press it.
        box->setDefaultButton(style.noIsDefault ? no : yes);
        box->setEscapeButton(no);
    } else {
        box->setDefaultButton(box->addButton(QMessageBox::Ok));
    }
    // Taken as the box finishes, acted on once it has gone. The close box answers as Esc does: no
    // button is clicked then.
    auto answer = std::make_shared<std::optional<BoxAnswer>>();
    QObject::connect(box, &QMessageBox::finished, box, [box, answer] {
        QAbstractButton* pressed = box->clickedButton() ? box->clickedButton() : box->escapeButton();
        const QMessageBox::StandardButton button = box->standardButton(pressed);
        *answer = button == QMessageBox::Yes ? BoxAnswer::Yes : button == QMessageBox::No ? BoxAnswer::No : BoxAnswer::Ok;
    });
    // The box is the owner's child: destroying the owner destroys it, unanswered.
    afterWindowGone(box, owner, [answer, answered] {
        if (answered && *answer)
            answered(**answer);
    });
    box->show();
}

}  // namespace platform
