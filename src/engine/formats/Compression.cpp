/*
 * Packs and unpacks zlib and gzip streams held wholly in memory. deflateBytes and inflateBytes run
 * on zlib in either build, while LUM_HAVE_LIBDEFLATE chooses which library stands behind
 * inflateExact and crc32Of. inflateBytes grows its output up to a caller's limit; inflateExact
 * fills a buffer whose size is known beforehand and refuses both a shorter and a longer result.
 * The zlib loops share one pattern: refill input when it runs out, offer output room, call the
 * library, then account for what moved. Failures come back as false with a message, or as an empty
 * vector from deflateBytes.
 */
#include "engine/formats/Compression.h"

#include <zlib.h>

#ifdef LUM_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <algorithm>
#include <limits>

namespace eng {

namespace {

// zlib counts in uInt; feed large buffers in slices that fit.
constexpr size_t kSlice = 1u << 30;

}  // namespace

// Even empty input compresses to a few bytes of header and trailer, so an empty result can only
// mean failure, and callers may test for just that.
std::vector<uint8_t> deflateBytes(const uint8_t* data, size_t size, CompressedStream kind,
                                  int level) {
  z_stream zs{};
  // 15 is zlib's largest window, 32 KB; adding 16 makes it write a gzip header and trailer in
  // place of the zlib ones.
  int windowBits = kind == CompressedStream::Gzip ? 15 + 16 : 15;
  if (deflateInit2(&zs, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(size)) + 64);
  zs.next_in = const_cast<Bytef*>(data);
  zs.next_out = out.data();
  size_t inLeft = size;
  size_t outLeft = out.size();
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    // avail_in holds the slice being read and inLeft what has not been handed over yet. With 1 GiB
    // slices, a 2.5 GiB buffer goes in as 1, 1 and 0.5 GiB.
    if (zs.avail_in == 0 && inLeft > 0) {
      zs.avail_in = static_cast<uInt>(std::min(inLeft, kSlice));
      inLeft -= zs.avail_in;
    }
    if (zs.avail_out == 0) {
      if (outLeft == 0) {
        // The buffer is full here, so its whole old size has been written. resize may move the
        // storage, which is why next_out is aimed again at the first unwritten byte.
        size_t used = out.size();
        out.resize(used * 2);
        zs.next_out = out.data() + used;
        outLeft = out.size() - used;
      }
      zs.avail_out = static_cast<uInt>(std::min(outLeft, kSlice));
      outLeft -= zs.avail_out;
    }
    // Z_FINISH may be passed only once the last slice is loaded, since no new input may follow it.
    // From then on inLeft stays 0 and the flag is repeated until Z_STREAM_END.
    rc = deflate(&zs, inLeft == 0 ? Z_FINISH : Z_NO_FLUSH);
    // Z_BUF_ERROR only says that this call could make no progress; the next round supplies more
    // room, so it does not end the loop.
    if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
      deflateEnd(&zs);
      return {};
    }
  }
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

bool inflateBytes(const uint8_t* data, size_t size, size_t maxOutput, std::vector<uint8_t>& out,
                  std::string& error) {
  out.clear();
  if (size == 0) {
    error = "compressed data is empty";
    return false;
  }
  z_stream zs{};
  // 15 + 32: accept a zlib or a gzip header, whichever the stream starts with.
  if (inflateInit2(&zs, 15 + 32) != Z_OK) {
    error = "cannot start the inflater";
    return false;
  }
  // A first guess of four times the input, at least 4096 bytes, never above maxOutput: 1000 bytes
  // of input start with 4096, 5000 with 20000. The buffer doubles from there as needed.
  out.resize(std::min<size_t>(std::max<size_t>(size * 4, 4096), maxOutput));
  zs.next_in = const_cast<Bytef*>(data);
  size_t inLeft = size;
  size_t produced = 0;
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    if (zs.avail_in == 0) {
      // The stream has not reported its end, yet no input is left, so it was cut short.
      if (inLeft == 0) {
        inflateEnd(&zs);
        error = "compressed data ends early";
        return false;
      }
      zs.avail_in = static_cast<uInt>(std::min(inLeft, kSlice));
      inLeft -= zs.avail_in;
    }
    // Room is added only when the last byte is used. A buffer already at maxOutput may not grow,
    // so the limit holds before more memory is taken.
    if (produced == out.size()) {
      if (out.size() >= maxOutput) {
        inflateEnd(&zs);
        error = "data inflates beyond the limit of " + std::to_string(maxOutput) + " bytes";
        return false;
      }
      out.resize(std::min(maxOutput, out.size() * 2));
    }
    size_t room = std::min(out.size() - produced, kSlice);
    zs.next_out = out.data() + produced;
    zs.avail_out = static_cast<uInt>(room);
    rc = inflate(&zs, Z_NO_FLUSH);
    // inflate lowers avail_out by what it wrote, so the difference is this round's yield. next_out
    // is recomputed from this count, which keeps it right after a resize.
    produced += room - zs.avail_out;
    if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR) {
      error =
          std::string("compressed data is damaged (") + (zs.msg ? zs.msg : "inflate error") + ")";
      inflateEnd(&zs);
      return false;
    }
  }
  // Unread bytes are the rest of the current slice plus the slices never loaded; both must be zero
  // for the stream to fill the input exactly.
  size_t trailing = zs.avail_in + inLeft;
  inflateEnd(&zs);
  if (trailing != 0) {
    error = std::to_string(trailing) + " stray bytes after the compressed data";
    return false;
  }
  out.resize(produced);
  return true;
}

