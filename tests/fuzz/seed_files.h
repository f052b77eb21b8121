// The common end of the text seed tools: each seed into the corpus folder
// named on the command line as seed-<n><suffix>.
#ifndef TORVANE_TESTS_FUZZ_SEED_FILES_H
#define TORVANE_TESTS_FUZZ_SEED_FILES_H

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// The exit code for main: 0 written, 1 a file could not be, 2 no folder given.
inline int WriteSeeds(int argc, char** argv, const std::vector<std::string>& seeds, const std::string& suffix) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  for (size_t i = 0; i < seeds.size(); ++i) {
    const std::string name = std::string(argv[1]) + "/seed-" + std::to_string(i) + suffix;
    std::ofstream out(name, std::ios::binary);
    out << seeds[i];
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", name.c_str());
      return 1;
    }
  }
  return 0;
}

#endif  // TORVANE_TESTS_FUZZ_SEED_FILES_H
