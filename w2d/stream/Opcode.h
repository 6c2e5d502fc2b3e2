// The token that introduces every W2D object: a single byte, a parenthesised name, a sized
// binary block header, a bare word or a lone ')'. The reading loop reads one into the file's
// opcode; objects that hold nested objects or options read theirs into opcodes of their own.
//
// The token's bytes, as the reader keeps them (zero-terminated in every form):
//
//   form          text                                        text_length
//   Single_Byte   the byte                                    1
//   Named         "(" and the name, at most 40 bytes in all   its length
//   Sized_Binary  "{", int32 size, uint16 code (little-endian) 1 (the '{')
//   Bare_Word     the word, at most 40 bytes                  its length
//   Close         empty (the ')' is left in the stream)       0
//   header        "(W2D V" or "(DWF V", form Named             6
#ifndef W2D_OPCODE_H
#define W2D_OPCODE_H

#include <cstdint>

#include "w2d/stream/Result.h"

class WT_File;

class WT_Opcode {
 public:
  enum Form : int32_t {
    Single_Byte = 0,  // one byte; binary operands follow at once
    Named = 1,        // '(' and a name; ASCII operands up to the matching ')'
    Sized_Binary = 2, // '{', int32 size, uint16 code
    Bare_Word = 3,    // only inside objects that read nested opcodes
    Close = 4,        // a lone ')', likewise
  };

  // Room for the 40 bytes of the longest name (its '(' included), the 7 bytes of a sized block's
  // header and the terminating 0.
  static constexpr int32_t Text_Capacity = 44;

  WT_Opcode() noexcept = default;
  virtual ~WT_Opcode();

  // The file's nesting depth when the opcode began, before its own '(' was counted.
  int32_t opening_depth() const noexcept { return m_opening_depth; }
  int32_t text_length() const noexcept { return m_text_length; }
  // The opcode's bytes, zero-terminated; a named opcode keeps its leading '('.
  const char* text() const noexcept { return m_text; }
  Form form() const noexcept { return m_form; }
  // The size and the code of a sized binary block (0 for the other forms). The size counts the
  // bytes after the size field: the code, the operands and the closing '}'.
  int32_t binary_size() const noexcept;
  uint16_t binary_code() const noexcept;

  // Reads the next opcode, resumably: Result_Need_More_Input keeps the bytes gathered so far and
  // the next call goes on with the same token. The first call on a file whose header has not
  // been read takes the six header bytes instead. allow_close_and_words lets a lone ')' and a
  // bare word through (option lists); elsewhere a ')' is malformed and any other byte is a
  // single-byte opcode. A malformed token (Result_Bad_Stream_Data) or header
  // (Result_Not_W2D_Stream) fails the opcode: it repeats that code until reset. Failures of the
  // file's input keep the opcode's place.
  WT_Result::Enum read_next(WT_File& file, bool allow_close_and_words);
  // Consumes the operands up to and including the ')' that closes the opcode.
  WT_Result::Enum skip_operands(WT_File& file) const;
  // The discard of a class with a named form and a sized binary form: the named opcode skips
  // to its ')'; the block of that code skips, lazily, what follows its code (its operands and
  // the '}'), a size too small to hold the code being malformed. Any other opcode is
  // Result_Opcode_Form_Mismatch.
  WT_Result::Enum skip_operands_of(WT_File& file, const char* name, uint16_t block_code) const;
  // The named form with exactly this name ("(Color", ...).
  bool is_named(const char* name) const noexcept;
  // Back to a fresh opcode, ready for a new stream.
  void reset() noexcept;
  // Between two tokens and not failed: the next read_next begins a new token.
  bool between_tokens() const noexcept {
    return m_failure == WT_Result::Result_Done &&
           (m_stage == Stage_Ready || m_stage == Stage_Ready_Again);
  }
  // What read_next leaves once it has read the single-byte opcode `byte` with no white space
  // before it, the file's nesting depth being depth: for the reading loop, which takes the byte
  // from the read-ahead itself. Only between tokens, for a byte that is no '(', '{' or ')'.
  void take_single_byte(uint8_t byte, int32_t depth) noexcept {
    m_opening_depth = depth;
    m_text[0] = static_cast<char>(byte);
    m_text[1] = 0;
    m_text_length = 1;
    m_form = Single_Byte;
    m_stage = Stage_Ready_Again;
  }

 protected:
  int32_t m_text_length = 0;
  char m_text[Text_Capacity] = {};
  Form m_form = Single_Byte;
  int32_t m_stage = 0;
  int32_t m_opening_depth = 0;
  WT_Result::Enum m_failure = WT_Result::Result_Done;

 private:
  // Stages of the token reader. Every finished token leaves Stage_Ready_Again, so that the next
  // call starts a new one.
  enum Stage : int32_t {
    Stage_Ready = 0,
    Stage_Ready_Again = 1,
    Stage_White_Space = 2,  // white space before the token
    Stage_First_Byte = 3,   // the byte that decides the form
    Stage_Rest = 4,         // the name or word bytes, or a sized block's six header bytes
  };

  WT_Result::Enum read_header(WT_File& file);
  // The token's first byte, which decides its form, then the rest of the token.
  WT_Result::Enum read_first_byte(WT_File& file, uint8_t byte, bool allow_close_and_words);
  WT_Result::Enum read_rest(WT_File& file);
  WT_Result::Enum fail(WT_Result::Enum code) noexcept;
};

#endif
