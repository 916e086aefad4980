#include "engine/formats/JpegDecode.h"

// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>
#include <csetjmp>
#include <cstdio>
#include <optional>
#include <vector>

namespace eng {
namespace {

// Far above any picture of the game (its backgrounds are 2048 pixels high), and low enough
// that a few hostile bytes claiming a huge picture cannot take the memory: a file is refused
// beyond these before anything is allocated, and libjpeg's own buffers are capped too.
constexpr JDIMENSION kMaxSide = 16384;
constexpr uint64_t kMaxPixels = uint64_t{8192} * 8192;
constexpr long kMaxDecoderMemory = 256L << 20;

struct ErrorManager {
  jpeg_error_mgr base;  // first, so libjpeg's pointer to it is a pointer to the whole
  std::jmp_buf escape;
  char message[JMSG_LENGTH_MAX];
  bool warned;
};

[[noreturn]] void onError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->escape, 1);
}

// The warnings that mean the data itself is damaged; others (an unknown JFIF revision, an
// odd colour transform) leave a sound picture.
bool isDamage(int code) {
  switch (code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_EXTRANEOUS_DATA:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_BOGUS_PROGRESSION:
      return true;
    default:
      return false;
  }
}

// Level -1 is a warning; the rest is tracing.
void onMessage(j_common_ptr cinfo, int level) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  if (level >= 0 || err->warned || !isDamage(cinfo->err->msg_code)) return;
  err->warned = true;
  (*cinfo->err->format_message)(cinfo, err->message);
}

// Where the decoded rows go: whole into `out`, or through a RowScaler built once the
// picture's size is known (into `out`, or to `sink` when there is no `out`).
struct RowTarget {
  RgbaImage* out = nullptr;
  const RowSink* sink = nullptr;
  int width = 0, height = 0;        // the size asked for; 0 keeps the picture's own
  std::optional<RowScaler> scaler;  // lives here, outside the jump's reach
  std::vector<uint8_t> row;         // one decoded row on its way to the scaler
};

// Kept apart from everything with a destructor: the jump out of libjpeg skips them.
// Returns "" on success.
const char* decodeInto(jpeg_decompress_struct& cinfo, ErrorManager& err, const uint8_t* data,
                       size_t size, RowTarget& target) {
  if (setjmp(err.escape)) return err.message;
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
  jpeg_read_header(&cinfo, TRUE);
  if (cinfo.image_width > kMaxSide || cinfo.image_height > kMaxSide ||
      uint64_t{cinfo.image_width} * cinfo.image_height > kMaxPixels) {
    return "the picture is too large";
  }
  cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);
  const int w = static_cast<int>(cinfo.output_width), h = static_cast<int>(cinfo.output_height);
  if (!target.out && (target.width <= 0 || target.height <= 0)) {
    target.width = w;
    target.height = h;
  }
  const bool scaled = target.width > 0 && target.height > 0 &&
                      (target.width < w || target.height < h || !target.out);
  if (!target.out && (target.width > w || target.height > h))
    return "the picture is smaller than it was";
  const size_t stride = static_cast<size_t>(w) * 4;
  if (scaled) {
    target.row.resize(stride);
    if (target.out)
      target.scaler.emplace(w, h, target.width, target.height, *target.out);
    else
      target.scaler.emplace(w, h, target.width, target.height, *target.sink);
  } else {
    target.out->width = w;
    target.out->height = h;
  }
  while (cinfo.output_scanline < cinfo.output_height && !err.warned) {
    JSAMPROW row = nullptr;
    if (scaled) {
      row = target.row.data();
    } else {
      // Grown row by row, so a file cut short costs only the rows it has.
      target.out->rgba.resize(stride * (cinfo.output_scanline + 1));
      row = target.out->rgba.data() + stride * cinfo.output_scanline;
    }
    jpeg_read_scanlines(&cinfo, &row, 1);
    if (scaled && !err.warned) target.scaler->feed(row);
  }
  if (!err.warned) jpeg_finish_decompress(&cinfo);
  return err.warned ? err.message : "";
}

bool decode(const uint8_t* data, size_t size, RowTarget& target, std::string& error) {
  jpeg_decompress_struct cinfo{};
  ErrorManager err{};
  cinfo.err = jpeg_std_error(&err.base);
  err.base.error_exit = onError;
  err.base.emit_message = onMessage;
  const std::string problem = decodeInto(cinfo, err, data, size, target);
  jpeg_destroy_decompress(&cinfo);
  if (problem.empty()) return true;
  error = "damaged JPEG data (" + problem + ")";
  return false;
}

}  // namespace

bool looksLikeJpeg(const uint8_t* data, size_t size) {
  return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool decodeJpeg(const uint8_t* data, size_t size, RgbaImage& out, std::string& error, int width,
                int height) {
  out = RgbaImage{};
  RowTarget target;
  target.out = &out;
  target.width = width;
  target.height = height;
  if (!decode(data, size, target, error)) {
    out = RgbaImage{};
    return false;
  }
  out.premultiplied = true;  // every pixel is opaque
  return true;
}

bool decodeJpegRows(const uint8_t* data, size_t size, int width, int height, const RowSink& sink,
                    std::string& error) {
  RowTarget target;
  target.sink = &sink;
  target.width = width;
  target.height = height;
  return decode(data, size, target, error);
}

}  // namespace eng
