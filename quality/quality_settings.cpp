/*
 * Copies the stored settings into the rule structures that the quality checks use, value by value,
 * with no range check or unit conversion.
 */
#include "quality/quality_settings.h"

namespace quality {

// Filled by position, so the order here must follow FramingRules' own.
framing::FramingRules FramingRulesFrom(const settings::SettingsRecord& r) {
  return {r.FramingHeadMin, r.FramingHeadMax, r.FramingEyeMin, r.FramingEyeMax, r.FramingCentreTolerance};
}

// A new rule needs its line here, or the stored setting never reaches the checks.
QualityRules QualityRulesFrom(const settings::SettingsRecord& r) {
  QualityRules q;
  q.framing = FramingRulesFrom(r);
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
