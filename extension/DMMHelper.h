// The DMM helper object: lets another module set the node that marks the graphics that follow,
// directly, while a DMM notification is being handled. It is a constant object of the module
// with no data; the export GetDMMHelperObj gives its address.
#ifndef EXTENSION_DMMHELPER_H
#define EXTENSION_DMMHELPER_H

#include <cstdint>

#include "extension/DMMEntityReactorInfo.h"
#include "extension/ModuleExport.h"

// Its type information is exported (the class is marked for it; the linker script exports
// nothing else of it), so that a client whose calls check the dynamic type links.
class EPLOTEXT_API DMMHelper {
 public:
  constexpr DMMHelper() noexcept = default;
  DMMHelper(const DMMHelper&) = delete;
  DMMHelper& operator=(const DMMHelper&) = delete;
  virtual ~DMMHelper() = default;

  // Puts the node of the number into the W2D stream's pending rendition (-1: the node that was
  // in force when the sheet's stream was found), as the entity reactor does for an entity.
  // Nothing without a stream, for the number already in effect, or for a number without a
  // node record; a failure is not passed on.
  virtual void setCurrentObjectNode(int32_t number) const;
  // The DMM manager's entity information.
  virtual QxDMMEntityReactorInfo* entityReactorInfo() const;
};

EPLOTEXT_API const DMMHelper* GetDMMHelperObj();

#endif
