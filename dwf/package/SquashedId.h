// A generated squashed id kept as its 22 ASCII characters inside the element that carries it
// (private to the package classes). A sheet's document gives every instance and every object's
// property container an id of its own; held as a DWFString each would be 22 units on the heap,
// allocated when first written and freed with the element. Held here it costs no allocation,
// and it is written by copying its bytes; it becomes a string only when someone asks for it.
#ifndef DWF_PACKAGE_SQUASHEDID_H
#define DWF_PACKAGE_SQUASHEDID_H

#include <cstddef>

#include "dwfcore/String.h"
#include "dwfcore/UUID.h"
#include "dwfcore/XMLSerializer.h"

namespace DWFToolkit::detail {

class tSquashedId {
 public:
  static constexpr std::size_t kChars = DWFCore::DWFUUIDImpl::kSquashedChars;

  bool held() const noexcept { return _text[0] != 0; }
  void clear() noexcept { _text[0] = 0; }

  // The id an element carries in id (the text it was given, empty when none) and in this place:
  // id itself when this holds none, else the held id, moved into id first. For a request for
  // the id as a string.
  const DWFCore::DWFString& settle(DWFCore::DWFString& id) const {
    if (held()) {
      id = DWFCore::DWFString(_text, kChars);
      _text[0] = 0;
    }
    return id;
  }

  // Writes the attribute name with the element's id (see settle). An element without one gets
  // a new squashed id from the serializer and keeps it here, so that its later writes repeat it.
  void write(DWFCore::DWFString& id, DWFCore::DWFXMLSerializer& serializer,
             const DWFCore::DWFXMLSerializer::AttributeName& name) {
    if (id.empty() && !held()) serializer.nextSquashedUUID(_text);
    if (held()) {
      serializer.addASCIIAttribute(name, _text, kChars);
    } else {
      serializer.addAttribute(name, id);
    }
  }

 private:
  // No id while the first character is zero (an id never holds one).
  mutable char _text[kChars] = {};
};

}  // namespace DWFToolkit::detail

#endif
