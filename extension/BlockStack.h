// The block stacks: while the contents of a block reference are plotted, the reference's
// hyperlinks must go with every entity inside it. The entity reactor pushes one stack per block
// reference when it begins and pops it as its contents end; a multiple insert stays on the
// stack for one pop per array instance (rows times columns). The stacks form a chain from the
// innermost (the top) outward.
#ifndef EXTENSION_BLOCKSTACK_H
#define EXTENSION_BLOCKSTACK_H

#include <cstdint>

#include "extension/Hyperlinks.h"
#include "platform/host/db/ObjectId.h"
#include "platform/windows/ClassLibrary.h"

class EPlotExtensionObject;
class QxDbBlockReference;
class VX_Option;

class CBlockStack {
 public:
  // Loads the reference's hyperlink collection and keeps a definition of each hyperlink, in the
  // collection's order, below the given next stack.
  CBlockStack(CBlockStack* next, const QxDbBlockReference& reference);
  CBlockStack(const CBlockStack&) = delete;
  CBlockStack& operator=(const CBlockStack&) = delete;
  // Deletes the definitions, then the hyperlink collection.
  virtual ~CBlockStack();

  // One pop, given the top pointer: a stack that is the top leaves it (the top becomes the next
  // stack) and is deleted; a stack that is not the top does nothing.
  virtual void pop(CBlockStack*& top);

  // Puts a new stack for the reference on top: a multiple-insert stack for exactly a multiple
  // insert, a plain one for any other block reference. Nothing with omitted hyperlinks.
  static void push(CBlockStack*& top, const QxDbBlockReference& reference, bool omitHyperlinks);
  // Deletes every stack from the top down; the top becomes null. The result is that of popping
  // until none is left, without counting out every array instance of a multiple insert.
  static void discardAll(CBlockStack*& top);
  // Adds the hyperlinks of the top and of every stack below it to the extension object, the
  // outermost block reference first, each definition's three texts ("" for an empty one),
  // setting the "Hyperlink Flags" option (when given) to the definition's flags before each.
  static void emitHyperlinks(const CBlockStack* top, EPlotExtensionObject& extension, VX_Option* flagsOption);

  CBlockStack* next() const { return _next; }
  QxDbObjectId blockReferenceId() const { return _blockReferenceId; }
  int64_t definitionCount() const { return _definitions.GetSize(); }
  const CHyperlinkDefinition& definition(int64_t index) const;

 protected:
  // When this stack is the top: the top becomes the next stack and this stack is deleted.
  void leave(CBlockStack*& top);

 private:
  CBlockStack* _next;
  QxDbObjectId _blockReferenceId;
  CEasyHyperlinkCollection _collection;
  CObArray _definitions;
};

// The stack of a multiple insert, counting its array instances down.
class CMultipleBlockStack : public CBlockStack {
 public:
  CMultipleBlockStack(CBlockStack* next, const QxDbBlockReference& reference, uint16_t rows, uint16_t columns);

  // One pop per array instance: a column of the current row, then the next row; the stack
  // leaves the top with the last instance, so rows times columns pops remove it.
  void pop(CBlockStack*& top) override;

  int32_t rowsLeft() const { return _rowsLeft; }
  int32_t columnsLeft() const { return _columnsLeft; }
  int32_t columns() const { return _columns; }

 private:
  int32_t _rowsLeft;
  int32_t _columnsLeft;
  int32_t _columns;
};

#endif
