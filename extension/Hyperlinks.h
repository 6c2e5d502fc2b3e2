// The hyperlinks that go with a plotted entity's graphics: the entity's own, those of every block
// reference it sits in (kept on the block stacks, see extension/BlockStack.h), those of the
// fields of a text, and an extra one that the entity reactor may pass for a nested entity. They
// go to the host DWF driver's extension object between one beginHyperlinks and one
// endHyperlinks; before each of the entity's own, field and extra hyperlinks the device option
// "Hyperlink Flags" is set to that hyperlink's flags.
#ifndef EXTENSION_HYPERLINKS_H
#define EXTENSION_HYPERLINKS_H

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "dwfcore/Core.h"
#include "extension/PerClassAnswers.h"
#include "platform/windows/ClassLibrary.h"

class CBlockStack;
class EPlotExtensionObject;
class QxApPlotEntityReactorInfo;
class QxDbEntity;
class QxDbEntityHyperlinkPE;
class QxRxClass;
class QxDbHyperlinkCollection;
class VX_Option;

// A wide text owned by the module: the buffer is null when the text is empty.
class CWideString {
 public:
  CWideString() = default;
  // The text up to its terminator; null gives the empty string.
  explicit CWideString(const DWFCore::DWFWChar* text);
  CWideString(const CWideString& other);
  CWideString& operator=(const CWideString& other);
  virtual ~CWideString();

  // The tail from the start index: a start below 0 counts as 0, one at or beyond the length
  // gives the empty string.
  CWideString Mid(int64_t start) const;

  // Null when empty.
  const DWFCore::DWFWChar* buffer() const { return _buffer; }
  // "" when empty, for callers that must not pass null.
  const DWFCore::DWFWChar* text() const { return _buffer != nullptr ? _buffer : u""; }
  int64_t length() const { return _length; }

 private:
  void assign(const DWFCore::DWFWChar* text, int64_t length);

  DWFCore::DWFWChar* _buffer = nullptr;
  int64_t _length = 0;
};

// A block reference's hyperlink kept for the entities inside it: copies of its three texts in
// the host item's order, and the item's flags.
class CHyperlinkDefinition : public CObject {
 public:
  CHyperlinkDefinition(const DWFCore::DWFWChar* first, const DWFCore::DWFWChar* second,
                       const DWFCore::DWFWChar* third, int32_t hyperlinkFlags);
  ~CHyperlinkDefinition() override;

  const CWideString& first() const { return _first; }
  const CWideString& second() const { return _second; }
  const CWideString& third() const { return _third; }
  // 1 for every definition made.
  int32_t flag() const { return _flag; }
  // The host item's flags, which the "Hyperlink Flags" option takes before the hyperlink goes
  // out with an entity inside the block.
  int32_t hyperlinkFlags() const { return _hyperlinkFlags; }

 private:
  CWideString _first;
  CWideString _second;
  CWideString _third;
  int32_t _flag = 1;
  int32_t _hyperlinkFlags;
};

// The host hyperlink collection of one entity, owned.
class CEasyHyperlinkCollection {
 public:
  CEasyHyperlinkCollection() = default;
  CEasyHyperlinkCollection(const CEasyHyperlinkCollection&) = delete;
  CEasyHyperlinkCollection& operator=(const CEasyHyperlinkCollection&) = delete;
  virtual ~CEasyHyperlinkCollection();

  // Drops a collection held before, then asks the entity's hyperlink protocol extension for
  // the entity's collection. True when one is held: an entity without the extension, or whose
  // query fails, has none.
  bool load(const QxDbEntity* entity);
  // The same with the entity's hyperlink protocol extension already found (null: none).
  bool load(const QxDbEntity* entity, QxDbEntityHyperlinkPE* extension);
  QxDbHyperlinkCollection* collection() const { return _collection; }

 private:
  void release();
  QxDbHyperlinkCollection* _collection = nullptr;
};

// The extra hyperlink of a nested entity: three texts as the host's sub-entity query gave them
// and the hyperlink's flags. A null first text means there is none.
struct ExtraHyperlink {
  const DWFCore::DWFWChar* first = nullptr;
  const DWFCore::DWFWChar* second = nullptr;
  const DWFCore::DWFWChar* third = nullptr;
  int32_t flags = 0;
};

// The hyperlink protocol extension of each entity class met: classes are few, and finding a
// class's extension walks its parents. Class records live for the whole process; the classes
// are forgotten with clear (the entity reactor clears them at each sheet's begin and end).
class HyperlinkExtensions {
 public:
  // The extension that gives the entity's hyperlink collection, or null when it has none.
  QxDbEntityHyperlinkPE* of(const QxDbEntity& entity);
  void clear();

 private:
  PerClassAnswers<QxDbEntityHyperlinkPE*> _classes;
};

// What the emission keeps across the entities of a sheet; the entity reactor holds it.
struct HyperlinkState {
  // The sheet's "Omit Hyperlinks" device option.
  bool omitHyperlinks = false;
  // The previous emission found hyperlinks, so the host must hear about the next entity even
  // when it has none (its output changes from linked to unlinked).
  bool hadHyperlinks = false;
  // The innermost block stack; null when none.
  CBlockStack* blockStackTop = nullptr;
  // The extensions of the classes met in the sheet.
  HyperlinkExtensions extensions;
};

// The emission for one entity. Nothing at all for a 3D polyline vertex or a sequence end (the
// host sends the hyperlinks with their polyline). With omitted hyperlinks only begin and end go
// out. Otherwise, when the entity has a hyperlink collection: the block stacks' hyperlinks
// (outermost first), the entity's own, and for a text without hyperlinks of its own (and no
// extra one) the hyperlinks of its "TEXT" field and that field's children; then the extra
// hyperlink, handed on as first, third, second. Failed host queries skip their source; nothing
// is thrown, and an emission that began always ends.
void emitHyperlinks(HyperlinkState& state, EPlotExtensionObject* extension, QxApPlotEntityReactorInfo* info,
                    const QxDbEntity* entity, const ExtraHyperlink* extra = nullptr);
// The same for an entity whose kinds (extension/EntityKinds.h) are known.
void emitHyperlinks(HyperlinkState& state, EPlotExtensionObject* extension, QxApPlotEntityReactorInfo* info,
                    const QxDbEntity* entity, const ExtraHyperlink* extra, uint32_t kinds);

// Sets the option (when there is one) to an integer value of the flags, and releases the value.
void setHyperlinkFlags(VX_Option* option, int32_t flags);

#endif
