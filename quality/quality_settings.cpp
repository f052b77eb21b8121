#include "quality/quality_settings.h"

namespace quality {

QualityRules QualityRulesFrom(const settings::SettingsRecord& r) {
  QualityRules q;
  q.framing = {r.FramingHeadMin, r.FramingHeadMax, r.FramingEyeMin, r.FramingEyeMax, r.FramingCentreTolerance};
  q.sharpnessMin = r.QualitySharpnessMin;
  q.exposureMin = r.QualityExposureMin;
  q.exposureMax = r.QualityExposureMax;
  q.clippedMax = r.QualityClippedMax;
  q.referenceMin = r.QualityReferenceMin;
  q.illuminationMax = r.QualityIlluminationMax;
  q.backgroundMax = r.QualityBackgroundMax;
  q.eyesOpenMin = r.QualityEyesOpenMin;
  q.mouthOpenMax = r.QualityMouthOpenMax;
  q.smileLiftMax = r.QualitySmileLiftMax;
  q.mouthWidthMax = r.QualityMouthWidthMax;
  q.yawMax = r.QualityYawMax;
  q.pitchMax = r.QualityPitchMax;
  q.rollMax = r.QualityRollMax;
  q.eyeDistanceMin = r.QualityEyeDistanceMin;
  q.glareMax = r.QualityGlareMax;
  q.redEyeMax = r.QualityRedEyeMax;
  return q;
}

}  // namespace quality
