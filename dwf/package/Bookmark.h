// DWFBookmark: a node of a package's bookmark tree, a named link (name and href) with child
// bookmarks in order. The root of the tree carries no name or href of its own and holds the
// top-level bookmarks.
//
//   <P:Bookmark>                                   the root, no attributes (nothing at all
//     <P:Bookmark name=".." href="..">             when it has no children)
//       <P:Bookmark name=".." href=".."/> ...      nested to any depth
//
// A bookmark tree is as deep as the document that described it, so it is written and destroyed
// without recursion.
#ifndef DWF_PACKAGE_BOOKMARK_H
#define DWF_PACKAGE_BOOKMARK_H

#include <vector>

#include "dwf/package/XMLBuildable.h"
#include "dwf/package/XMLSerializable.h"
#include "dwfcore/String.h"

namespace DWFToolkit {

class DWFBookmark : public DWFCore::DWFXMLBuildable, public DWFXMLSerializable {
 public:
  typedef std::vector<DWFBookmark*> tList;

  DWFBookmark();
  // Deletes the whole subtree.
  ~DWFBookmark() override;
  DWFBookmark(const DWFBookmark&) = delete;
  DWFBookmark& operator=(const DWFBookmark&) = delete;

  const DWFCore::DWFString& name() const noexcept { return _name; }
  void setName(const DWFCore::DWFString& name) { _name = name; }
  const DWFCore::DWFString& href() const noexcept { return _href; }
  void setHref(const DWFCore::DWFString& href) { _href = href; }
  const tList& getChildBookmarks() const noexcept { return _children; }

  // Appends child, which the bookmark owns from then on; null changes nothing.
  void addChildBookmark(DWFBookmark* child);

  // "name" and "href", one package prefix stripped, first occurrence wins. A null list throws
  // DWFInvalidArgumentException.
  using DWFCore::DWFXMLBuildable::parseAttributeList;
  void parseAttributeList(const char** attributes) override;

  // Called on the root: see the layout above. Name and href are written also when empty.
  void serializeXML(DWFCore::DWFXMLSerializer& serializer, uint32_t flags) override;

 private:
  DWFCore::DWFString _name;
  DWFCore::DWFString _href;
  tList _children;
};

}  // namespace DWFToolkit

#endif
