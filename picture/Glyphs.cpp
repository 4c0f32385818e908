#include "picture/Glyphs.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Glyphs of a quarter pixel's difference in height, of a thousandth in stretch or of a hundredth
// of a degree look alike: they share one ink.
constexpr double HeightSteps = 4, StretchSteps = 1024, AngleSteps = 100;
// The inks kept at most, in bytes: zooming about makes new sizes all the time.
constexpr size_t MostBytes = size_t{48} << 20;

int32_t Rounded(double value, double steps, int32_t most) {
  if (!std::isfinite(value)) return 0;
  // Halves away from zero, as lround, without its call (a lookup for every character drawn).
  const double v = std::clamp(value * steps, -static_cast<double>(most), static_cast<double>(most));
  return static_cast<int32_t>(v < 0 ? v - 0.5 : v + 0.5);
}

}  // namespace

size_t TGlyphCache::THash::operator()(const TKey& key) const {
  size_t h = std::hash<uint64_t>{}((uint64_t{key.face} << 32) | key.code);
  for (const int32_t v : {key.height, key.stretch, key.angle, static_cast<int32_t>(key.half)}) {
    h ^= std::hash<int32_t>{}(v) + 0x9E3779B97F4A7C15u + (h << 6) + (h >> 2);
  }
  return h;
}

uint32_t TGlyphCache::Face(const std::u16string& face) {
  const auto found = faceNumbers_.find(face);
  if (found != faceNumbers_.end()) return found->second;
  const auto number = static_cast<uint32_t>(faces_.size());
  faces_.push_back(face);
  faceNumbers_.emplace(face, number);
  return number;
}

const std::vector<TGlyphRun>* TGlyphCache::Ink(uint32_t face, char32_t code, TGlyphShape shape) {
  if (face >= faces_.size()) return nullptr;
  double angle = std::isfinite(shape.angle) ? shape.angle : 0;
  if (!(angle >= 0 && angle < 360)) {
    angle = std::fmod(angle, 360.0);
    if (angle < 0) angle += 360;
  }
  TKey key{face,
           code,
           Rounded(shape.height, HeightSteps, 1 << 20),
           Rounded(shape.stretch, StretchSteps, 1 << 24),
           Rounded(angle, AngleSteps, 36000) % 36000,
           shape.half};
  const auto found = inks_.find(key);
  if (found != inks_.end()) return found->second.drawn ? &found->second.runs : nullptr;
  if (bytes_ > MostBytes) {
    inks_.clear();
    bytes_ = 0;
  }
  shape.height = key.height / HeightSteps;
  shape.stretch = key.stretch / StretchSteps;
  shape.angle = key.angle / AngleSteps;
  TInk ink;
  ++asked_;
  ink.drawn = source_.Ink(faces_[face], code, shape, ink.runs);
  ink.runs.shrink_to_fit();
  bytes_ += sizeof(TKey) + sizeof(TInk) + ink.runs.size() * sizeof(TGlyphRun);
  const auto placed = inks_.emplace(key, std::move(ink)).first;
  return placed->second.drawn ? &placed->second.runs : nullptr;
}
