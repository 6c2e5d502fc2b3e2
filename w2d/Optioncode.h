// The opcode into which an owner reads the names of the options nested in its own opcode (font,
// line style, fill patterns, viewport, text). It remembers which option the name stands for, so
// that a read resumed inside an option does not look the name up again.
#ifndef W2D_OPTIONCODE_H
#define W2D_OPTIONCODE_H

#include <cstdint>

#include "w2d/stream/Opcode.h"

class WT_Optioncode : public WT_Opcode {
 public:
  // The number of no option yet looked up.
  static constexpr int32_t Not_Looked_Up = -1;

  WT_Optioncode() noexcept = default;
  ~WT_Optioncode() override;

  // The owner's number for the option whose name the opcode holds (0 for a name the owner does
  // not know). Looked up once per opcode read and kept until reset_option_number.
  int32_t option_number();
  // Called before the next option opcode is read into this one.
  void reset_option_number() noexcept { m_option_number = Not_Looked_Up; }
  // Reads the next entry of an owner's option list, resumably: a parenthesised option (form
  // Named) or the lone ')' that ends the list (form Close; the ')' stays in the stream). A bare
  // word or a block is malformed there: skipping it as an option, from its own depth, would take
  // the owner's ')' as well.
  WT_Result::Enum read_next_option(WT_File& file);
  int32_t cached_option_number() const noexcept { return m_option_number; }

 protected:
  // The owner's table: the whole token, compared exactly (case matters).
  virtual int32_t look_up_option_number() const = 0;
  // The position + 1 of the first of count names that equals the opcode's text, or 0.
  int32_t position_in(const char* const* names, int32_t count) const noexcept;

 private:
  int32_t m_option_number = Not_Looked_Up;
};

#endif
