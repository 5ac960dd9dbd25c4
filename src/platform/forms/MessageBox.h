#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace platform {

// Message boxes with the classic style values: buttons in the low bits, the icon in 16..64, the
// default button in 256..512 (the first unless told). The button pressed comes back as its
// classic value.
namespace msgbox {
inline constexpr int kOkOnly = 0;
inline constexpr int kYesNo = 4;
inline constexpr int kCritical = 16;
inline constexpr int kQuestion = 32;
inline constexpr int kExclamation = 48;
inline constexpr int kInformation = 64;
inline constexpr int kDefaultButton2 = 256;

inline constexpr int kOk = 1;
inline constexpr int kYes = 6;
inline constexpr int kNo = 7;
}  // namespace msgbox

// Shows the box over owner, which takes no input until it is answered, and returns at once.
// `answered` then gets the button pressed, once, from the event loop; closing the box counts
// as its escape button (No, or OK), and nothing is answered if owner is destroyed first.
void msgBox(QWidget* owner, const QString& prompt, int style, const QString& title, std::function<void(int)> answered = {});

}  // namespace platform
