// The picture a particle file may carry inside itself ("textureImageData").

#include <cstring>

#include "engine/formats/Base64.h"
#include "engine/formats/Compression.h"
#include "engine/formats/ParticleConfig.h"

namespace eng {

namespace {
// It is checked against the unpacked bytes, so a stream that inflates well but holds some other
// format is still refused.
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
}

bool decodeParticleTexture(std::string_view textureImageData, std::vector<uint8_t>& png,
                           std::string& error) {
  // Emptied before anything can fail, so no early return leaves an old picture in it.
  png.clear();
  std::vector<uint8_t> packed;
  std::string why;
  if (!base64Decode(textureImageData, packed, why)) {
    error = "embedded texture: " + why;
    return false;
  }
  if (packed.empty()) {
    error = "embedded texture: no data";
    return false;
  }
  // Inflated straight into the caller's vector under a ceiling of 64 << 20 = 67108864 bytes; on
  // failure the vector is cleared again.
  if (!inflateBytes(packed.data(), packed.size(), kParticleTextureMaxBytes, png, why)) {
    error = "embedded texture: " + why;
    png.clear();
    return false;
  }
  // The size test comes first, so memcmp never reads past a buffer shorter than eight bytes.
  if (png.size() < sizeof kPngSignature ||
      std::memcmp(png.data(), kPngSignature, sizeof kPngSignature) != 0) {
    error = "embedded texture: the data is not a PNG image";
    png.clear();
    return false;
  }
  return true;
}

// Reverses the order of decodeParticleTexture: gzip first, then base64.
std::string encodeParticleTexture(const std::vector<uint8_t>& png) {
  return base64Encode(deflateBytes(png.data(), png.size(), CompressedStream::Gzip));
}

}  // namespace eng
