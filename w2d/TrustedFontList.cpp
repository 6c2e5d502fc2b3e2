// Building, copying, writing and reading trusted font lists.
#include "w2d/TrustedFontList.h"

#include <memory>
#include <new>

#include "w2d/stream/DefaultActions.h"
#include "w2d/stream/File.h"
#include "w2d/stream/Opcode.h"

// Keeps an ordered list of index and name items, writes it as one named opcode and reads it back,
// over several calls if need be. Assignment and reading both build items through add, which hands
// each one to the inherited list; the copy constructor goes through assignment. Items that are
// read get index 0, since the text carries names alone. The reader's place is kept in m_stage, so
// a read that stopped short must go on with the same object.
WT_Trusted_Font_List::WT_Trusted_Font_List(const WT_Trusted_Font_List& other)
    : WT_Object(other), WT_Item_List(), m_stage(0) {
  // The destructor does not run for a constructor that throws: free what was added.
  try {
    *this = other;
  } catch (...) {
    delete_all_items();
    throw;
  }
}

WT_Trusted_Font_List& WT_Trusted_Font_List::operator=(const WT_Trusted_Font_List& other) {
  // Without this test, self-assignment would delete the very items it is about to copy.
  if (this == &other) return *this;
  // The old items go first, so a throw from add leaves the list with the items copied up to then.
  delete_all_items();
  for (WT_Item* item = other.head(); item != nullptr; item = item->next()) {
    const auto* font = static_cast<const WT_Trusted_Font_Item*>(item);
    add(font->index(), font->name());
  }
  return *this;
}

WT_Trusted_Font_List::~WT_Trusted_Font_List() { delete_all_items(); }

void WT_Trusted_Font_List::add(int32_t index, const WT_Toolkit_String& name) {
  std::unique_ptr<WT_Trusted_Font_Item> item;
  try {
    item = std::make_unique<WT_Trusted_Font_Item>(index, name);
  } catch (const std::bad_alloc&) {
    throw WT_Result(WT_Result::Result_No_Memory);
  }
  // The list owns the item from here on; until then the smart pointer would free it.
  add_tail(item.release());
}

namespace {

// The longest name a reader takes.
constexpr int32_t Max_Name_Length = 65535;

// The values of m_stage, whose initial 0 is Read_Name.
enum Read_Stage : int32_t {
  Read_Name = 0,
  Read_Space_After_Name = 1,
  Read_End_Or_Next = 2,  // ')' ends the list, anything else begins the next name
};

}  // namespace

WT_Result::Enum WT_Trusted_Font_List::emit(WT_File& file) {
  // A wide name that is ASCII after all goes out narrow; any other would be lost.
  for (WT_Item* item = head(); item != nullptr; item = item->next()) {
    WT_Toolkit_String& name = static_cast<WT_Trusted_Font_Item*>(item)->name();
    if (name.form() == WT_Toolkit_String::Wide_Form)
      return WT_Result::Result_Not_For_Target_Version;
  }
  if (WT_Result::Enum result = file.prepare_to_emit()) return result;
  if (WT_Result::Enum result = file.write_line_break()) return result;
  if (WT_Result::Enum result = file.write_text("(TrustedFontList ")) return result;
  for (WT_Item* item = head(); item != nullptr; item = item->next()) {
    WT_Toolkit_String& name = static_cast<WT_Trusted_Font_Item*>(item)->name();
    const char* text = name.narrow_text();
    // A null text goes out as an empty token, so the item keeps its place in the list.
    if (WT_Result::Enum result = file.write_string_token(text != nullptr ? text : "", true))
      return result;
    if (WT_Result::Enum result = file.write_text(item->next() != nullptr ? "  " : " "))
      return result;
  }
  return file.write_byte(')');
}

WT_Result::Enum WT_Trusted_Font_List::read_operands(const WT_Opcode& opcode, WT_File& file) {
  if (opcode.form() != WT_Opcode::Named) return WT_Result::Result_Opcode_Form_Mismatch;
  // For "'A'  'B' )" the stages run 0, 1, 2 for A, go back to 0 at the quote that opens B, and run
  // 0, 1, 2 again until ')' ends the list.
  for (;;) {
    switch (m_stage) {
      case Read_Name: {
        char* token = nullptr;
        int32_t length = 0;
        if (WT_Result::Enum result = file.read_string_token(token, length, Max_Name_Length))
          return result;
        const std::unique_ptr<char[]> owned(token);
        WT_Toolkit_String name;
        if (WT_Result::Enum result = name.set_narrow(length, token)) return result;
        try {
          add(0, name);
        } catch (const WT_Result& failure) {
          // The stage is still Read_Name here, as the name has not joined the list.
          return failure.code();
        }
        // Set once the name is in the list, so that a call resuming at the blanks does not add it
        // twice.
        m_stage = Read_Space_After_Name;
        [[fallthrough]];
      }
      case Read_Space_After_Name:
        if (WT_Result::Enum result = file.skip_white_space()) return result;
        m_stage = Read_End_Or_Next;
        [[fallthrough]];
      case Read_End_Or_Next: {
        uint8_t byte = 0;
        if (WT_Result::Enum result = file.read_bytes(1, &byte)) return result;
        if (byte != ')') {
          // This byte is the first of the next name, and the token reader must see it.
          if (WT_Result::Enum result = file.push_back_bytes(byte)) return result;
          m_stage = Read_Name;
          break;
        }
        // The list's ')' closes its opcode.
        file.set_nesting_depth(opcode.opening_depth());
        m_stage = Read_Name;
        m_materialized = true;
        return WT_Result::Result_Done;
      }
      default:
        return WT_Result::Result_Not_Supported;
    }
  }
}

WT_Result::Enum WT_Trusted_Font_List::dispatch(WT_File& file) {
  return WT_Default_Actions::dispatch(*this, file, WT_Action_Slot::Trusted_Font_List_Action);
}
