// CPropPageCrop: the "Crop" page of the settings sheet (template 189): the
// size of the final picture (a centred crop of the frame, by ratio or typed),
// the video rotation of a camera mounted on its side, and the detected camera
// type. The rules live in CropLogic over plain values; the page only moves
// them to and from its controls.
#ifndef TORVANE_CAPTURE_CROP_PAGE_H
#define TORVANE_CAPTURE_CROP_PAGE_H

#include <string>

#include "platform/ui/property_sheet.h"
#include "settings/settings_store.h"

namespace capture {

// What the page needs of the main window.
class CropHost {
 public:
  virtual ~CropHost() = default;
  // The main window's settings record; the page changes it directly.
  virtual settings::SettingsRecord& Settings() = 0;
  // The camera type found at bring-up (m_CameraType).
  virtual int CameraType() = 0;
  // The main window's SetVideoRotation: 0 unrotated preview of
  // CropWidth x CropHeight, 1 or 2 a 480 x 600 preview turned by 90 or 270.
  virtual void SetVideoRotation(int choice) = 0;
  // The main window laid out again for the new picture size: its
  // ApplyLawEnforcementLayout when Interface is 0, else ApplyStandardLayout
  // (both size the window, recompute the crop offsets and repaint).
  virtual void ApplyLayout() = 0;
};

// The crop choices in radio order, as CropSelect stores them.
enum CropChoice : int {
  kNoCropping = 0,
  kCropFourFifths = 1,
  kCropThreeQuarters = 2,
  kCropTwoThirds = 3,
  kCropSquare = 4,
  kCropCustom = 5,
};

// The page's values as its controls show them.
struct CropForm {
  std::string width;   // box 1109 "Horizonal"
  std::string height;  // box 1108 "Vertical"
  int cropChoice = 0;  // radios 1103, 1104, 1105, 1106, 1216, 1107
  std::string cameraType;  // box 1131, read-only
  int rotation = 0;        // radios 1193 "0", 1194 "90", 1195 "270"
  bool sizesEditable = false;
  bool ratiosEnabled = true;  // "4/5", "3/4", "2/3"
  bool squareEnabled = true;  // "1/1"
};

class CropLogic {
 public:
  explicit CropLogic(CropHost& host) : host_(host) {}

  void Open();
  // A crop radio: 0..4 set the size and resize; kCropCustom only opens the boxes.
  void ChooseCrop(int choice);
  // The size boxes into CropWidth and CropHeight, brought into the frame,
  // then the offsets and the main window's layout.
  void Resize();
  // 0, 1 (90) or 2 (270).
  void ChooseRotation(int rotation);

  CropForm form;

 private:
  CropHost& host_;
};

class CPropPageCrop : public ui::PropertyPage {
 public:
  explicit CPropPageCrop(CropHost& host);

  const CropForm& Form() const { return logic_.form; }

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(ui::DataExchange& dx) override;
  bool OnMessage(const ui::Message& message) override;

 private:
  void Show();

  CropLogic logic_;
};

}  // namespace capture

#endif  // TORVANE_CAPTURE_CROP_PAGE_H
