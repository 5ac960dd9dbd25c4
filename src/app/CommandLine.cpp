#include "app/CommandLine.h"

#include "Identity.h"

#include <ostream>
#include <string_view>

namespace app {

namespace {

// 2, as for any command's wrong usage.
constexpr int kUsageError = 2;

// The name the program was started by, as a message names it: "quorvane", not its path.
std::string_view commandName(std::string_view invokedAs)
{
    const auto slash = invokedAs.rfind('/');
    const std::string_view name = slash == std::string_view::npos ? invokedAs : invokedAs.substr(slash + 1);
    return name.empty() ? identity::kProgramName : name;
}

void printHelp(std::ostream& out, std::string_view command)
{
    out << identity::kProgramName << ' ' << identity::kVersion
        << " ― 元素の記号・名前と周期表の中の場所を学ぶソフトです。\n"
           "Learn the symbols, Japanese names and places of the chemical elements.\n\n"
           "使い方 (usage): "
        << command
        << " [--help | --version]\n"
           "  引数なしで周期表のウィンドウを開きます (opens the periodic table).\n"
           "  --help     この説明を表示します (shows this help)\n"
           "  --version  名前とバージョンを表示します (shows the name and version)\n"
           "ほかの引数は受け付けません (takes no other arguments).\n";
}

}  // namespace

std::optional<int> answerCommandLine(std::span<char* const> arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.size() <= 1)
        return std::nullopt;
    const std::string_view command = commandName(arguments[0] ? arguments[0] : "");
    // Every argument is checked before any is answered, so that a wrong one is never passed over.
    std::string_view request;
    for (std::string_view argument : arguments.subspan(1)) {
        if (argument != "--help" && argument != "--version") {
            err << command << ": 不明な引数です (unknown argument): '" << argument << "'; " << command << " --help\n";
            return kUsageError;
        }
        if (request.empty())
            request = argument;
    }
    if (request == "--version")
        out << identity::kProgramName << ' ' << identity::kVersion << '\n';
    else
        printHelp(out, command);
    return 0;
}

}  // namespace app
