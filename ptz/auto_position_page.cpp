/*
 * Shows the centre offsets, the two reverse settings and the help for aiming on the picture.
 * OnInitDialog copies the record into the members and then into the controls, and a click on a
 * check box goes straight back into the record. The offsets travel one way here: the button only
 * arms the host, a later click on the picture changes the record, and ShowOffsets then brings the
 * new values into the fields.
 */
#include "ptz/auto_position_page.h"

#include "platform/ui/translation.h"

#include "platform/ui/data_exchange.h"
#include "resources/resources.h"
#include "platform/text.h"

namespace ptz {
namespace {
// Ids need to be unique within one dialog only; 1129 is also a check box on the advanced page.
constexpr int kTiltReverseCheck = 1129, kPanReverseCheck = 1176, kSetOffsetButton = 1183;
constexpr int kXOffsetField = 1182, kYOffsetField = 1181, kHelpField = 1191;
}  // namespace

namespace {
// The help's lines, each padded as the box shows it.
constexpr const char* kHelpPieces[] = {
    QT_TRANSLATE_NOOP("AutoPositionPage", "--------- Center Face Feature ---------- "),
    QT_TRANSLATE_NOOP("AutoPositionPage", "1. Position cursor on face feature "),
    QT_TRANSLATE_NOOP("AutoPositionPage", "2. Double click left mouse button  "),
    QT_TRANSLATE_NOOP("AutoPositionPage", "3. Face feature will center to X,Y "),
    "                                                         ",
    QT_TRANSLATE_NOOP("AutoPositionPage", "--------- Move Face Feature ----------   "),
    QT_TRANSLATE_NOOP("AutoPositionPage", "1. Position cursor on face feature "),
    QT_TRANSLATE_NOOP("AutoPositionPage", "2. Hold down left mouse button     "),
    QT_TRANSLATE_NOOP("AutoPositionPage", "3. Drag cursor to desired location "),
    QT_TRANSLATE_NOOP("AutoPositionPage", "4. Release left mouse button       "),
    "                                                         ",
    QT_TRANSLATE_NOOP("AutoPositionPage", "--------- Set X,Y Offsets ---------------- "),
    QT_TRANSLATE_NOOP("AutoPositionPage", "1. Click SetOffset button                "),
    QT_TRANSLATE_NOOP("AutoPositionPage", "2. Move cursor to desired location  "),
    QT_TRANSLATE_NOOP("AutoPositionPage", "3. Click left mouse button               "),
};
}  // namespace

std::string AutoPositionHelpText() {
  std::string text;
  for (const char* piece : kHelpPieces) text += piece;
  return text;
}

CAutoPosition::CAutoPosition(AutoPositionHost& host)
    : ui::PropertyPage(*resources::FindTemplate(resources::IDD_AUTO_POSITION)), host_(host) {}

bool CAutoPosition::OnInitDialog() {
  ui::PropertyPage::OnInitDialog();
  // The same limit as in AutoPositioner, whose moves do nothing for types below 4. The page still
  // opens, and its settings can still be changed.
  if (host_.CameraType() < 4) {
    host_.Message(QT_TRANSLATE_NOOP("Messages", "Note"),
                  QT_TRANSLATE_NOOP("Messages", "Installed Camera Type Does Not Support Auto Positioning"));
  }
  const settings::SettingsRecord& r = host_.Settings();
  m_XOffset = r.XCenterOffset;
  m_YOffset = r.YCenterOffset;
  m_PanReverse = r.m_PanReverse;
  m_TiltReverse = r.m_TiltReverse;
  // The padded text is the default; it is replaced below if a translation turns up.
  m_HelpText = AutoPositionHelpText();
  // The English lines are padded to wrap at the box's width; translated ones
  // are not, so each goes on a line of its own.
  std::string translated;
  bool anyTranslated = false;
  // A piece that comes back unchanged counts as untranslated. One translated piece is enough to
  // switch the whole text to one line per piece, including those still in English. Trimming turns
  // the blank spacer pieces into empty lines.
  for (const char* piece : kHelpPieces) {
    const QString line = ui::Translate("AutoPositionPage", std::string_view(piece));
    anyTranslated = anyTranslated || line != QString::fromUtf8(piece);
    translated += line.trimmed().toStdString() + "\n";
  }
  if (anyTranslated) m_HelpText = translated;
  // Comes last because it writes out all the members bound in DoDataExchange.
  UpdateData(false);
  return true;
}

void CAutoPosition::DoDataExchange(ui::DataExchange& dx) {
  ui::DDX_Check(dx, kPanReverseCheck, m_PanReverse);
  ui::DDX_Check(dx, kTiltReverseCheck, m_TiltReverse);
  ui::DDX_Text(dx, kXOffsetField, m_XOffset);
  ui::DDX_Text(dx, kYOffsetField, m_YOffset);
  ui::DDX_Text(dx, kHelpField, m_HelpText);
}

bool CAutoPosition::OnMessage(const ui::Message& message) {
  // False tells the caller that the message was not handled here.
  if (message.msg != ui::Msg::kCommand) return false;
  switch (message.id) {
    case kTiltReverseCheck:
      // Keeps the members in step with the controls. Without it, a later ShowOffsets, which writes
      // all members out, would put the check box back to its old state.
      UpdateData(true);
      host_.Settings().m_TiltReverse = Item(kTiltReverseCheck).IsChecked() ? 1 : 0;
      return true;
    case kPanReverseCheck:
      UpdateData(true);
      host_.Settings().m_PanReverse = Item(kPanReverseCheck).IsChecked() ? 1 : 0;
      return true;
    case kSetOffsetButton:
      // Changes no offset yet; the fields keep the old values until ShowOffsets is called.
      host_.ArmSetOffset(true);
      return true;
    default:
      return false;
  }
}

void CAutoPosition::ShowOffsets() {
  m_XOffset = host_.Settings().XCenterOffset;
  m_YOffset = host_.Settings().YCenterOffset;
  UpdateData(false);
}

void CAutoPosition::OnDestroy() {
  // Disarms a pending "Set Offset", so that once the page is gone a click on the picture does not
  // set the offsets.
  host_.ArmSetOffset(false);
  // Leaves the final state of the controls in the public members.
  UpdateData(true);
}

}  // namespace ptz
