// Runs a fuzz target over files without libFuzzer, with whatever compiler builds the program:
// the suite's regression test over a target's corpus, the inputs that once failed included. Each
// argument is a file or a folder of files. A path that is missing, a folder without files or a
// file that cannot be opened fails the run: a corpus that went astray must not pass as replayed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

// The files that one argument names; none, after saying why, when it names nothing to replay.
std::vector<std::filesystem::path> inputsOf(const std::filesystem::path& given)
{
    std::error_code error;
    const auto status = std::filesystem::status(given, error);
    if (!std::filesystem::exists(status)) {
        std::fprintf(stderr, "%s: %s\n", given.c_str(), error ? error.message().c_str() : "not found");
        return {};
    }
    if (!std::filesystem::is_directory(status))
        return {given};
    std::vector<std::filesystem::path> inputs;
    for (std::filesystem::directory_iterator entry(given, error), end; !error && entry != end; entry.increment(error))
        if (entry->is_regular_file(error))
            inputs.push_back(entry->path());
    if (error) {
        std::fprintf(stderr, "%s: %s\n", given.c_str(), error.message().c_str());
        return {};
    }
    if (inputs.empty())
        std::fprintf(stderr, "%s: no files in the folder\n", given.c_str());
    return inputs;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE_OR_FOLDER...\n", argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const auto found = inputsOf(argv[i]);
        if (found.empty())
            return 1;
        inputs.insert(inputs.end(), found.begin(), found.end());
    }
    std::sort(inputs.begin(), inputs.end());
    for (const auto& input : inputs) {
        std::printf("%s\n", input.c_str());
        std::fflush(stdout);
        std::ifstream in(input, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "%s: cannot be opened\n", input.c_str());
            return 1;
        }
        const std::vector<std::uint8_t> bytes {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::printf("%zu inputs replayed\n", inputs.size());
    return 0;
}
