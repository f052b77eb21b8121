// Loaded into the sanitizer build of the station by scripts/soak (LD_PRELOAD):
// once a second it appends the bytes the program holds from the allocator, and
// what the allocator has mapped, to the file named by TORVANE_HEAP_PROBE.
// The resident size of a sanitized process also carries the sanitizer's own
// books (a saved stack for every distinct allocation site, shadow pages),
// which grow for hours without any leak; the held bytes are what a leak raises.
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <thread>

// The allocator's counters, as the sanitizer runtime exports them (GCC ships
// no header for them).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
extern "C" std::size_t __sanitizer_get_heap_size();

namespace {

void Sample(const char* path) {
  for (;;) {
    if (std::FILE* out = std::fopen(path, "a")) {
      std::fprintf(out, "%zu %zu\n", __sanitizer_get_current_allocated_bytes(), __sanitizer_get_heap_size());
      std::fclose(out);
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
}

[[gnu::constructor]] void StartProbe() {
  const char* path = std::getenv("TORVANE_HEAP_PROBE");
  if (path == nullptr || *path == '\0') return;
  std::thread(Sample, path).detach();
}

}  // namespace
