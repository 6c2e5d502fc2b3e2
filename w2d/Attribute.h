// The base of the rendition attributes: objects whose value stays in force until changed, and
// which are written only where they change.
#ifndef W2D_ATTRIBUTE_H
#define W2D_ATTRIBUTE_H

#include <type_traits>

#include "w2d/Object.h"

class WT_Attribute : public WT_Object {
 public:
  WT_Object_Kind::Enum object_kind() const override { return WT_Object_Kind::Attribute; }

  // Writes the attribute only when it differs from the same attribute of the file's current
  // rendition, and copies it there (marking its change bit) when it does.
  virtual WT_Result::Enum emit_if_changed(WT_File& file) = 0;
  // True only for an attribute of the same class that is equal in every value the class defines.
  virtual bool operator==(const WT_Attribute& other) const = 0;
  bool operator!=(const WT_Attribute& other) const { return !(*this == other); }

  // Two attributes of one class compare through the virtual comparison above. Without this,
  // comparing two objects of a derived class matches the member both ways round (each way
  // converts the other side to the base), and C++20 settles the tie only by preferring the
  // unreversed form; an exact match for the class itself leaves no tie to settle.
  template <class Attribute_Class>
    requires std::is_base_of_v<WT_Attribute, Attribute_Class>
  friend bool operator==(const Attribute_Class& one, const Attribute_Class& other) {
    const WT_Attribute& base = one;
    return base.operator==(other);
  }

 protected:
  // The body every attribute's emit_if_changed shares; `current` is the attribute's member in
  // the current rendition, already taken through the rendition's modify accessor.
  template <class Attribute_Class>
  static WT_Result::Enum emit_when_different(Attribute_Class& self, Attribute_Class& current,
                                             WT_File& file) {
    // Called as the base's virtual operator, whatever the class adds.
    if (static_cast<const WT_Attribute&>(self).operator==(current)) return WT_Result::Result_Done;
    current = self;
    return self.emit(file);
  }
};

#endif
