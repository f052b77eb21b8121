// Dialog templates 100 (About), 102 (the main window), 198 (the password prompt)
// and 203 (Enter file Name), in tab order.
#include "resources/resources.h"

namespace resources {
namespace {

using ui::ControlKind;
using ui::DialogTemplate;

constexpr uint32_t kBitmapButton = ui::kBitmap | ui::kTabStop;
constexpr uint32_t kSlider = ui::kVertical | ui::kBothMarks | ui::kNoTicks | ui::kStaticEdge |
                             ui::kHidden | ui::kTabStop;

const DialogTemplate kMain{
    IDD_MAIN,
    "Torvane PTZ Identity Camera",
    "MS Sans Serif",
    8,
    503,
    369,
    ui::kSystemMenu | ui::kMinimizeBox | ui::kModalFrame | ui::kAppWindow,
    {
        {1037, ControlKind::kPushButton, "Button1", 483, 41, 15, 15, kBitmapButton | ui::kHidden},
        {1039, ControlKind::kPushButton, "Button3", 469, 24, 15, 15, kBitmapButton | ui::kHidden},
        {1040, ControlKind::kPushButton, "Button4", 471, 60, 15, 15, kBitmapButton | ui::kHidden},
        {1038, ControlKind::kPushButton, "Button2", 458, 42, 15, 15, kBitmapButton | ui::kHidden},
        {1006, ControlKind::kPushButton, "ZOOM OUT", 303, 111, 15, 15, kBitmapButton},
        {1007, ControlKind::kPushButton, "DARKER", 309, 160, 15, 15, kBitmapButton},
        {1004, ControlKind::kPushButton, "ZOOMIN", 277, 111, 15, 15, kBitmapButton | ui::kTransparent},
        {1023, ControlKind::kDefPushButton, "&CAPTURE", 17, 272, 50, 12, ui::kTabStop},
        {1097, ControlKind::kGroupBox, "Use Flash", 436, 169, 54, 38},
        {1026, ControlKind::kRadioButton, "Flash Off", 440, 180, 44, 10, ui::kGroup | ui::kTabStop},
        {1027, ControlKind::kRadioButton, "Flash On", 440, 195, 44, 10},
        {1028, ControlKind::kPushButton, "Don't Save", 17, 294, 6, 12, ui::kHidden | ui::kTabStop},
        {1029, ControlKind::kPushButton, "Save", 35, 294, 6, 12, ui::kHidden | ui::kTabStop},
        {1098, ControlKind::kGroupBox, "Preview Capture", 431, 214, 62, 32},
        {1030, ControlKind::kRadioButton, "No", 439, 235, 25, 10, ui::kGroup | ui::kTabStop},
        {1031, ControlKind::kRadioButton, "Yes", 439, 222, 28, 10},
        {1008, ControlKind::kPushButton, "IRIS", 283, 160, 15, 15, kBitmapButton},
        {1033, ControlKind::kEdit, "", 277, 188, 56, 12, ui::kReadOnly | ui::kSunken | ui::kCenter},
        {1096, ControlKind::kStatic, "Subject Distance", 429, 139, 55, 8, ui::kGroup},
        {1093, ControlKind::kGroupBox, "Zoom", 273, 100, 49, 33, ui::kHidden},
        {1094, ControlKind::kGroupBox, "Pan/Tilt", 454, 10, 49, 73, ui::kHidden},
        {1044, ControlKind::kPushButton, "&Adjust", 434, 262, 53, 15, ui::kTabStop},
        {1095, ControlKind::kGroupBox, "Brightness", 271, 147, 64, 56},
        {1079, ControlKind::kPushButton, "Home", 316, 282, 53, 15, ui::kTabStop},
        {1198, ControlKind::kTrackbar, "Slider1", 167, 44, 20, 79, kSlider},
        {1199, ControlKind::kTrackbar, "Slider1", 162, 155, 20, 79, kSlider},
        {1200, ControlKind::kGroupBox, "Color Correction", 151, 12, 59, 283, ui::kHidden},
        {1201, ControlKind::kEdit, "", 437, 118, 28, 14, ui::kReadOnly | ui::kBorder | ui::kHidden | ui::kCenter},
        {1203, ControlKind::kStatic, "Red", 171, 27, 14, 8, ui::kGroup | ui::kHidden},
        {1204, ControlKind::kStatic, "Blue", 159, 138, 15, 8, ui::kGroup | ui::kHidden},
        {1202, ControlKind::kEdit, "", 442, 246, 28, 14, ui::kReadOnly | ui::kBorder | ui::kHidden | ui::kCenter},
        {1171, ControlKind::kPushButton, "Default", 438, 288, 50, 14, ui::kTabStop | ui::kHidden},
        {1206, ControlKind::kGroupBox, "Zoom Control", 15, 48, 72, 82},
        {1207, ControlKind::kRadioButton, "Preset 1", 25, 61, 42, 10, ui::kGroup | ui::kTabStop},
        {1208, ControlKind::kRadioButton, "Preset 2", 27, 76, 42, 10},
        {1209, ControlKind::kRadioButton, "Preset 3", 27, 89, 42, 10},
        {1213, ControlKind::kRadioButton, "Manual Zoom", 27, 110, 59, 10},
    },
};

const DialogTemplate kAbout{
    IDD_ABOUTBOX,
    "About Torvane PTZ Identity Camera 3.007",
    "MS Sans Serif",
    8,
    235,
    55,
    ui::kSystemMenu | ui::kModalFrame,
    {
        {-1, ControlKind::kIcon, "128", 11, 17, 20, 20},
        {-2, ControlKind::kStatic, "Torvane PTZ Idenitity 3.006", 40, 10, 130, 8, ui::kGroup},
        {-3, ControlKind::kStatic, "Control station for the motorised identity camera", 40, 25, 130, 16},
        {1, ControlKind::kDefPushButton, "OK", 178, 7, 50, 14, ui::kGroup | ui::kTabStop},
    },
};

const DialogTemplate kPassword{
    IDD_PASSWORD,
    "Dialog",
    "MS Sans Serif",
    8,
    186,
    50,
    ui::kSystemMenu | ui::kModalFrame,
    {
        {-1, ControlKind::kStatic, "Enter Password", 7, 9, 60, 8},
        {1128, ControlKind::kEdit, "", 7, 22, 115, 14, ui::kPassword | ui::kBorder | ui::kTabStop},
        {1, ControlKind::kDefPushButton, "OK", 129, 22, 50, 14, ui::kGroup | ui::kTabStop},
    },
};

const DialogTemplate kEnterFileName{
    IDD_ENTER_FILE_NAME,
    "Enter file Name",
    "MS Sans Serif",
    8,
    246,
    95,
    ui::kSystemMenu | ui::kModalFrame,
    {
        {-1, ControlKind::kStatic, "Path", 7, 9, 40, 8},
        {1215, ControlKind::kEdit, "", 52, 7, 187, 12, ui::kReadOnly | ui::kBorder},
        {-2, ControlKind::kStatic, "File Name", 7, 30, 40, 8},
        {1214, ControlKind::kEdit, "", 52, 28, 187, 12, ui::kBorder | ui::kTabStop},
        {-3, ControlKind::kStatic, "File Type", 7, 51, 40, 8},
        {1217, ControlKind::kEdit, "", 52, 49, 60, 12, ui::kReadOnly | ui::kBorder},
        {1, ControlKind::kDefPushButton, "OK", 135, 74, 50, 14, ui::kGroup | ui::kTabStop},
        {2, ControlKind::kPushButton, "Cancel", 189, 74, 50, 14, ui::kTabStop},
    },
};

}  // namespace

const ui::DialogTemplate* FindTemplate(int id) {
  if (id == IDD_MAIN) return &kMain;
  if (id == IDD_ABOUTBOX) return &kAbout;
  if (id == IDD_ENTER_FILE_NAME) return &kEnterFileName;
  if (id == IDD_PASSWORD) return &kPassword;
  return nullptr;
}

std::string_view LoadString(int id) {
  if (id == IDS_ABOUTBOX) return "&About Torvane PTZ Identity Camera 3-007";
  return {};
}

}  // namespace resources
