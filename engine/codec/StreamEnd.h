// Turning a whole raw deflate stream into one part of a longer one.
//
// libdeflate compresses a buffer into a complete stream: its last block is marked final and
// the stream ends wherever that block's end-of-block code does, within a byte. To be followed
// by another part, the stream must instead end open and on a byte boundary, as zlib's sync
// flush leaves it. Finding the last block takes a walk over the stream's blocks (decoding
// their codes, producing nothing); then its final bit is cleared and an empty stored block
// carries the stream to the next byte.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tarvil::engine::codec {

struct StreamEnds {
  uint64_t last_block = 0;  // the bit where the final block's header begins
  uint64_t end = 0;         // the bit just after the final block's end-of-block code
};

// Walks the complete raw deflate stream in data[0, n). False unless it is well-formed and
// ends in its last byte.
bool FindStreamEnds(const unsigned char* data, size_t n, StreamEnds* ends);

// Opens the end of the complete raw deflate stream in data[0, n) in place; data must have
// room for n + 5 bytes. Returns the new length, or 0 when the stream is not well-formed (the
// bytes are then as they were).
size_t OpenStreamEnd(unsigned char* data, size_t n);

}  // namespace tarvil::engine::codec
