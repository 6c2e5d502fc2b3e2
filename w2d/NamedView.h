// A named rectangle of the drawing that a viewer can offer to jump to. It remembers whether it
// has been written, so that it is written once until its box or name change.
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
