// Our own inflater, for Deflate64 (method 9), which no library of the platform decodes.
//
// Deflate64 is deflate with a 64 KiB window, length code 285 carrying 16 extra bits (lengths
// 3 to 65538) and distance codes 30 and 31 (up to 65536 back). The same code decodes plain
// deflate when asked, so that it can be checked against zlib byte for byte.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/codec/Decoder.h"

namespace tarvil::engine::codec {

class Inflater : public Decoder {
 public:
  Inflater(ByteSource& in, bool deflate64);
  ~Inflater() override;
  Status Read(unsigned char* out, size_t n, size_t* got) override;

  struct Huffman;

 private:
  enum class Stage { kHeader, kStored, kCodes, kDone };

  Status Decode();  // fills the window until it is full or the stream ends
  bool BlockHeader();
  bool ReadDynamicTables();
  bool DecodeCodes();
  bool DecodeFast();
  void Refill();
  int FastSymbol(const Huffman& h);
  bool CopyStored();
  bool Fill(unsigned bits);  // false when the input ends first
  int DecodeSymbol(const Huffman& h);
  bool Damaged();
  bool Truncated();

  ByteSource& in_;
  const bool deflate64_;
  std::vector<unsigned char> input_;
  size_t in_pos_ = 0, in_len_ = 0;
  bool in_end_ = false;
  uint64_t bits_ = 0;
  unsigned bit_count_ = 0;

  // The window: the last 64 KiB produced before window_[out_start], then the new bytes.
  std::vector<unsigned char> window_;
  size_t pos_ = 0;        // where the next byte goes
  size_t delivered_ = 0;  // bytes before it already handed out
  uint64_t total_ = 0;    // bytes produced so far, for the distances that reach back

  Stage stage_ = Stage::kHeader;
  bool last_block_ = false;
  uint32_t stored_left_ = 0;
  uint32_t match_left_ = 0, match_distance_ = 0;
  std::unique_ptr<Huffman> lit_, dist_;
};

}  // namespace tarvil::engine::codec
