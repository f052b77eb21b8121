// Fuzzes the settings import's parse and check of a file: any input is either
// refused with one printable line per fault and nothing to set, or accepted
// with values the load keeps as they are, which the export then writes back
// unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "platform/registry_file.h"
#include "settings/settings_store.h"
#include "settings/settings_transfer.h"

namespace {

using platform::regfile::Value;

std::vector<Value> ByName(std::vector<Value> values) {
  std::sort(values.begin(), values.end(), [](const Value& a, const Value& b) { return a.name < b.name; });
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  // A turned desk as well: the crop's range follows the rotation.
  settings::CheckImport(bytes, 1);
  const settings::ImportCheck check = settings::CheckImport(bytes, 0);
  if (!check.problems.empty()) {
    if (!check.values.empty()) std::abort();
    for (const std::string& line : check.problems) {
      if (line.empty()) std::abort();
      if (std::any_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
        std::abort();
      }
    }
    return 0;
  }
  if (check.values.empty()) std::abort();
  for (const Value& v : check.values) {
    const settings::LoadedValue* row = settings::FindLoadedValue(v.name);
    if (row == nullptr || row->name != v.name || row->name == settings::kPasswordName) std::abort();
  }
  // What was accepted, stored and exported, is accepted again as the same values.
  platform::regfile::Document desk;
  desk.keys.push_back({settings::LoadKeyPath(), check.values});
  const std::string text = settings::ExportText(desk);
  const settings::ImportCheck again =
      settings::CheckImport({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, 0);
  if (!again.problems.empty() || ByName(again.values) != ByName(check.values)) std::abort();
  return 0;
}
