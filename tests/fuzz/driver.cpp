// Runs a fuzz target without libFuzzer: first every file of the corpus folders, then a fixed number of inputs made
// from them by seeded mutations. The same seed gives the same inputs, so a failure found in a test run comes back.
//
//   fuzz_<target> [--runs N] [--seed S] FOLDER...
//
// When an input brings the program down, or a sanitizer finds a fault, the input is written to fuzz-failure-<target>
// in the current folder.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);
/// Removes what the target made for its runs, such as its profile in the temporary folder.
extern "C" __attribute__((weak)) void fuzzTearDown();
/// Present in a program built with a sanitizer, which ends the program itself when it finds a fault.
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)());

namespace {

using Input = std::vector<std::uint8_t>;

/// Larger inputs find little more in these readers and only slow the run down.
constexpr std::size_t kMaxInputSize = 8192;

/// Bytes that readers of lengths, counts and texts tend to treat specially.
const std::vector<Input> kInterestingBytes = {
    {0x00},
    {0xff},
    {0x7f},
    {0x80},
    {0x00, 0x00, 0x00, 0x00},
    {0xff, 0xff, 0xff, 0xff},
    {0x7f, 0xff, 0xff, 0xff},
    {0x80, 0x00, 0x00, 0x00},
    {'"'},
    {'\\'},
    {'='},
    {'&'},
    {'#'},
    {','},
    {':'},
    {'/'},
    {'%'},
    {'\n'},
    {' '},
    {'{'},
    {'}'},
    {'['},
    {']'},
    {0xe4, 0xba, 0x91},
    {0xed, 0xa0, 0x80},
};

const Input* currentInput = nullptr;
char failurePath[256];
constexpr int kFailureSignals[] = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};
void (*formerHandlers[NSIG])(int) = {};

void keepFailedInput()
{
    if (!currentInput)
        return;
    const int file = ::open(failurePath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (file >= 0) {
        [[maybe_unused]] const auto written = ::write(file, currentInput->data(), currentInput->size());
        ::close(file);
    }
    static const char note[] = "The input that failed is in fuzz-failure-*\n";
    [[maybe_unused]] const auto noted = ::write(STDERR_FILENO, note, sizeof note - 1);
    currentInput = nullptr;
}

// Whoever handled the signal before, such as a sanitizer, then has it: a fault comes again when the instruction is
// retried, and an abort is raised again.
void onFailureSignal(int signalNumber)
{
    keepFailedInput();
    std::signal(signalNumber, formerHandlers[signalNumber] ? formerHandlers[signalNumber] : SIG_DFL);
    if (signalNumber == SIGABRT)
        std::raise(signalNumber);
}

void run(const Input& input)
{
    currentInput = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    currentInput = nullptr;
}

Input readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return Input(std::istreambuf_iterator<char>(file), {});
}

class Mutator
{
public:
    Mutator(std::uint64_t seed, const std::vector<Input>& corpus)
        : m_random(seed)
        , m_corpus(corpus)
    {
    }

    Input next()
    {
        Input input = m_corpus.empty() ? Input() : m_corpus[below(m_corpus.size())];
        for (std::size_t count = 1 + below(4); count > 0; --count)
            mutate(input);
        if (input.size() > kMaxInputSize)
            input.resize(kMaxInputSize);
        return input;
    }

private:
    std::size_t below(std::size_t bound) { return bound == 0 ? 0 : std::size_t(m_random() % bound); }

    void mutate(Input& input)
    {
        const std::size_t position = below(input.size() + 1);
        switch (below(7)) {
        case 0:
            if (!input.empty())
                input[below(input.size())] ^= std::uint8_t(1u << below(8));
            break;
        case 1:
            if (!input.empty())
                input[below(input.size())] = std::uint8_t(m_random());
            break;
        case 2:
            input.insert(input.begin() + position, 1 + below(8), std::uint8_t(m_random()));
            break;
        case 3: {
            const std::size_t length = std::min(input.size() - std::min(position, input.size()), 1 + below(16));
            input.erase(input.begin() + position, input.begin() + position + length);
            break;
        }
        case 4: {
            const Input& token = kInterestingBytes[below(kInterestingBytes.size())];
            input.insert(input.begin() + position, token.begin(), token.end());
            break;
        }
        case 5: {
            // A piece of the input again, as a repeated or nested part would be.
            if (input.empty())
                break;
            const std::size_t from = below(input.size());
            const std::size_t length = 1 + below(std::min<std::size_t>(input.size() - from, 64));
            const Input piece(input.begin() + from, input.begin() + from + length);
            input.insert(input.begin() + position, piece.begin(), piece.end());
            break;
        }
        default: {
            if (m_corpus.empty())
                break;
            const Input& other = m_corpus[below(m_corpus.size())];
            const std::size_t from = below(other.size());
            const std::size_t length = below(other.size() - from + 1);
            input.insert(input.begin() + position, other.begin() + from, other.begin() + from + length);
        }
        }
    }

    std::mt19937_64 m_random;
    const std::vector<Input>& m_corpus;
};

[[noreturn]] void usage(const char* program)
{
    std::fprintf(stderr, "usage: %s [--runs N] [--seed S] FOLDER...\n", program);
    std::exit(2);
}

} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);

    long runs = 1000;
    std::uint64_t seed = 1;
    std::vector<std::filesystem::path> folders;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if ((argument == "--runs" || argument == "--seed") && i + 1 < argc) {
            char* end = nullptr;
            const unsigned long long number = std::strtoull(argv[++i], &end, 10);
            if (*end != '\0')
                usage(argv[0]);
            if (argument == "--runs")
                runs = long(number);
            else
                seed = number;
        } else if (argument.starts_with("-")) {
            usage(argv[0]);
        } else {
            folders.emplace_back(argument);
        }
    }

    const std::string name = std::filesystem::path(argv[0]).filename().string();
    std::snprintf(failurePath, sizeof failurePath, "fuzz-failure-%s", name.c_str());
    for (const int signalNumber : kFailureSignals)
        formerHandlers[signalNumber] = std::signal(signalNumber, onFailureSignal);
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(keepFailedInput);

    std::vector<std::filesystem::path> files;
    for (const auto& folder : folders) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.is_regular_file())
                files.push_back(entry.path());
        }
        if (error) {
            std::fprintf(stderr, "%s: %s\n", folder.c_str(), error.message().c_str());
            return 2;
        }
    }
    std::sort(files.begin(), files.end());

    const auto start = std::chrono::steady_clock::now();
    std::vector<Input> corpus;
    for (const auto& file : files) {
        corpus.push_back(readFile(file));
        run(corpus.back());
    }
    Mutator mutator(seed, corpus);
    for (long i = 0; i < runs; ++i)
        run(mutator.next());

    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (fuzzTearDown)
        fuzzTearDown();
    std::printf("%zu corpus inputs and %ld mutations (seed %llu) in %lld ms\n", corpus.size(), runs,
                static_cast<unsigned long long>(seed), static_cast<long long>(elapsed.count()));
    return 0;
}
