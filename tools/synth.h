// Synthesised sounds and music loops, as 22050 Hz mono 16-bit WAV files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "manifest.h"

namespace dbbuild {

constexpr int kSampleRate = 22050;

std::vector<uint8_t> SynthesiseSound(const Entry& entry);  // throws ManifestError for an unknown recipe
std::vector<uint8_t> SynthesiseMusic(const Entry& entry);
const std::vector<std::string>& SoundRecipes();

}  // namespace dbbuild
