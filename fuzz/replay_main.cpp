// Runs a fuzz target's entry point on saved inputs, without libFuzzer: every
// file in the folders (or the files) named on the command line. CTest replays
// the regression cases this way in every build, sanitized or not; a crash
// fails the test, and so does an input that runs past a generous hang guard.

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

// In a build with AddressSanitizer, an allocation past 512 MB stops the replay
// as it stops the fuzzer (-malloc_limit_mb=512): a memory blow-up is a finding
// even when the system would lend the address space.
extern "C" const char *__asan_default_options() {
    return "max_allocation_size_mb=512:allocator_may_return_null=0";
}

namespace {
constexpr double HangGuardSeconds = 30; // far above any input's time once fixed

std::vector<std::filesystem::path> inputs(int argc, char **argv) {
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (const auto &entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
        } else {
            files.push_back(path);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}
} // namespace

int main(int argc, char **argv) {
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    const std::vector<std::filesystem::path> files = inputs(argc, argv);
    if (files.empty()) {
        std::fprintf(stderr, "no inputs to replay\n");
        return 2;
    }
    int slow = 0;
    for (const auto &file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                      std::istreambuf_iterator<char>()};
        const auto start = std::chrono::steady_clock::now();
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        std::printf("%-60s %8zu bytes %8.3f s\n", file.filename().c_str(), bytes.size(),
                    took.count());
        if (took.count() > HangGuardSeconds) {
            std::fprintf(stderr, "%s: ran %.1f s, past the hang guard\n", file.c_str(),
                         took.count());
            ++slow;
        }
    }
    return slow == 0 ? 0 : 1;
}
