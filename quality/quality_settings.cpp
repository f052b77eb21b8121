#include "quality/quality_settings.h"

namespace quality {

QualityRules QualityRulesFrom(const settings::SettingsRecord& r) {
  QualityRules q;
  q.framing = {r.FramingHeadMin, r.FramingHeadMax, r.FramingEyeMin, r.FramingEyeMax, r.FramingCentreTolerance};
  q.sharpnessMin = r.QualitySharpnessMin;
  q.exposureMin = r.QualityExposureMin;
  q.exposureMax = r.QualityExposureMax;
  q.clippedMax = r.QualityClippedMax;
  q.illuminationMax = r.QualityIlluminationMax;
  q.backgroundMax = r.QualityBackgroundMax;
  return q;
}

}  // namespace quality
