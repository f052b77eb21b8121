// Fuzzes the .reg reader: any input either is refused or gives a document
// that our writer turns into text the reader takes back, unchanged from then on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "platform/registry_file.h"

namespace {

std::span<const uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace platform::regfile;
  auto doc = Parse(std::span<const uint8_t>(data, size));
  if (!doc) return 0;
  // Lookups must hold for every key and value the reader produced.
  for (const Key& key : doc->keys) {
    if (FindKey(*doc, key.path) == nullptr) std::abort();
    for (const Value& v : key.values) {
      if (FindValue(key, v.name) == nullptr) std::abort();
    }
  }
  // Our own output always reads back; after one round (text that only the
  // hex(1) form can carry is normalised there) it is stable.
  const std::string first = Serialize(*doc);
  auto again = Parse(Bytes(first));
  if (!again) std::abort();
  const std::string second = Serialize(*again);
  auto third = Parse(Bytes(second));
  if (!third || *third != *again || Serialize(*third) != second) std::abort();
  return 0;
}
