// OPCPartContainer: the parts of a package in insertion order, each owned or only observed.
// A part deleted elsewhere leaves the list when it announces its deletion.
#ifndef DWF_OPC_PARTCONTAINER_H
#define DWF_OPC_PARTCONTAINER_H

#include "dwf/opc/Part.h"
#include "dwfcore/Iterator.h"
#include "dwfcore/Owner.h"
#include "dwfcore/Vector.h"

namespace DWFToolkit {

class OPCPartContainer : public DWFCore::DWFOwner {
 public:
  typedef DWFCore::DWFIterator<OPCPart*> tPartIterator;

  OPCPartContainer() noexcept;
  // Deletes the parts it owns at that moment and stops observing the others, which live on.
  ~OPCPartContainer() override;

  OPCPartContainer(const OPCPartContainer&) = delete;
  OPCPartContainer& operator=(const OPCPartContainer&) = delete;

  // Removes the first list entry that is this part.
  void onOwnableDeleted(DWFCore::IDWFOwnable& ownable) override;

  // Appends the part (duplicates are not looked for) and becomes its owner (own) or an observer.
  // A null part throws DWFNullPointerException.
  void addPart(OPCPart* part, bool own);
  // A new iterator over a copy of the list, owned by the caller; never null.
  tPartIterator* parts();

 private:
  DWFCore::DWFOrderedVector<OPCPart*> _parts;
};

}  // namespace DWFToolkit

#endif
