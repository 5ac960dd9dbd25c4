#include "platform/forms/Program.h"

#include "platform/forms/Accessibility.h"
#include "platform/forms/Font.h"
#include "platform/forms/System.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImageReader>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QTranslator>
#include <QWidget>

static void initialiseResources()
{
    Q_INIT_RESOURCE(quorvane);
}

namespace platform {

void Program::initialise()
{
    initialiseResources();
    installFaceSubstitution();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // The style caches what it draws under the palette of each widget, and every window's widgets
    // get palettes of their own: the cache kept about 8 kB for every window ever opened. Drawing
    // these few controls afresh costs next to nothing.
    QPixmapCache::setCacheLimit(0);
    QApplication::setFont(formFont());
    installAccessibility();
    reportWindows();
    declineTypedText();
    fitWindowsToScreen();
    // Standard buttons of message boxes speak Japanese: はい, いいえ, OK.
    auto* translator = new QTranslator(qApp);
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                         translationsFolder()))
        QApplication::installTranslator(translator);
}

namespace {

QPixmap iconFile(int size)
{
    // Read as PNG outright: left to guess, the reader would load every image plugin to ask it.
    QImageReader reader(QStringLiteral(":/icon/%1.png").arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImageReader(&reader);
}

}  // namespace

void Program::ensureWindowIcon()
{
    // Decoded once, by the first window that shows it, and from then on the application's own,
    // so that every window (message boxes too) carries it without handing it over twice. Every
    // window hands all its sizes to the window system, so they stop at the 64 pixels that title
    // bars and taskbars draw; whatever shows the program larger takes the launcher's icon.
    [[maybe_unused]] static const bool decoded = [] {
        QIcon sizes;
        for (int size : {16, 24, 32, 48, 64})
            sizes.addPixmap(iconFile(size));
        QApplication::setWindowIcon(sizes);
        return true;
    }();
}

QPixmap Program::iconPicture()
{
    // At the usual pixel ratio that is the 32-pixel file itself, which spares the splash the
    // decoding of the other sizes.
    if (qApp->devicePixelRatio() <= 1.0)
        return iconFile(32);
    ensureWindowIcon();
    return QApplication::windowIcon().pixmap(32, 32);
}

QString Program::directory()
{
    return QCoreApplication::applicationDirPath();
}

QString Program::pathBeside(const QString& fileName)
{
    return QDir(directory()).filePath(fileName);
}

void Program::end()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        window->close();
    leaveProgram();
}

}  // namespace platform
