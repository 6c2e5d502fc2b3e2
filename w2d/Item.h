// The intrusive list item from which every W2D list is built.
#ifndef W2D_ITEM_H
#define W2D_ITEM_H

class WT_Item {
 public:
  WT_Item() noexcept = default;
  // A copy is not in any list: the links belong to the list that holds the original.
  WT_Item(const WT_Item&) noexcept {}
  WT_Item& operator=(const WT_Item&) noexcept { return *this; }

  // Called by a list when it drops the item. Items that their list owns delete themselves here.
  virtual void free_item();
  virtual ~WT_Item();

  WT_Item* next() const noexcept { return m_next; }
  WT_Item* previous() const noexcept { return m_previous; }
  void set_next(WT_Item* next) noexcept { m_next = next; }
  void set_previous(WT_Item* previous) noexcept { m_previous = previous; }

 private:
  WT_Item* m_next = nullptr;
  WT_Item* m_previous = nullptr;
};

#endif
