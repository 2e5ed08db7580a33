/*
 * Runs a fuzzer's entry point over stored inputs without the fuzzing engine, by gathering the
 * paths first and then reading one file at a time.
 */
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// Feeds every file named, or found in a folder named, to the fuzzer's entry point once: the corpus as a test.
int main(int argc, char** argv) {
    std::vector<std::filesystem::path> files;
    for (int argument = 1; argument < argc; ++argument) {
        const std::filesystem::path path(argv[argument]);
        if (!std::filesystem::is_directory(path)) {
            files.push_back(path);
            continue;
        }
        // The order of entries is unspecified, which matters for an entry point that keeps state
        // between inputs.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
            if (entry.is_regular_file()) files.push_back(entry.path());
        }
    }
    for (const std::filesystem::path& file : files) {
        // Binary mode hands over the bytes exactly as stored.
        std::ifstream stream(file, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
        // The result is ignored: an input fails by ending the process, so the summary appears only
        // after all have passed.
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::cout << "Read " << files.size() << " inputs from " << (argc > 1 ? argv[1] : "nothing") << ".\n";
    return 0;
}
