// DWFOwner: the receiving side of the ownership protocol. An owner or observer of an ownable
// object is told when it loses the object and when an observed object is being deleted, so that
// it can drop its references in time.
#ifndef DWFCORE_OWNER_H
#define DWFCORE_OWNER_H

#include "dwfcore/Core.h"

namespace DWFCore {

class IDWFOwnable;

class DWFOwner : public virtual DWFCoreMemory {
 public:
  DWFOwner() noexcept = default;
  ~DWFOwner() override = default;

  // The ownable no longer belongs to this owner: another owner took it, or this owner released
  // it. The parameter is the interface, since some ownables implement the protocol themselves
  // instead of deriving from DWFOwnable.
  virtual void onOwnershipReleased(IDWFOwnable& ownable) { (void)ownable; }
  // An ownable that this object observes is being deleted.
  virtual void onOwnableDeleted(IDWFOwnable& ownable) { (void)ownable; }
};

}  // namespace DWFCore

#endif
