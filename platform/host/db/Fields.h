// Fields (with their hyperlinks and child fields) and the two hyperlink protocol extensions of
// the host: the hyperlink collection of an entity and the hyperlinks of sub-entities.
#ifndef PLATFORM_HOST_DB_FIELDS_H
#define PLATFORM_HOST_DB_FIELDS_H

#include <cstddef>
#include <string>
#include <vector>

#include "platform/host/db/Entities.h"

// A field of an object's text. Its hyperlink texts come back through out-parameters, to be freed
// with qxutDelBuffer.
class QX_EXPORT QxDbField : public QxDbObject {
  QX_RX_DECLARE_MEMBERS(QxDbField);

 public:
  bool hasHyperlink() const { return _hasHyperlink; }
  // The hyperlink's address, description, sub-location and display text, and its flags.
  // eKeyNotFound when the field has none; the out texts are then null.
  Drfx::ErrorStatus getHyperlink(QxWChar*& address, QxWChar*& description, QxWChar*& subLocation,
                                 QxWChar*& displayString, int32_t& flags) const;
  int32_t childCount() const { return static_cast<int32_t>(_children.size()); }
  // Opens child field i for the caller, who closes it. eOutOfRange for a bad index.
  Drfx::ErrorStatus openChild(int32_t index, QxDbField*& child, QxDb::OpenMode mode) const;

  // Stand-in data.
  void setHyperlink(const QxDbHyperlinkData& hyperlink, const QxWChar* displayString);
  void appendChild(QxDbObjectId child) { _children.push_back(child); }
  // Makes getHyperlink fail although hasHyperlink says yes.
  void setFailsHyperlinkFetch(bool fails) { _failsFetch = fails; }

 private:
  bool _hasHyperlink = false;
  bool _failsFetch = false;
  QxDbHyperlinkData _hyperlink;
  std::u16string _displayString;
  std::vector<QxDbObjectId> _children;
};

// One item of a hyperlink collection. The three texts in declaration order: address,
// description, sub-location.
class QX_EXPORT QxDbHyperlink {
 public:
  explicit QxDbHyperlink(QxDbHyperlinkData data);
  virtual ~QxDbHyperlink();
  virtual const QxWChar* address() const;
  virtual const QxWChar* description() const;
  virtual const QxWChar* subLocation() const;
  virtual int32_t flags() const;

 private:
  QxDbHyperlinkData _data;
};

// The hyperlinks of one entity, a copy made for the caller, who deletes it.
class QX_EXPORT QxDbHyperlinkCollection {
 public:
  explicit QxDbHyperlinkCollection(const std::vector<QxDbHyperlinkData>& hyperlinks);
  virtual ~QxDbHyperlinkCollection();
  QxDbHyperlinkCollection(const QxDbHyperlinkCollection&) = delete;
  QxDbHyperlinkCollection& operator=(const QxDbHyperlinkCollection&) = delete;
  virtual int32_t count() const;
  // Null for an index out of range.
  virtual QxDbHyperlink* item(int32_t index) const;

  // Collections are made for every entity the caller asks about and deleted at once; their
  // blocks are handed out again, so that an empty one costs no allocation.
  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;

 private:
  friend class QxDbEntityHyperlinkPE;
  // The extension's own way of making one. Inline in the source, its one user.
  struct Made {};
  inline QxDbHyperlinkCollection(const std::vector<QxDbHyperlinkData>& hyperlinks, Made);
  // Copies the hyperlinks into the items, none left behind when one cannot be made.
  void copyItems(const std::vector<QxDbHyperlinkData>& hyperlinks);

  std::vector<QxDbHyperlink*> _items;
};

// The protocol extension that gives an entity's hyperlink collection. The stand-in attaches
// one to QxDbEntity.
class QX_EXPORT QxDbEntityHyperlinkPE : public QxRxObject {
  QX_RX_DECLARE_MEMBERS(QxDbEntityHyperlinkPE);

 public:
  // A new collection (possibly empty) for the object. Non-zero when the object is not an
  // entity or the query fails; the collection is then null.
  virtual Drfx::ErrorStatus hyperlinkCollection(const QxDbObject* object,
                                                   QxDbHyperlinkCollection*& collection,
                                                   bool oneOnly = false, bool ignoreBlockDefinition = false);
};

// The host's record passed along with a sub-entity query; callers pass it zeroed.
struct QxDbSubHyperlinkContext {
  int64_t reserved[4] = {0, 0, 0, 0};
};

// The protocol extension that gives the hyperlink of a sub-entity of an entity, selected by its
// sub-entity marker. The stand-in attaches one to QxDbEntity.
class QX_EXPORT QxDbSubHyperlink : public QxRxObject {
  QX_RX_DECLARE_MEMBERS(QxDbSubHyperlink);

 public:
  virtual bool hasHyperlink(const QxDbEntity* entity, int64_t marker, const QxDbSubHyperlinkContext& context);
  // The texts come in the order address, sub-location, description (freed with qxutDelBuffer).
  // eKeyNotFound when the marker has no hyperlink; the texts are then null.
  virtual Drfx::ErrorStatus getHyperlink(const QxDbEntity* entity, int64_t marker,
                                         const QxDbSubHyperlinkContext& context, QxWChar*& address,
                                         QxWChar*& subLocation, QxWChar*& description, int32_t& flags);
};

#endif
