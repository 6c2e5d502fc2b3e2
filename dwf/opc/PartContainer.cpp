// The part list of a package.
#include "dwf/opc/PartContainer.h"

#include <algorithm>
#include <vector>

#include "dwfcore/Exception.h"

namespace DWFToolkit {

OPCPartContainer::OPCPartContainer() noexcept = default;

OPCPartContainer::~OPCPartContainer() {
  std::vector<OPCPart*> owned;
  for (std::size_t i = 0; i < _parts.size(); ++i) {
    OPCPart* part = _parts[i];
    if (part->currentOwner() == this) {
      // A part added twice is deleted once.
      if (std::find(owned.begin(), owned.end(), part) == owned.end()) owned.push_back(part);
    } else {
      part->removeObserver(this);
    }
  }
  // Our own parts announce their deletion to us too (we observe them); the list must no longer
  // hold them by then, or onOwnableDeleted would run on a container half destroyed.
  _parts.clear();
  for (OPCPart* part : owned) delete part;
}

void OPCPartContainer::onOwnableDeleted(DWFCore::IDWFOwnable& ownable) {
  for (std::size_t i = 0; i < _parts.size(); ++i) {
    if (static_cast<DWFCore::IDWFOwnable*>(_parts[i]) == &ownable) {
      _parts.eraseAt(i);
      return;
    }
  }
}

void OPCPartContainer::addPart(OPCPart* part, bool own) {
  if (part == nullptr) _DWFCORE_THROW(DWFCore::DWFNullPointerException, u"A valid part must be provided");
  _parts.push_back(part);
  if (own) {
    part->setOwner(this);
  } else {
    part->addObserver(this);
  }
}

OPCPartContainer::tPartIterator* OPCPartContainer::parts() { return _parts.iterateAll(); }

}  // namespace DWFToolkit
