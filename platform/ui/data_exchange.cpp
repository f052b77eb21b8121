/*
 * Copies values between dialog members and controls in the direction the DataExchange gives,
 * finding each control by id through the owning dialog.
 */
#include "platform/ui/data_exchange.h"

#include <charconv>

#include "platform/ui/dialog.h"

namespace ui {

void DDX_Text(DataExchange& dx, int id, std::string& value) {
  Control c = dx.Owner().Item(id);
  if (dx.Saving()) value = c.Text();
  else c.SetText(value);
}

void DDX_Text(DataExchange& dx, int id, int& value) {
  Control c = dx.Owner().Item(id);
  if (dx.Saving()) {
    const std::string text = c.Text();
    size_t start = text.find_first_not_of(" \t");
    int parsed = 0;
    // Trailing text is ignored, so " 42 km" gives 42; without leading digits, or on overflow,
    // parsed stays 0.
    if (start != std::string::npos) std::from_chars(text.data() + start, text.data() + text.size(), parsed);
    value = parsed;
  } else {
    c.SetText(std::to_string(value));
  }
}

void DDX_Radio(DataExchange& dx, int firstId, int& value) {
  const std::vector<int> group = dx.Owner().RadioGroup(firstId);
  if (dx.Saving()) {
    value = -1;
    for (size_t i = 0; i < group.size(); ++i) {
      // The value is a position in the group, not an id: with radios 10, 11 and 12, a checked 11
      // gives 1.
      if (dx.Owner().Item(group[i]).IsChecked()) value = static_cast<int>(i);
    }
  } else {
    for (size_t i = 0; i < group.size(); ++i) {
      dx.Owner().Item(group[i]).SetCheck(static_cast<int>(i) == value);
    }
  }
}

void DDX_Check(DataExchange& dx, int id, int& value) {
  Control c = dx.Owner().Item(id);
  if (dx.Saving()) value = c.IsChecked() ? 1 : 0;
  else c.SetCheck(value != 0);
}

void DDX_Control(DataExchange& dx, int id, Control& control) {
  // A handle that is already bound is kept.
  if (!control) control = dx.Owner().Item(id);
}

}  // namespace ui
