// What each *_seeds tool does with its seeds: one file per seed in the
// corpus folder named on its command line, "seed-N" plus a suffix.
#ifndef TORVANE_TESTS_FUZZ_SEED_FILES_H
#define TORVANE_TESTS_FUZZ_SEED_FILES_H

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace fuzz_seeds {

// The exit code of the tool: 0 written, 1 a file could not be, 2 usage.
template <typename Bytes>
int WriteAll(int argc, char** argv, const std::vector<Bytes>& seeds, const std::string& suffix = "") {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  for (size_t i = 0; i < seeds.size(); ++i) {
    const std::string name = std::string(argv[1]) + "/seed-" + std::to_string(i) + suffix;
    std::ofstream out(name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(seeds[i].data()), static_cast<std::streamsize>(seeds[i].size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", name.c_str());
      return 1;
    }
  }
  return 0;
}

}  // namespace fuzz_seeds

#endif  // TORVANE_TESTS_FUZZ_SEED_FILES_H
