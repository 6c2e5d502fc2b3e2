// Reading the items of the URL opcodes in both syntaxes.
#include "w2d/URLItemsReader.h"

#include <new>

#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"
#include "w2d/URLList.h"

namespace {

enum Read_Stage : int32_t {
  // The older syntax.
  Older_Space = 0,        // white space before the address
  Older_Address = 1,      // the address
  Older_Close = 2,        // the rest up to the ')'
  Older_Selector = 3,     // a class part, or the address
  Older_Class = 14,       // "<": the class aimed at,
  Older_Class_Close = 15,  // and the '>'
  // The newer syntax.
  Space = 0,            // white space before the next part
  Selector = 4,         // the byte that tells what follows
  Definition_Index = 5,  // "(": the index,
  Definition_Address = 6,  // the address,
  Definition_Name = 7,     // the friendly name
  Definition_Close = 8,    // and the ')'
  Bare_Index = 9,          // an index defined before
  Quoted_Address = 10,     // a quoted string where an item should be
  Close = 11,              // the rest up to the ')'
  Class_Number = 12,       // "<": the class aimed at,
  Class_Close = 13,        // and the '>'
};

// Appends an item; a copy that cannot be had is not added, and reading goes on.
void append(WT_URL_List& list, int32_t index, const WT_Toolkit_String& address,
            const WT_Toolkit_String& friendly_name) {
  try {
    if (auto* item = new (std::nothrow) WT_URL_Item(index, address, friendly_name))
      list.add_tail(item);
  } catch (const WT_Result&) {
  }
}

const WT_URL_Item* find_index(const WT_URL_List& list, int32_t index) noexcept {
  for (const WT_Item* item = list.head(); item != nullptr; item = item->next()) {
    const auto* url = static_cast<const WT_URL_Item*>(item);
    if (url->index() == index) return url;
  }
  return nullptr;
}

}  // namespace

WT_Result::Enum WT_URL_Items_Reader::read(const WT_Opcode& opcode, WT_File& file,
                                          WT_URL_List& items, int32_t* target_class) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  if (file.current_rendition().drawing_info().drawing_version() < First_Indexed_Version)
    return read_older(opcode, file, items, target_class);
  return read_newer(opcode, file, items, target_class);
}

WT_Result::Enum WT_URL_Items_Reader::read_older(const WT_Opcode& opcode, WT_File& file,
                                                WT_URL_List& items, int32_t* target_class) {
  for (;;) {
    uint8_t byte = 0;
    switch (m_stage) {
      case Older_Space:
        if (WT_Result::Enum result = file.skip_white_space()) return result;
        m_stage = Older_Selector;
        break;
      case Older_Selector:
        // The writer of the older syntax puts the URL attribute's class part ahead of the
        // address, as in the newer one.
        if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
        if (byte == '<' && target_class != nullptr) {
          m_stage = Older_Class;
          break;
        }
        if (WT_Result::Enum result = file.push_back_bytes(byte)) return result;
        m_stage = Older_Address;
        break;
      case Older_Class:
        if (WT_Result::Enum result = file.read_decimal_int32(*target_class)) return result;
        m_stage = Older_Class_Close;
        break;
      case Older_Class_Close:
        if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
        m_stage = Older_Space;
        if (byte != '>') return WT_Result::Result_Bad_Stream_Data;
        break;
      case Older_Address:
        if (WT_Result::Enum result = m_address.read_from_file(file)) return result;
        m_stage = Older_Close;
        break;
      case Older_Close:
        if (WT_Result::Enum result = opcode.skip_operands(file)) return result;
        m_stage = Older_Space;
        items.delete_all_items();
        append(items, m_older_count++, m_address, m_friendly_name);
        return WT_Result::Result_Done;
      default:
        m_stage = Older_Space;
        return WT_Result::Result_Done;
    }
  }
}

WT_Result::Enum WT_URL_Items_Reader::read_newer(const WT_Opcode& opcode, WT_File& file,
                                                WT_URL_List& items, int32_t* target_class) {
  WT_URL_List& defined = file.current_rendition().url_list();
  for (;;) {
    uint8_t byte = 0;
    switch (m_stage) {
      case Space:
        if (WT_Result::Enum result = file.skip_white_space()) return result;
        m_stage = Selector;
        break;
      case Selector:
        if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
        if (byte == '(') {
          m_stage = Definition_Index;
          break;
        }
        if (byte == '<' && target_class != nullptr) {
          m_stage = Class_Number;
          break;
        }
        if (WT_Result::Enum result = file.push_back_bytes(byte)) return result;
        m_stage = byte == ')' ? Close : byte == '\'' ? Quoted_Address : Bare_Index;
        break;
      case Definition_Index:
        if (WT_Result::Enum result = file.read_decimal_int32(m_index)) return result;
        m_stage = Definition_Address;
        break;
      case Definition_Address:
        if (WT_Result::Enum result = m_address.read_from_file(file)) return result;
        m_stage = Definition_Name;
        break;
      case Definition_Name:
        if (WT_Result::Enum result = m_friendly_name.read_from_file(file)) return result;
        m_stage = Definition_Close;
        break;
      case Definition_Close:
        if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
        m_stage = Space;
        if (byte != ')') return WT_Result::Result_Bad_Stream_Data;
        // Every definition joins the stream's list, also one of an index defined before:
        // lookups find the first.
        append(items, m_index, m_address, m_friendly_name);
        append(defined, m_index, m_address, m_friendly_name);
        break;
      case Bare_Index: {
        int32_t index = 0;
        if (WT_Result::Enum result = file.read_decimal_int32(index)) return result;
        if (const WT_URL_Item* known = find_index(defined, index))
          append(items, WT_URL_Item::No_Index, known->address(), known->friendly_name());
        m_stage = Space;
        break;
      }
      case Quoted_Address:
        // A quoted string makes no item in this syntax; it and the rest are consumed.
        if (WT_Result::Enum result = m_address.read_from_file(file)) return result;
        m_stage = Close;
        break;
      case Close:
        if (WT_Result::Enum result = opcode.skip_operands(file)) return result;
        m_stage = Space;
        return WT_Result::Result_Done;
      case Class_Number:
        if (WT_Result::Enum result = file.read_decimal_int32(*target_class)) return result;
        m_stage = Class_Close;
        break;
      case Class_Close:
        if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
        m_stage = Space;
        if (byte != '>') return WT_Result::Result_Bad_Stream_Data;
        break;
      default:
        m_stage = Space;
        return WT_Result::Result_Done;
    }
  }
}
