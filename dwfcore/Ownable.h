// IDWFOwnable and DWFOwnable: the owned side of the ownership protocol. An ownable has at most
// one owner and any number of observers; the owner hears when another owner takes the object
// over or releases it, and the observers hear when the object is being deleted.
#ifndef DWFCORE_OWNABLE_H
#define DWFCORE_OWNABLE_H

#include <functional>
#include <set>

#include "dwfcore/Core.h"
#include "dwfcore/Owner.h"

namespace DWFCore {

class IDWFOwnable {
 public:
  // Makes owner the current owner; the previous owner, if any, is told that it lost the object.
  virtual void setOwner(DWFOwner* owner) = 0;
  // Releases the object when owner is its current owner; returns whether it did.
  virtual bool releaseOwner(DWFOwner* owner, bool removeFromObservers) = 0;
  virtual DWFOwner* currentOwner() const = 0;
  virtual void addObserver(DWFOwner* observer) = 0;
  // Returns false, and keeps it, when observer is the current owner.
  virtual bool removeObserver(DWFOwner* observer) = 0;
  virtual ~IDWFOwnable() = default;
};

class DWFOwnable : public IDWFOwnable, public virtual DWFCoreMemory {
 public:
  DWFOwnable() noexcept = default;
  // The owner and observers belong to one object's identity: a copy starts unowned and
  // unobserved, and assignment keeps the target's own.
  DWFOwnable(const DWFOwnable&) noexcept : DWFOwnable() {}
  DWFOwnable& operator=(const DWFOwnable&) noexcept { return *this; }
  // Notifies nobody: derived destructors call announceDeletion first, while they are whole.
  ~DWFOwnable() override = default;

  void setOwner(DWFOwner* owner) override;
  bool releaseOwner(DWFOwner* owner, bool removeFromObservers) override;
  DWFOwner* currentOwner() const override { return _owner; }
  void addObserver(DWFOwner* observer) override;
  bool removeObserver(DWFOwner* observer) override;

  // Tells every observer except the current owner, in ascending address order, that this object
  // is being deleted. An observer may add or remove observers (itself included) from its
  // notification.
  void announceDeletion();

 private:
  DWFOwner* _owner = nullptr;
  // std::less gives a total order on pointers, unlike the built-in < on unrelated objects.
  std::set<DWFOwner*, std::less<DWFOwner*>> _observers;
};

}  // namespace DWFCore

#endif
