// A reference to content embedded in or beside the drawing: its MIME type in three parts and
// three texts. The texts are stored only: nothing opens or fetches what they name. Its only form
// is the text "(Embed 'type/subtype;format' text1 text2 text3)", written into binary streams
// too: every text in single quotes with a backslash before each quote and backslash, or a wide
// string ('' for an empty text).
#ifndef W2D_EMBED_H
#define W2D_EMBED_H

#include <cstdint>

#include "w2d/Object.h"
#include "w2d/ToolkitString.h"

class WT_Embed : public WT_Object {
 public:
  // The serial of an embed whose MIME type no file has set.
  static constexpr int32_t No_Serial = -1;

  WT_Embed() noexcept = default;
  WT_Embed(const WT_Embed&) = default;
  WT_Embed& operator=(const WT_Embed&) = default;
  ~WT_Embed() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Definition; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Embed; }
  // Result_Not_For_Target_Version, with nothing written, for a MIME part of wide text: the
  // MIME type is one quoted token of bytes.
  WT_Result::Enum emit(WT_File& file) override;
  // The named form only (else Result_Opcode_Form_Mismatch); resumable. The MIME type read is
  // split with set_mime. Discarding reads the operands too, so that wide texts in binary
  // streams keep the reading in step.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;

  // Sets type, subtype and format from "type/subtype;format": the type is what precedes the
  // first '/' or ';', the subtype what follows the first '/' up to the next ';' or the end
  // (empty without '/'), the format what follows the first ';' (empty without one). Null
  // empties all three. Each of the three assignments takes the file's next object serial, so
  // the embed keeps the third. Result_No_Memory when a part cannot be stored.
  WT_Result::Enum set_mime(const char* text, WT_File& file);

  WT_Toolkit_String& mime_type() noexcept { return m_mime_type; }
  const WT_Toolkit_String& mime_type() const noexcept { return m_mime_type; }
  WT_Toolkit_String& mime_subtype() noexcept { return m_mime_subtype; }
  const WT_Toolkit_String& mime_subtype() const noexcept { return m_mime_subtype; }
  WT_Toolkit_String& mime_format() noexcept { return m_mime_format; }
  const WT_Toolkit_String& mime_format() const noexcept { return m_mime_format; }
  WT_Toolkit_String& embed_text_1() noexcept { return m_embed_text_1; }
  const WT_Toolkit_String& embed_text_1() const noexcept { return m_embed_text_1; }
  WT_Toolkit_String& embed_text_2() noexcept { return m_embed_text_2; }
  const WT_Toolkit_String& embed_text_2() const noexcept { return m_embed_text_2; }
  WT_Toolkit_String& embed_text_3() noexcept { return m_embed_text_3; }
  const WT_Toolkit_String& embed_text_3() const noexcept { return m_embed_text_3; }
  int32_t embed_serial() const noexcept { return m_embed_serial; }

 protected:
  WT_Toolkit_String m_mime_type;
  WT_Toolkit_String m_mime_subtype;
  WT_Toolkit_String m_mime_format;
  WT_Toolkit_String m_embed_text_1;
  WT_Toolkit_String m_embed_text_2;
  WT_Toolkit_String m_embed_text_3;
  int32_t m_stage = 0;
  int32_t m_embed_serial = No_Serial;
};

#endif
