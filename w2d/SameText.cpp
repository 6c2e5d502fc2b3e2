// Comparing read-only toolkit strings through copies.
#include "w2d/SameText.h"

bool same_text(const WT_Toolkit_String& first, const WT_Toolkit_String& second,
               bool case_sensitive) {
  // Unequal lengths answer before any copy is made; same_as then works on the copies, never on the
  // arguments.
  if (first.length() != second.length()) return false;
  WT_Toolkit_String first_copy(first);
  WT_Toolkit_String second_copy(second);
  return first_copy.same_as(second_copy, case_sensitive);
}
