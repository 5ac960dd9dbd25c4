#include "app/CommandLine.h"
#include "app/SplashWindow.h"
#include "platform/forms/Font.h"
#include "platform/forms/Program.h"

#include <QApplication>
#include <iostream>

int main(int argc, char* argv[])
{
    if (const auto status = app::answerCommandLine({argv, static_cast<std::size_t>(argc)}, std::cout, std::cerr))
        return *status;
    platform::FontConfigurationAhead fontConfiguration;
    QApplication app(argc, argv);
    fontConfiguration.finish();
    platform::Program::initialise();
    (new app::SplashWindow)->showModeless();
    return QApplication::exec();
}
