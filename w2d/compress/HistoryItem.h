// One cell of the LZ coder's history: a byte and the links of the hash chain it sits in.
#ifndef W2D_HISTORYITEM_H
#define W2D_HISTORYITEM_H

#include <cstdint>

class WT_History_Item {
 public:
  uint8_t m_value = 0;
  WT_History_Item* m_older = nullptr;
  WT_History_Item* m_newer = nullptr;
};

#endif
