// The reader shared by the URL and the URL attribute: the items of "(URL ...)" and
// "(AttributeURL ...)", in the newer syntax of drawing version 37 and above (definitions
// "(index address name)" and bare indices of items defined before) or in the older one (one
// address). It keeps its place between calls, so that an opcode may arrive a byte at a time.
#ifndef W2D_URLITEMSREADER_H
#define W2D_URLITEMSREADER_H

#include <cstdint>

#include "w2d/stream/Result.h"
#include "w2d/ToolkitString.h"

class WT_File;
class WT_Opcode;
class WT_URL_List;

class WT_URL_Items_Reader {
 public:
  // Streams of this drawing version and above carry the newer syntax.
  static constexpr int32_t First_Indexed_Version = 37;

  WT_URL_Items_Reader() noexcept = default;
  // A copy starts afresh: what a reader is in the middle of belongs to its own object.
  WT_URL_Items_Reader(const WT_URL_Items_Reader&) noexcept {}
  WT_URL_Items_Reader& operator=(const WT_URL_Items_Reader&) noexcept { return *this; }

  // Reads the operands up to the opcode's ')'. Definitions join `items` and, as copies, the
  // current rendition's URL list; a bare index takes the address and friendly name that list
  // holds for it first (an index it does not hold adds nothing). An older-syntax address
  // replaces the items by one, numbered by how many this reader has read. With target_class,
  // a "<n>" part gives the class the items are aimed at (in both syntaxes, as the writer puts
  // it in both). Result_Bad_Stream_Data for a
  // definition not closed by ')' or a class number not closed by '>'.
  WT_Result::Enum read(const WT_Opcode& opcode, WT_File& file, WT_URL_List& items,
                       int32_t* target_class);

  // The older-syntax numbering starts again from 0.
  void reset_older_count() noexcept { m_older_count = 0; }

 private:
  WT_Result::Enum read_older(const WT_Opcode& opcode, WT_File& file, WT_URL_List& items,
                             int32_t* target_class);
  WT_Result::Enum read_newer(const WT_Opcode& opcode, WT_File& file, WT_URL_List& items,
                             int32_t* target_class);

  int32_t m_stage = 0;
  // What has been taken of the item being read.
  int32_t m_index = 0;
  WT_Toolkit_String m_address;
  WT_Toolkit_String m_friendly_name;
  // How many older-syntax addresses this reader has read; it gives their items' indices.
  int32_t m_older_count = 0;
};

#endif
