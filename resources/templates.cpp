// Dialog templates 100 (About), 102 (the main window), 198 (the password prompt)
// and 203 (Enter file Name); pages 189 (Crop), 202 (Capture Type) and 204
// (Framing); in tab order.
#include "resources/resources.h"

// Texts and accessible names are marked for the translation tools here and
// translated where the control is made.
#include "platform/text.h"

namespace resources {
namespace {

using ui::ControlKind;
using ui::DialogTemplate;

// Shared by the main window's picture buttons: pan, tilt, zoom and the two brightness buttons.
// Their texts, such as "ZOOM OUT" or "IRIS", are not marked for translation, so each entry also
// carries a marked accessible name, and a new picture button needs one too. The Advanced page
// spells out the same two flags for its own zoom buttons, so a change here does not reach those.
constexpr uint32_t kBitmapButton = ui::kBitmap | ui::kTabStop;
// For the two upright colour correction sliders, 1198 and 1199. kHidden is part of the constant,
// so a slider made with it stays out of sight until other code shows it, as do the group box,
// captions and value fields around it. The sliders of the Framing page use kBand instead, which
// has neither kVertical nor kHidden.
constexpr uint32_t kSlider = ui::kVertical | ui::kBothMarks | ui::kNoTicks | ui::kStaticEdge |
                             ui::kHidden | ui::kTabStop;

// Entries marked kHidden wait for other code to show them, so an addition to a hidden set needs
// the flag too: the colour correction controls 1198 to 1204 all start hidden. The photograph
// checks pair by id: the mark of a line is the line's id plus 19, at the same y. The first line,
// 1223 at y 18, has mark 1242, and the last, 1241 at y 342, has mark 1260. A further line would
// need both entries, and 1242 is already taken, so the two runs cannot simply grow.
const DialogTemplate kMain{
    IDD_MAIN,
    QT_TRANSLATE_NOOP("MainWindow", "Torvane PTZ Identity Camera"),
    "MS Sans Serif",
    8,
    503,
    369,
    ui::kSystemMenu | ui::kMinimizeBox | ui::kModalFrame | ui::kAppWindow,
    {
        {1037, ControlKind::kPushButton, "Button1", 483, 41, 15, 15, kBitmapButton | ui::kHidden,
         QT_TRANSLATE_NOOP("AccessibleName", "Tilt up")},
        {1039, ControlKind::kPushButton, "Button3", 469, 24, 15, 15, kBitmapButton | ui::kHidden,
         QT_TRANSLATE_NOOP("AccessibleName", "Pan left")},
        {1040, ControlKind::kPushButton, "Button4", 471, 60, 15, 15, kBitmapButton | ui::kHidden,
         QT_TRANSLATE_NOOP("AccessibleName", "Pan right")},
        {1038, ControlKind::kPushButton, "Button2", 458, 42, 15, 15, kBitmapButton | ui::kHidden,
         QT_TRANSLATE_NOOP("AccessibleName", "Tilt down")},
        {1006, ControlKind::kPushButton, "ZOOM OUT", 303, 111, 15, 15, kBitmapButton,
         QT_TRANSLATE_NOOP("AccessibleName", "Zoom out")},
        {1007, ControlKind::kPushButton, "DARKER", 309, 160, 15, 15, kBitmapButton,
         QT_TRANSLATE_NOOP("AccessibleName", "Darker")},
        {1004, ControlKind::kPushButton, "ZOOMIN", 277, 111, 15, 15, kBitmapButton | ui::kTransparent,
         QT_TRANSLATE_NOOP("AccessibleName", "Zoom in")},
        {1023, ControlKind::kDefPushButton, QT_TRANSLATE_NOOP("MainWindow", "&CAPTURE"), 17, 272, 50, 12, ui::kTabStop},
        {1097, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("MainWindow", "Use Flash"), 436, 169, 54, 38},
        {1026, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("MainWindow", "Flash Off"), 440, 180, 44, 10, ui::kGroup | ui::kTabStop},
        {1027, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("MainWindow", "Flash On"), 440, 195, 44, 10},
        {1028, ControlKind::kPushButton, QT_TRANSLATE_NOOP("MainWindow", "&Don't Save"), 17, 294, 6, 12, ui::kHidden | ui::kTabStop},
        {1029, ControlKind::kPushButton, QT_TRANSLATE_NOOP("MainWindow", "&Save"), 35, 294, 6, 12, ui::kHidden | ui::kTabStop},
        {1098, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("MainWindow", "Preview Capture"), 431, 214, 62, 32},
        {1030, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("MainWindow", "No"), 439, 235, 25, 10, ui::kGroup | ui::kTabStop},
        {1031, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("MainWindow", "Yes"), 439, 222, 28, 10},
        {1008, ControlKind::kPushButton, "IRIS", 283, 160, 15, 15, kBitmapButton,
         QT_TRANSLATE_NOOP("AccessibleName", "Brighter")},
        {1033, ControlKind::kEdit, "", 277, 188, 56, 12, ui::kReadOnly | ui::kSunken | ui::kCenter,
         QT_TRANSLATE_NOOP("AccessibleName", "Subject distance")},
        {1096, ControlKind::kStatic, QT_TRANSLATE_NOOP("MainWindow", "Subject Distance"), 429, 139, 55, 8, ui::kGroup},
        {1093, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("MainWindow", "Zoom"), 273, 100, 49, 33, ui::kHidden},
        {1094, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("MainWindow", "Pan/Tilt"), 454, 10, 49, 73, ui::kHidden},
        {1044, ControlKind::kPushButton, QT_TRANSLATE_NOOP("MainWindow", "&Adjust"), 434, 262, 53, 15, ui::kTabStop},
        {1095, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("MainWindow", "Brightness"), 271, 147, 64, 56},
        {1079, ControlKind::kPushButton, QT_TRANSLATE_NOOP("MainWindow", "Home"), 316, 282, 53, 15, ui::kTabStop},
        {1198, ControlKind::kTrackbar, "Slider1", 167, 44, 20, 79, kSlider,
         QT_TRANSLATE_NOOP("AccessibleName", "Red correction")},
        {1199, ControlKind::kTrackbar, "Slider1", 162, 155, 20, 79, kSlider,
         QT_TRANSLATE_NOOP("AccessibleName", "Blue correction")},
        {1200, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("MainWindow", "Color Correction"), 151, 12, 59, 283, ui::kHidden},
        {1201, ControlKind::kEdit, "", 437, 118, 28, 14, ui::kReadOnly | ui::kBorder | ui::kHidden | ui::kCenter,
         QT_TRANSLATE_NOOP("AccessibleName", "Red correction value")},
        {1203, ControlKind::kStatic, QT_TRANSLATE_NOOP("MainWindow", "Red"), 171, 27, 14, 8, ui::kGroup | ui::kHidden},
        {1204, ControlKind::kStatic, QT_TRANSLATE_NOOP("MainWindow", "Blue"), 159, 138, 15, 8, ui::kGroup | ui::kHidden},
        {1202, ControlKind::kEdit, "", 442, 246, 28, 14, ui::kReadOnly | ui::kBorder | ui::kHidden | ui::kCenter,
         QT_TRANSLATE_NOOP("AccessibleName", "Blue correction value")},
        {1171, ControlKind::kPushButton, QT_TRANSLATE_NOOP("MainWindow", "Default"), 438, 288, 50, 14, ui::kTabStop | ui::kHidden},
        {1206, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("MainWindow", "Zoom Control"), 15, 48, 72, 82},
        {1207, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("MainWindow", "Preset 1"), 25, 61, 42, 10, ui::kGroup | ui::kTabStop},
        {1208, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("MainWindow", "Preset 2"), 27, 76, 42, 10},
        {1209, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("MainWindow", "Preset 3"), 27, 89, 42, 10},
        {1213, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("MainWindow", "Manual Zoom"), 27, 110, 59, 10},
        {1221, ControlKind::kPushButton, QT_TRANSLATE_NOOP("MainWindow", "&Frame"), 434, 244, 53, 12, ui::kTabStop | ui::kHidden},
        // "When ready" (also the R key): the photograph once every live check
        // has passed a while. The layouts show it, under CAPTURE.
        {1270, ControlKind::kPushButton, QT_TRANSLATE_NOOP("MainWindow", "Capture when &ready"), 0, 258, 416, 12, ui::kTabStop | ui::kHidden},
        // The photograph's checks in the review; the layout places them.
        {1222, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("MainWindow", "Photograph checks"), 420, 6, 193, 180, ui::kHidden},
        {1223, ControlKind::kStatic, "", 425, 18, 182, 16, ui::kHidden},
        {1224, ControlKind::kStatic, "", 425, 36, 182, 16, ui::kHidden},
        {1225, ControlKind::kStatic, "", 425, 54, 182, 16, ui::kHidden},
        {1226, ControlKind::kStatic, "", 425, 72, 182, 16, ui::kHidden},
        {1227, ControlKind::kStatic, "", 425, 90, 182, 16, ui::kHidden},
        {1228, ControlKind::kStatic, "", 425, 108, 182, 16, ui::kHidden},
        {1229, ControlKind::kStatic, "", 425, 126, 182, 16, ui::kHidden},
        {1230, ControlKind::kStatic, "", 425, 144, 182, 16, ui::kHidden},
        {1231, ControlKind::kStatic, "", 425, 162, 182, 16, ui::kHidden},
        {1232, ControlKind::kStatic, "", 425, 180, 182, 16, ui::kHidden},
        {1233, ControlKind::kStatic, "", 425, 198, 182, 16, ui::kHidden},
        {1234, ControlKind::kStatic, "", 425, 216, 182, 16, ui::kHidden},
        {1235, ControlKind::kStatic, "", 425, 234, 182, 16, ui::kHidden},
        {1236, ControlKind::kStatic, "", 425, 252, 182, 16, ui::kHidden},
        {1237, ControlKind::kStatic, "", 425, 270, 182, 16, ui::kHidden},
        {1238, ControlKind::kStatic, "", 425, 288, 182, 16, ui::kHidden},
        {1239, ControlKind::kStatic, "", 425, 306, 182, 16, ui::kHidden},
        {1240, ControlKind::kStatic, "", 425, 324, 182, 16, ui::kHidden},
        {1241, ControlKind::kStatic, "", 425, 342, 182, 16, ui::kHidden},
        // Each line's pass or fail mark, so that colour is not all that tells them apart.
        {1242, ControlKind::kStatic, "", 425, 18, 8, 8, ui::kHidden},
        {1243, ControlKind::kStatic, "", 425, 36, 8, 8, ui::kHidden},
        {1244, ControlKind::kStatic, "", 425, 54, 8, 8, ui::kHidden},
        {1245, ControlKind::kStatic, "", 425, 72, 8, 8, ui::kHidden},
        {1246, ControlKind::kStatic, "", 425, 90, 8, 8, ui::kHidden},
        {1247, ControlKind::kStatic, "", 425, 108, 8, 8, ui::kHidden},
        {1248, ControlKind::kStatic, "", 425, 126, 8, 8, ui::kHidden},
        {1249, ControlKind::kStatic, "", 425, 144, 8, 8, ui::kHidden},
        {1250, ControlKind::kStatic, "", 425, 162, 8, 8, ui::kHidden},
        {1251, ControlKind::kStatic, "", 425, 180, 8, 8, ui::kHidden},
        {1252, ControlKind::kStatic, "", 425, 198, 8, 8, ui::kHidden},
        {1253, ControlKind::kStatic, "", 425, 216, 8, 8, ui::kHidden},
        {1254, ControlKind::kStatic, "", 425, 234, 8, 8, ui::kHidden},
        {1255, ControlKind::kStatic, "", 425, 252, 8, 8, ui::kHidden},
        {1256, ControlKind::kStatic, "", 425, 270, 8, 8, ui::kHidden},
        {1257, ControlKind::kStatic, "", 425, 288, 8, 8, ui::kHidden},
        {1258, ControlKind::kStatic, "", 425, 306, 8, 8, ui::kHidden},
        {1259, ControlKind::kStatic, "", 425, 324, 8, 8, ui::kHidden},
        {1260, ControlKind::kStatic, "", 425, 342, 8, 8, ui::kHidden},
    },
    "MainWindow",
};

// The closing string names the translation context and must match the first argument of the
// QT_TRANSLATE_NOOP calls above it, since the macro leaves only the English text behind and Qt
// looks a text up by context and source together. Rewording a text therefore also loses its
// existing translation until the new wording is translated. The icon entry gives its picture as
// the text "128", the number of IDR_MAINFRAME in digits; if that constant changes, this text has
// to change with it. Button 1 is the usual Windows id for OK.
const DialogTemplate kAbout{
    IDD_ABOUTBOX,
    QT_TRANSLATE_NOOP("AboutBox", "About Torvane PTZ Identity Camera 3.007"),
    "MS Sans Serif",
    8,
    235,
    55,
    ui::kSystemMenu | ui::kModalFrame,
    {
        {-1, ControlKind::kIcon, "128", 11, 17, 20, 20},
        {-2, ControlKind::kStatic, QT_TRANSLATE_NOOP("AboutBox", "Torvane PTZ Idenitity 3.006"), 40, 10, 130, 8, ui::kGroup},
        {-3, ControlKind::kStatic, QT_TRANSLATE_NOOP("AboutBox", "Control station for the motorised identity camera"), 40, 25, 130, 16},
        {1, ControlKind::kDefPushButton, QT_TRANSLATE_NOOP("AboutBox", "OK"), 178, 7, 50, 14, ui::kGroup | ui::kTabStop},
    },
    "AboutBox",
};

// Control ids are unique within a template but not across them: 1129 is "Tilt Reverse" here and
// "Lock Iris" on the Advanced page, so an id means nothing without its template. Captions and
// group boxes take the negative ids, counted down from -1 afresh in each template. The offset
// fields run against their ids, X being 1182 and Y 1181. Both are read-only, so the user cannot
// type an offset and the page's code has to fill them. The large field 1191 also starts empty and
// gets its instructions at run time.
const DialogTemplate kAutoPosition{
    IDD_AUTO_POSITION,
    QT_TRANSLATE_NOOP("AutoPositionPage", "Auto Position"),
    "MS Sans Serif",
    8,
    250,
    200,
    0,
    {
        {-1, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("AutoPositionPage", "Pan/Tilt Direction"), 7, 7, 110, 42},
        {1129, ControlKind::kCheckBox, QT_TRANSLATE_NOOP("AutoPositionPage", "Tilt Reverse"), 15, 19, 90, 10, ui::kGroup | ui::kTabStop},
        {1176, ControlKind::kCheckBox, QT_TRANSLATE_NOOP("AutoPositionPage", "Pan Reverse"), 15, 33, 90, 10, ui::kTabStop},
        {-2, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("AutoPositionPage", "Set Center Offset"), 125, 7, 118, 42},
        {1183, ControlKind::kPushButton, QT_TRANSLATE_NOOP("AutoPositionPage", "Set Offset"), 131, 19, 50, 14, ui::kGroup | ui::kTabStop},
        {-3, ControlKind::kStatic, QT_TRANSLATE_NOOP("AutoPositionPage", "X Offset"), 187, 17, 28, 8},
        {1182, ControlKind::kEdit, "", 215, 15, 24, 12, ui::kReadOnly | ui::kBorder},
        {-4, ControlKind::kStatic, QT_TRANSLATE_NOOP("AutoPositionPage", "Y Offset"), 187, 33, 28, 8},
        {1181, ControlKind::kEdit, "", 215, 31, 24, 12, ui::kReadOnly | ui::kBorder},
        {1191, ControlKind::kEdit, "", 7, 56, 236, 137,
         ui::kMultiLine | ui::kReadOnly | ui::kBorder,
         QT_TRANSLATE_NOOP("AccessibleName", "How to set the offset")},
    },
    "AutoPositionPage",
};

// The field is masked by kPassword and comes before the button in the list, so it is the first tab
// stop. OK has id 1, the usual Windows value for accepting a dialog, and it is the default button,
// so Enter presses it. There is no button with id 2, which leaves closing the window through the
// system menu as the way to back out. The template sets no limit on the length typed and holds no
// password; checking the entry is up to the code that opens the prompt.
const DialogTemplate kPassword{
    IDD_PASSWORD,
    QT_TRANSLATE_NOOP("PasswordPrompt", "Dialog"),
    "MS Sans Serif",
    8,
    186,
    50,
    ui::kSystemMenu | ui::kModalFrame,
    {
        {-1, ControlKind::kStatic, QT_TRANSLATE_NOOP("PasswordPrompt", "Enter Password"), 7, 9, 60, 8},
        {1128, ControlKind::kEdit, "", 7, 22, 115, 14, ui::kPassword | ui::kBorder | ui::kTabStop},
        {1, ControlKind::kDefPushButton, QT_TRANSLATE_NOOP("PasswordPrompt", "OK"), 129, 22, 50, 14, ui::kGroup | ui::kTabStop},
    },
    "PasswordPrompt",
};

// Only the name can be edited. Path (1215) and type (1217) are read-only and have no tab stop, so
// Tab goes from the name to OK and then to Cancel, whose ids 1 and 2 are the usual Windows values
// for accepting and cancelling. The right edges line up 7 units inside the width of 246: the long
// fields end at 52 + 187 = 239 and Cancel at 189 + 50 = 239. A change of width therefore means
// moving both buttons and resizing both long fields.
const DialogTemplate kEnterFileName{
    IDD_ENTER_FILE_NAME,
    QT_TRANSLATE_NOOP("FileNameDialog", "Enter file Name"),
    "MS Sans Serif",
    8,
    246,
    95,
    ui::kSystemMenu | ui::kModalFrame,
    {
        {-1, ControlKind::kStatic, QT_TRANSLATE_NOOP("FileNameDialog", "Path"), 7, 9, 40, 8},
        {1215, ControlKind::kEdit, "", 52, 7, 187, 12, ui::kReadOnly | ui::kBorder},
        {-2, ControlKind::kStatic, QT_TRANSLATE_NOOP("FileNameDialog", "File Name"), 7, 30, 40, 8},
        {1214, ControlKind::kEdit, "", 52, 28, 187, 12, ui::kBorder | ui::kTabStop},
        {-3, ControlKind::kStatic, QT_TRANSLATE_NOOP("FileNameDialog", "File Type"), 7, 51, 40, 8},
        {1217, ControlKind::kEdit, "", 52, 49, 60, 12, ui::kReadOnly | ui::kBorder},
        {1, ControlKind::kDefPushButton, QT_TRANSLATE_NOOP("FileNameDialog", "OK"), 135, 74, 50, 14, ui::kGroup | ui::kTabStop},
        {2, ControlKind::kPushButton, QT_TRANSLATE_NOOP("FileNameDialog", "Cancel"), 189, 74, 50, 14, ui::kTabStop},
    },
    "FileNameDialog",
};

// The "Flesh Tones" page of the settings sheet.
const DialogTemplate kFleshTones{
    IDD_FLESH_TONES,
    QT_TRANSLATE_NOOP("FleshTonesPage", "Flesh Tones"),
    "MS Sans Serif",
    8,
    222,
    176,
    ui::kDialogNoStyle,
    {
        {-1, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("FleshTonesPage", "Live Picture"), 7, 4, 98, 62},
        {-2, ControlKind::kStatic, QT_TRANSLATE_NOOP("FleshTonesPage", "Live Red"), 14, 18, 42, 8},
        {1123, ControlKind::kEdit, "", 58, 16, 28, 12, ui::kBorder | ui::kTabStop | ui::kGroup},
        {1111, ControlKind::kUpDown, "", 86, 16, 10, 12, ui::kAutoBuddy | ui::kSetBuddyInt | ui::kArrowKeys},
        {-3, ControlKind::kStatic, QT_TRANSLATE_NOOP("FleshTonesPage", "Live Blue"), 14, 34, 42, 8},
        {1114, ControlKind::kEdit, "", 58, 32, 28, 12, ui::kBorder | ui::kTabStop | ui::kGroup},
        {1113, ControlKind::kUpDown, "", 86, 32, 10, 12, ui::kAutoBuddy | ui::kSetBuddyInt | ui::kArrowKeys},
        {-4, ControlKind::kStatic, QT_TRANSLATE_NOOP("FleshTonesPage", "Live Color"), 14, 50, 42, 8},
        {1116, ControlKind::kEdit, "", 58, 48, 28, 12, ui::kBorder | ui::kTabStop | ui::kGroup},
        {1115, ControlKind::kUpDown, "", 86, 48, 10, 12, ui::kAutoBuddy | ui::kSetBuddyInt | ui::kArrowKeys},
        {-5, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("FleshTonesPage", "Flash Picture"), 7, 72, 98, 62},
        {-6, ControlKind::kStatic, QT_TRANSLATE_NOOP("FleshTonesPage", "Flash Red"), 14, 86, 42, 8},
        {1118, ControlKind::kEdit, "", 58, 84, 28, 12, ui::kBorder | ui::kTabStop | ui::kGroup},
        {1117, ControlKind::kUpDown, "", 86, 84, 10, 12, ui::kAutoBuddy | ui::kSetBuddyInt | ui::kArrowKeys},
        {-7, ControlKind::kStatic, QT_TRANSLATE_NOOP("FleshTonesPage", "Flash Blue"), 14, 102, 42, 8},
        {1120, ControlKind::kEdit, "", 58, 100, 28, 12, ui::kBorder | ui::kTabStop | ui::kGroup},
        {1119, ControlKind::kUpDown, "", 86, 100, 10, 12, ui::kAutoBuddy | ui::kSetBuddyInt | ui::kArrowKeys},
        {-8, ControlKind::kStatic, QT_TRANSLATE_NOOP("FleshTonesPage", "Flash Color"), 14, 118, 42, 8},
        {1122, ControlKind::kEdit, "", 58, 116, 28, 12, ui::kBorder | ui::kTabStop | ui::kGroup},
        {1121, ControlKind::kUpDown, "", 86, 116, 10, 12, ui::kAutoBuddy | ui::kSetBuddyInt | ui::kArrowKeys},
        {-9, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("FleshTonesPage", "White Balance"), 113, 4, 102, 62, ui::kGroup},
        {1208, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("FleshTonesPage", "Auto White"), 121, 17, 80, 10, ui::kGroup | ui::kTabStop},
        {1209, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("FleshTonesPage", "Manual"), 121, 31, 80, 10},
        {1205, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("FleshTonesPage", "Accurate"), 121, 45, 80, 10, ui::kGroup | ui::kDisabled},
        {-10, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("FleshTonesPage", "Flash Color Correction"), 113, 72, 102, 48, ui::kGroup},
        {1196, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("FleshTonesPage", "Default"), 121, 85, 80, 10, ui::kGroup | ui::kTabStop},
        {1197, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("FleshTonesPage", "Fluorescent"), 121, 101, 80, 10},
        {-11, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("FleshTonesPage", "Pan/Tilt/Zoom Speed"), 7, 138, 208, 30, ui::kGroup},
        {1093, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("FleshTonesPage", "Slow"), 15, 151, 40, 10, ui::kGroup | ui::kTabStop},
        {1094, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("FleshTonesPage", "Med"), 58, 151, 40, 10},
        {1095, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("FleshTonesPage", "Fast"), 101, 151, 40, 10},
        {1084, ControlKind::kPushButton, QT_TRANSLATE_NOOP("FleshTonesPage", "Page Defaults"), 157, 149, 52, 14, ui::kGroup | ui::kTabStop},
    },
    "FleshTonesPage",
};

// The "Advanced" page of the settings sheet.
const DialogTemplate kAdvanced{
    IDD_ADVANCED,
    QT_TRANSLATE_NOOP("AdvancedPage", "Advanced"),
    "MS Sans Serif",
    8,
    238,
    176,
    ui::kDialogNoStyle,
    {
        {-1, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("AdvancedPage", "Sharpness"), 7, 4, 106, 50},
        {-2, ControlKind::kStatic, QT_TRANSLATE_NOOP("AdvancedPage", "Before Capture"), 14, 18, 52, 8},
        {1200, ControlKind::kEdit, "", 70, 16, 24, 12, ui::kBorder | ui::kTabStop | ui::kGroup},
        {1203, ControlKind::kUpDown, "", 94, 16, 10, 12, ui::kAutoBuddy | ui::kSetBuddyInt | ui::kArrowKeys},
        {-3, ControlKind::kStatic, QT_TRANSLATE_NOOP("AdvancedPage", "After Capture"), 14, 36, 52, 8},
        {1202, ControlKind::kEdit, "", 70, 34, 24, 12, ui::kBorder | ui::kTabStop | ui::kGroup},
        {1204, ControlKind::kUpDown, "", 94, 34, 10, 12, ui::kAutoBuddy | ui::kSetBuddyInt | ui::kArrowKeys},
        {-4, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("AdvancedPage", "Zoom, Iris, Color Lock"), 121, 4, 110, 50, ui::kGroup},
        {1193, ControlKind::kCheckBox, QT_TRANSLATE_NOOP("AdvancedPage", "Lock Zoom"), 129, 16, 80, 10, ui::kTabStop},
        {1129, ControlKind::kCheckBox, QT_TRANSLATE_NOOP("AdvancedPage", "Lock Iris"), 129, 28, 80, 10, ui::kTabStop},
        {1205, ControlKind::kCheckBox, QT_TRANSLATE_NOOP("AdvancedPage", "Lock Color"), 129, 40, 80, 10, ui::kTabStop},
        {-5, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("AdvancedPage", "Store Zoom Presets"), 7, 58, 106, 32},
        {1211, ControlKind::kPushButton, QT_TRANSLATE_NOOP("AdvancedPage", "Preset 1"), 13, 70, 30, 14, ui::kTabStop},
        {1212, ControlKind::kPushButton, QT_TRANSLATE_NOOP("AdvancedPage", "Preset 2"), 45, 70, 30, 14, ui::kTabStop},
        {1172, ControlKind::kPushButton, QT_TRANSLATE_NOOP("AdvancedPage", "Preset 3"), 77, 70, 30, 14, ui::kTabStop},
        {-6, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("AdvancedPage", "Fine Zoom Control"), 121, 58, 110, 32},
        {1004, ControlKind::kPushButton, "ZOOMIN", 150, 69, 15, 15, ui::kBitmap | ui::kTabStop,
         QT_TRANSLATE_NOOP("AccessibleName", "Zoom in")},
        {1006, ControlKind::kPushButton, "ZOOM OUT", 187, 69, 15, 15, ui::kBitmap | ui::kTabStop,
         QT_TRANSLATE_NOOP("AccessibleName", "Zoom out")},
        {-7, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("AdvancedPage", "User Interface"), 7, 94, 106, 44},
        {1214, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("AdvancedPage", "Law Enforcement"), 15, 107, 90, 10, ui::kGroup | ui::kTabStop},
        {1215, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("AdvancedPage", "Standard"), 15, 121, 90, 10},
        {-8, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("AdvancedPage", "Live Capture Speed/Quality"), 121, 94, 110, 44, ui::kGroup},
        {1095, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("AdvancedPage", "Fastest"), 129, 114, 36, 10, ui::kGroup | ui::kTabStop},
        {1094, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("AdvancedPage", "Med"), 167, 114, 28, 10},
        {1126, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("AdvancedPage", "Best"), 197, 114, 30, 10},
        {1084, ControlKind::kPushButton, QT_TRANSLATE_NOOP("AdvancedPage", "Page Defaults"), 179, 150, 52, 14, ui::kGroup | ui::kTabStop},
    },
    "AdvancedPage",
};

// The list order decides which radio buttons belong together. As in Windows dialog templates,
// kGroup starts a set that runs up to the next control with kGroup. Output starts at 1210 and
// takes in 1211 and 1212, and the "Compression Factor" caption ends it; the file name pair starts
// at 1202 and "Select Path" ends it. A radio button inserted without regard to this would join the
// wrong set or split one. The compression field 1011 has no range or starting value here, so the
// page's code must supply and check both.
const DialogTemplate kCaptureType{
    IDD_CAPTURE_TYPE,
    QT_TRANSLATE_NOOP("CaptureTypePage", "Capture Type"),
    "MS Sans Serif",
    8,
    240,
    140,
    ui::kDialogNoStyle,
    {
        {-1, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("CaptureTypePage", "Output"), 7, 7, 110, 52},
        {1210, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("CaptureTypePage", "Clip Board (Twain)"), 14, 19, 96, 10, ui::kGroup | ui::kTabStop},
        {1211, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("CaptureTypePage", "JPG"), 14, 31, 96, 10},
        {1212, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("CaptureTypePage", "BMP"), 14, 43, 96, 10},
        {-2, ControlKind::kStatic, QT_TRANSLATE_NOOP("CaptureTypePage", "Compression Factor"), 130, 9, 100, 8, ui::kGroup},
        {1011, ControlKind::kEdit, "", 130, 20, 40, 12, ui::kBorder | ui::kTabStop},
        {-3, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("CaptureTypePage", "File Name"), 7, 65, 110, 40},
        {1202, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("CaptureTypePage", "Fixed File Name"), 14, 77, 96, 10, ui::kGroup | ui::kTabStop},
        {1203, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("CaptureTypePage", "User File Name"), 14, 89, 96, 10},
        {1213, ControlKind::kPushButton, QT_TRANSLATE_NOOP("CaptureTypePage", "Select Path"), 130, 88, 60, 14, ui::kGroup | ui::kTabStop},
        {-4, ControlKind::kStatic, QT_TRANSLATE_NOOP("CaptureTypePage", "Fixed File Name and Path"), 7, 112, 120, 8},
        {1204, ControlKind::kEdit, "", 7, 122, 226, 12, ui::kReadOnly | ui::kBorder},
    },
    "CaptureTypePage",
};

// The crop choices are not numbered in the order shown: 1/1 is 1216 and stands between 2/3 (1106)
// and Custom (1107). Code that walks the ids from 1103 to 1107 would miss it, so the choices have
// to be listed by id. The size fields are reversed as well, with the horizontal one 1109 and the
// vertical one 1108. Ratios and angles are plain literals, not marked for translation, and read
// the same in every language. The rotation buttons offer 0, 90 and 270, so there is no choice for
// 180.
const DialogTemplate kCrop{
    IDD_CROP,
    QT_TRANSLATE_NOOP("CropPage", "Crop"),
    "MS Sans Serif",
    8,
    210,
    140,
    ui::kDialogNoStyle,
    {
        {-1, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("CropPage", "Crop"), 7, 7, 80, 88},
        {1103, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("CropPage", "No Cropping"), 14, 19, 66, 10, ui::kGroup | ui::kTabStop},
        {1104, ControlKind::kRadioButton, "4/5", 14, 31, 66, 10},
        {1105, ControlKind::kRadioButton, "3/4", 14, 43, 66, 10},
        {1106, ControlKind::kRadioButton, "2/3", 14, 55, 66, 10},
        {1216, ControlKind::kRadioButton, "1/1", 14, 67, 66, 10},
        {1107, ControlKind::kRadioButton, QT_TRANSLATE_NOOP("CropPage", "Custom"), 14, 79, 66, 10},
        {-2, ControlKind::kStatic, QT_TRANSLATE_NOOP("CropPage", "Horizonal"), 100, 9, 45, 8, ui::kGroup},
        {1109, ControlKind::kEdit, "", 100, 20, 45, 12, ui::kReadOnly | ui::kBorder | ui::kTabStop},
        {-3, ControlKind::kStatic, QT_TRANSLATE_NOOP("CropPage", "Vertical"), 155, 9, 45, 8},
        {1108, ControlKind::kEdit, "", 155, 20, 45, 12, ui::kReadOnly | ui::kBorder | ui::kTabStop},
        {1110, ControlKind::kPushButton, QT_TRANSLATE_NOOP("CropPage", "Resize"), 100, 39, 50, 14, ui::kTabStop},
        {-4, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("CropPage", "Rotation"), 100, 61, 100, 34},
        {1193, ControlKind::kRadioButton, "0", 107, 76, 24, 10, ui::kGroup | ui::kTabStop},
        {1194, ControlKind::kRadioButton, "90", 136, 76, 26, 10},
        {1195, ControlKind::kRadioButton, "270", 167, 76, 28, 10},
        {-5, ControlKind::kStatic, QT_TRANSLATE_NOOP("CropPage", "Camera Type"), 7, 104, 80, 8, ui::kGroup},
        {1131, ControlKind::kEdit, "", 7, 115, 100, 12, ui::kReadOnly | ui::kBorder},
    },
    "CropPage",
};

// The framing guide, the bands "Frame the face" aims at, the head pose and
// eye distance a photograph must keep, and what the station does with a
// photograph's quality checks.
constexpr uint32_t kBand = ui::kBothMarks | ui::kNoTicks | ui::kTabStop;
// Each slider's value label has the slider's id plus one, 1302 with 1303 up to 1323 with 1324.
// Labels start empty and sliders have no range here, so the page's code sets both. 1312 to 1314
// are a button and two check boxes, which breaks the run between 1311 and 1315. Rows are 13 units
// apart, which is why a box with two rows is 36 high and one with a single row 23. The last check
// box ends at 190 + 10 = 200 of 202, so another row means a taller page and moving everything
// below it.
const DialogTemplate kFraming{
    IDD_FRAMING,
    QT_TRANSLATE_NOOP("FramingPage", "Framing"),
    "MS Sans Serif",
    8,
    238,
    202,
    ui::kDialogNoStyle,
    {
        {1301, ControlKind::kCheckBox, QT_TRANSLATE_NOOP("FramingPage", "Show the framing guide"), 7, 4, 150, 10, ui::kGroup | ui::kTabStop},
        {-1, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("FramingPage", "Head height, % of the picture's height"), 7, 15, 224, 36},
        {-2, ControlKind::kStatic, QT_TRANSLATE_NOOP("FramingPage", "Min"), 14, 27, 20, 8},
        {1302, ControlKind::kTrackbar, "", 36, 25, 160, 12, kBand},
        {1303, ControlKind::kStatic, "", 200, 27, 24, 8},
        {-3, ControlKind::kStatic, QT_TRANSLATE_NOOP("FramingPage", "Max"), 14, 40, 20, 8},
        {1304, ControlKind::kTrackbar, "", 36, 38, 160, 12, kBand},
        {1305, ControlKind::kStatic, "", 200, 40, 24, 8},
        {-4, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("FramingPage", "Eye line, % of the height from the bottom"), 7, 53, 224, 36},
        {-5, ControlKind::kStatic, QT_TRANSLATE_NOOP("FramingPage", "Min"), 14, 65, 20, 8},
        {1306, ControlKind::kTrackbar, "", 36, 63, 160, 12, kBand},
        {1307, ControlKind::kStatic, "", 200, 65, 24, 8},
        {-6, ControlKind::kStatic, QT_TRANSLATE_NOOP("FramingPage", "Max"), 14, 78, 20, 8},
        {1308, ControlKind::kTrackbar, "", 36, 76, 160, 12, kBand},
        {1309, ControlKind::kStatic, "", 200, 78, 24, 8},
        {-7, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("FramingPage", "Face centre, +/- % of the width"), 7, 91, 224, 23},
        {-8, ControlKind::kStatic, QT_TRANSLATE_NOOP("FramingPage", "Within"), 14, 103, 20, 8},
        {1310, ControlKind::kTrackbar, "", 36, 101, 160, 12, kBand},
        {1311, ControlKind::kStatic, "", 200, 103, 24, 8},
        {-9, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("FramingPage", "Head pose, at most either way; eyes apart, at least"), 7, 116, 224, 36},
        {-10, ControlKind::kStatic, QT_TRANSLATE_NOOP("FramingPage", "Turn"), 12, 128, 18, 8},
        {1315, ControlKind::kTrackbar, "", 30, 126, 62, 12, kBand},
        {1316, ControlKind::kStatic, "", 94, 128, 22, 8},
        {-11, ControlKind::kStatic, QT_TRANSLATE_NOOP("FramingPage", "Nod"), 120, 128, 18, 8},
        {1317, ControlKind::kTrackbar, "", 138, 126, 62, 12, kBand},
        {1318, ControlKind::kStatic, "", 202, 128, 26, 8},
        {-12, ControlKind::kStatic, QT_TRANSLATE_NOOP("FramingPage", "Tilt"), 12, 141, 18, 8},
        {1319, ControlKind::kTrackbar, "", 30, 139, 62, 12, kBand},
        {1320, ControlKind::kStatic, "", 94, 141, 22, 8},
        {-13, ControlKind::kStatic, QT_TRANSLATE_NOOP("FramingPage", "Eyes"), 120, 141, 18, 8},
        {1321, ControlKind::kTrackbar, "", 138, 139, 62, 12, kBand},
        {1322, ControlKind::kStatic, "", 202, 141, 26, 8},
        // How long "Capture when ready" waits for the subject (ReadyTimeout).
        {-14, ControlKind::kGroupBox, QT_TRANSLATE_NOOP("FramingPage", "Capture when ready"), 7, 154, 224, 23},
        {-15, ControlKind::kStatic, QT_TRANSLATE_NOOP("FramingPage", "Give up after"), 14, 166, 44, 8},
        {1323, ControlKind::kTrackbar, "", 60, 164, 136, 12, kBand},
        {1324, ControlKind::kStatic, "", 200, 166, 24, 8},
        {1313, ControlKind::kCheckBox, QT_TRANSLATE_NOOP("FramingPage", "Only save photographs that pass"), 7, 179, 165, 10, ui::kGroup | ui::kTabStop},
        {1314, ControlKind::kCheckBox, QT_TRANSLATE_NOOP("FramingPage", "Write a quality report"), 7, 190, 165, 10, ui::kGroup | ui::kTabStop},
        {1312, ControlKind::kPushButton, QT_TRANSLATE_NOOP("FramingPage", "Page Defaults"), 179, 183, 52, 14, ui::kGroup | ui::kTabStop},
    },
    "FramingPage",
};

}  // namespace

// Compares the id with each dialog constant in turn and returns the address of the matching object
// above. The objects live as long as the program, so callers may keep the pointer and must not
// delete it; two calls with the same id give the same address. They are const but not constexpr,
// so a static initialiser in another source file cannot count on their contents being built yet. A
// new dialog needs its constant in resources.h, its object here and its own test below; without
// the test it is reported as unknown.
const ui::DialogTemplate* FindTemplate(int id) {
  // The ids all differ, so at most one test matches and the order of the tests has no effect on
  // the result. For example, 189 fails the tests down to IDD_CROP and returns the Crop page there.
  if (id == IDD_FLESH_TONES) return &kFleshTones;
  if (id == IDD_ADVANCED) return &kAdvanced;
  if (id == IDD_MAIN) return &kMain;
  if (id == IDD_ABOUTBOX) return &kAbout;
  if (id == IDD_ENTER_FILE_NAME) return &kEnterFileName;
  if (id == IDD_PASSWORD) return &kPassword;
  if (id == IDD_CAPTURE_TYPE) return &kCaptureType;
  if (id == IDD_CROP) return &kCrop;
  if (id == IDD_AUTO_POSITION) return &kAutoPosition;
  if (id == IDD_FRAMING) return &kFraming;
  // Dialogs, strings, bitmaps and the icon share one range of plain int constants, so the compiler
  // cannot catch an id of the wrong kind. IDS_ABOUTBOX (101) or IDR_MAINFRAME (128) compiles as an
  // argument and ends up here. Callers have to test the result before using it.
  return nullptr;
}

// The view refers to a string literal, so it stays valid for the whole run and nobody has to free
// it. The text comes back in English, because the marking macro only makes it known to the
// translation tools. A caller that shows it must translate it first, under the context "Messages".
std::string_view LoadString(int id) {
  // The ampersand marks the letter that follows as the keyboard shortcut, as in menus and on
  // buttons. Where the text is shown without that convention, as in a plain message, the ampersand
  // would appear as a character and has to be removed. It is also part of the source text that
  // translations are looked up by, so it must be removed after translating, not before.
  if (id == IDS_ABOUTBOX) return QT_TRANSLATE_NOOP("Messages", "&About Torvane PTZ Identity Camera 3-007");
  // An unknown id gives a default-made view, whose length is 0 and whose data pointer is null.
  // Test it with empty(), and do not hand data() to a function that expects a C string. Template
  // ids land here as well: IDD_ABOUTBOX (100) gives nothing, while IDS_ABOUTBOX (101) gives the
  // text.
  return {};
}

}  // namespace resources
