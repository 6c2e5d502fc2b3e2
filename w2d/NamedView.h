// A named rectangle of the drawing that a viewer can offer to jump to. It remembers whether it
// has been written, so that it is written once until its box or name change. Its only form is
// the text "(NamedView x,y x,y name)", the corners normalised (minimum first) and the name
// quoted only when it needs quotes, written into binary streams too.
#ifndef W2D_NAMEDVIEW_H
#define W2D_NAMEDVIEW_H

#include <cstdint>
#include <memory>
#include <optional>

#include "w2d/Item.h"
#include "w2d/LogicalBox.h"
#include "w2d/Object.h"
#include "w2d/ToolkitString.h"

class WT_Named_View : public WT_Item, public WT_Object {
 public:
  WT_Named_View() noexcept = default;
  // Throws a WT_Result when the name cannot be copied.
  WT_Named_View(const WT_Logical_Box& box, const WT_Toolkit_String& name);
  // A copy is set from the original (see set): not yet written, and in no list.
  WT_Named_View(const WT_Named_View& other);
  WT_Named_View& operator=(const WT_Named_View& other);
  ~WT_Named_View() override;

  // A list owns its views.
  void free_item() override;

  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Definition; }
  WT_Class_Code::Enum class_code() const override { return WT_Class_Code::Named_View; }
  // Nothing when written already. The corners go through the output transform, then are
  // normalised. A view without a box has nothing a reader could take back: it is refused with
  // Result_Not_Supported and nothing is written.
  WT_Result::Enum emit(WT_File& file) override;
  // The named form only (else Result_Opcode_Form_Mismatch); resumable. Under the output
  // transform each coordinate read becomes (coordinate + offset) * scale, unrotated; the box is
  // kept as read, not normalised. Discarding reads the operands too, so that a wide name in a
  // binary stream keeps the reading in step.
  WT_Result::Enum read_operands(const WT_Opcode& opcode, WT_File& file) override;
  WT_Result::Enum dispatch(WT_File& file) override;
  // The default action: the current rendition's drawing info lists a copy of the view at its
  // tail (nothing when the copy cannot be made), and its named-view bit is set.
  static WT_Result::Enum default_action(WT_Object& object, WT_File& file);

  // Takes the other's box and name unless both views have equal boxes and exactly equal names
  // already; the view then counts as not written. The list links are left alone. Throws a
  // WT_Result when the name cannot be copied.
  void set(const WT_Named_View& other);
  // Replaces the box; the view counts as not written.
  void set_box(const WT_Logical_Box& box) noexcept;
  // A new view set from this one; null when it cannot be made.
  virtual std::unique_ptr<WT_Named_View> copy() const;

  // Null until a box is set.
  const WT_Logical_Box* box() const noexcept { return m_box ? &*m_box : nullptr; }
  const WT_Toolkit_String& name() const noexcept { return m_name; }
  // Throws a WT_Result when the name cannot be copied; the view counts as not written.
  void set_name(const WT_Toolkit_String& name);
  bool written() const noexcept { return m_written; }
  void set_written(bool written) noexcept { m_written = written; }

 protected:
  std::optional<WT_Logical_Box> m_box;
  WT_Toolkit_String m_name;
  bool m_written = false;
  int32_t m_stage = 0;
};

#endif
