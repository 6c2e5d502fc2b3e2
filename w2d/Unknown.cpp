// Keeping and writing back the raw bytes of unknown objects.
#include "w2d/Unknown.h"

#include <new>

#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"
#include "w2d/stream/StreamFormat.h"

namespace {

// Operand bytes are read, and moved from the capture, in pieces of this size.
constexpr int32_t Piece = 4096;

// A sized block's size counts its uint16 code and its closing '}' at least.
constexpr int32_t Smallest_Block_Size = 3;

}  // namespace

WT_Unknown::WT_Unknown(const WT_Unknown& other) : WT_Object(other) {
  try {
    m_kept_bytes = other.m_kept_bytes;
  } catch (const std::bad_alloc&) {
    throw WT_Result::Result_No_Memory;
  }
  if (other.m_stage == Stage_Complete) m_stage = Stage_Complete;
}

WT_Unknown& WT_Unknown::operator=(const WT_Unknown& other) {
  if (this == &other) return *this;
  try {
    m_kept_bytes = other.m_kept_bytes;
  } catch (const std::bad_alloc&) {
    throw WT_Result::Result_No_Memory;
  }
  WT_Object::operator=(other);
  m_stage = other.m_stage == Stage_Complete ? Stage_Complete : Stage_Start;
  m_failure = WT_Result::Result_Done;
  m_block_remaining = 0;
  m_capture.clear();
  return *this;
}

WT_Unknown::~WT_Unknown() = default;

WT_Result::Enum WT_Unknown::fail(WT_Result::Enum code) noexcept {
  m_stage = Stage_Failed;
  m_failure = code;
  m_capture.clear();
  return code;
}

WT_Result::Enum WT_Unknown::keep(int32_t count, const uint8_t* bytes) noexcept {
  try {
    m_kept_bytes.insert(m_kept_bytes.end(), bytes, bytes + count);
  } catch (const std::bad_alloc&) {
    return WT_Result::Result_No_Memory;
  }
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Unknown::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (WT_Result::Enum result = discard_operands(opcode, file)) return result;
  m_materialized = true;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Unknown::discard_operands(const WT_Opcode& opcode, WT_File& file) {
  switch (m_stage) {
    case Stage_Start: {
      m_kept_bytes.clear();
      m_capture.clear();
      const auto* text = reinterpret_cast<const uint8_t*>(opcode.text());
      if (opcode.form() == WT_Opcode::Named) {
        if (WT_Result::Enum result = keep(opcode.text_length(), text)) return fail(result);
        m_stage = Stage_Named_Operands;
        break;
      }
      if (opcode.form() != WT_Opcode::Sized_Binary) return fail(WT_Result::Result_Opcode_Form_Mismatch);
      const int32_t size = opcode.binary_size();
      if (size == 0) return fail(WT_Result::Result_Empty_Binary_Block);
      // Kept are the 7 header bytes and size - 2 more; all of it must fit an int32 count.
      if (size < Smallest_Block_Size || size > INT32_MAX - WT_Stream_Format::Sized_Block_Header_Length)
        return fail(WT_Result::Result_Bad_Stream_Data);
      if (WT_Result::Enum result = keep(WT_Stream_Format::Sized_Block_Header_Length, text))
        return fail(result);
      m_block_remaining = size - 2;
      m_stage = Stage_Block_Bytes;
      break;
    }
    case Stage_Complete:
      return WT_Result::Result_Done;
    case Stage_Failed:
      return m_failure;
    default:
      break;
  }
  if (m_stage == Stage_Named_Operands) {
    // The skip hands every byte it consumes to the capture, '{' blocks included, so the copy
    // needs no second pass over the stream (which could not seek back inside a compressed run).
    const WT_Result::Enum result = file.skip_to_matching_close(opcode.opening_depth(), &m_capture);
    if (result == WT_Result::Result_Bad_Stream_Data || result == WT_Result::Result_No_Memory)
      return fail(result);
    if (result != WT_Result::Result_Done) return result;
    try {
      m_kept_bytes.reserve(m_kept_bytes.size() + static_cast<size_t>(m_capture.count()));
    } catch (const std::bad_alloc&) {
      return fail(WT_Result::Result_No_Memory);
    }
    uint8_t piece[Piece];
    while (!m_capture.is_empty()) {
      const int32_t now = m_capture.count() < Piece ? m_capture.count() : Piece;
      m_capture.pop(now, piece);
      m_kept_bytes.insert(m_kept_bytes.end(), piece, piece + now);  // room reserved above
    }
    m_stage = Stage_Complete;
    return WT_Result::Result_Done;
  }
  uint8_t piece[Piece];
  while (m_block_remaining > 0) {
    const int32_t now = m_block_remaining < Piece ? m_block_remaining : Piece;
    if (WT_Result::Enum result = file.read_bytes(now, piece)) {
      if (result == WT_Result::Result_Bad_Stream_Data) return fail(result);
      return result;
    }
    if (WT_Result::Enum result = keep(now, piece)) return fail(result);
    m_block_remaining -= now;
  }
  m_stage = Stage_Complete;
  return WT_Result::Result_Done;
}

WT_Result::Enum WT_Unknown::dispatch(WT_File& file) {
  WT_Object_Handler handler = file.action(WT_Action_Slot::Unknown_Action);
  return handler == nullptr ? WT_Result::Result_Not_Supported : handler(*this, file);
}

WT_Result::Enum WT_Unknown::emit(WT_File& file) {
  if (WT_Result::Enum result = file.flush_held_drawable()) return result;
  if (m_kept_bytes.empty()) return WT_Result::Result_Done;
  WT_File_Heuristics& heuristics = file.heuristics();
  const bool compression = heuristics.allow_compression();
  // Cleared while the bytes go out, so that an open compressed run is ended before them.
  heuristics.set_allow_compression(false);
  const WT_Result::Enum result = file.write_bytes(kept_length(), m_kept_bytes.data());
  heuristics.set_allow_compression(compression);
  return result;
}
