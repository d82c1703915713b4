// Replays a fuzz target's inputs without libFuzzer: the test build links each target with this
// main and runs it once over its seed corpus under the test build's sanitizers, as libFuzzer's
// `-runs=0` would (the empty input first, then every file of each folder or file named, in
// name order). A crash, a sanitizer report or a failed check ends the run; a clean pass prints
// the count. Fuzzing itself stays with scripts/fuzz.sh and clang.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Some targets set up once before the first input.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputsOf(const fs::path& named) {
  std::vector<fs::path> inputs;
  if (fs::is_directory(named)) {
    for (const fs::directory_entry& entry : fs::directory_iterator(named)) {
      if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
    std::ranges::sort(inputs);
  } else {
    inputs.push_back(named);
  }
  return inputs;
}

void run(const std::vector<std::uint8_t>& bytes) {
  // A copy of exactly the input's size, so a read past its end is a sanitizer report.
  std::vector<std::uint8_t> input(bytes);
  LLVMFuzzerTestOneInput(input.empty() ? nullptr : input.data(), input.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (LLVMFuzzerInitialize != nullptr) LLVMFuzzerInitialize(&argc, &argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CORPUS...\n", argv[0]);
    return 2;
  }
  run({});
  int count = 1;
  for (int i = 1; i < argc; ++i) {
    if (!fs::exists(argv[i])) {
      std::fprintf(stderr, "no such input: %s\n", argv[i]);
      return 2;
    }
    for (const fs::path& path : inputsOf(argv[i])) {
      std::ifstream file(path, std::ios::binary);
      const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                            std::istreambuf_iterator<char>()};
      run(bytes);
      ++count;
    }
  }
  std::printf("replayed %d inputs\n", count);
  return 0;
}
