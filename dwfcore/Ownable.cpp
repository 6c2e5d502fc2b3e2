// DWFOwnable: the owner and observer bookkeeping of the ownership protocol.
#include "dwfcore/Ownable.h"

namespace DWFCore {

void DWFOwnable::setOwner(DWFOwner* owner) {
  if (owner == _owner) return;
  // The new owner joins the observers first, so that a failed allocation changes nothing. The
  // former owner hears of the loss while it is still the current owner, and it stays an
  // observer, so it still hears of the deletion later.
  if (owner != nullptr) _observers.insert(owner);
  if (_owner != nullptr) _owner->onOwnershipReleased(*this);
  _owner = owner;
}

bool DWFOwnable::releaseOwner(DWFOwner* owner, bool removeFromObservers) {
  if (owner == nullptr || owner != _owner) return false;
  if (removeFromObservers) _observers.erase(owner);
  // As with setOwner, the owner is told while it is still the current owner.
  owner->onOwnershipReleased(*this);
  _owner = nullptr;
  return true;
}

void DWFOwnable::addObserver(DWFOwner* observer) {
  if (observer == nullptr || observer == _owner) return;
  _observers.insert(observer);
}

bool DWFOwnable::removeObserver(DWFOwner* observer) {
  if (observer == _owner) return false;
  _observers.erase(observer);
  return true;
}

void DWFOwnable::announceDeletion() {
  // The next observer is looked up anew by address after each notification, so no iterator is
  // held across a call that may change the set: an observer that removes itself or another one,
  // or deletes itself, leaves nothing dangling here.
  auto next = _observers.begin();
  while (next != _observers.end()) {
    DWFOwner* observer = *next;
    if (observer != _owner) observer->onOwnableDeleted(*this);
    next = _observers.upper_bound(observer);
  }
}

}  // namespace DWFCore