#ifdef LUM_HAVE_LIBDEFLATE
bool inflateExact(const uint8_t* data, size_t size, uint8_t* dst, size_t dstSize,
                  std::string& error) {
  if (size == 0) {
    error = "compressed data is empty";
    return false;
  }
  // libdeflate inflates a whole buffer at once, several times faster than zlib's stream.
  // One decompressor per thread: sheets are inflated on worker threads.
  struct Decompressor {
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    ~Decompressor() { libdeflate_free_decompressor(d); }
  };
  // Built at a thread's first call and kept for its later ones, so the allocation is paid once per
  // thread and no lock is needed.
  thread_local Decompressor one;
  if (!one.d) {
    error = "cannot start the inflater";
    return false;
  }
  // libdeflate has separate calls for the two wrappers, so the gzip signature bytes 1f 8b are
  // looked for here; anything else is tried as zlib.
  const bool gzip = size >= 2 && data[0] == 0x1f && data[1] == 0x8b;
  size_t used = 0, produced = 0;
  // The _ex calls report how much input they read and how much they wrote. With a place given for
  // the written count, a short result still returns success, so the two comparisons after the
  // switch are what refuse short output and trailing bytes.
  const libdeflate_result rc =
      gzip ? libdeflate_gzip_decompress_ex(one.d, data, size, dst, dstSize, &used, &produced)
           : libdeflate_zlib_decompress_ex(one.d, data, size, dst, dstSize, &used, &produced);
  switch (rc) {
    case LIBDEFLATE_SUCCESS:
      break;
    case LIBDEFLATE_INSUFFICIENT_SPACE:
      error = "compressed data holds more than the expected " + std::to_string(dstSize) + " bytes";
      return false;
    case LIBDEFLATE_BAD_DATA:
      error = "compressed data is damaged or ends early";
      return false;
    default:
      error = "compressed data is damaged (inflate error)";
      return false;
  }
  if (produced != dstSize) {
    error = "compressed data holds " + std::to_string(produced) + " bytes, expected " +
            std::to_string(dstSize);
    return false;
  }
  if (used != size) {
    error = std::to_string(size - used) + " stray bytes after the compressed data";
    return false;
  }
  return true;
}

uint32_t crc32Of(uint32_t crc, const uint8_t* data, size_t size) {
  return libdeflate_crc32(crc, data, size);
}

#else
bool inflateExact(const uint8_t* data, size_t size, uint8_t* dst, size_t dstSize,
                  std::string& error) {
  if (size == 0) {
    error = "compressed data is empty";
    return false;
  }
  z_stream zs{};
  if (inflateInit2(&zs, 15 + 32) != Z_OK) {
    error = "cannot start the inflater";
    return false;
  }
  zs.next_in = const_cast<Bytef*>(data);
  size_t inLeft = size;
  size_t produced = 0;
  uint8_t spill[1];  // room for one byte past the end, to notice a stream that yields more
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    if (zs.avail_in == 0) {
      if (inLeft == 0) {
        inflateEnd(&zs);
        error = "compressed data ends early (" + std::to_string(produced) + " of " +
                std::to_string(dstSize) + " bytes)";
        return false;
      }
      zs.avail_in = static_cast<uInt>(std::min(inLeft, kSlice));
      inLeft -= zs.avail_in;
    }
    size_t room;
    // A full destination does not end the loop: the stream may still have its trailer to check, or
    // surplus data. Those rounds write into spill, so dst is never written past dstSize. A dstSize
    // of 0 uses spill from the start.
    if (produced < dstSize) {
      room = std::min(dstSize - produced, kSlice);
      zs.next_out = dst + produced;
    } else {
      room = sizeof spill;
      zs.next_out = spill;
    }
    zs.avail_out = static_cast<uInt>(room);
    rc = inflate(&zs, Z_NO_FLUSH);
    size_t got = room - zs.avail_out;
    // Tested before produced grows, so any byte landing in spill refuses the stream and produced
    // never exceeds dstSize.
    if (produced >= dstSize && got > 0) {
      inflateEnd(&zs);
      error = "compressed data holds more than the expected " + std::to_string(dstSize) + " bytes";
      return false;
    }
    produced += got;
    if (rc == Z_NEED_DICT || rc == Z_DATA_ERROR || rc == Z_MEM_ERROR || rc == Z_STREAM_ERROR) {
      error =
          std::string("compressed data is damaged (") + (zs.msg ? zs.msg : "inflate error") + ")";
      inflateEnd(&zs);
      return false;
    }
  }
  size_t trailing = zs.avail_in + inLeft;
  inflateEnd(&zs);
  if (produced != dstSize) {
    error = "compressed data holds " + std::to_string(produced) + " bytes, expected " +
            std::to_string(dstSize);
    return false;
  }
  if (trailing != 0) {
    error = std::to_string(trailing) + " stray bytes after the compressed data";
    return false;
  }
  return true;
}

uint32_t crc32Of(uint32_t crc, const uint8_t* data, size_t size) {
  // zlib counts in uInt: feed large buffers in slices.
  uLong sum = crc;
  // With size 0 the loop does not run and the incoming crc is returned unchanged, even for a null
  // data pointer.
  for (size_t done = 0; done < size;) {
    const size_t n = std::min(size - done, kSlice);
    sum = crc32(sum, data + done, static_cast<uInt>(n));
    done += n;
  }
  return static_cast<uint32_t>(sum);
}
#endif

}  // namespace eng
