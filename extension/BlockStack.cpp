// The block stacks of block references being plotted.
#include "extension/BlockStack.h"

#include <vector>

#include "platform/host/db/Fields.h"
#include "platform/host/driver/ExtensionObject.h"

CBlockStack::CBlockStack(CBlockStack* next, const QxDbBlockReference& reference)
    : _next(next), _blockReferenceId(reference.objectId()) {
  if (!_collection.load(&reference)) return;
  QxDbHyperlinkCollection* hyperlinks = _collection.collection();
  try {
    for (int32_t i = 0; i < hyperlinks->count(); ++i) {
      const QxDbHyperlink* item = hyperlinks->item(i);
      if (item == nullptr) continue;
      auto* definition =
          new CHyperlinkDefinition(item->address(), item->description(), item->subLocation(), item->flags());
      try {
        _definitions.Add(definition);
      } catch (...) {
        delete definition;
        throw;
      }
    }
  } catch (...) {
    // The array does not own its definitions, and a failed constructor runs no destructor.
    for (int64_t i = 0; i < _definitions.GetSize(); ++i) delete _definitions.GetAt(i);
    throw;
  }
}

CBlockStack::~CBlockStack() {
  for (int64_t i = 0; i < _definitions.GetSize(); ++i) delete _definitions.GetAt(i);
  _definitions.RemoveAll();
}

const CHyperlinkDefinition& CBlockStack::definition(int64_t index) const {
  return *static_cast<const CHyperlinkDefinition*>(_definitions.GetAt(index));
}

void CBlockStack::leave(CBlockStack*& top) {
  if (top != this) return;
  top = _next;
  delete this;
}

void CBlockStack::pop(CBlockStack*& top) { leave(top); }

void CBlockStack::push(CBlockStack*& top, const QxDbBlockReference& reference, bool omitHyperlinks) {
  if (omitHyperlinks) return;
  if (reference.rxClass() == QxDbMInsertBlock::desc()) {
    const auto& insert = static_cast<const QxDbMInsertBlock&>(reference);
    top = new CMultipleBlockStack(top, reference, insert.rows(), insert.columns());
  } else {
    top = new CBlockStack(top, reference);
  }
}

void CBlockStack::discardAll(CBlockStack*& top) {
  while (top != nullptr) {
    CBlockStack* stack = top;
    top = stack->_next;
    delete stack;
  }
}

void CBlockStack::emitHyperlinks(const CBlockStack* top, EPlotExtensionObject& extension, VX_Option* flagsOption) {
  // Outermost first; the chain is walked into a list rather than recursed, so that deep block
  // nesting cannot exhaust the stack.
  std::vector<const CBlockStack*> chain;
  for (const CBlockStack* stack = top; stack != nullptr; stack = stack->_next) chain.push_back(stack);
  for (auto stack = chain.rbegin(); stack != chain.rend(); ++stack) {
    for (int64_t i = 0; i < (*stack)->definitionCount(); ++i) {
      const CHyperlinkDefinition& definition = (*stack)->definition(i);
      // Without this the block's hyperlink would carry the flags of whatever hyperlink went
      // out last, another entity's.
      setHyperlinkFlags(flagsOption, definition.hyperlinkFlags());
      extension.addHyperlink(definition.first().text(), definition.second().text(), definition.third().text());
    }
  }
}

CMultipleBlockStack::CMultipleBlockStack(CBlockStack* next, const QxDbBlockReference& reference, uint16_t rows,
                                         uint16_t columns)
    : CBlockStack(next, reference), _rowsLeft(rows), _columnsLeft(columns), _columns(columns) {}

void CMultipleBlockStack::pop(CBlockStack*& top) {
  if (_columnsLeft > 0 && --_columnsLeft != 0) return;
  if (_rowsLeft > 0 && --_rowsLeft != 0) {
    _columnsLeft = _columns;
    return;
  }
  leave(top);
}
