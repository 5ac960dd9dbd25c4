#pragma once

#include "platform/forms/Form.h"

#include <QTimer>

namespace platform {
class SoundPlayer;
}

namespace quiz {

enum class Verdict { Right, Wrong };

// The borderless window that acknowledges an answer: a mark and a word over the quiz window,
// gone when its timer fires. With the sound on it plays its wave on the quiz's player for it.
class AnswerPopup : public platform::Form {
    Q_OBJECT
public:
    static constexpr int kWidth = 4455;
    static constexpr int kHeight = 1695;

    AnswerPopup(Verdict verdict, std::string_view name, QWidget* quizWindow, bool soundOn, platform::SoundPlayer& player);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTimer* timer_;
};

}  // namespace quiz
