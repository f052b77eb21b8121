// Data exchange between a dialog's members and its controls, both ways: the
// dialog's DoDataExchange lists its bindings once and UpdateData(true) takes
// the controls into the members, UpdateData(false) puts the members into the
// controls.
#ifndef TORVANE_PLATFORM_UI_DATA_EXCHANGE_H
#define TORVANE_PLATFORM_UI_DATA_EXCHANGE_H

#include <string>

#include "platform/ui/control.h"

namespace ui {

class Dialog;

class DataExchange {
 public:
  DataExchange(Dialog& dialog, bool saveAndValidate) : dialog_(dialog), save_(saveAndValidate) {}
  bool Saving() const { return save_; }
  Dialog& Owner() const { return dialog_; }

 private:
  Dialog& dialog_;
  bool save_;
};

// A control's text and a string member.
void DDX_Text(DataExchange& dx, int id, std::string& value);
// A control's text and an int member (text that is not a number reads as 0).
void DDX_Text(DataExchange& dx, int id, int& value);
// The radio group starting at firstId and the index of its checked radio
// (-1: none checked; a value outside the group unchecks all).
void DDX_Radio(DataExchange& dx, int firstId, int& value);
// A check box and 0/1.
void DDX_Check(DataExchange& dx, int id, int& value);
// Binds a control handle to the control (both directions do the same).
void DDX_Control(DataExchange& dx, int id, Control& control);

}  // namespace ui

#endif  // TORVANE_PLATFORM_UI_DATA_EXCHANGE_H
