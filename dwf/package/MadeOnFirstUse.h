// Parts of package objects that most objects never use, held behind a pointer and made on first
// use (private): a document can hold hundreds of thousands of such objects, and an empty part
// then costs a null pointer instead of its lists.
#ifndef DWF_PACKAGE_MADEONFIRSTUSE_H
#define DWF_PACKAGE_MADEONFIRSTUSE_H

#include <memory>

namespace DWFToolkit::detail {

// The part, made now when it is missing.
template <class Part>
Part& madeOnFirstUse(std::unique_ptr<Part>& part) {
  if (!part) part = std::make_unique<Part>();
  return *part;
}

// A member of the part, or an empty one while the part is missing.
template <class Part, class Member>
const Member& memberOrNone(const std::unique_ptr<Part>& part, Member Part::*member) noexcept {
  static const Member kNone;
  return part ? (*part).*member : kNone;
}

}  // namespace DWFToolkit::detail

#endif
