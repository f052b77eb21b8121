// Pixels per metre back to dots per inch for the JFIF header.
#ifndef TORVANE_PLATFORM_IMAGING_RESOLUTION_H
#define TORVANE_PLATFORM_IMAGING_RESOLUTION_H

#include <cstdint>

namespace imaging {

// The station makes pels per metre as trunc(DPI x 39.4), so dividing by 39.4
// and rounding gives the DPI back (the truncation loses under 1/39.4 of a
// dot). Exact integer arithmetic; 0 for none or below half a dot per inch,
// at most 65535 (the field's width).
inline int DotsPerInch(int32_t pelsPerMeter) {
  if (pelsPerMeter <= 0) return 0;
  const int64_t dpi = (int64_t{pelsPerMeter} * 10 + 197) / 394;
  return dpi > 65535 ? 65535 : static_cast<int>(dpi);
}

}  // namespace imaging

#endif  // TORVANE_PLATFORM_IMAGING_RESOLUTION_H
