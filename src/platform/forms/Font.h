#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <string_view>
#include <thread>

namespace platform {

// Every text of the program asks for this face; installFaceSubstitution() maps it to a
// metric-compatible face that the program has.
inline constexpr std::string_view kFormFace = "ＭＳ Ｐゴシック";
inline constexpr double kDefaultPoints = 9.0;

void installFaceSubstitution();

// Reads the system's font configuration on a thread of its own. Started before the connection to
// the display, which takes about as long, it is done by the time the first window asks for a
// face, and no longer stands between the start and the first painted window. Where the program
// brings its own font there is nothing to read. Defined with what the system provides, in
// DesktopSystem.cpp or BrowserSystem.cpp.
class FontConfigurationAhead {
public:
    FontConfigurationAhead();
    ~FontConfigurationAhead() { finish(); }
    FontConfigurationAhead(const FontConfigurationAhead&) = delete;
    FontConfigurationAhead& operator=(const FontConfigurationAhead&) = delete;
    // Returns once the configuration has been read.
    void finish();

private:
    std::thread reader_;
};

QFont formFont(double points = kDefaultPoints, bool bold = false);

// Where a caption too wide for one line breaks into two: near its middle, so that the second
// line starts with no character that may not begin a line (ー, a small kana, closing
// punctuation). -1 for a caption of four characters or fewer, which is never broken.
qsizetype captionBreak(QStringView caption);

// The caption as it fits a box of the given size on device: on one line where it fits, else on
// two lines broken by captionBreak(), else at a smaller size, down to leastPoints. font takes
// the size chosen; the lines are joined by '\n'.
QString fitCaption(const QString& caption, QFont& font, QSizeF box, double leastPoints, const QPaintDevice* device);

}  // namespace platform
